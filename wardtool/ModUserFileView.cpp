/*
 * Builds the administrator's view of a network user file. The view has one row per decoded user,
 * giving the name, whether the user is editing, whether the user is active, and the last update
 * time. When the file is missing or unreadable, holds no users, or has a line that does not
 * decode, the view is a single disabled message row instead. The planner path derived from the
 * user file is used to find its editor through the edit lock. The deletion question adds a warning
 * only for planner user files.
 */
#include "ModUserFileView.h"

#include <QFileInfo>
#include <QLocale>

#include "ModDates.h"
#include "ModEditLockHolder.h"
#include "ModNetworkUserFile.h"
#include "ModWardtoolGlobal.h"
#include "TextCodec.h"

namespace Wardtool {

namespace {

// A user counts as active while its last update is under this many whole minutes from now, either
// way.
constexpr qint64 conActiveMinutes = 10;

TUserFileView Message(const QString& text) { return TUserFileView{{text}, false}; }

}  // namespace

TUserFileView ShowUserFile(const QString& path) {
  if (!QFileInfo(path).isFile()) return Message(QStringLiteral("The selected file cannot be found."));
  QStringList lines;
  if (TextCodec::ReadLines(path, lines) != TextCodec::ReadResult::Ok)
    return Message(QStringLiteral("The selected file could not be opened."));
  // Comment lines are dropped first, so a file holding only comments counts as having no users.
  lines = WithoutCommentLines(lines);
  if (lines.isEmpty())
    return Message(IsApplicationUserFile(path)
                       ? QStringLiteral("No users are running Corvalen from the network at the moment.")
                       : QStringLiteral("No users are accessing this planner file at the moment."));
  const QDateTime now = DateTimeToQt(Now());
  // The planner's editor is shown by the login name its lock file holds,
  // which the user file may hold only cut short or escaped.
  const QString planner = PlannerOfUserFile(path);
  const std::optional<LockFile::Holder> holder = planner.isEmpty() ? std::nullopt : EditLockHolder(planner);
  TUserFileView view;
  view.Enabled = true;
  for (const QString& line : std::as_const(lines)) {
    TNetworkUser user;
    // One undecodable line discards the rows built so far and disables the view.
    if (!DecodeNetworkUserLine(line, user))
      return Message(QStringLiteral("This user file could not be read; it may be corrupted."));
    const QDateTime at = DateTimeToQt(user.LastUpdate);
    // Whole minutes are truncated: 599 seconds gives 9 (active), 600 gives 10 (inactive).
    const bool active = qAbs(at.secsTo(now)) / 60 < conActiveMinutes;
    QString row = NetworkUserNameShown(user, holder) + QStringLiteral(" <");
    if (user.Editing) row += QStringLiteral("editing; ");
    row += active ? QStringLiteral("active; ") : QStringLiteral("inactive; ");
    row += QStringLiteral("last updated ") + QLocale().toString(at, QStringLiteral("ddd, d MMM yyyy hh:mm")) +
           QLatin1Char('>');
    view.Rows.append(row);
  }
  return view;
}

QString DeleteUserFileQuestion(const QString& path) {
  QString text;
  // The application user file gets only the plain question.
  if (!IsApplicationUserFile(path))
    text = QStringLiteral(
        "WARNING! Deleting a Corvalen user file can affect data integrity. If you are experiencing difficulties "
        "accessing a planner file for editing, first check whether a user is already shown as editing. If so, ask "
        "them to reopen the file in Corvalen and close down normally. Only delete the user file if this strategy is "
        "not possible.\r\n\r\n");
  return text + QStringLiteral("Are you sure you want to delete this user file?");
}

QString PlannerOfUserFile(const QString& path) {
  // The last four characters are stripped, and a path shorter than four gives an empty string.
  if (IsApplicationUserFile(path) || path.size() < 4) return QString();
  return path.left(path.size() - 4);
}

}  // namespace Wardtool

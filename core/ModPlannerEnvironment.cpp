/*
 * Provides the planner's link to the world outside it: messages, input, views, read-only marks and
 * editing users. The default environment writes messages to the Qt warning log, asks nothing,
 * stores no views and edits no files except for permissions. SetPlannerEnvironment installs
 * another environment, and passing null restores the default. The edit lock rests on IsReadOnly
 * and SetReadOnly.
 */
#include "ModPlannerEnvironment.h"

#include <QFile>
#include <QtGlobal>

namespace {

TPlannerEnvironment defaultEnvironment;
TPlannerEnvironment* current = &defaultEnvironment;

}  // namespace

TPlannerEnvironment& PlannerEnvironment() { return *current; }

void SetPlannerEnvironment(TPlannerEnvironment* environment) {
  current = environment ? environment : &defaultEnvironment;
}

// Each message is answered with OK, so callers that ask a question take OK as the answer.
int TPlannerEnvironment::Error(int code, const QString& routine, const QString& info1, const QString& info2,
                               const QString& info3) {
  qWarning("Planner message %d in %s: %s %s %s", code, qPrintable(routine), qPrintable(info1), qPrintable(info2),
           qPrintable(info3));
  return mrOK;
}

// With no one to ask, every query counts as cancelled.
bool TPlannerEnvironment::InputQuery(const QString&, const QString&, QString&) { return false; }

// Only a UNC start, "//" or "\\", counts as a network path.
bool TPlannerEnvironment::IsNetworkPath(const QString& path) const {
  return path.startsWith(QStringLiteral("//")) || path.startsWith(QStringLiteral("\\\\"));
}

void TPlannerEnvironment::SetView(const QString&, int, const QString&) {}
void TPlannerEnvironment::ClearViews(const QString&) {}
void TPlannerEnvironment::SetDefaultView(const QString&, int) {}
QString TPlannerEnvironment::GetQuickPrintReport(const QString&) const { return QString(); }
void TPlannerEnvironment::SetQuickPrintReport(const QString&, const QString&) {}

namespace {
// The file's own write bits. WriteUser is left out: it tells whether this
// process may write, which is always true for the administrator.
constexpr QFileDevice::Permissions conWriteBits =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
}

// A missing file does not count as read-only.
bool TPlannerEnvironment::IsReadOnly(const QString& path) const {
  if (!QFile::exists(path)) return false;
  return (QFile::permissions(path) & conWriteBits) == 0;
}

// Making a file read-only also clears WriteUser; making it writable sets WriteOwner and WriteUser.
// Success is judged by reading the permissions back through IsReadOnly.
bool TPlannerEnvironment::SetReadOnly(const QString& path, bool readOnly) {
  QFileDevice::Permissions p = QFile::permissions(path);
  if (readOnly)
    p &= ~(conWriteBits | QFileDevice::WriteUser);
  else
    p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
  if (!QFile::setPermissions(path, p)) return false;
  return IsReadOnly(path) == readOnly;
}

bool TPlannerEnvironment::CanAppend(const QString& path) const {
  QFile f(path);
  // Qt's Append mode creates a missing file, so this check can leave an empty file behind.
  const bool ok = f.open(QIODevice::Append);
  f.close();
  return ok;
}

// No editing user is known, and an empty name is reported.
QString TPlannerEnvironment::EditingUser(const QString&) const { return QString(); }
void TPlannerEnvironment::MarkNotEditing(const QString&) {}

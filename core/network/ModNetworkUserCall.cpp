#include "ModNetworkUserCall.h"

#include <QDateTime>
#include <set>
#include <vector>

#include "Clock.h"
#include "ModDates.h"
#include "ModEditLockHolder.h"
#include "ModNetworkUserFile.h"
#include "TextCodec.h"

namespace {

constexpr qint64 conMsecsPerMinute = 60000;
constexpr qint64 conMsecsPerHour = 3600000;
constexpr qint64 conActiveMinutes = 10;
constexpr qint64 conStaleHours = 24;

// Wall-clock time without a time zone, so that differences do not depend on
// the zone or on a change of summer time between two entries.
QDateTime WallClock(const QDateTime& at) { return QDateTime(at.date(), at.time(), Qt::UTC); }

// Milliseconds from an entry's last update to now (negative when the entry
// lies in the future, as a clock on another machine may make it).
qint64 MsecsSince(TDateTime lastUpdate, const QDateTime& now) {
  const QDateTime last = DateTimeToQt(lastUpdate);
  if (!last.isValid()) return 0;
  return WallClock(last).msecsTo(now);
}

// The number for a new entry: one above the highest in use while that fits
// the file's five digits, else the lowest number not in use; 0 when every
// number is taken.
int NewEntryNumber(const std::set<int>& numbers) {
  if (numbers.empty()) return 1;
  if (*numbers.rbegin() < conNetworkUserEntryMax) return *numbers.rbegin() + 1;
  int candidate = 1;
  for (int n : numbers) {
    if (n > candidate) break;
    if (n == candidate) ++candidate;
  }
  return candidate <= conNetworkUserEntryMax ? candidate : 0;
}

}  // namespace

void RunNetworkUserCall(TNetworkUserCall& call) {
  call.EditingUser.clear();
  call.Error = 0;
  call.ModeInForce = call.Mode;
  call.NewUserKey = false;
  call.TookOver = false;
  call.TakenOverEditing = false;

  const QDateTime now = WallClock(Clock::Now());
  const TDateTime nowValue = DateTimeFromQt(now);
  const bool knownName = !call.UserName.isEmpty() && call.UserName != QLatin1String(conNetworkUnknownUser);
  // The name as the file holds it: every name is written in a form the file
  // can hold, cut to the entry's 30 characters, and shown as the login name
  // it stands for. A longer name finds its own entry by that cut form.
  const QString nameInFile = NetworkUserNameInFile(call.UserName).left(conNetworkUserNameMax);

  // Read.
  std::vector<TNetworkUser> users;
  std::set<int> numbers;
  int ownIndex = -1;
  int sameNameIndex = -1;
  QStringList fileLines;
  if (TextCodec::ReadLines(call.FilePath, fileLines) == TextCodec::ReadResult::Failed) {
    call.Error = 9;
    return;
  }
  const QStringList entryLines = NetworkUserEntryLines(fileLines);
  users.reserve(static_cast<size_t>(entryLines.size()) + 1);
  for (qsizetype i = 0; i < entryLines.size(); ++i) {
    TNetworkUser user;
    if (!DecodeNetworkUserLine(entryLines[i], user)) {
      // Skipped: a damaged line must not stop everybody else's log on.
      if (call.InternalError)
        call.InternalError(QStringLiteral("UpdateNetworkUserFile"), call.FilePath,
                           QStringLiteral("unreadable entry line %1").arg(i + 1));
      continue;
    }
    user.Active = qAbs(MsecsSince(user.LastUpdate, now)) / conMsecsPerMinute < conActiveMinutes;
    numbers.insert(user.EntryNo);
    const int index = static_cast<int>(users.size());
    if (call.OwnNumber > 0 && user.EntryNo == call.OwnNumber) ownIndex = index;
    if (knownName && user.UserName == nameInFile && (sameNameIndex < 0 || user.Editing)) sameNameIndex = index;
    if (user.Editing) call.EditingUser = NetworkUserNameShown(user, call.LockHolder);
    users.push_back(user);
  }

  if (call.Mode == conNUMWhoIsEditing) return;

  // Drop stale entries: not editing and more than 24 whole hours old.
  for (TNetworkUser& user : users) {
    if (!user.Editing && MsecsSince(user.LastUpdate, now) / conMsecsPerHour > conStaleHours) {
      numbers.erase(user.EntryNo);
      user.EntryNo = -1;
    }
  }
  // A dropped entry is neither this run's entry any more nor one to take over.
  if (ownIndex >= 0 && users[static_cast<size_t>(ownIndex)].EntryNo < 0) ownIndex = -1;
  if (sameNameIndex >= 0 && users[static_cast<size_t>(sameNameIndex)].EntryNo < 0) sameNameIndex = -1;

  int mode = call.Mode;
  if (mode == conNUMLogOn && sameNameIndex >= 0) {
    const bool takeOver = call.ProgramFile || (call.RegisterAsNewUser && !call.RegisterAsNewUser(call.UserName));
    if (takeOver) {
      const TNetworkUser& entry = users[static_cast<size_t>(sameNameIndex)];
      mode = conNUMRefresh;
      ownIndex = sameNameIndex;
      call.TookOver = true;
      call.TakenOverEditing = entry.Editing;
      call.NewUserKey = true;
      call.UserKey = entry.EntryNo;
    }
  }
  call.ModeInForce = mode;

  // Apply the mode; a refresh or an editing change of an entry that has gone
  // adds it again.
  bool add = mode == conNUMLogOn;
  bool addEditing = false;
  if (ownIndex < 0 && (mode == conNUMRefresh || mode == conNUMStartEditing || mode == conNUMStopEditing)) {
    add = true;
    addEditing = mode == conNUMStartEditing || (mode == conNUMRefresh && call.PlannerUpdateable);
  }
  if (add) {
    const int number = NewEntryNumber(numbers);
    if (number == 0) {
      call.Error = 10;
      return;
    }
    TNetworkUser user;
    user.EntryNo = number;
    user.Active = true;
    user.LastUpdate = nowValue;
    user.Editing = addEditing;
    user.UserName = nameInFile;
    users.push_back(user);
    call.NewUserKey = true;
    call.UserKey = number;
  } else if (ownIndex >= 0) {
    TNetworkUser& own = users[static_cast<size_t>(ownIndex)];
    switch (mode) {
      case conNUMLogOff:
        own.EntryNo = -1;
        break;
      case conNUMStartEditing:
      case conNUMStopEditing:
        own.Editing = mode == conNUMStartEditing;
        [[fallthrough]];
      case conNUMRefresh:
        own.Active = true;
        own.LastUpdate = nowValue;
        break;
      default:
        break;
    }
  }

  // Write the whole file in one replace.
  if (!TextCodec::WriteLines(call.FilePath, NetworkUserFileLines(users))) call.Error = 10;
}

/*
 * Fills a TNetworkUserCall from the login name, the entry number held by Prog or the planner, and
 * the planner's updateable state, then runs it. Afterwards any new entry number is stored back
 * where it came from and the refresh timer is switched. The main window hands over its current
 * planner and timer switch through the two setters. Read or write failures in log on, start
 * editing and stop editing become a message and an EAbort; other modes return quietly.
 */
#include "ModNetworkUser.h"

#include "ModEditLockHolder.h"
#include "ModFileAbort.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "UserInfo.h"

namespace {

constexpr int conMessageAskNewUser = 410;
constexpr int conResultYes = 6;
const QString conRoutine = QStringLiteral("UpdateNetworkUserFile");

// A function-local static, so the setter and every lookup share one slot; it stays empty until the
// setter runs.
std::function<TPlanner*()>& CurrentPlannerSource() {
  static std::function<TPlanner*()> source;
  return source;
}

std::function<void(bool)>& RefreshTimerSwitch() {
  static std::function<void(bool)> setEnabled;
  return setEnabled;
}

TPlanner* CurrentPlanner() { return CurrentPlannerSource() ? CurrentPlannerSource()() : nullptr; }

// Without Prog this returns 0, which is never conResultYes, so RegisterAsNewUser answers No and a
// same-name planner entry is taken over.
int Message(int code, const QString& info1 = QString(), const QString& info2 = QString()) {
  return Prog ? Prog->Error(code, conRoutine, info1, info2) : 0;
}

}  // namespace

void SetNetworkUserCurrentPlanner(std::function<TPlanner*()> currentPlanner) {
  CurrentPlannerSource() = std::move(currentPlanner);
}

void SetNetworkUserRefreshTimer(std::function<void(bool enabled)> setEnabled) {
  RefreshTimerSwitch() = std::move(setEnabled);
}

void UpdateNetworkUserFile(int mode, const QString& path, TPlanner* planner) {
  QString editingUser;
  UpdateNetworkUserFile(mode, path, planner, editingUser);
}

void UpdateNetworkUserFile(int mode, const QString& path, TPlanner* planner, QString& editingUser) {
  editingUser.clear();
  const bool programFile = path.isEmpty();
  // The current planner also supplies UserKey and Updateable, so with neither planner nor callback
  // OwnNumber becomes -1, which RunNetworkUserCall treats as no entry yet.
  if (!planner) planner = CurrentPlanner();

  TNetworkUserCall call;
  call.Mode = mode;
  call.FilePath = GetNetworkUserFilePath(path);
  call.ProgramFile = programFile;
  call.UserName = UserInfo::LoginName();
  if (call.UserName.isEmpty()) call.UserName = QString::fromLatin1(conNetworkUnknownUser);
  call.OwnNumber = programFile ? (Prog ? Prog->UserKey : -1) : (planner ? planner->UserKey() : -1);
  call.PlannerUpdateable = planner && planner->Updateable();
  // Who is editing a planner is shown by the login name its lock file holds
  // when the editor's entry is the lock holder's.
  if (mode == conNUMWhoIsEditing && !programFile) call.LockHolder = EditLockHolder(path);
  call.RegisterAsNewUser = [](const QString& userName) {
    return Message(conMessageAskNewUser, QString(), userName) == conResultYes;
  };
  call.InternalError = [](const QString& routine, const QString& info1, const QString& info2) {
    if (Prog) Prog->Error(0, routine, info1, info2);
  };
  RunNetworkUserCall(call);
  editingUser = call.EditingUser;

  // The check uses ModeInForce, so a log on that a take-over turned into refresh fails quietly.
  if (call.Error != 0) {
    const int m = call.ModeInForce;
    if (m == conNUMLogOn || m == conNUMStartEditing || m == conNUMStopEditing) {
      Message(call.Error, call.FilePath);
      throw EAbort(QString::number(call.Error));
    }
    return;
  }
  // Who is editing writes nothing, so no key or timer changes follow.
  if (mode == conNUMWhoIsEditing) return;

  if (call.NewUserKey) {
    if (programFile) {
      if (Prog) Prog->UserKey = call.UserKey;
    } else if (planner) {
      planner->SetUserKey(call.UserKey);
    }
  }
  // A taken-over entry passes on its editing mark, so the planner's updateable state follows the
  // entry it now owns.
  if (call.TookOver && !programFile && planner) planner->SetUpdateable(call.TakenOverEditing);

  if (RefreshTimerSwitch()) {
    const TPlanner* current = CurrentPlanner();
    // The timer runs while either the program or the current planner lies on the network.
    RefreshTimerSwitch()((Prog && Prog->ProgramIsOnNetwork()) || (current && current->IsOnNetwork()));
  }
}

// The update check as the running program does it: bookkeeping in the
// user's settings, messages through the program object, names from the
// system.
#include "ModFileAbort.h"
#include "ModFiles.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModUpdate.h"
#include "NetworkPaths.h"
#include "UserInfo.h"

namespace {

// Routes the update check's questions and bookkeeping to the program object and the user's
// settings; made on the stack for a single check.
class TRunUpdateHost final : public TUpdateHost {
 public:
  bool ProgramIsOnNetwork() override { return Prog->ProgramIsOnNetwork(); }
  QString ComputerName() override { return UserInfo::ComputerName(); }
  QString UserName() override { return UserInfo::LoginName(); }
  // An update counts as done when the settings hold any non-empty entry for its number.
  bool UpdateDone(int number) override { return !KVIni->GetUpdateDone(number).isEmpty(); }
  void SetUpdateDone(int number) override { KVIni->SetUpdateDone(number); }
  TDateTime LastUpdate() override { return KVIni->GetLastUpdate(); }
  void SetUpdateNumber(int number) override { KVIni->SetUpdateNumber(number); }
  void SetUpdatedPlannerToOpen(const QString& path) override { KVIni->SetUpdatedPlannerToOpen(path); }
  int Error(int code, const QString& routine, const QString& info1, const QString& info2,
            const QString& info3) override {
    return Prog->Error(code, routine, info1, info2, info3);
  }
};

std::function<void()>& CloseRequest() {
  // Holds the callback given to SetProgramUpdateCloseRequest; it stays empty until one is set.
  static std::function<void()> close;
  return close;
}

}  // namespace

bool ReadKVKFileOK(const QString& updateFilePath, const QString& plannerPath) {
  // Without the program object or settings the check passes.
  if (!Prog || !KVIni) return true;
  TRunUpdateHost host;
  return ReadKVKFileOK(updateFilePath, plannerPath, host);
}

void SetProgramUpdateCloseRequest(std::function<void()> close) { CloseRequest() = std::move(close); }

bool CheckForProgramUpdate(const QString& plannerPath) {
  if (!Prog) return true;
  // An empty path means the program's current planner.
  const QString planner = plannerPath.isEmpty() ? Prog->PlannerFile : plannerPath;
  bool ok = true;
  if (Prog->ProgramIsOnNetwork())
    ok = ReadKVKFileOK(JoinPath(ProgramFolder(), QString::fromLatin1(conUpdateFileName)), planner);
  if (!planner.isEmpty() && NetworkPaths::IsNetworkPath(planner)) {
    const QString updateFile = JoinPath(FolderWithoutDelimiter(planner), QString::fromLatin1(conUpdateFileName));
    // The update file beside a planner on a network path is read even when the first check failed,
    // because ok comes last in the expression.
    ok = ReadKVKFileOK(updateFile, planner) && ok;
  }
  if (ok) return true;
  // The setup program runs and needs this program gone.
  if (!Prog->Started) throw EAbort();
  // With no callback set, the check only returns false.
  if (CloseRequest()) CloseRequest()();
  return false;
}

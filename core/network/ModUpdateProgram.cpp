// The update check as the running program does it: bookkeeping in the
// user's settings, messages through the program object, names from the
// system.
#include "ModFileAbort.h"
#include "ModFiles.h"
#include "ModProgEnvironment.h"
#include "ModUpdate.h"

namespace {

std::function<void()>& CloseRequest() {
  static std::function<void()> close;
  return close;
}

}  // namespace

bool ReadKVKFileOK(const QString& updateFilePath, const QString& plannerPath) {
  if (!Prog || !KVIni) return true;
  TProgUpdateHost host(*Prog, *KVIni);
  return ReadKVKFileOK(updateFilePath, plannerPath, host);
}

void SetProgramUpdateCloseRequest(std::function<void()> close) { CloseRequest() = std::move(close); }

bool CheckForProgramUpdate(const QString& plannerPath) {
  if (!Prog) return true;
  const QString planner = plannerPath.isEmpty() ? Prog->PlannerFile : plannerPath;
  bool ok = true;
  if (Prog->ProgramIsOnNetwork())
    ok = ReadKVKFileOK(JoinPath(ProgramFolder(), QString::fromLatin1(conUpdateFileName)), planner);
  if (!planner.isEmpty() && IsNetworkPath(planner)) {
    const QString updateFile = JoinPath(FolderWithoutDelimiter(planner), QString::fromLatin1(conUpdateFileName));
    ok = ReadKVKFileOK(updateFile, planner) && ok;
  }
  if (ok) return true;
  // The setup program runs and needs this program gone.
  if (!Prog->Started) throw EAbort();
  if (CloseRequest()) CloseRequest()();
  return false;
}

// Start at login for a planner: an entry that starts this program with the
// planner file and a switch telling how to show itself.
#include "ModPlannerAutoRun.h"

#include <QCoreApplication>

#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"

namespace {

// Until the platform's store is connected: no entries, nothing written.
class TNoAutoRunStore : public TAutoRunStore {
 public:
  // Stands in for the store: it reports itself unavailable, so AutoRun gives conRFNONE and
  // SetAutoRun reports error 15.
  bool IsAvailable() const override { return false; }
  TAutoRunEntry Read(int) const override { return {}; }
  bool Write(int, const TAutoRunEntry&) override { return false; }
  bool Remove(int) override { return false; }
};

TNoAutoRunStore noStore;
TAutoRunStore* currentStore = &noStore;

// The entry starts the program with exactly this planner file.
bool IsEntryFor(const TAutoRunEntry& e, const QString& path) {
  if (e.Program.isEmpty() || e.Arguments.isEmpty() || path.isEmpty()) return false;
  const Qt::CaseSensitivity cs = PathsAreCaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  return e.Arguments.last().compare(path, cs) == 0;
}

}  // namespace

TAutoRunStore& AutoRunStore() { return *currentStore; }

void SetAutoRunStore(TAutoRunStore* store) { currentStore = store ? store : &noStore; }

// The first entry that matches decides the result. A lone argument has no switch and counts as
// normal, and an unknown switch is also normal.
EnumRunFrom TPlanner::AutoRun() const {
  const TAutoRunStore& store = AutoRunStore();
  if (!store.IsAvailable()) return conRFNONE;
  for (int n = 1; n <= conAutoRunEntries; ++n) {
    const TAutoRunEntry e = store.Read(n);
    if (!IsEntryFor(e, filePath_)) continue;
    const QString sw = e.Arguments.size() > 1 ? e.Arguments.first().toLower() : QString();
    if (sw == QStringLiteral("/s")) return conRFSYSTRAY;
    if (sw == QStringLiteral("/m")) return conRFMIN;
    return conRFNORMAL;
  }
  return conRFNONE;
}

void TPlanner::SetAutoRun(EnumRunFrom value) {
  if (filePath_.isEmpty()) return;
  TAutoRunStore& store = AutoRunStore();
  int own = 0, firstFree = 0;
  if (store.IsAvailable()) {
    // The scan stops at the planner's own entry; firstFree is the first number before that whose
    // Program is empty.
    for (int n = 1; n <= conAutoRunEntries && own == 0; ++n) {
      const TAutoRunEntry e = store.Read(n);
      if (IsEntryFor(e, filePath_))
        own = n;
      else if (e.Program.isEmpty() && firstFree == 0)
        firstFree = n;
    }
  }
  bool ok;
  if (!store.IsAvailable()) {
    ok = false;
  } else if (value == conRFNONE) {
    // Clearing an entry that does not exist counts as success.
    ok = own == 0 || store.Remove(own);
  } else {
    const int number = own != 0 ? own : firstFree;
    const QString sw = value == conRFSYSTRAY ? QStringLiteral("/s")
                       : value == conRFMIN   ? QStringLiteral("/m")
                                             : QStringLiteral("/n");
    TAutoRunEntry entry{QCoreApplication::applicationFilePath(), {sw, filePath_}};
    // The planner's own number is rewritten in place; otherwise the first free number is used.
    // With neither, no entry is written and error 15 follows.
    ok = number != 0 && store.Write(number, entry);
  }
  if (!ok) PlannerEnvironment().Error(15, QStringLiteral("SetAutoRun"));
}

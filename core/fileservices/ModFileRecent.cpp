/*
 * Keeps the recent-files list: entries are read through a source a test may install, or else the
 * settings object, and a planner is added with its path and two titles.
 */
#include "ModFileRecent.h"

#include "ModDates.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"

namespace {

TRecentFileSource& Source() {
  static TRecentFileSource source;
  return source;
}

}  // namespace

void SetRecentFileSource(TRecentFileSource source) { Source() = std::move(source); }

TRecentFile RecentFileEntry(int n) {
  if (n < 1 || n > conRecentFileCount) return TRecentFile();
  if (Source()) return Source()(n);
  return KVIni ? KVIni->GetRecentFile(n) : TRecentFile();
}

void AddPlannerToRecentFiles(const TPlanner& planner) {
  const QString path = Trim(planner.FilePath());
  if (path.isEmpty() || !KVIni) return;
  // The program's temporary planner file is never listed; both paths are trimmed before they are
  // compared.
  if (Prog && !Prog->TempFile.isEmpty() && path == Trim(Prog->TempFile)) return;
  KVIni->AddRecentFile(TRecentFile{path, planner.Title1(), planner.Title2()});
}

QString RecentFileCaption(const TRecentFile& entry) {
  const QString t1 = Trim(entry.Title1), t2 = Trim(entry.Title2);
  if (t1.isEmpty()) return t2;
  if (t2.isEmpty()) return t1;
  return t1 + QStringLiteral(" / ") + t2;
}

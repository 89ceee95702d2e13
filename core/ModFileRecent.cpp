/*
 * Keeps the recent-files list: entries are read through a source that can be installed, or else
 * from the settings object KVIni, and a planner is added by its path and two titles. Captions join
 * the titles, and ShortenPath drops leading folders until a path fits a width that the caller
 * measures.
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
  // Numbers outside 1..conRecentFileCount are refused before any source is asked, so an installed
  // source only ever sees 1..10.
  if (n < 1 || n > conRecentFileCount) return TRecentFile();
  if (Source()) return Source()(n);
  return KVIni ? KVIni->GetRecentFile(n) : TRecentFile();
}

void AddPlannerToRecentFiles(const TPlanner& planner) {
  const QString path = Trim(planner.FilePath());
  if (path.isEmpty() || !KVIni) return;
  // The program's own temporary file is never listed, even though it is a planner with a path.
  if (Prog && !Prog->TempFile.isEmpty() && path == Trim(Prog->TempFile)) return;
  KVIni->AddRecentFile(TRecentFile{path, planner.Title1(), planner.Title2()});
}

QString RecentFileCaption(const TRecentFile& entry) {
  const QString t1 = Trim(entry.Title1), t2 = Trim(entry.Title2);
  if (t1.isEmpty()) return t2;
  if (t2.isEmpty()) return t1;
  return t1 + QStringLiteral(" / ") + t2;
}

QString ShortenPath(const QString& path, int maxWidth, const std::function<int(const QString&)>& textWidth) {
  if (textWidth(path) <= maxWidth) return path;
  // Pieces with the separator that ends each of them.
  QStringList pieces;
  qsizetype start = 0;
  for (qsizetype i = 0; i < path.size(); ++i)
    if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/')) {
      pieces << path.mid(start, i + 1 - start);
      start = i + 1;
    }
  const QString name = path.mid(start);
  if (pieces.isEmpty()) return name;
  // The separator found last sets the ellipsis, so "C:\a/b\f" is shortened with "...\".
  const QChar sep = pieces.back().back();
  const QString ellipsis = QStringLiteral("...") + sep;
  // Keep the first piece (the drive or root), drop folders after it.
  const QString head = pieces.first();
  // Example "C:\a\b\c\f.txt": the pieces are "C:\", "a\", "b\", "c\". drop 1 gives
  // "C:\...\b\c\f.txt" and drop 3 gives "C:\...\f.txt". The first candidate that fits wins.
  for (qsizetype drop = 1; drop < pieces.size(); ++drop) {
    const QString candidate = head + ellipsis + pieces.mid(1 + drop).join(QString()) + name;
    if (textWidth(candidate) <= maxWidth) return candidate;
  }
  const QString bare = ellipsis + name;
  if (textWidth(bare) <= maxWidth) return bare;
  // The bare name is returned even when it is still wider than maxWidth.
  return name;
}

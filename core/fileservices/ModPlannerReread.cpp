/*
 * Reads a planner file into a new planner. When the read fails for a network planner, it reads the
 * file once more into another new planner, and writes into *seen the file's size and time, or its
 * absence, at that second look.
 */
#include "ModPlannerReread.h"

#include <QFileInfo>
#include <QLocale>

#include "ModPlanner.h"

std::unique_ptr<TPlanner> ReadPlannerAfresh(const QString& path, QString* seen) {
  if (seen) seen->clear();
  const auto read = [&path] {
    auto planner = std::make_unique<TPlanner>();
    planner->SetFilePath(path);
    planner->ReadPlanner();
    return planner;
  };
  std::unique_ptr<TPlanner> planner = read();
  // Only an error above zero on a network planner is read again.
  if (planner->ErrorFileRead() <= 0 || !planner->IsOnNetwork()) return planner;
  // A new planner replaces the first, so nothing of the failed read carries over.
  planner = read();
  if (seen && planner->ErrorFileRead() > 0) {
    const QFileInfo info(path);
    *seen = info.exists() ? QStringLiteral("The file was read twice, the second time through a fresh open: it was then "
                                           "%1 bytes long, last changed %2.")
                                .arg(info.size())
                                .arg(QLocale().toString(info.lastModified(), QLocale::ShortFormat))
                          : QStringLiteral("The file was read twice, the second time through a fresh open: it was then "
                                           "missing.");
  }
  return planner;
}

#pragma once
// Paths as long as the system takes: a folder deep enough below another that
// a file of a given name in it has a path of exactly so many bytes (in its
// UTF-8 form, as Linux counts them; 4,095 is the longest it opens).
#include <QDir>
#include <QString>

inline QString FolderForPathOf(const QString& base, int nameBytes, int pathBytes) {
  QString folder = base;
  // Each level adds a "/" and its name; the last "/" is the file's.
  int left = pathBytes - static_cast<int>(base.toUtf8().size()) - 1 - nameBytes;
  while (left > 0) {
    int level = left <= 201 ? left - 1 : left - 201 >= 2 ? 200 : 150;
    folder += QLatin1Char('/') + QString(level, QLatin1Char('d'));
    left -= level + 1;
  }
  return left == 0 && QDir().mkpath(folder) ? folder : QString();
}

#include "ModShortenPath.h"

#include <QStringList>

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
  const QChar sep = pieces.back().back();
  const QString ellipsis = QStringLiteral("...") + sep;
  // Keep the first piece (the drive or root), drop folders after it.
  const QString head = pieces.first();
  for (qsizetype drop = 1; drop < pieces.size(); ++drop) {
    const QString candidate = head + ellipsis + pieces.mid(1 + drop).join(QString()) + name;
    if (textWidth(candidate) <= maxWidth) return candidate;
  }
  const QString bare = ellipsis + name;
  if (textWidth(bare) <= maxWidth) return bare;
  return name;
}

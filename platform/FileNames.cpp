/*
 * Lengths are worked out in UTF-8 bytes: NameBytes encodes the name, Leading adds up each code
 * point's UTF-8 size without encoding, and MaxNameBytes asks the folder's file system for its
 * limit.
 */
#include "FileNames.h"

#include <QFile>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace FileNames {

int NameBytes(const QString& name) { return static_cast<int>(name.toUtf8().size()); }

QString Leading(const QString& name, int bytes) {
  int used = 0;
  qsizetype end = 0;
  while (end < name.size()) {
    const QChar c = name.at(end);
    const bool pair = c.isHighSurrogate() && end + 1 < name.size() && name.at(end + 1).isLowSurrogate();
    // A lone surrogate is written as the replacement character (3 bytes).
    const int size = pair ? 4 : c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
    // With bytes 5, "aé€" stops after "aé": 1 + 2 bytes are used, and € would make 6.
    if (used + size > bytes) break;
    used += size;
    end += pair ? 2 : 1;
  }
  return name.left(end);
}

int MaxNameBytes(const QString& folder) {
#ifdef Q_OS_UNIX
  // pathconf gives -1 when the limit is unknown or the call fails; a limit above 255 is capped.
  const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
  if (limit > 0) return static_cast<int>(std::min<long>(limit, conMaxNameBytes));
#else
  Q_UNUSED(folder);
#endif
  return conMaxNameBytes;
}

}  // namespace FileNames

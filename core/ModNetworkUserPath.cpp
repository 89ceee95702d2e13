#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ModDates.h"
#include "ModNetworkUser.h"
#include "TextCodec.h"

QString GetNetworkUserFilePath(const QString& path) {
  const QString base = path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
  const QString userFile = base + QStringLiteral(".usr");
  const QFileInfo info(userFile);

  // A redirect file beside the user file names the folder that holds the
  // user files instead. Only an absolute path to an existing folder counts:
  // anything else would scatter user files relative to the working folder.
  QStringList lines;
  const QString redirect = info.dir().filePath(QStringLiteral("corvbase.nov"));
  if (TextCodec::ReadLines(redirect, lines) != TextCodec::ReadResult::Ok || lines.isEmpty()) return userFile;
  const QString folder = Trim(lines.first());
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) return userFile;
  return QDir(folder).filePath(info.fileName());
}

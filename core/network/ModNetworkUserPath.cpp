#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ModDates.h"
#include "ModFiles.h"
#include "ModNetworkUser.h"
#include "TextCodec.h"

QString GetNetworkUserFilePath(const QString& path) {
  const QString base =
      path.isEmpty() ? JoinPath(ProgramFolder(), QFileInfo(QCoreApplication::applicationFilePath()).fileName()) : path;
  const QString userFile = base + QStringLiteral(".usr");

  // A redirect file beside the user file names the folder that holds the
  // user files instead. Only an absolute path to an existing folder counts:
  // anything else would scatter user files relative to the working folder.
  QStringList lines;
  const QString redirect = JoinPath(FolderWithDelimiter(userFile), QStringLiteral("corvbase.nov"));
  if (TextCodec::ReadLines(redirect, lines) != TextCodec::ReadResult::Ok || lines.isEmpty()) return userFile;
  const QString folder = Trim(lines.first());
  if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir()) return userFile;
  return JoinPath(folder, ExtractFileName(userFile));
}

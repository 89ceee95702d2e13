// Reads arbitrary bytes as a network user file, as the administrator's
// utility shows it: a message row, or one row per entry line. Bytes after a
// line "=lock=" are the planner's lock file, whose holder names the editor's
// entry; without that line there is no lock file.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "ModUserFileView.h"
#include "ModWardtoolGlobal.h"
#include "TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString path = [] {
    const QString folder = QDir::tempPath() + QStringLiteral("/corv-fuzz-users-") +
                           QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    return folder + QStringLiteral("/Rota.kvf.usr");
  }();
  static const QString lockPath = path.left(path.size() - 4) + QStringLiteral(".lck");
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  static const QByteArray lockLine("\n=lock=\n");
  const qsizetype split = input.indexOf(lockLine);
  const QByteArray bytes = split < 0 ? input : input.left(split);
  const auto write = [](const QString& file, const QByteArray& content) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(content);
  };
  write(path, bytes);
  if (split < 0)
    QFile::remove(lockPath);
  else
    write(lockPath, input.mid(split + lockLine.size()));
  const Wardtool::TUserFileView view = Wardtool::ShowUserFile(path);
  if (view.Rows.isEmpty()) std::abort();
  const QStringList entries = Wardtool::WithoutCommentLines(TextCodec::SplitLines(TextCodec::Decode(bytes)));
  // Shown as entries: one row per entry line, each with its activity.
  if (view.Enabled && (view.Rows.size() != entries.size() || !view.Rows.first().contains(QStringLiteral("active; "))))
    std::abort();
  if (!view.Enabled && view.Rows.size() != 1) std::abort();
  return 0;
}

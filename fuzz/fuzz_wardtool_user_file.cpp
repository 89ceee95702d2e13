// Reads arbitrary bytes as a network user file, as the administrator's
// utility shows it: a message row, or one row per entry line.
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
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  const Wardtool::TUserFileView view = Wardtool::ShowUserFile(path);
  if (view.Rows.isEmpty()) std::abort();
  const QStringList entries = Wardtool::WithoutCommentLines(TextCodec::SplitLines(TextCodec::Decode(bytes)));
  // Shown as entries: one row per entry line, each with its activity.
  if (view.Enabled && (view.Rows.size() != entries.size() || !view.Rows.first().contains(QStringLiteral("active; "))))
    std::abort();
  if (!view.Enabled && view.Rows.size() != 1) std::abort();
  return 0;
}

// Reads arbitrary bytes as a planner file. A read that succeeds is saved and
// read again: what the writer writes must read back.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "FileAttributes.h"
#include "ModGlobal.h"
#include "ModPlanner.h"
#include "ModPlannerEnvironment.h"
#include "NetworkPaths.h"

namespace {

// Messages and internal errors go nowhere. An internal error's entry is
// kept in the session's log: whatever the file holds, it stays a few
// hundred characters besides the file's path.
class TQuietEnvironment : public TPlannerEnvironment {
 public:
  int Error(int code, const QString& routine, const QString& info1, const QString& info2,
            const QString& info3) override {
    if (code < 1 && routine.size() + info1.size() + info2.size() + info3.size() > kLongestEntry) std::abort();
    return mrOK;
  }
  static constexpr qsizetype kLongestEntry = 1024;
};

// Nothing is on a network: the probe of the file system is not what is
// being tried here.
class TLocalOnly : public NetworkPaths::Service {
 public:
  bool IsNetworkPath(const QString&) const override { return false; }
};

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct TSetUp {
  TSetUp() {
    qInstallMessageHandler(Quiet);
    SetPlannerEnvironment(&environment);
    NetworkPaths::Install(&local);
    const QString folder = QDir::tempPath() + QStringLiteral("/corv-fuzz-") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(folder);
    input = folder + QStringLiteral("/input.kvf");
    output = folder + QStringLiteral("/output.kvf");
  }
  TQuietEnvironment environment;
  TLocalOnly local;
  QString input, output;
};

TSetUp& SetUp() {
  static TSetUp setUp;
  return setUp;
}

void WriteInput(const QString& path, const uint8_t* data, size_t size) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSetUp& s = SetUp();
  SetFieldDivider(QString(QChar(conDefaultDivider)), true);
  WriteInput(s.input, data, size);

  TPlanner planner;
  planner.SetFilePath(s.input);
  planner.ReadPlanner();
  if (planner.ErrorFileRead() != 0) return 0;

  // What was read is written and must read back.
  if (QFile::exists(s.output)) FileAttributes::SetReadOnly(s.output, false);
  planner.SetFilePath(s.output);
  planner.SavePlanner();
  if (planner.ErrorFileSave() != 0) return 0;  // a text the codec cannot hold
  TPlanner again;
  again.SetFilePath(s.output);
  again.ReadPlanner();
  if (again.ErrorFileRead() != 0) std::abort();
  return 0;
}

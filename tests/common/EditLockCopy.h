#pragma once
// One copy of the program (the edit lock driver built with the tests) on a
// planner file, driven by commands: for the tests that run two copies.
#include <QProcess>
#include <QStringList>

inline constexpr int kEditLockReplyMs = 60000;  // generous: a loaded machine with sanitizers

class TCopy {
 public:
  // Run through wrapper (a program and its arguments) when one is given;
  // options are the driver's own (another boot or process space).
  TCopy(const QString& planner, const char* how, const QStringList& wrapper = {}, const QStringList& options = {}) {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList command = wrapper;
    command << QStringLiteral(CORV_EDIT_LOCK_DRIVER) << planner << QString::fromLatin1(how) << options;
    process_.start(command.takeFirst(), command);
  }
  ~TCopy() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.write("quit\n");
    if (!process_.waitForFinished(kEditLockReplyMs)) process_.kill();
  }
  bool Started() { return process_.waitForStarted(kEditLockReplyMs); }
  qint64 Pid() const { return process_.processId(); }
  // Ends the copy at once, as a crash or a power cut would: it gives nothing back.
  void Kill() {
    process_.kill();
    process_.waitForFinished(kEditLockReplyMs);
  }
  // Written through at once: QProcess would hold it until this copy is waited on.
  void Send(const QByteArray& command) {
    process_.write(command + '\n');
    process_.waitForBytesWritten(kEditLockReplyMs);
  }
  QByteArray Reply() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(kEditLockReplyMs)) return "<no answer>";
    return process_.readLine().trimmed();
  }

 private:
  QProcess process_;
};

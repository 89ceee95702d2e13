#include "DesktopLink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

void OpenWithDesktop(const QUrl& url, const std::function<void()>& failed) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  // xdg-open ends with a non-zero status when it found no program (or the
  // program it started failed); a browser it keeps running simply keeps it
  // running, and then nothing is reported.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (!opener.isEmpty()) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int code, QProcess::ExitStatus status) {
                       process->deleteLater();
                       // An opener still running when the program ends is stopped then: that is no failure.
                       if (QCoreApplication::closingDown()) return;
                       if ((status != QProcess::NormalExit || code != 0) && failed) failed();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
      if (error != QProcess::FailedToStart) return;
      process->deleteLater();
      if (failed) failed();
    });
    process->start();
    return;
  }
#endif
  if (!QDesktopServices::openUrl(url) && failed) failed();
}

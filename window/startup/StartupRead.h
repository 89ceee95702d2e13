#pragma once
// The start-up planner read on a thread of its own while the main window is
// built. The read answers the settings it asks for from a copy taken before
// it begins, and keeps the messages it raises and the settings it writes;
// Finish hands them to the program's services on the window's thread, in
// the order they came, once the read has ended.
#include <QString>
#include <memory>

class QThread;
class TPlanner;
class TStartupReadEnvironment;

class TStartupRead {
 public:
  // Starts reading the planner file; null when this file is better read on
  // the window's thread (it declares a divider other than the one in force).
  static std::unique_ptr<TStartupRead> Begin(const QString& path);
  // Waits for the read; whatever it read or kept is dropped.
  ~TStartupRead();
  TStartupRead(const TStartupRead&) = delete;
  TStartupRead& operator=(const TStartupRead&) = delete;

  const QString& FilePath() const { return path_; }
  // Waits for the read, then gives what it kept to the program's services
  // and returns the planner as ReadPlanner left it (ErrorFileRead says how
  // the read went). Null when the read needed a service that only the
  // window's thread can answer: the caller reads the file itself. Once only.
  std::unique_ptr<TPlanner> Finish();

 private:
  explicit TStartupRead(const QString& path);
  void Wait();

  QString path_;
  std::unique_ptr<TPlanner> planner_;
  std::unique_ptr<TStartupReadEnvironment> environment_;
  std::unique_ptr<QThread> thread_;
};

#pragma once
// Program updates: the administrator's utility publishes the update file
// "corvbase.kvk" in the program folder and in every planner folder; the
// planner program reads it, offers to run the setup program of an update
// this user has not processed yet, and appends what it did to the update log
// beside the update file ("corvbase.kvk.log").
#include <QString>
#include <QStringList>
#include <functional>

#include "ModGlobal.h"

inline constexpr char conUpdateFileName[] = "corvbase.kvk";
inline constexpr char conUpdateLogSuffix[] = ".log";
inline constexpr int conUpdateSectionMax = 1000000;  // sections read at most

// The log lines of one update acted on.
inline constexpr char conUpdateLogStarted[] = "Corvalen program is being updated.";
inline constexpr char conUpdateLogRefused[] = "Corvalen program update refused.";
inline constexpr char conUpdateLogFailed[] = "Corvalen program update could not be carried out.";

// Starts the setup program without a shell. The program's own launcher uses
// QProcess::startDetached with the arguments as a list; tests put a recorder
// in its place.
class TSetupLauncher {
 public:
  virtual ~TSetupLauncher() = default;
  // False when the program could not be started.
  virtual bool Start(const QString& program, const QStringList& arguments) = 0;
};

// The launcher in use; SetSetupLauncher(nullptr) restores the program's own.
TSetupLauncher& SetupLauncher();
void SetSetupLauncher(TSetupLauncher* launcher);

// What an update check needs from the running program: where it runs, who
// the user is, the user's bookkeeping of processed updates (settings section
// "Updates"), the message routine and the launcher.
class TUpdateHost {
 public:
  virtual ~TUpdateHost() = default;
  virtual bool ProgramIsOnNetwork() = 0;
  virtual QString ComputerName() = 0;  // empty when the system gives none
  virtual QString UserName() = 0;      // empty when the system gives none
  virtual bool UpdateDone(int number) = 0;
  virtual void SetUpdateDone(int number) = 0;
  virtual TDateTime LastUpdate() = 0;
  virtual void SetUpdateNumber(int number) = 0;
  virtual void SetUpdatedPlannerToOpen(const QString& path) = 0;
  // The message routine: code, routine, Info1..Info3; returns the button.
  virtual int Error(int code, const QString& routine, const QString& info1 = QString(),
                    const QString& info2 = QString(), const QString& info3 = QString()) = 0;
  virtual TSetupLauncher& Launcher() { return SetupLauncher(); }
};

// The setup program of an update: the first of "kv4setup.exe", "setup.exe"
// (and, where programs have no ".exe" names, "kv4setup", "setup") that exists
// in the folder. It is returned only when the folder is given by an absolute
// path and the file is a regular executable file that others cannot write;
// otherwise the result is empty and *reason (when given) says why.
QString FindSetupProgram(const QString& folder, QString* reason = nullptr);

// The update log block: an empty line, the date and time, the computer, the
// user, "Updates made:" and one line per update acted on. The user's name is
// written in the network user file's whole escaped form
// (NetworkUserNameEscaped), so a name the code page cannot hold stays
// readable however long it is; "<Unknown>" for none.
QStringList UpdateLogBlock(const QString& computerName, const QString& userName, const QStringList& updates);

// Appends lines to the log file (created when missing) with one write, so
// that blocks of other users already in the file are never rewritten.
bool AppendUpdateLog(const QString& logPath, const QStringList& lines, QString* error = nullptr);

// Processes one update file for this user (see ModUpdate.cpp). False when
// the setup program was started, so the program must end.
bool ReadKVKFileOK(const QString& updateFilePath, const QString& plannerPath, TUpdateHost& host);

// The same for the running program: bookkeeping in the settings, messages
// through the program object.
bool ReadKVKFileOK(const QString& updateFilePath, const QString& plannerPath);

// Processes the update file of the program folder (when the program lies on
// a network path) and of the planner's folder (when the planner does); an
// empty path means the start-up planner. When a setup program was started the
// program ends: during start-up by EAbort, afterwards through the close
// request the main window installs; the result is then false.
bool CheckForProgramUpdate(const QString& plannerPath = QString());
void SetProgramUpdateCloseRequest(std::function<void()> close);

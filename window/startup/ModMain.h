#pragma once
// The start-up of the planner program: before any window is built, decides
// whether this run goes on and which planner file it opens. StartProgram
// creates the settings and the program object, reads the command line,
// falls back to the default planner file, deals with a copy that is already
// running, resolves the start-up file (the welcome window: a new planner, the
// sample planner or a file to browse for) and processes a published program
// update. Whatever goes wrong ends the run quietly, without a main window.
#include <QString>
#include <QStringList>
#include <memory>

class TFileDetailsDialog;
class TKVIniFile;
class TProg;

// The modal results of the welcome window.
inline constexpr int conWelcomeNew = 101;
inline constexpr int conWelcomeSample = 102;
inline constexpr int conWelcomeBrowse = 103;

// The sample planner beside the program.
inline constexpr char conSamplePlannerName[] = "SampleOfficePlanner.kvf";

// What the start-up shows and installs. The program's own shows the real
// windows and installs the real services; tests script every step.
class TStartupServices {
 public:
  virtual ~TStartupServices() = default;
  // Installs the message presenter, the planner environment and the other
  // services of the run once both objects exist.
  virtual void Install(TProg& prog, TKVIniFile& settings) = 0;
  // Takes them away again, before both objects are freed.
  virtual void Uninstall() = 0;
  // Shows the welcome window modally: conWelcomeNew, conWelcomeSample,
  // conWelcomeBrowse (the chosen path is then in Prog->PlannerFile) or
  // anything else when it was closed. newPlanner: the first button works.
  virtual int RunWelcome(bool newPlanner) = 0;
  // The planner settings wizard is part of the program.
  virtual bool FileDetailsAvailable() const = 0;
  // The planner settings wizard; null while the program has none.
  virtual std::unique_ptr<TFileDetailsDialog> CreateFileDetails() = 0;
  // The box of a failed start-up in diagnostic mode (plain text).
  virtual void ShowAbortBox(const QString& text) = 0;
};

// The whole start-up with the program's command-line parameters (without
// the program's own name). True when the main window is to be created; the
// settings object and the program object (KVIni and Prog) then live until
// FreeProgramObjects.
bool StartProgram(const QStringList& parameters, TStartupServices& services);

// Frees what StartProgram created: the services are uninstalled, then the
// settings object and the program object go (in that order). Nothing
// happens for objects StartProgram did not create.
void FreeProgramObjects();

// True once after a StartProgram that went on: the first main window made
// then begins reading the start-up planner while it builds itself.
bool TakeStartupReadRequest();

// The steps of StartProgram (each raises EAbort to end the run).
void CheckIncomingParameters(const QStringList& parameters);
void CheckDefaultFile();
void CheckVersion();
void ActivateRunningInstance();
// Loops until Prog->PlannerFile names a planner file (or the temporary file
// of a new planner). Also run by the main window when the start-up planner
// could not be read and the user chose another file.
void CheckStartupFile();

// Whether a word of the command line is one of the switches "/S", "/M",
// "/N", "/D" and "/UPDATED": with its leading "/", without regard to letter
// case, cut before a "=".
bool IsCommandLineSwitch(const QString& parameter);

// The planner settings wizard is part of the program: the welcome window's
// "Start a new planner" can be offered.
bool NewPlannerWizardAvailable();

// The services of the run (those StartProgram was given); null outside it.
// The steps run on their own use those set here.
TStartupServices* CurrentStartupServices();
void SetStartupServices(TStartupServices* services);

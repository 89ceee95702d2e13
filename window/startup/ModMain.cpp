// The start-up routine of the planner program and its steps.
#include "ModMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include "Debugger.h"
#include "DialogFactory.h"
#include "ModDates.h"
#include "ModFileAbort.h"
#include "ModFileDialogs.h"
#include "ModFiles.h"
#include "ModGlobal.h"
#include "ModNetworkUser.h"
#include "ModPlanner.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModUpdate.h"
#include "WindowHelpers.h"

namespace {

const QString conWelcome = QStringLiteral("Welcome");
const QString conNew = QStringLiteral("New");
const QString conBrowse = QStringLiteral("Browse");

// What StartProgram created, and the services it was given.
std::unique_ptr<TKVIniFile> g_settings;
std::unique_ptr<TProg> g_prog;
TStartupServices* g_services = nullptr;
// The planner path the command line named, until its start-at-login entry
// has been dealt with: only that file loses its entry when it is missing.
QString g_commandLineFile;
// The start-up went on: the first main window made now reads its planner
// while it builds itself.
bool g_startupReadWanted = false;

bool IsStartupWord(const QString& text) { return text == conWelcome || text == conNew || text == conBrowse; }

// Welcome result 101: the planner settings wizard builds a new planner,
// which is saved to the temporary file. False when that save failed (the
// user is told and sees the welcome window again); a cancelled wizard ends
// the run.
bool CreateNewPlanner() {
  Prog->PlannerFile = conNew;
  std::unique_ptr<TFileDetailsDialog> wizard = g_services ? g_services->CreateFileDetails() : nullptr;
  if (!wizard) throw EAbort();
  wizard->SetMode(0);
  if (wizard->Run() != conDialogOK) throw EAbort();
  std::unique_ptr<TPlanner> planner = wizard->TakeNewPlanner();
  if (!planner) throw EAbort();
  planner->SavePlanner(Prog->TempFile, false);
  if (planner->ErrorFileSave() != 0) {
    Prog->Error(7, QStringLiteral("CheckStartupFile"), Prog->TempFile);
    Prog->PlannerFile = conWelcome;
    return false;
  }
  planner->SetHasChanged(true);
  Prog->PlannerFile = Prog->TempFile;
  return true;
}

void ShowWelcome() {
  const int result = g_services ? g_services->RunWelcome(NewPlannerWizardAvailable()) : 0;
  switch (result) {
    case conWelcomeNew:
      CreateNewPlanner();
      break;
    case conWelcomeSample:
      Prog->PlannerFile = JoinPath(ProgramFolder(), QString::fromLatin1(conSamplePlannerName));
      break;
    case conWelcomeBrowse:
      break;  // the welcome window has put the chosen path in PlannerFile
    default:
      throw EAbort();  // closed without a choice
  }
}

// The open dialog until it gives a planner file; false when cancelled.
bool BrowseForPlanner() {
  for (;;) {
    const QString path = BrowseForFileToOpen(true, false, false, false, false);
    if (path.isEmpty()) return false;
    if (IsPlannerFile(path)) {
      Prog->PlannerFile = path;
      return true;
    }
    Prog->Error(QFileInfo::exists(path) ? 3 : 2, QStringLiteral("CheckStartupFile"), path);
  }
}

}  // namespace

TStartupServices* CurrentStartupServices() { return g_services; }

void SetStartupServices(TStartupServices* services) { g_services = services; }

bool NewPlannerWizardAvailable() { return g_services && g_services->FileDetailsAvailable(); }

bool IsCommandLineSwitch(const QString& parameter) {
  if (!parameter.startsWith(QLatin1Char('/'))) return false;
  QString word = parameter.mid(1);
  const qsizetype equals = word.indexOf(QLatin1Char('='));
  if (equals >= 0) word.truncate(equals);
  word = word.toLower();
  return word == QLatin1String("s") || word == QLatin1String("m") || word == QLatin1String("n") ||
         word == QLatin1String("d") || word == QLatin1String("updated");
}

bool StartProgram(const QStringList& parameters, TStartupServices& services) {
  // The text scrambler's filler comes from Qt's global generator, which the
  // system seeds: nothing to seed here.
  FreeProgramObjects();
  // F1 opens the help in every window from the first one on: the welcome
  // window, the open dialog and the planner settings wizard come before the
  // main window.
  InstallHelpKey();
  g_services = &services;
  g_settings = std::make_unique<TKVIniFile>(TKVIniFile::OldIniFilePath());
  KVIni = g_settings.get();
  SetFieldDivider(KVIni->GetFileDivider(), true);
  g_prog = std::make_unique<TProg>(*KVIni);
  Prog = g_prog.get();
  services.Install(*Prog, *KVIni);
  try {
    CheckIncomingParameters(parameters);
    CheckDefaultFile();
    CheckVersion();
    CheckStartupFile();
    if (CheckForProgramUpdate()) {
      g_startupReadWanted = true;
      return true;
    }
  } catch (...) {
    // Every way the start-up fails ends the run without a window.
  }
  if (Prog->DiagnosticMode)
    services.ShowAbortBox(Prog->ErrorLog.isEmpty() ? QStringLiteral("Program aborted") : Prog->ErrorLog);
  FreeProgramObjects();
  return false;
}

void FreeProgramObjects() {
  if (g_services && (g_settings || g_prog)) g_services->Uninstall();
  if (g_settings) {
    if (KVIni == g_settings.get()) KVIni = nullptr;
    g_settings.reset();
  }
  if (g_prog) {
    if (Prog == g_prog.get()) Prog = nullptr;
    g_prog.reset();
  }
  g_services = nullptr;
  g_commandLineFile.clear();
  g_startupReadWanted = false;
}

bool TakeStartupReadRequest() { return std::exchange(g_startupReadWanted, false); }

void CheckIncomingParameters(const QStringList& parameters) {
  Prog->DiagnosticMode = Debugger::IsPresent();
  Prog->RunFrom = conRFNORMAL;
  const auto present = [&parameters](const char* word) {
    for (const QString& p : parameters)
      if (Trim(p).compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    return false;
  };
  if (present("/S")) Prog->RunFrom = conRFSYSTRAY;
  if (present("/M")) Prog->RunFrom = conRFMIN;
  for (const QString& parameter : parameters) {
    const QString word = Trim(parameter);
    if (word.compare(QLatin1String("/D"), Qt::CaseInsensitive) == 0) {
      // Every personal setting back to its first-run value, in place: the
      // program object keeps for this run what it copied from the old ones.
      KVIni->ClearRegistry();
      const QString oldIni = TKVIniFile::OldIniFilePath();
      if (!oldIni.isEmpty()) QFile::remove(oldIni);
      KVIni->CreateDefaults();
    }
    if (word.compare(QLatin1String("/UPDATED"), Qt::CaseInsensitive) == 0) {
      const QString planner = KVIni->GetUpdatedPlannerToOpen();
      if (!planner.isEmpty()) Prog->PlannerFile = planner;
      KVIni->ClearUpdated();
      Prog->Error(317, QStringLiteral("CheckIncomingParameters"));
    }
    // Any other word is part of the planner path, kept as given: a path
    // with blanks arrives in several words and is joined with single blanks.
    if (word.isEmpty() || IsCommandLineSwitch(word)) continue;
    if (!Prog->PlannerFile.isEmpty()) Prog->PlannerFile += QLatin1Char(' ');
    Prog->PlannerFile += parameter;
    Prog->FileFromCommandLine = true;
  }
  if (Prog->FileFromCommandLine) {
    // A relative path means the folder the program was started in.
    if (QDir::isRelativePath(Prog->PlannerFile))
      Prog->PlannerFile = QDir::current().absoluteFilePath(Prog->PlannerFile);
    g_commandLineFile = Prog->PlannerFile;
  }
}

void CheckDefaultFile() {
  if (Prog->PlannerFile.isEmpty()) Prog->PlannerFile = Trim(KVIni->GetDefaultFile());
}

void CheckVersion() {
  // A diagnostic run, or a run asked to open a named file, never asks. The
  // program object's own flag stays as found: the edit lock still knows
  // that another copy runs.
  const bool ask = Prog->AnotherInstance && !Prog->DiagnosticMode && !Prog->FileFromCommandLine;
  if (ask && Prog->Error(900, QStringLiteral("CheckVersion")) == mrYes) {
    ActivateRunningInstance();
    throw EAbort();
  }
  // The program itself on the network: its own user file logs it on; a
  // failure there has told the user that the program ends.
  if (Prog->ProgramIsOnNetwork()) UpdateNetworkUserFile(0, QString(), nullptr);
}

void ActivateRunningInstance() {
  // The running copy restores and shows its window when it is minimised or
  // hidden, and comes to the front.
  Prog->ActivateRunningInstance();
}

void CheckStartupFile() {
  Prog->PlannerFile = Trim(Prog->PlannerFile);
  if (Prog->PlannerFile.isEmpty()) Prog->PlannerFile = conWelcome;
  const bool startedAtWelcome = Prog->PlannerFile == conWelcome;
  do {
    if (Prog->PlannerFile == conWelcome) {
      ShowWelcome();
    } else if (Prog->PlannerFile == conNew) {
      // A default file of "New": the wizard at once.
      CreateNewPlanner();
    }
    const QString& file = Prog->PlannerFile;
    if (!IsStartupWord(file) && !IsPlannerFile(file)) {
      Prog->Error(12, QStringLiteral("CheckStartupFile"), file);
      if (!g_commandLineFile.isEmpty() && file == g_commandLineFile) {
        // A missing planner named on the command line no longer starts at login.
        TPlanner planner;
        planner.SetFilePath(file);
        planner.SetAutoRun(conRFNONE);
        g_commandLineFile.clear();
      }
      Prog->PlannerFile = conWelcome;
    }
    while (Prog->PlannerFile == conBrowse) {
      if (!BrowseForPlanner()) {
        if (!startedAtWelcome) throw EAbort();
        Prog->PlannerFile = conWelcome;
      }
    }
  } while (IsStartupWord(Prog->PlannerFile));
}

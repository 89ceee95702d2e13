#pragma once
// The client configuration file "client.txt" that the product's setup program
// finds beside itself to install a client machine without asking anything:
// start-menu and desktop shortcuts, and up to ten planner files with their
// own options. The record the wizard edits lives for the whole run.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TWardtoolINI;

inline constexpr int conMaxPlannerFiles = 10;

struct TPlannerFile {
  QString FileName;               // full path
  int AutoRun = 0;                // 0 none, 1 normal size, 2 minimised, 3 notification area
  bool StartMenuShortcut = false;
  bool DesktopShortcut = false;
  bool DefaultFile = false;       // at most one entry has it
};

struct TClientConfigFile {
  QString ConfigFile;             // full path of the client.txt being edited
  QString ApplicationDirectory;   // the program directory of wardtool.ini
  QString AutoClientSetupDir;     // the automated client setup directory of wardtool.ini
  bool InstallAutomatically = true;
  bool StartMenuProgram = false, StartMenuHelp = false, StartMenuSamples = false, StartMenuUninstall = false;
  bool DesktopProgram = false;
  int SelectedPlanner = -1;
  std::vector<TPlannerFile> PlannerFiles;
};

namespace Wardtool {

inline const QString ClientConfigFileName = QStringLiteral("client.txt");

// The wizard's record, kept from one opening of the wizard to the next.
TClientConfigFile& ClientConfig();

// The directories from the settings file, the default shortcuts (program,
// help file and sample files on the start menu; no desktop shortcut) and the
// file: "client.txt" in the automated client setup directory, or in
// exeFolder when that directory is not set. The uninstall flag and the
// planner files keep their values.
void LoadDefaults(TClientConfigFile& config, const TWardtoolINI& ini, const QString& exeFolder);

// Reads a client configuration file, the current form or the older one with a
// single planner file. A line is a key, "=" and the value (everything after
// the first "="); lines without "=", unknown keys and planner numbers other
// than 00 to 09 are ignored. "ApplicationDirectory" is taken, and stored as
// the program directory in the settings file, only when none is known. False
// (with the reason) when the file cannot be read; nothing changes then.
bool ReadClientConfigFile(const QString& path, TClientConfigFile& config, TWardtoolINI& ini,
                          QString* error = nullptr);

// The lines of the file in their fixed order: InstallAutomatically,
// ApplicationDirectory, StartMenuOptions, DesktopOptions, AutoRunOptions,
// PlannerFile, then PlannerFileNN, TitlesNN and OptionsNN of each planner file.
QStringList ClientConfigLines(const TClientConfigFile& config);

// Writes ClientConfigLines to config.ConfigFile (CR LF), replacing the file
// only when every byte was written. False with the reason otherwise.
bool WriteClientConfigFile(const TClientConfigFile& config, QString* error = nullptr);

// The planner's two title lines (the fifth and sixth lines that are not
// comments) joined by a blank, trimmed, "/" and "\" made blanks; "Planner
// file" when the file does not exist or holds no title. Reads no further
// than the sixth line that is not a comment.
QString ReadPlannerTitle(const QString& path);

// The four option letters of a planner file: default, start with Windows,
// desktop shortcut, start-menu shortcut.
QString PlannerOptions(const TPlannerFile& file);

// The summary of the settings, one text per line, before cutting to width.
QStringList SummaryLines(const TClientConfigFile& config);

// A text cut into rows that each fit width as textWidth measures it,
// character by character (no word boundaries); every row holds at least one
// character, so a width too narrow for any character still ends.
QStringList CutToWidth(const QString& text, int width, const std::function<int(const QString&)>& textWidth);

// The text on the last page of the wizard.
QString SavedPageText(const TClientConfigFile& config);

// The printed summary: heading, the summary rows, the instructions, the saved
// page text and the time of printing, lines joined with CR LF.
QString SummaryPrintText(const QStringList& summaryRows, const QString& savedPageText);

inline const QString SummaryPrintTitle = QStringLiteral("Corvalen - Automated Client Installation Configuration Settings");

}  // namespace Wardtool

/*
 * Reads and writes the key=value lines of the client configuration file, and builds the wizard's
 * summary and printed text from the same record. ClientConfig holds one record for the whole run.
 * LoadDefaults fills in the directories and shortcut defaults, and ReadClientConfigFile lays a
 * file's values over them, possibly storing the program directory in the settings.
 * ClientConfigLines turns the record back into lines, taking each planner's title from
 * ReadPlannerTitle, and WriteClientConfigFile saves them. SummaryLines, CutToWidth, SavedPageText
 * and SummaryPrintText make the text the wizard shows and prints.
 */
#include "ModClientConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "Clock.h"
#include "ModDates.h"
#include "ModWardtoolGlobal.h"
#include "ModWardtoolINI.h"
#include "RegularFile.h"
#include "TextCodec.h"

namespace Wardtool {

namespace {

// The keys of the fixed lines, in the order they are written.
const QString kInstallAutomatically = QStringLiteral("InstallAutomatically");
const QString kApplicationDirectory = QStringLiteral("ApplicationDirectory");
const QString kStartMenuOptions = QStringLiteral("StartMenuOptions");
const QString kDesktopOptions = QStringLiteral("DesktopOptions");
const QString kAutoRunOptions = QStringLiteral("AutoRunOptions");
const QString kPlannerFile = QStringLiteral("PlannerFile");
const QString kTitles = QStringLiteral("Titles");
const QString kOptions = QStringLiteral("Options");

// Pads to two digits, for example 3 gives "03", so planner numbers run from "00" to "09".
QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Fixed keys match in any case. The numbered stems further down are compared with ==, so they must
// match exactly.
bool Is(const QString& key, const QString& name) { return key.compare(name, Qt::CaseInsensitive) == 0; }

}  // namespace

TClientConfigFile& ClientConfig() {
  // A function-local static, made on the first call and kept until the program ends, so edits
  // survive closing the wizard.
  static TClientConfigFile config;
  return config;
}

void LoadDefaults(TClientConfigFile& config, const TWardtoolINI& ini, const QString& exeFolder) {
  config.ApplicationDirectory = ini.GetAppDir();
  config.AutoClientSetupDir = ini.GetAutoClientSetupDir();
  config.InstallAutomatically = true;
  config.StartMenuProgram = config.StartMenuHelp = config.StartMenuSamples = true;
  config.DesktopProgram = false;
  const QString folder = config.AutoClientSetupDir.isEmpty() ? exeFolder : config.AutoClientSetupDir;
  config.ConfigFile = QDir(folder).filePath(ClientConfigFileName);
}

bool ReadClientConfigFile(const QString& path, TClientConfigFile& config, TWardtoolINI& ini, QString* error) {
  QStringList lines;
  // Fails when the path is not a regular file or cannot be read. A reason the reader gave is kept,
  // and the generic one is used only when there is none.
  if (!QFileInfo(path).isFile() || TextCodec::ReadLines(path, lines, error) != TextCodec::ReadResult::Ok) {
    if (error && error->isEmpty()) *error = QStringLiteral("It is not a file that can be read.");
    return false;
  }
  // Ten slots indexed by planner number. Slot 0 also takes the older form's single-planner keys.
  std::vector<TPlannerFile> entries(conMaxPlannerFiles);
  // The largest planner number seen. Slots above it are dropped at the end: for example, keys
  // numbered 00 and 03 give four entries, with 01 and 02 left at their defaults.
  int highest = -1;
  for (const QString& line : std::as_const(lines)) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = line.left(eq);
    const QString value = line.mid(eq + 1);
    // Never read back, because the written file always says Y.
    if (Is(key, kInstallAutomatically)) continue;
    if (Is(key, kApplicationDirectory)) {
      // A directory that is already known wins. Otherwise the file's value is used and also stored
      // in the settings file.
      if (config.ApplicationDirectory.isEmpty()) {
        config.ApplicationDirectory = Trim(value);
        ini.SetAppDir(config.ApplicationDirectory);
      }
    } else if (Is(key, kStartMenuOptions)) {
      // The letters may appear anywhere and in any order. For example "ACE" gives program and
      // samples on the start menu, plus a start-menu shortcut for planner 0.
      config.StartMenuProgram = value.contains(QLatin1Char('A'));
      config.StartMenuHelp = value.contains(QLatin1Char('B'));
      config.StartMenuSamples = value.contains(QLatin1Char('C'));
      config.StartMenuUninstall = value.contains(QLatin1Char('D'));
      entries[0].StartMenuShortcut = value.contains(QLatin1Char('E'));
    } else if (Is(key, kDesktopOptions)) {
      config.DesktopProgram = value.contains(QLatin1Char('A'));
      entries[0].DesktopShortcut = value.contains(QLatin1Char('B'));
    } else if (Is(key, kAutoRunOptions)) {
      // The older letters B, C and D map to 1, 2 and 3, tested in that order, so "BD" gives 1.
      entries[0].AutoRun = value.contains(QLatin1Char('B'))   ? 1
                           : value.contains(QLatin1Char('C')) ? 2
                           : value.contains(QLatin1Char('D')) ? 3
                                                              : 0;
    } else if (Is(key, kPlannerFile)) {
      // A blank value is ignored. Otherwise the untrimmed value becomes planner 0.
      if (!Trim(value).isEmpty()) {
        entries[0].FileName = value;
        highest = std::max(highest, 0);
      }
    } else {
      // A numbered key: the last two characters are the planner's number.
      if (key.size() < 3 || key[key.size() - 2] != u'0' || !key.back().isDigit() || key.back().unicode() > u'9')
        continue;
      const int n = key.back().unicode() - u'0';
      const QString stem = key.left(key.size() - 2);
      // Raised for any stem, Titles and unknown ones included, so a lone "Titles05" still yields
      // six entries.
      highest = std::max(highest, n);
      if (stem == kPlannerFile) {
        entries[static_cast<size_t>(n)].FileName = value;
      } else if (stem == kOptions) {
        TPlannerFile& e = entries[static_cast<size_t>(n)];
        // Positions past the end read as a null character, so a short value leaves flags false and
        // AutoRun 0. For example "DMXP" gives default, AutoRun 2, no desktop shortcut and a
        // start-menu shortcut.
        auto at = [&value](int i) { return i < value.size() ? value[i] : QChar(); };
        e.DefaultFile = at(0) == u'D';
        e.DesktopShortcut = at(2) == u'T';
        e.StartMenuShortcut = at(3) == u'P';
        e.AutoRun = at(1) == u'S' ? 3 : at(1) == u'M' ? 2 : at(1) == u'N' ? 1 : 0;
      }  // "Titles" and any other stem: written for the setup program only
    }
  }
  // With no planner at all, highest is -1. The list becomes empty, which also drops any slot-0
  // flags set by the older keys, and SelectedPlanner becomes -1.
  entries.resize(static_cast<size_t>(highest + 1));
  config.PlannerFiles = std::move(entries);
  config.SelectedPlanner = config.PlannerFiles.empty() ? -1 : 0;
  return true;
}

QString PlannerOptions(const TPlannerFile& file) {
  QString options;
  options += file.DefaultFile ? u'D' : u'X';
  static const char16_t autoRun[] = {u'X', u'N', u'M', u'S'};
  // S, M and N mirror the reading at 408. Values outside 0 to 3 are written as X, the same as 0.
  options += autoRun[file.AutoRun >= 0 && file.AutoRun <= 3 ? file.AutoRun : 0];
  options += file.DesktopShortcut ? u'T' : u'X';
  options += file.StartMenuShortcut ? u'P' : u'X';
  return options;
}

QStringList ClientConfigLines(const TClientConfigFile& config) {
  QString startMenu;
  if (config.StartMenuProgram) startMenu += u'A';
  if (config.StartMenuHelp) startMenu += u'B';
  if (config.StartMenuSamples) startMenu += u'C';
  if (config.StartMenuUninstall) startMenu += u'D';
  // With no flags the value is "X", which reads back as all false because none of A to D is in it.
  if (startMenu.isEmpty()) startMenu = QStringLiteral("X");
  // The older single-planner keys are written empty or as X. Every planner, planner 0 included,
  // goes to the numbered lines, and the blank PlannerFile is skipped when read back.
  QStringList lines{
      kInstallAutomatically + QStringLiteral("=Y"),
      kApplicationDirectory + u'=' + config.ApplicationDirectory,
      kStartMenuOptions + u'=' + startMenu,
      kDesktopOptions + (config.DesktopProgram ? QStringLiteral("=A") : QStringLiteral("=X")),
      kAutoRunOptions + QStringLiteral("=X"),
      kPlannerFile + u'=',
  };
  for (size_t i = 0; i < config.PlannerFiles.size(); ++i) {
    const TPlannerFile& f = config.PlannerFiles[i];
    const QString n = TwoDigits(static_cast<int>(i));
    // Three lines per planner. The title is read from the planner file when writing, so a missing
    // planner is titled "Planner file".
    lines << kPlannerFile + n + u'=' + f.FileName << kTitles + n + u'=' + ReadPlannerTitle(f.FileName)
          << kOptions + n + u'=' + PlannerOptions(f);
  }
  return lines;
}

bool WriteClientConfigFile(const TClientConfigFile& config, QString* error) {
  return SaveLines(config.ConfigFile, ClientConfigLines(config), error);
}

QString ReadPlannerTitle(const QString& path) {
  const QString none = QStringLiteral("Planner file");
  QFile file;
  if (RegularFile::Open(file, path, QIODevice::ReadOnly) != RegularFile::OpenResult::Opened) return none;
  QStringList titles;
  int counted = 0;
  // Only the start of the file is looked at, as far as a side file may
  // reach: a file of comment lines or of one endless line is not read whole.
  while (counted < 6 && !file.atEnd() && file.pos() < TextCodec::kSideFileLimit) {
    QByteArray bytes = file.readLine(TextCodec::kSideFileLimit);
    while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
    const QString line = TextCodec::Decode(bytes);
    if (line.startsWith(UtilityCommentMarker)) continue;
    // The count goes up before the test, so the first four counted lines are only counted.
    if (++counted >= 5) titles << line;
  }
  QString title = Trim(titles.join(QLatin1Char(' ')));
  title.replace(QLatin1Char('/'), QLatin1Char(' ')).replace(QLatin1Char('\\'), QLatin1Char(' '));
  return title.isEmpty() ? none : title;
}

QStringList SummaryLines(const TClientConfigFile& c) {
  QStringList out{QStringLiteral("-Save client configuration file to:"), c.ConfigFile,
                  QStringLiteral("-Corvalen directory is:"), c.ApplicationDirectory};
  // Each group notes where it began. If nothing was added, a single "No ..." line stands for the
  // whole group.
  const qsizetype startMenuFrom = out.size();
  if (c.StartMenuProgram) out << QStringLiteral("-Add shortcut to program to Start Menu");
  if (c.StartMenuHelp) out << QStringLiteral("-Add shortcut to help file to Start Menu");
  if (c.StartMenuSamples) out << QStringLiteral("-Add shortcuts to sample files to Start Menu");
  if (c.StartMenuUninstall) out << QStringLiteral("-Add shortcut to uninstall program to Start Menu");
  for (const TPlannerFile& f : c.PlannerFiles)
    if (f.StartMenuShortcut) out << QStringLiteral("-Add shortcut to <") + f.FileName + QStringLiteral("> to Start Menu");
  if (out.size() == startMenuFrom) out << QStringLiteral("-No shortcuts to be added to Start Menu");
  const qsizetype desktopFrom = out.size();
  if (c.DesktopProgram) out << QStringLiteral("-Add shortcut to program to desktop");
  for (const TPlannerFile& f : c.PlannerFiles)
    if (f.DesktopShortcut) out << QStringLiteral("-Add shortcut to <") + f.FileName + QStringLiteral("> to desktop");
  if (out.size() == desktopFrom) out << QStringLiteral("-No shortcuts to be added to desktop");
  const qsizetype autoRunFrom = out.size();
  // Any AutoRun other than 0 counts, values out of range included.
  for (const TPlannerFile& f : c.PlannerFiles)
    if (f.AutoRun != 0)
      out << QStringLiteral("-The planner file <") + f.FileName +
                 QStringLiteral("> is specified to run automatically at Windows startup");
  if (out.size() == autoRunFrom) out << QStringLiteral("-No planner files specified to run automatically at Windows startup");
  const qsizetype defaultFrom = out.size();
  for (const TPlannerFile& f : c.PlannerFiles)
    if (f.DefaultFile)
      out << QStringLiteral("-The planner file <") + f.FileName +
                 QStringLiteral("> is specified to open by default when Corvalen starts");
  if (out.size() == defaultFrom) out << QStringLiteral("-No planner files specified to open by default when Corvalen starts");
  return out;
}

QStringList CutToWidth(const QString& text, int width, const std::function<int(const QString&)>& textWidth) {
  // Text that fits comes back whole as one row. Empty text that does not fit gives no rows,
  // because the loop never runs.
  if (textWidth(text) <= width) return {text};
  QStringList rows;
  QString rest = text;
  while (!rest.isEmpty()) {
    // The longest head that fits, and never less than one character.
    qsizetype take = 1;
    while (take < rest.size() && textWidth(rest.left(take + 1)) <= width) ++take;
    rows << rest.left(take);
    rest = rest.mid(take);
  }
  return rows;
}

QString SavedPageText(const TClientConfigFile& config) {
  // The file name is spelled out here as client.txt, the same as ClientConfigFileName.
  return QStringLiteral("The automated client configuration file has been saved to <") + config.ConfigFile +
         QStringLiteral(">.\r\n\r\n") + QStringLiteral("To run automated client installations, ") +
         QStringLiteral("copy the Corvalen setup program to the same location. Whenever you run the setup ") +
         QStringLiteral("program from this location, it will find the client configuration file and run a ") +
         QStringLiteral("client installation using the specified settings without requiring any input.\r\n\r\n") +
         QStringLiteral("To run standard installations, which prompt for input, use a setup disk ") +
         QStringLiteral("or copy the setup program to a different location, or rename the ") +
         QStringLiteral("automated client configuration file to something other than <client.txt>.\r\n\r\n") +
         QStringLiteral("Note that some changes may need administrator rights. See the manual ") +
         QStringLiteral("for more information about automated client installations.");
}

QString SummaryPrintText(const QStringList& summaryRows, const QString& savedPageText) {
  const QString crlf = QStringLiteral("\r\n");
  QString text = QStringLiteral("Corvalen Automated Client Installation - Configuration") + crlf + crlf +
                 QStringLiteral("You have chosen the following settings and options for automated client installation:") +
                 crlf + crlf;
  for (const QString& row : summaryRows) text += row + crlf;
  // The time of printing: the date in the default locale's day and month names, and the time on a
  // 24-hour clock.
  const QDateTime now = Clock::Now();
  text += QStringLiteral("To make changes to these settings, run the Corvalen Network Administrator's Utility "
                         "<Wardtool.exe> and select the <Automated client installation> tab.") +
          crlf + crlf + crlf + savedPageText + crlf + crlf + QStringLiteral("This report printed on ") +
          QLocale().toString(now.date(), QStringLiteral("ddd d MMM yyyy")) + QStringLiteral(" at ") +
          now.time().toString(QStringLiteral("hh:mm")) + u'.';
  return text;
}

}  // namespace Wardtool

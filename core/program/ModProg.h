#pragma once
// TProg: the program object. One per run of the planner program; it carries
// what belongs to the run rather than to a planner: the message routine with
// the last request and the internal error log, the temporary planner file,
// the single-instance channel, how the program was started and is closing,
// the date order and date formats, and copies of display settings.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "ModGlobal.h"
#include "ModMessages.h"
#include "ModSettings.h"

class QTemporaryFile;
class TInstanceChannel;

class TProg {
 public:
  // Builds the program object from the settings: date order, colours and
  // the copied settings, the temporary planner file and the single-instance
  // channel.
  explicit TProg(TKVIniFile& settings);
  // A program object for the message routine only: no settings, no
  // temporary file, no instance channel; display values at their defaults.
  TProg();
  ~TProg();
  TProg(const TProg&) = delete;
  TProg& operator=(const TProg&) = delete;

  // 0 none, 1 the Close command, 2 Exit on the notification-area menu.
  int ClosingMethod = 0;
  // 0 none, 1 on exit, 2 on every change, 3 every 5 minutes, 4 every minute.
  int AutoSave = 0;
  TColor VerticalColour = 0, HorizontalColour = 0, NamesBackColour = 0, NamesForeColour = 0,
         NamesHighlightColour = 0, SelectionColour = 0;
  // Order of day, month and year: 0 day-month-year, 1 month-day-year,
  // 2 year-month-day.
  int DateOrder = 0;
  TError LastError;
  QString ErrorLog;
  bool HelpShown = false;
  bool DiagnosticMode = false;
  bool Started = false;
  bool FileFromCommandLine = false;
  bool OverwriteWarning = false;
  EnumRunFrom RunFrom = conRFNONE;
  int Scale = 100;  // percent, 70..150
  bool AnotherInstance = false;
  bool ShowEmptyCellTooltip = false;
  QString PlannerFile;
  int SymbolsPerColumn = 20;
  QString TempFile;
  bool UseNewKeyboardShortcuts = false;
  int UserKey = 0;

  // --- The message routine.
  // Records the request; a code below 1 is an internal error: logged, not
  // shown, 0 returned. Otherwise the catalogue message is shown and the
  // button pressed returned (mrOK 1, mrCancel 2, mrYes 6, mrNo 7).
  int Error(int code, const QString& routine, const QString& info1 = QString(), const QString& info2 = QString(),
            const QString& info3 = QString());
  int ShowMessageDialog(const TError& request);
  // Where messages are shown; without one a message is logged and answered
  // with the safe button of its set.
  void SetPresenter(std::shared_ptr<TMessagePresenter> presenter) { m_presenter = std::move(presenter); }
  TMessagePresenter* Presenter() const { return m_presenter.get(); }

  // --- Display settings.
  void SetUpColours();
  void SetScale(int percent);

  // --- Dates.
  void SetUpDateOrder();
  // The order of a text of the date 2 March 1998 in some long date format.
  static int DateOrderOf(const QString& text);
  QString FormatDateShort(TDateTime date) const;
  QString FormatDateOrWeek(TDateTime date) const;
  QString FormatDateMedium(TDateTime date) const;
  QString FormatDateLong(TDateTime date) const;

  // --- Closing.
  void ClearClosingMethod() { ClosingMethod = 0; }
  void SetClosingFromMenu(bool value) {
    if (value) ClosingMethod = 1;
  }
  void SetClosingFromTray(bool value) {
    if (value) ClosingMethod = 2;
  }
  bool ClosingNormally() const { return ClosingMethod == 0; }
  bool ClosingFromMenu() const { return ClosingMethod == 1; }
  bool ClosingFromTray() const { return ClosingMethod == 2; }

  // --- Network.
  // True when the program's own executable lies on a network path.
  bool ProgramIsOnNetwork() const;

  // --- Single instance.
  // Asks the running copy found at creation to come forward; false when
  // there is none or it does not answer.
  bool ActivateRunningInstance();
  // Called when a later copy of the same user asks this one to come forward.
  std::function<void()> OnActivateRequest;
  // The channel name; tests give each run its own. Empty: the per-user name.
  static QString InstanceName;

 private:
  void CreateTempFile();

  TKVIniFile* m_settings = nullptr;
  std::shared_ptr<TMessagePresenter> m_presenter;
  std::unique_ptr<QTemporaryFile> m_tempFile;
  std::unique_ptr<TInstanceChannel> m_channel;
  // Whether the program lies on the network, and the network probe's
  // generation it was worked out under.
  mutable std::optional<bool> m_onNetwork;
  mutable unsigned m_onNetworkGeneration = 0;
};

// The program object of the run (created by the start-up routine).
extern TProg* Prog;

// The date patterns of the old notation ("d mmm yyyy", "hh:nn", "yyyymmdd",
// "dddd, mmmm d, yyyy") in Qt's notation.
QString QtDatePattern(const QString& oldPattern);

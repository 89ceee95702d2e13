#pragma once
// The user's preferences: dates, colours, start-up options of the current
// planner, recent files, global options and personal reminders. Changes are
// collected in groups and written only by Apply or OK, each group then
// applied to the running program through the host.
#include <QDialog>
#include <QList>
#include <functional>
#include <memory>

#include "ModGlobal.h"

class QAbstractButton;
class QGroupBox;
class TPlanner;
namespace Ui {
class TfrmPreferences;
}

// What applying the preferences does to the running program.
struct TPreferencesHost {
  // The planner shown again at the new colours and scale.
  std::function<void()> Redisplay;
  // The notification-area icon made active (true) or inactive.
  std::function<void(bool)> SetTray;
  std::function<void()> ShowAllToolbars;
  std::function<void()> SetUpMenu;
  std::function<void()> SetUpAutoSave;
  // The undo ring brought to a number of entries.
  std::function<void(int)> ResizeUndoRing;
};

class TfrmPreferences : public QDialog {
  Q_OBJECT
 public:
  // The change groups.
  enum EnumGroup {
    conGrpDisplay = 1,
    conGrpTray = 2,
    conGrpToolbar = 4,
    conGrpShortcuts = 8,
    conGrpRecentFiles = 16,
    conGrpStartup = 32
  };
  static constexpr int conHelpContext = 171;

  TfrmPreferences(TPlanner* planner, TPreferencesHost host, QWidget* parent = nullptr);
  ~TfrmPreferences() override;

  void LoadPreferences();
  void ApplyPreferences();
  int ChangedGroups() const { return groups_; }

  // Buttons and edits (the form's handlers).
  void cmdOKClick();
  void cmdApplyClick();
  void cmdResetClick();
  void cmdHelpClick();
  void cmdFilesRemoveClick();
  void cmdReminderAddClick();
  void cmdReminderDeleteClick();
  void cmdReminderChangeClick();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  struct TReminder {
    TDateTime Date = 0;
    QString Text;
    bool Old = false;
    bool Deleted = false;
  };

  void Mark(int group);
  void ConnectChanges();
  void LoadDates();
  void LoadColours();
  void LoadStartup();
  void LoadFiles();
  void LoadGlobal();
  void LoadReminders();
  void FillFilesList(int row);
  void UpdateFilesButtons();
  void DrawReminders(int selectDate);
  void UpdateReminderButtons();
  void DrawNamesPreview();
  void DrawGridPreview();
  void TabChanged(int index);

  static int ItemIndex(const QGroupBox* group);
  static void SetItemIndex(QGroupBox* group, int index);

  std::unique_ptr<Ui::TfrmPreferences> ui;
  TPlanner* planner_;
  TPreferencesHost host_;
  int groups_ = 0;
  bool loading_ = false;
  int loadedAutoSave_ = 0;
  TRecentFile recent_[10];
  QList<TReminder> reminders_;
};

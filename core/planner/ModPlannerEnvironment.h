#pragma once
// What the planner model asks of the program around it: the message routine,
// the input boxes and the display colours of the program object, the user
// settings kept per planner, the file and network services of the edit lock.
// The program installs the real services once they exist; until then (and in
// tests) the defaults below answer: messages are logged and answered OK,
// settings are kept nowhere, the file services work on the file system.
#include <QColor>
#include <QString>
#include <QStringList>

#include "ModGlobal.h"
#include "ModMessages.h"  // message results mrOK, mrCancel, mrYes, mrNo

// Message codes the planner model raises beyond the program's catalogue: a
// category name the user typed that is taken or is a word of the selection
// grammar (Info2: the name).
inline constexpr int conMsgCategoryNameRefused = 216;
// The read-only attribute of a planner file could not be cleared when the
// user asked for it (Info1: the file, Info2: its owner when that is another
// user).
inline constexpr int conMsgRightsNotChanged = 25;
// The planner was held for editing and another copy has taken its lock file:
// nothing more is saved over the file (Info1: the file, Info2: the other
// copy's user when its lock file names one).
inline constexpr int conMsgEditLockTaken = 26;

class TPlannerEnvironment {
 public:
  virtual ~TPlannerEnvironment() = default;

  // The program's message routine (codes below 1 are internal errors).
  virtual int Error(int code, const QString& routine, const QString& info1 = QString(),
                    const QString& info2 = QString(), const QString& info3 = QString());
  // An input box: False when the user cancelled; value holds the default on
  // entry and the answer on return.
  virtual bool InputQuery(const QString& caption, const QString& prompt, QString& value);

  // Grid shading colours of the program object; white is no shading.
  virtual QColor VerticalColour() const { return Qt::white; }
  virtual QColor HorizontalColour() const { return Qt::white; }
  // The program's temporary planner file.
  virtual QString TempFile() const { return QString(); }
  // Another copy of the program was running when this one started.
  virtual bool AnotherInstance() const { return false; }
  // The path lies on a network file system.
  virtual bool IsNetworkPath(const QString& path) const;

  // Per-planner user settings.
  virtual void SetView(const QString& plannerPath, int number, const QString& text);
  virtual void ClearViews(const QString& plannerPath);
  virtual void SetDefaultView(const QString& plannerPath, int number);
  virtual QString GetQuickPrintReport(const QString& plannerPath) const;
  virtual void SetQuickPrintReport(const QString& plannerPath, const QString& title);
  // Stored personal view number (1..99); CommentMarker when there is none.
  virtual QString GetView(const QString&, int) const { return CommentMarker; }
  // Number of the default personal view, 0 for none.
  virtual int GetDefaultView(const QString&) const { return 0; }
  // The user's own reminder for a day; empty when none.
  virtual QString GetReminder(TDateTime) const { return QString(); }
  virtual bool GetReminderShowOld() const { return false; }
  // Width of a column slot stored for a planner file (100 when none), and
  // storing it; the field divider setting a planner file declared.
  virtual int GetColumnWidth(const QString& plannerPath, int slot) const;
  virtual void SetColumnWidth(const QString& plannerPath, int slot, int width);
  virtual void SetFileDivider(const QString& divider);

  // Edit lock: the read-only attribute of a planner file.
  virtual bool IsReadOnly(const QString& path) const;
  // The same, taken from a fresh open of the file rather than from what the
  // system kept of it.
  virtual bool IsReadOnlyAfterOpen(const QString& path) const;
  // False when the change did not take.
  virtual bool SetReadOnly(const QString& path, bool readOnly);
  // Opens the file for appending and closes it again.
  virtual bool CanAppend(const QString& path) const;
  // Network user file of a planner: who is editing it, and giving up editing.
  virtual QString EditingUser(const QString& plannerPath) const;
  virtual void MarkNotEditing(const QString& plannerPath);
};

// The services in force. Set(nullptr) restores the defaults; the caller keeps
// ownership of what it installs.
TPlannerEnvironment& PlannerEnvironment();
void SetPlannerEnvironment(TPlannerEnvironment* environment);

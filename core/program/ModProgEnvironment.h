#pragma once
// Connects the planner model and the update check to the program object and
// the settings of the run: the start-up routine installs these once both
// objects exist.
#include "ModPlannerEnvironment.h"
#include "ModProg.h"
#include "ModSettings.h"
#include "ModUpdate.h"

// Messages, display colours, the temporary file and the per-planner settings.
// Input boxes and the network user file stay with their own layers.
class TProgPlannerEnvironment : public TPlannerEnvironment {
 public:
  TProgPlannerEnvironment(TProg& prog, TKVIniFile& settings) : m_prog(prog), m_settings(settings) {}

  int Error(int code, const QString& routine, const QString& info1 = QString(), const QString& info2 = QString(),
            const QString& info3 = QString()) override;
  QColor VerticalColour() const override;
  QColor HorizontalColour() const override;
  QString TempFile() const override;
  bool AnotherInstance() const override;
  void SetView(const QString& plannerPath, int number, const QString& text) override;
  void ClearViews(const QString& plannerPath) override;
  void SetDefaultView(const QString& plannerPath, int number) override;
  QString GetQuickPrintReport(const QString& plannerPath) const override;
  void SetQuickPrintReport(const QString& plannerPath, const QString& title) override;
  QString GetView(const QString& plannerPath, int number) const override;
  int GetDefaultView(const QString& plannerPath) const override;
  QString GetReminder(TDateTime date) const override;
  bool GetReminderShowOld() const override;
  int GetColumnWidth(const QString& plannerPath, int slot) const override;
  void SetColumnWidth(const QString& plannerPath, int slot, int width) override;
  void SetFileDivider(const QString& divider) override;

 private:
  TProg& m_prog;
  TKVIniFile& m_settings;
};

// The update check's view of the run: where the program lies, who the user
// is, the user's update bookkeeping and the message routine.
class TProgUpdateHost : public TUpdateHost {
 public:
  TProgUpdateHost(TProg& prog, TKVIniFile& settings) : m_prog(prog), m_settings(settings) {}

  bool ProgramIsOnNetwork() override;
  QString ComputerName() override;
  QString UserName() override;
  bool UpdateDone(int number) override;
  void SetUpdateDone(int number) override;
  TDateTime LastUpdate() override;
  void SetUpdateNumber(int number) override;
  void SetUpdatedPlannerToOpen(const QString& path) override;
  int Error(int code, const QString& routine, const QString& info1 = QString(), const QString& info2 = QString(),
            const QString& info3 = QString()) override;

 private:
  TProg& m_prog;
  TKVIniFile& m_settings;
};

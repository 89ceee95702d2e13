/*
 * Adapts the program object and the user's settings store to the two interfaces that the planner
 * model and the update check call through. Each method forwards to one of two objects held by
 * reference: TProg for messages, display colours, the temporary file, the other-instance flag and
 * the network check, and TKVIniFile for per-planner views, widths, quick-print report, reminders
 * and update bookkeeping. Neither class owns what it refers to, so the program and settings
 * objects must outlive both adapters.
 */
#include "ModProgEnvironment.h"

#include "UserInfo.h"

int TProgPlannerEnvironment::Error(int code, const QString& routine, const QString& info1, const QString& info2,
                                   const QString& info3) {
  return m_prog.Error(code, routine, info1, info2, info3);
}
// The program keeps colours as Windows colour numbers, converted on each call: 0xFFFFC0 gives red
// 0xC0, green 0xFF, blue 0xFF, since red sits in the low byte.
QColor TProgPlannerEnvironment::VerticalColour() const { return TColorToColor(m_prog.VerticalColour); }
QColor TProgPlannerEnvironment::HorizontalColour() const { return TColorToColor(m_prog.HorizontalColour); }
QString TProgPlannerEnvironment::TempFile() const { return m_prog.TempFile; }
bool TProgPlannerEnvironment::AnotherInstance() const { return m_prog.AnotherInstance; }
void TProgPlannerEnvironment::SetView(const QString& plannerPath, int number, const QString& text) {
  m_settings.SetView(plannerPath, number, text);
}
void TProgPlannerEnvironment::ClearViews(const QString& plannerPath) { m_settings.ClearViews(plannerPath); }
void TProgPlannerEnvironment::SetDefaultView(const QString& plannerPath, int number) {
  m_settings.SetDefaultView(plannerPath, number);
}
QString TProgPlannerEnvironment::GetQuickPrintReport(const QString& plannerPath) const {
  return m_settings.GetQuickPrintReport(plannerPath);
}
void TProgPlannerEnvironment::SetQuickPrintReport(const QString& plannerPath, const QString& title) {
  m_settings.SetQuickPrintReport(plannerPath, title);
}
int TProgPlannerEnvironment::GetColumnWidth(const QString& plannerPath, int slot) const {
  return m_settings.GetColumnWidth(plannerPath, slot);
}

void TProgPlannerEnvironment::SetColumnWidth(const QString& plannerPath, int slot, int width) {
  m_settings.SetColumnWidth(plannerPath, slot, width);
}

void TProgPlannerEnvironment::SetFileDivider(const QString& divider) { m_settings.SetFileDivider(divider); }

QString TProgPlannerEnvironment::GetView(const QString& plannerPath, int number) const {
  return m_settings.GetView(plannerPath, number);
}
int TProgPlannerEnvironment::GetDefaultView(const QString& plannerPath) const {
  return m_settings.GetDefaultView(plannerPath);
}
QString TProgPlannerEnvironment::GetReminder(TDateTime date) const { return m_settings.GetReminder(date); }
bool TProgPlannerEnvironment::GetReminderShowOld() const { return m_settings.GetReminderShowOld(); }

bool TProgUpdateHost::ProgramIsOnNetwork() { return m_prog.ProgramIsOnNetwork(); }
// The computer and login names come from UserInfo, not from the program or the settings.
QString TProgUpdateHost::ComputerName() { return UserInfo::ComputerName(); }
QString TProgUpdateHost::UserName() { return UserInfo::LoginName(); }
// Any non-empty text under the update's key counts as done; SetUpdateDone stores "*", and a key
// never written reads back empty.
bool TProgUpdateHost::UpdateDone(int number) { return !m_settings.GetUpdateDone(number).isEmpty(); }
void TProgUpdateHost::SetUpdateDone(int number) { m_settings.SetUpdateDone(number); }
TDateTime TProgUpdateHost::LastUpdate() { return m_settings.GetLastUpdate(); }
void TProgUpdateHost::SetUpdateNumber(int number) { m_settings.SetUpdateNumber(number); }
void TProgUpdateHost::SetUpdatedPlannerToOpen(const QString& path) { m_settings.SetUpdatedPlannerToOpen(path); }
int TProgUpdateHost::Error(int code, const QString& routine, const QString& info1, const QString& info2,
                           const QString& info3) {
  return m_prog.Error(code, routine, info1, info2, info3);
}

// The icon tracking screen over the main window: what the screen asks of the
// window, and the program factory's entry that makes the screen.
#include "DialogFactory.h"
#include "FormCorvalen.h"
#include "FormTrack.h"
#include "ModFileAbort.h"
#include "ModPlanner.h"
#include "ModSelection.h"
#include "WindowHelpers.h"

namespace {

// The tracking screen's way back to the main window: every call is passed on to the window, so the
// screen always works on the planner the window holds at that moment.
class TMainWindowTrackHost : public TTrackHost {
 public:
  explicit TMainWindowTrackHost(TfrmCorvalen& window) : w_(window) {}
  TPlanner* Planner() override { return w_.Planner(); }
  void SaveForUndo(EnumUndoType type) override { w_.SaveForUndo(type); }
  void SetPlannerHasChanged() override { w_.SetPlannerHasChanged(); }
  void RefreshView() override { w_.RefreshGrids(); }
  QString CurrentViewName() override {
    const TPlanner* p = w_.Planner();
    if (!p) return QString();
    // Personal view titles are looked up at the current view index less two.
    if (p->CurrentViewIsPersonalView()) return p->PersonalViewTitle(p->CurrentViewIndex() - 2);
    if (p->IsFullPlanner()) return QStringLiteral("Full planner");
    // Any other view is named by describing its selection against the planner's resource count.
    return SelectionDescription(p->ViewSelection(), p->ResourceCount(), *p);
  }
  // Memorising and printing go through the main window's own commands; the
  // undo copy's silent abort ends the memorising, not the screen.
  bool CanSaveReport() const override { return true; }
  bool SaveReport(TReport& report) override {
    try {
      return w_.SaveReport(report);
    } catch (const EAbort&) {
      return false;
    }
  }
  bool CanPrintReport() const override { return true; }
  void PrintReportAndSave(TReport& report) override {
    // Printing happens only when the printer check is set and returns true; otherwise the call
    // does nothing.
    if (w_.CommandServices().PrinterIsOK && w_.CommandServices().PrinterIsOK(true)) w_.PrintReportAndSave(report);
  }

 private:
  TfrmCorvalen& w_;
};

class TTrackForm : public TTrackDialog {
 public:
  // host_ is declared before form_, so it is built first and can be handed to the form; swapping
  // the two members would give the form a host not yet built.
  explicit TTrackForm(TfrmCorvalen& window) : host_(window), form_(host_, &window) { ScaleForm(&form_, 0); }
  void SetShowingStats(bool value) override { form_.SetShowingStats(value); }
  void SetStatsIcon(const QString& value) override { form_.SetStatsIcon(value); }
  void SetStatsResource(const QString& value) override { form_.SetStatsResource(value); }
  void SetStatsStartCol(int value) override { form_.SetStatsStartCol(value); }
  void SetStatsEndCol(int value) override { form_.SetStatsEndCol(value); }
  void SetTrackIndex(int value) override { form_.SetTrackIndex(value); }
  // Any result but Accepted, a closed window included, counts as cancel.
  int Run() override { return form_.exec() == QDialog::Accepted ? conDialogOK : conDialogCancel; }

 private:
  TMainWindowTrackHost host_;
  TfrmTrack form_;
};

}  // namespace

std::unique_ptr<TTrackDialog> TProgramDialogFactory::CreateTrack(QWidget* owner) {
  auto* window = qobject_cast<TfrmCorvalen*>(owner);
  // With no main window of this type or no planner open, no screen is made and the caller gets
  // null.
  if (!window || !window->Planner()) return nullptr;
  return std::make_unique<TTrackForm>(*window);
}

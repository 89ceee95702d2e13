#pragma once
// The icon tracking screen's main window for a screen shown on its own over
// a planner: it keeps nothing and prints nothing.
#include "FormTrack.h"

class TQuietTrackHost : public TTrackHost {
 public:
  explicit TQuietTrackHost(TPlanner& planner) : planner_(planner) {}
  TPlanner* Planner() override { return &planner_; }
  void SaveForUndo(EnumUndoType) override {}
  void SetPlannerHasChanged() override {}
  void RefreshView() override {}
  QString CurrentViewName() override { return QStringLiteral("Full planner"); }
  bool CanSaveReport() const override { return false; }
  bool SaveReport(TReport&) override { return false; }
  bool CanPrintReport() const override { return false; }
  void PrintReportAndSave(TReport&) override {}

 private:
  TPlanner& planner_;
};

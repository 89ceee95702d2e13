#pragma once
// The display options of a statistics report: results in days, zero
// results, a summary for one category, detail by resource, icon and date, and
// the sort order. The frame never changes the planner; the host reads its
// properties when OnOptionsChanged fires.
#include <QFrame>
#include <functional>
#include <memory>

#include "ModGlobal.h"

class TPlanner;

namespace Ui {
class TFrameOptionsDisplay;
}

class TFrameOptionsDisplay : public QFrame {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TFrameOptionsDisplay* sender)>;

  // Lists the categories of the planner the main window shows.
  explicit TFrameOptionsDisplay(QWidget* parent = nullptr);
  // Lists the categories of the given planner (none for nullptr).
  TFrameOptionsDisplay(const TPlanner* planner, QWidget* parent);
  ~TFrameOptionsDisplay() override;

  bool DisplayDays() const { return displayDays_; }
  void SetDisplayDays(bool value);
  bool DisplayZero() const { return displayZero_; }
  void SetDisplayZero(bool value);
  bool DetailByResource() const { return detailByResource_; }
  void SetDetailByResource(bool value);
  bool DetailByIcon() const { return detailByIcon_; }
  void SetDetailByIcon(bool value);
  bool DetailByDate() const { return detailByDate_; }
  void SetDetailByDate(bool value);
  bool DisplayCategory() const { return displayCategory_; }
  void SetDisplayCategory(bool value);
  // The category's row in the combo, -1 for none; writing it also sets
  // DisplayCategory to (value is not -1).
  int Category() const { return category_; }
  void SetCategory(int value);
  EnumSortOrder SortOrder() const { return sortOrder_; }
  void SetSortOrder(EnumSortOrder value);
  // The caption of the group.
  void SetTitle(const QString& title);
  // Enables (true) or disables the four detail and summary boxes.
  void DisableDetailOptions(bool byResource, bool byIcon, bool byDate, bool categorySummary);

  TNotifyEvent OnOptionsChanged;

 private:
  // Shows every value in the controls without running their handlers.
  void ShowValues();
  // Any user change: reads the controls back and tells the host.
  void chkDisplayDaysClick();

  std::unique_ptr<Ui::TFrameOptionsDisplay> ui;
  bool displayDays_ = true;
  bool displayZero_ = false;
  bool detailByResource_ = true;
  bool detailByIcon_ = false;
  bool detailByDate_ = false;
  bool displayCategory_ = false;
  int category_ = 0;
  EnumSortOrder sortOrder_ = conSONONE;
};

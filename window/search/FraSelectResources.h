#pragma once
// Chooses resources of a planner by ticking a tree, either category values
// or names, and turns the ticks into a selection string in its short form
// (the body) and its long form (kind, title, body), with a readable
// description. It reads stored selections back into ticks. It reads the
// planner and never changes it; the search window, the report editor and the
// icon tracking screen host it and store what it builds.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TPlanner;
class QTreeWidgetItem;

namespace Ui {
class TFrameSelectResources;
}

class TFrameSelectResources : public QFrame {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TFrameSelectResources* sender)>;

  // Lists the planner the main window shows (at creation and after Clear).
  explicit TFrameSelectResources(QWidget* parent = nullptr);
  // Lists the given planner, which outlives the frame, and takes it again on Clear.
  TFrameSelectResources(TPlanner* planner, QWidget* parent);
  ~TFrameSelectResources() override;

  // The planner whose categories and resources are listed.
  TPlanner* PlannerToUse = nullptr;
  // Hides and disables the "Show all on planner" box.
  bool HideShowAll = false;

  // True: select by category values; false: by name. A write refills the
  // tree, carrying ticked names over, unless loading.
  bool IsByCategory() const { return isByCategory_; }
  void SetIsByCategory(bool value);
  // By name: list every resource (true) or only those in the current view.
  bool ShowAllOnPlanner() const { return showAllOnPlanner_; }
  void SetShowAllOnPlanner(bool value);
  bool ShowSaveButton() const { return showSaveButton_; }
  void SetShowSaveButton(bool value);
  // While true, writes are stored without touching the tree; writing false
  // fills the tree once and ticks it from the stored criteria.
  void SetIsLoading(bool value);

  // The body of the selection; "All" reads as every resource name.
  QString SelectionCriteriaShort() const;
  void SetSelectionCriteriaShort(const QString& value);
  // Kind, title and body; a read never holds "All" but every name instead.
  QString SelectionCriteriaLong() const;
  void SetSelectionCriteriaLong(const QString& value);
  QString SelectionDesc() const { return selectionDesc_; }
  void SetSelectionDesc(const QString& value);
  bool IsNoSelection() const;
  bool IsAllSelection() const;

  // Fired after the user changed the selection (never on a property write).
  TNotifyEvent OnSelectionChanged;
  // Fired by the Save button; the host decides what saving means.
  TNotifyEvent OnSelectionSave;

  // Where Clear takes the current planner from (a host that knows better
  // than the main window's planner).
  void SetCurrentPlannerSource(std::function<TPlanner*()> source) { currentPlanner_ = std::move(source); }
  // Back to the current planner, by category, nothing ticked.
  void Clear();
  // As "Clear all", then by category with the tree collapsed.
  void ClearSearch();
  void SetUpOptions();
  // Whether the user may choose "Select by category" (the report editor
  // forbids it while its report uses a view other than the full planner).
  void SetByCategoryEnabled(bool enabled);
  void SelectionChanged();
  void cmdSelectAllClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  void FillTree(bool carryOver);
  void CriteriaFromTicks();
  void TicksFromCriteria();
  void ShowDescription();
  // Stores criteria without touching the tree.
  void StoreShort(const QString& value);
  void StoreLong(const QString& value);
  QStringList AllNames() const;
  QString LongFromShort(const QString& body, bool byName) const;

  void treSelectionClick(QTreeWidgetItem* item);
  void treSelectionCollapsing();
  void cmdExpandAllClick();
  void cmdCollapseAllClick();
  void cmdClearAllClick();
  void cmdSaveClick();
  void optByCategoryClick();
  void chkShowAllOnPlannerClick();

  std::unique_ptr<Ui::TFrameSelectResources> ui;
  std::function<TPlanner*()> currentPlanner_;
  bool isByCategory_ = true;
  bool showAllOnPlanner_ = true;
  bool showSaveButton_ = false;
  bool isLoading_ = false;
  // The kind the tree was last filled with.
  bool treeByCategory_ = true;
  QString storedShort_;
  QString storedLong_;
  QString selectionDesc_;
};

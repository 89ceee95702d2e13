#pragma once
// Stands in for the resource selection frame until that frame is built: the
// names of a planner's resources with a tick each, by name only, offering the
// part of the frame's interface that the report editor uses (the same
// property names), so that the editor can select resources and print.
#include <QFrame>
#include <functional>

class QListWidget;
class TPlanner;

class TResourceNamesStandIn : public QFrame {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TResourceNamesStandIn* sender)>;

  explicit TResourceNamesStandIn(QWidget* parent = nullptr);

  TPlanner* PlannerToUse() const { return planner_; }
  void SetPlannerToUse(TPlanner* planner) { planner_ = planner; }
  // All resources of the planner (true) or only those of its current view.
  void SetShowAllOnPlanner(bool value) { showAll_ = value; }
  void SetHideShowAll(bool) {}
  // The frame selects by name only; selecting by category cannot be chosen.
  bool IsByCategory() const { return false; }
  void SetByCategoryEnabled(bool) {}
  // While loading, writing the criteria does not refill the list; ending
  // the load refills it once.
  void SetIsLoading(bool value);

  // Names of a selection by name, or the resources a category selection
  // gives; an empty text selects everyone.
  void SetSelectionCriteriaLong(const QString& selection);
  QString SelectionCriteriaLong() const;
  // The ticked names joined by the field divider.
  QString SelectionCriteriaShort() const;
  bool IsNoSelection() const;
  bool IsAllSelection() const;
  // Ticks every listed resource and tells the host.
  void SelectAll();
  // Lists the names afresh, keeping the ticked ones.
  void Refill();

  TNotifyEvent OnSelectionChanged;

 private:
  QStringList TickedNames() const;

  QListWidget* lstNames_ = nullptr;
  TPlanner* planner_ = nullptr;
  bool showAll_ = true;
  bool loading_ = false;
  bool filling_ = false;
  QString selection_;
};

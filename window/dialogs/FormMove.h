#pragma once
// Asks where a resource is to be moved: to the top, to the bottom or after
// another resource. The form never changes the planner; the main window
// moves the resource to PositionToMoveTo.
#include <QDialog>
#include <memory>

class TPlanner;

namespace Ui {
class TfrmMove;
}

class TfrmMove : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 80;

  // Works on planner (the main window's current one).
  explicit TfrmMove(TPlanner& planner, QWidget* parent = nullptr);
  ~TfrmMove() override;

  // A view row when IsInView (as at creation), else a master index.
  void SetResourceToMove(int resource) { resourceToMove_ = resource; }
  void SetIsInView(bool inView) { isInView_ = inView; }
  // An index of the position list: 0 "[Start]" (the top), the list's last
  // index the bottom, else just after that item's resource. The moving
  // resource is never in the list, so the index is its new place.
  int PositionToMoveTo() const { return positionToMoveTo_; }
  // The list held every resource of the planner, not only the view's.
  bool FromFullPlanner() const { return fromFullPlanner_; }

 public slots:
  // Escape and the close box are Cancel: result 2.
  void reject() override { done(2); }

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void OptionClick();
  void cmbResourcesChange(int index);
  void chkAllOnPlannerClick();

 private:
  void FillList(bool allOnPlanner);

  std::unique_ptr<Ui::TfrmMove> ui;
  TPlanner& planner_;
  int resourceToMove_ = 0;
  bool isInView_ = true;
  int masterIndex_ = -1;
  int positionToMoveTo_ = 0;
  bool fromFullPlanner_ = false;
  bool shown_ = false;
};

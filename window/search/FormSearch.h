#pragma once
// The search window: the one modeless window of the planner program. The
// user ticks resources, shows them in the main window as a search, and keeps
// selections as personal views of the planner (saves, changes, deletes them
// and makes one the default). It takes the current planner from the main
// window each time it uses it, and is set up again whenever that planner is
// replaced.
#include <QDialog>
#include <QFont>
#include <functional>
#include <memory>

class TPlanner;
class TFrameSelectDropDown;
class TFrameSelectResources;

namespace Ui {
class TfrmSearch;
}

// What the search window needs of the main window.
struct TSearchHost {
  std::function<TPlanner*()> CurrentPlanner;
  // Shows a long selection in the main window as the search results.
  std::function<void(const QString& selection)> ChangeViewBySearch;
  // Rebuilds the main window's current view after the views changed.
  std::function<void()> RefreshView;
};

class TfrmSearch : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 97;
  // The message refusing a 100th personal view (the settings keep "01" to "99").
  static constexpr int conMsgPersonalViewsFull = 217;

  // A top-level window of its own (no parent: its own taskbar entry).
  explicit TfrmSearch(TSearchHost host);
  ~TfrmSearch() override;

  // True from being shown until closed.
  bool IsShowing() const { return isShowing_; }
  // The short criteria of the current selection.
  QString SearchCriteria() const { return searchCriteria_; }
  // The new state: the selection is a new, unsaved one.
  bool Searching() const { return searching_; }
  void SetSearching(bool value);
  // Sets the window up as when shown (a window in use; any other is set up
  // when shown), then clears the resource frame.
  void Clear();
  // Shows the window again as it was left (back from the notification
  // area), without setting it up anew.
  void ShowAgain();
  // Scales the window to the zoom percent: its font from the design font,
  // its size from the size it has now (the user's resizing is kept).
  void SetZoom(int percent);
  int Zoom() const { return zoom_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  TPlanner* Planner() const;
  void SetUp();
  void FillViewList();
  void ShowGroupCaption();
  void SelectionChanged();
  void cmdOKClick();
  void cmdHelpClick();
  void SelectOpen();
  void SelectNew();
  void SelectDelete();
  void SelectDefault();
  void SelectionSave();
  // The personal view number the main window shows (0 for none).
  int ShownPersonalView() const;
  // After a personal view was added, or view deletedView (1-based) deleted:
  // the main window's current view row follows the view it shows.
  void FollowShownView(TPlanner& planner, int viewsBefore, int shownBefore, int deletedView);

  std::unique_ptr<Ui::TfrmSearch> ui;
  TSearchHost host_;
  TFrameSelectDropDown* dropDown_ = nullptr;
  TFrameSelectResources* frame_ = nullptr;
  bool isShowing_ = false;
  bool searching_ = false;
  QString searchCriteria_;
  // 0 the full planner, k the k-th personal view.
  int defaultView_ = 0;
  // Shown again as it was left: no set-up, no centring.
  bool showingAgain_ = false;
  QFont designFont_;
  int zoom_ = 100;
};

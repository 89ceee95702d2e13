#pragma once
// A two-list chooser of the planner's icons plus "[Not available]" and
// "[None]": items 0 to N-2 are the icons of the set but the eraser, N-1 is
// "[Not available]" ("--") and N is "[None]" (two blanks), N being the icon
// count of the set. The frame never changes the planner; the host reads the
// selected codes when OnSelectionChanged fires.
#include <QFrame>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "ModIconArt.h"

class TPlanner;
class QListWidget;

namespace Ui {
class TFrameSelectSymbols;
}

class TFrameSelectSymbols : public QFrame {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TFrameSelectSymbols* sender)>;

  // Offers the icons of the planner the main window shows.
  explicit TFrameSelectSymbols(QWidget* parent = nullptr);
  // Offers the icons of the given planner, which outlives the frame.
  TFrameSelectSymbols(const TPlanner* planner, QWidget* parent);
  ~TFrameSelectSymbols() override;

  bool IncludeColumnIcons() const { return includeColumnIcons_; }
  void SetIncludeColumnIcons(bool value);
  bool IncludeTrackedIcons() const { return includeTrackedIcons_; }
  void SetIncludeTrackedIcons(bool value);
  bool IncludeNotAvailable() const { return includeNotAvailable_; }
  void SetIncludeNotAvailable(bool value);
  bool IncludeNone() const { return includeNone_; }
  void SetIncludeNone(bool value);

  // The number of items in the selected list, and the code of the n-th of
  // them in item order.
  int SymbolsSelectedCount() const;
  QString SymbolCode(int n) const;
  QString SymbolCaption(int n) const;
  // Clears every selected flag and refills.
  void Clear();
  // Refills after the icon set changed; the selected flags follow its size.
  void Repair();
  // Selects item i (0..N; others are ignored) and refills.
  void SelectSymbolIndex(int i);
  // Selects the item of a code: "--" the not-available item, a code that
  // trims to nothing the none item, else the icon of that code; a code not
  // in the set is ignored.
  void SelectSymbolCode(const QString& code);
  // Fires OnSelectionChanged.
  void SelectionChanged();

  TNotifyEvent OnSelectionChanged;

 private:
  struct TItem {
    QString Caption;
    QString Code;
    bool Tracked = false;
    bool Column = false;
  };
  void LoadItems();
  void Refill();
  void EnableButtons();
  int ChosenItem(const QListWidget* list) const;
  void lvwIconsClick();
  void cmdIconAddClick();
  void cmdIconAddAllClick();
  void cmdIconRemoveClick();
  void cmdIconRemoveAllClick();

  std::unique_ptr<Ui::TFrameSelectSymbols> ui;
  std::function<const TPlanner*()> planner_;
  std::vector<TItem> items_;
  std::vector<bool> selected_;
  TIconImageList pictures_{conToolbarIconSize};
  QStringList selectedCodes_;
  QStringList selectedCaptions_;
  bool includeColumnIcons_ = true;
  bool includeTrackedIcons_ = true;
  bool includeNotAvailable_ = true;
  bool includeNone_ = true;
};

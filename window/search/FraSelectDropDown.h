#pragma once
// A drop-down of saved items (personal views, memorised reports, tracking
// specifications) with a last row "[ Create new ]", a Delete button and a Set
// Default button. It holds titles only: the host owns the items and acts on
// the frame's events.
#include <QFrame>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TFrameSelectDropDown;
}

class TFrameSelectDropDown : public QFrame {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(TFrameSelectDropDown* sender)>;

  explicit TFrameSelectDropDown(QWidget* parent = nullptr);
  ~TFrameSelectDropDown() override;

  // The label before the combo.
  void SetTitle(const QString& title);
  // The remembered row; -1 while it is the "[ Create new ]" row. Writing -1
  // chooses that row, another value that row.
  int CurrentIndex() const;
  void SetCurrentIndex(int index);
  // The row marked " (default)"; -1 for none. Writing it rebuilds the rows,
  // and the combo shows no row until CurrentIndex is written.
  int DefaultIndex() const { return defaultIndex_; }
  void SetDefaultIndex(int index);
  void SetShowDefaultButton(bool show);
  // Appends an entry; the combo then shows no row until CurrentIndex is
  // written.
  void AddItem(const QString& title, bool canDelete);
  // Removes every entry: only "[ Create new ]" remains.
  void Clear();

  TNotifyEvent OnSelectOpen;
  TNotifyEvent OnSelectNew;
  TNotifyEvent OnSelectDelete;
  TNotifyEvent OnSelectDefault;

  // The design size: the controls are placed by hand, so a host's layout
  // learns the frame's height (and the least width that shows them) here.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void cmbDropDownChange(int row);
  void cmdDeleteClick();
  void cmdDefaultClick();
  void FrameResize();
  void RebuildRows();
  void EnableButtons();
  int CreateNewRow() const { return static_cast<int>(titles_.size()); }

  std::unique_ptr<Ui::TFrameSelectDropDown> ui;
  QStringList titles_;
  std::vector<bool> canDelete_;
  int defaultIndex_ = -1;
  int rememberedRow_ = 0;
  bool showDefaultButton_ = true;
};

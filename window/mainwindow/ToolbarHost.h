#pragma once
// One of the main window's four toolbars: a row of tool buttons hosted in a
// dock widget of the window's top area (the control bar). Docked it shows
// its items in one row under a thin grip; floating it wraps them six to a
// row in a small window of its own with a close button.
#include <QDockWidget>
#include <QList>

class QGridLayout;
class QMainWindow;

class TToolbarHost : public QDockWidget {
  Q_OBJECT
 public:
  // name: the toolbar's object name; tag: its index among the window
  // records (the "Tag" property).
  TToolbarHost(const QString& name, const QString& caption, int tag, QMainWindow* window);

  // The widget the items live on (their parent).
  QWidget* Bar() const { return bar_; }
  // Items in order: tool buttons, separators (QFrame) and other controls.
  void AddItem(QWidget* item);
  void InsertItem(int index, QWidget* item);
  void RemoveItem(QWidget* item);
  const QList<QWidget*>& Items() const { return items_; }
  // A separator item named name.
  QWidget* AddSeparator(const QString& name);
  // The tool buttons among the items.
  int ButtonCount() const;

  // Six to a row (floating) or one row (docked); hidden items take no place.
  void SetWrap(bool wrap);
  bool Wrap() const { return wrap_; }
  void SetFlat(bool flat);
  // Lays the items out again (after an item was shown or hidden); while a
  // batch is open, once when the last batch ends.
  void Relayout();
  // Items added, inserted or removed while the batch lives are laid out
  // once, at its end, instead of after each one.
  class TBatch {
   public:
    explicit TBatch(TToolbarHost* host);
    ~TBatch();
    TBatch(const TBatch&) = delete;
    TBatch& operator=(const TBatch&) = delete;

   private:
    TToolbarHost* host_;
  };
  // The row of items' own size.
  QSize BarSize() const;
  // The toolbar is docked in the window's top area.
  bool IsDocked() const { return !isFloating(); }

  // While the program places the toolbar, docking and floating are not
  // reported as the user's.
  void SetPlacing(bool placing) { placing_ = placing; }

 signals:
  // The user docked or floated the toolbar.
  void EndDock();

 private:
  void UpdateTitle();

  QWidget* bar_ = nullptr;
  QGridLayout* layout_ = nullptr;
  QList<QWidget*> items_;
  bool wrap_ = false;
  bool placing_ = false;
  int batches_ = 0;
  bool relayoutDue_ = false;
};

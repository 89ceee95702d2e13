#pragma once
// The grid of the icon list editor: one row per icon of the edited set under
// a heading row, drawn cell by cell with the editor's colours and offsets,
// and the mouse on it (clicks, dragging rows, drops of built-in icons).
#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class QTableView;
class TfrmToolbar;

class TToolbarGridModel : public QAbstractTableModel {
 public:
  TToolbarGridModel(TfrmToolbar& form, QObject* parent) : QAbstractTableModel(parent), form_(form) {}
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The whole grid is shown afresh (rows added, removed or moved).
  void Reset();

 private:
  TfrmToolbar& form_;
};

class TToolbarGridDelegate : public QStyledItemDelegate {
 public:
  TToolbarGridDelegate(TfrmToolbar& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TfrmToolbar& form_;
};

// A custom icon's code: U to Z and a letter.
bool IsCustomIconCode(const QString& code);

// The editor's messages, through the program's message routine.
int ToolbarMessage(int code, const char* routine, const QString& info1 = QString());

// The text a description may hold: without the field divider and without
// line breaks.
QString CleanDescription(const QString& text);

// The grid's mouse: presses, moves and releases over its rows, the drags
// of built-in icons over it and the drops on it go to the form.
void WatchToolbarGrid(QTableView* grid, TfrmToolbar& form);

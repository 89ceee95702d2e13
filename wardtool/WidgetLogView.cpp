#include "WidgetLogView.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>

// The lines of a merged log, made when the view asks for one: a row shows a
// line cut after a few thousand characters, so that a line of megabytes is
// never laid out or drawn whole.
class TLogLinesModel final : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(std::min<qsizetype>(FLog.Count(), INT_MAX));
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return FLog.ShownLine(index.row());
  }

  void SetLog(Wardtool::TMergedLog log) {
    beginResetModel();
    FLog = std::move(log);
    FLongest = FLog.LongestRow();
    endResetModel();
  }

  const Wardtool::TMergedLog& Log() const { return FLog; }
  qsizetype LongestRow() const { return FLongest; }

 private:
  Wardtool::TMergedLog FLog;
  qsizetype FLongest = -1;
};

namespace {

// Every row takes the size of the longest line as shown (one line high, at
// most the cut's width), so that the view, which measures one row for all,
// scrolls sideways as far as the longest row goes.
class TLongestRowDelegate final : public QStyledItemDelegate {
 public:
  TLongestRowDelegate(const TLogLinesModel* model, QObject* parent) : QStyledItemDelegate(parent), FModel(model) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const qsizetype longest = FModel->LongestRow();
    const bool known = longest >= 0 && longest < FModel->rowCount();
    return QStyledItemDelegate::sizeHint(option, known ? FModel->index(static_cast<int>(longest)) : index);
  }

 private:
  const TLogLinesModel* FModel;
};

}  // namespace

TLogView::TLogView(QWidget* parent) : QListView(parent), FModel(new TLogLinesModel(this)) {
  setModel(FModel);
  setItemDelegate(new TLongestRowDelegate(FModel, this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TLogView::SetLog(Wardtool::TMergedLog log) { FModel->SetLog(std::move(log)); }

void TLogView::Clear() { FModel->SetLog({}); }

qsizetype TLogView::LineCount() const { return FModel->Log().Count(); }

QString TLogView::Text() const { return FModel->Log().Lines().join(QLatin1Char('\n')); }

void TLogView::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Copy)) {
    QListView::keyPressEvent(event);
    return;
  }
  QModelIndexList rows = selectionModel()->selectedRows();
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  QStringList lines;
  lines.reserve(rows.size());
  for (const QModelIndex& row : rows) lines.append(FModel->Log().Line(row.row()));
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
  event->accept();
}

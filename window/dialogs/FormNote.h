#pragma once
// Shows and edits the notes of the current planner's cells: the note of one
// cell, one note written into every cell of the selected area, or every
// note one after another. Notes are written straight into the planner, after
// an undo copy.
#include <QDialog>
#include <QRect>
#include <memory>
#include <vector>

#include "ModGlobal.h"

class TfrmCorvalen;
class TPlanner;

namespace Ui {
class TfrmNote;
}

class TfrmNote : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 100;
  static constexpr int conModeNewNote = 0;
  static constexpr int conModeCell = 1;
  static constexpr int conModeArea = 2;
  static constexpr int conModeAllNotes = 4;

  // Works on main's current planner; the area is main's grid selection.
  explicit TfrmNote(TfrmCorvalen& main, QWidget* parent = nullptr);
  ~TfrmNote() override;

  // A row of the main grid; kept as the row of the whole planner.
  void SetCurrentRowInView(int row);
  void SetCurrentCol(int column) { currentCol_ = column; }
  // 1 the current cell (0 when it has no note yet), 2 the selected area,
  // 4 every note.
  void SetMode(int mode);
  int Mode() const { return mode_; }
  int NotesToShow() const { return static_cast<int>(notes_.size()); }
  int NoteIndex() const { return index_; }
  // The selected area as grid columns and rows of the view (the main
  // grid's selection when not set).
  void SetSelectedArea(const QRect& area) { area_ = area; }

  void CollectNotes();
  void ShowNote();
  void ShowNavigation();
  void GoTo(int index);
  void SaveNote(bool deleting);

 public slots:
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void cmdDeleteClick();
  void chkShowAllOnPlannerClick();

 private:
  TPlanner& Planner() const;
  int MasterRow(int viewRow) const;
  QRect Area() const;
  void ShowSymbol(const QString& code);

  std::unique_ptr<Ui::TfrmNote> ui;
  TfrmCorvalen& main_;
  int mode_ = conModeCell;
  int masterRow_ = 0;
  int currentCol_ = 0;
  std::vector<TNoteStructure> notes_;
  int index_ = 0;
  bool showAll_ = false;
  QRect area_;
};

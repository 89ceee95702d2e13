#pragma once
// The dialog of the "Open..." command: the recently used planner files and a
// Browse button; the chosen path is FilePathToOpen.
#include <QDialog>
#include <functional>
#include <memory>

#include "ModGlobal.h"

class QListWidget;

namespace Ui {
class TfrmOpenFile;
}

class TfrmOpenFile : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpContext = 110;

  explicit TfrmOpenFile(QWidget* parent = nullptr);
  ~TfrmOpenFile() override;

  // The chosen planner path; empty when nothing was chosen.
  QString FilePathToOpen() const { return filePathToOpen_; }
  int HelpContext() const { return conHelpContext; }

 protected:
  void showEvent(QShowEvent* event) override;
  // The help context is set again each time the dialog becomes active.
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 public slots:
  // Cancel (and Escape): nothing to open.
  void reject() override;

 private slots:
  void lstPlannersClick();
  void lstPlannersDblClick();
  void cmdBrowseClick();

 private:
  void FillList();
  QString PathOfCurrentRow() const;

  std::unique_ptr<Ui::TfrmOpenFile> ui;
  QString filePathToOpen_;
  bool sized_ = false;
};

// Fills a list with the recent files: each row "caption (path)", the path
// shortened to the list's width; rows carry their entry number (1..10) as
// Qt::UserRole data. Entries without a caption get no row.
void FillRecentFilesList(QListWidget* list);
// The same from other entries than the settings' (entryOf(1..10)).
void FillRecentFilesList(QListWidget* list, const std::function<TRecentFile(int)>& entryOf);

#pragma once
// The utility's folder picker "Browse for directory": a tree of folders only,
// OK and Cancel; the chosen folder is Directory.
#include <QDialog>
#include <memory>

class QFileSystemModel;

namespace Ui {
class TfrmDirectory;
}

class TfrmDirectory : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmDirectory(QWidget* parent = nullptr);
  ~TfrmDirectory() override;

  QString Directory() const { return FDirectory; }
  // Stores a folder that exists and selects it in the tree; anything else is
  // ignored.
  void SetDirectory(const QString& folder);

 private slots:
  void shellTreeChange();

 private:
  std::unique_ptr<Ui::TfrmDirectory> ui;
  QFileSystemModel* FModel = nullptr;
  QString FDirectory;
};

#pragma once
// Adds a resource (a planner row) to the current planner, changes the
// details of its resources one after another, or shows them read-only; the
// planner's categories can be added, renamed and deleted on the spot. The
// dialog works straight on the main window's current planner.
#include <QDialog>
#include <memory>

#include "ModGlobal.h"
#include "ModResource.h"

class QComboBox;
class QTreeWidgetItem;
class TDatePicker;
class TfrmCorvalen;
class TPlanner;

namespace Ui {
class TfrmResourceDetails;
}

class TfrmResourceDetails : public QDialog {
  Q_OBJECT
 public:
  static constexpr int conHelpAdd = 65;
  static constexpr int conHelpChange = 70;
  static constexpr int conModeAdd = 0;
  static constexpr int conModeChange = 1;
  static constexpr int conModeView = 3;
  enum EnumStep { conGoFirst, conGoPrior, conGoNext, conGoLast };

  explicit TfrmResourceDetails(TfrmCorvalen& main, QWidget* parent = nullptr);
  ~TfrmResourceDetails() override;

  // A row of the current view (-1 none); the resource's master index is
  // kept with it.
  void SetSelectedResourceInView(int viewRow);
  // 0 add, 1 change, 3 view.
  void SetMode(int mode);
  int Mode() const { return mode_; }
  int ViewRow() const { return viewRow_; }
  int ResourceIndex() const { return masterIndex_; }
  const TResource& WorkingResource() const { return working_; }
  bool EditorOpen() const { return editorRow_ >= 0 && editorOpen_; }

  void SetUpAdd();
  void SetUpChange();
  void LoadResource();
  void ShowResourceData();
  bool ValidateName();
  // Stores the form's data in the planner (add or change mode); throws
  // EAbort when the undo copy cannot be taken or a date cannot be read.
  void SaveResource();
  void GoBy(EnumStep step);
  void ShowNavigation();
  // Opens the value editor over category row; closes it, storing its value.
  void OpenCategoryEditor(int row);
  void CloseCategoryEditor();
  void StoreCategoryValue(bool takeUndo);

 public slots:
  void accept() override;
  void reject() override;

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private slots:
  void txtNameChange();
  void cmdOKClick();
  void cmdAnotherClick();
  void cmdResetClick();
  void chkAllOnPlannerClick();
  void cmdAddCategoryClick();
  void cmdChangeCategoryClick();
  void cmdDeleteCategoryClick();
  void UpdateCategoryButtons();

 private:
  TPlanner& Planner() const;
  void FillAddAfter();
  void FillCategoryList();
  void ShowCategoryValues();
  void ClearDate(int k);
  void DateChange(int k);
  int InsertionIndex() const;
  int SelectedCategory() const;
  void SelectCategory(int row);
  void RepaintMain();
  void SetHelpContext();

  std::unique_ptr<Ui::TfrmResourceDetails> ui;
  TfrmCorvalen& main_;
  QComboBox* cmbCategoryValue_ = nullptr;
  TDatePicker* dates_[3] = {};
  int mode_ = conModeChange;
  int viewRow_ = -1;
  int masterIndex_ = -1;
  TResource working_;
  TResourceData loaded_;
  bool cleared_[3] = {false, false, false};
  bool datesChanged_ = false;
  bool categoriesChanged_ = false;
  bool inNameChange_ = false;
  bool loading_ = false;
  bool navigationAllowed_ = true;
  bool editorOpen_ = false;
  int editorRow_ = -1;
};

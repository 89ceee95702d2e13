// The program's dialog factory: the report chooser, the print wizard and the
// report editor, each created without owner and shown modally.
#include "DialogFactory.h"
#include "FormPrint.h"
#include "FormPrintSelect.h"
#include "FormPrintWizard.h"

namespace {

// Each form is a default-constructed member with no owner, destroyed with its wrapper.
class TPrintSelectForm : public TPrintSelectDialog {
 public:
  int Run() override {
    form_.exec();
    // The exec result is dropped; Action says what the user chose.
    return form_.Action();
  }
  // Read after Run, alongside the action.
  int ReportIndex() const override { return form_.ReportIndex(); }

 private:
  TfrmPrintSelect form_;
};

class TPrintWizardForm : public TPrintWizardDialog {
 public:
  // Accepted becomes conDialogOK, anything else conDialogCancel.
  int Run() override { return form_.exec() == QDialog::Accepted ? conDialogOK : conDialogCancel; }
  int ReportToEdit() const override { return form_.ReportToEdit(); }

 private:
  TfrmPrintWizard form_;
};

class TPrintEditorForm : public TPrintEditorDialog {
 public:
  // Forwarded to the form before Run; ReportIndex reads it back afterwards.
  void SetReportIndex(int index) override { form_.SetReportIndex(index); }
  int Run() override { return form_.exec() == QDialog::Accepted ? conDialogOK : conDialogCancel; }
  int ReportIndex() const override { return form_.ReportIndex(); }

 private:
  TfrmPrint form_;
};

}  // namespace

// The owner is ignored, as for each report form.
std::unique_ptr<TPrintSelectDialog> TProgramDialogFactory::CreatePrintSelect(QWidget*) {
  return std::make_unique<TPrintSelectForm>();
}

std::unique_ptr<TPrintWizardDialog> TProgramDialogFactory::CreatePrintWizard(QWidget*) {
  return std::make_unique<TPrintWizardForm>();
}

std::unique_ptr<TPrintEditorDialog> TProgramDialogFactory::CreatePrintEditor(QWidget*) {
  return std::make_unique<TPrintEditorForm>();
}

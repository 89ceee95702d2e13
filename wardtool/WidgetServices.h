#pragma once
// The widget side of the utility's services: message boxes, file dialogs and
// the folder picker, the printer, and the shortened paths of the windows.
#include <QString>

#include "ModWardtoolServices.h"

class QPrinter;
class QWidget;

namespace Wardtool {

// Every label of a window shows its text as plain text: paths and file
// contents shown in labels never render as markup.
void ShowLabelsAsPlainText(QWidget* window);

class TWidgetMessagePresenter : public TMessagePresenter {
 public:
  void Information(const QString& text) override;
  void Error(const QString& text) override;
  bool Confirm(const QString& text) override;
};

class TWidgetChooser : public TChooser {
 public:
  QString ChooseFile(const TFileRequest& request) override;
  QString ChooseFolder(const QString& initial) override;
  // "Description (*.ext)|*.ext|All files|*.*" as a file dialog filter; "*.*"
  // is "*" so that names without an extension are listed too.
  static QString DialogFilter(const QString& pairs);
};

// Where a print goes: the widget version asks with the print dialog (one
// printer for the session); tests give a PDF file. Null: not printed.
class TPrintTarget {
 public:
  virtual ~TPrintTarget() = default;
  virtual QPrinter* Printer(const QString& documentTitle, QWidget* parent) = 0;
};

class TDialogPrintTarget : public TPrintTarget {
 public:
  TDialogPrintTarget();
  ~TDialogPrintTarget() override;
  QPrinter* Printer(const QString& documentTitle, QWidget* parent) override;

 private:
  QPrinter* FPrinter;
};

void SetPrintTarget(TPrintTarget* target);
TPrintTarget* PrintTarget();

// Installs the widget services for the whole run (the program block).
void InstallWidgetServices();

// Prints a plain text (font size 10) as one document of that title. False,
// with the reason, when the printer could not take it.
bool PrintPlainText(const QString& text, const QString& documentTitle, QPrinter& printer, QString* error);

// Prints through the installed target and reports a failure as a message.
// Nothing happens when the print is cancelled.
void PrintWithMessage(const QString& text, const QString& documentTitle, QWidget* parent);

// The path shortened to the widget's width less 4 pixels (a list's inner
// width), in the widget's font.
QString FitPath(const QString& path, const QWidget* widget);

}  // namespace Wardtool

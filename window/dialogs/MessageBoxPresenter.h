#pragma once
// Shows the messages of the program object's message routine in a standard
// message box: the catalogue's caption, icon and buttons, the text always as
// plain text (a path or name is never read as markup).
#include <QMessageBox>

#include "ModMessages.h"

class TMessageBoxPresenter : public TMessagePresenter {
 public:
  int Show(const TMessageBox& box) override;

  // The box for a message, not yet shown: its buttons, default button (the
  // first of the set, as the platform's message dialog has it) and escape
  // button (Cancel, or No, when the set has one). The caller owns it.
  static QMessageBox* Build(const TMessageBox& box, QWidget* parent);
  // The result number of a button of the box (mrOK, mrCancel, mrYes, mrNo).
  static int ResultOf(QMessageBox::StandardButton button);
  // The width that shows the dialog's caption whole in its title bar.
  static int CaptionWidth(const QWidget* dialog);

 private:
  static void KeepCaptionWhole(QMessageBox* dialog);
};

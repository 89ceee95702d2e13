/*
 * Builds and runs a modal one-line text question over the window from DialogOwner, and writes the
 * answer back into value only on OK.
 */
#include "InputBox.h"

#include <QInputDialog>
#include <QLabel>

#include "DialogOwner.h"

void SetUpInputBox(QInputDialog& dialog, const QString& caption, const QString& prompt, const QString& value) {
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(value);
  // Plain text keeps a prompt containing < or & shown literally.
  for (QLabel* label : dialog.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
}

bool InputBoxQuery(const QString& caption, const QString& prompt, QString& value) {
  QInputDialog dialog(DialogOwner());
  KeepDialogInFront(&dialog);
  SetUpInputBox(dialog, caption, prompt, value);
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue();
  return true;
}

#include "InputBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>

bool ShowInputBox(const QString& caption, const QString& prompt, QString& value) {
  QInputDialog box(QApplication::activeWindow());
  box.setInputMode(QInputDialog::TextInput);
  box.setWindowTitle(caption);
  box.setLabelText(prompt);
  box.setTextValue(value);
  // The prompt may name a file or a title typed by the user: never markup.
  for (QLabel* label : box.findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);
  if (box.exec() != QDialog::Accepted) return false;
  value = box.textValue();
  return true;
}

bool TWindowPlannerEnvironment::InputQuery(const QString& caption, const QString& prompt, QString& value) {
  return ShowInputBox(caption, prompt, value);
}

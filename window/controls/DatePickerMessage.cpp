// The planner program tells a date refused by its date boxes through its
// message routine's presenter, as a warning with an OK button captioned as
// the box's window.
#include "DatePickerMessage.h"

#include <QWidget>

#include "ModMessages.h"
#include "ModProg.h"

void ShowDateRefused(QWidget& box, const QString& text) {
  if (!Prog || !Prog->Presenter()) return;
  TMessageBox message;
  message.Caption = box.window()->windowTitle();
  message.Text = text;
  message.Type = TMsgDlgType::Warning;
  message.Buttons = TMsgDlgButtons::OK;
  Prog->Presenter()->Show(message);
}

// The utility tells a date refused by its date box through its own
// messages, with an OK button.
#include "DatePickerMessage.h"
#include "ModWardtoolServices.h"

void ShowDateRefused(QWidget& /*box*/, const QString& text) { Wardtool::Messages().Error(text); }

#pragma once
// How a date box tells the user why it refused what it holds. Each program
// that uses the date box (DatePicker.h) defines it with its own messages: the
// planner program through its message routine, the administrator's utility
// through its own.
#include <QString>

class QWidget;

// text: the reason, and how to type a date.
void ShowDateRefused(QWidget& box, const QString& text);

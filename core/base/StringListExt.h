#pragma once
// A string list whose text is split and joined on a settable divider. Every
// divider-separated field line of the system goes through it.
#include <QString>
#include <QStringList>

class TStringListExt : public QStringList {
 public:
  TStringListExt() = default;
  explicit TStringListExt(const QString& divider) : Divider(divider) {}

  // The separator; CR LF unless the user sets the field divider.
  QString Divider = QStringLiteral("\r\n");

  // The items joined with Divider; the empty text for an empty list.
  QString GetText() const;
  // Clears the list and splits value: n dividers always give n + 1 items.
  void SetText(const QString& value);
};

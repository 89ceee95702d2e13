#pragma once
// The silent abort of a multi-step operation. It carries a short text, by
// custom the number of the message the catcher shows ("1", "18"...).
#include <QString>
#include <exception>

class EAbort : public std::exception {
 public:
  explicit EAbort(QString text = QString()) : Text(std::move(text)) {}
  const char* what() const noexcept override { return "Operation aborted"; }
  QString Text;
};

#include "Clock.h"

namespace {
std::function<QDateTime()>& Source() {
  static std::function<QDateTime()> source;
  return source;
}
}  // namespace

namespace Clock {

QDateTime Now() { return Source() ? Source()() : QDateTime::currentDateTime(); }

void SetSource(std::function<QDateTime()> source) { Source() = std::move(source); }

Fixed::Fixed(const QDateTime& at) {
  SetSource([at] { return at; });
}

Fixed::~Fixed() { SetSource({}); }

}  // namespace Clock

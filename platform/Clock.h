#pragma once
// The one clock of the program. "Today" and "now" are always taken from here,
// so tests can pin them.
#include <QDateTime>
#include <functional>

namespace Clock {

QDateTime Now();

// Replaces the clock; an empty function restores the system clock.
void SetSource(std::function<QDateTime()> source);

// Pins the clock to one moment until the object goes out of scope.
class Fixed {
 public:
  explicit Fixed(const QDateTime& at);
  ~Fixed();
  Fixed(const Fixed&) = delete;
  Fixed& operator=(const Fixed&) = delete;
};

}  // namespace Clock

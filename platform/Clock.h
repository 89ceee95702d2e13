#pragma once
// The one clock of the program. "Today" and "now" are always taken from here,
// so tests can pin them.
#include <QDateTime>
#include <functional>

namespace Clock {

QDateTime Now();

// The local date of Now(). The system clock's local time is worked out
// afresh at most once a second (each working-out reads the time zone), so
// that code asking for today many times over in one step pays once; a date
// change at midnight shows at once, a change of the machine's clock or
// time zone within the second.
QDate Today();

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

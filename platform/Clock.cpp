#include "Clock.h"

namespace {
std::function<QDateTime()>& Source() {
  static std::function<QDateTime()> source;
  return source;
}
}  // namespace

namespace Clock {

QDateTime Now() { return Source() ? Source()() : QDateTime::currentDateTime(); }

QDate Today() {
  if (Source()) return Source()().date();
  // The last working-out, one per thread (a planner may be read on a
  // thread of its own): the UTC moment it was made at, and the local date
  // and time of day it gave.
  struct TKnown {
    qint64 At = 0;
    QDate Date;
    qint64 IntoDay = 0;
  };
  static thread_local TKnown known;
  constexpr qint64 conFresh = 1000;
  constexpr qint64 conDay = 24 * 60 * 60 * 1000;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  const qint64 since = now - known.At;
  if (!known.Date.isValid() || since < 0 || since >= conFresh || known.IntoDay + since >= conDay) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(now);
    known = {now, local.date(), local.time().msecsSinceStartOfDay()};
  }
  return known.Date;
}

void SetSource(std::function<QDateTime()> source) { Source() = std::move(source); }

Fixed::Fixed(const QDateTime& at) {
  SetSource([at] { return at; });
}

Fixed::~Fixed() { SetSource({}); }

}  // namespace Clock

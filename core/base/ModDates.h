#pragma once
// Conversions between the planner's day numbers and Qt dates, the clock's
// "today" and "now" as day numbers, and the one trim rule of the system.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include "ModGlobal.h"

// Day 0 of TDateTime.
inline constexpr qint64 conDateBaseJulianDay = 2415019;  // 30 December 1899

// The calendar date of a day number (its time of day dropped). No date (0)
// gives a null QDate.
QDate DateTimeToDate(TDateTime value);
// The day number of a date; a null or invalid date gives 0.
TDateTime DateToDateTime(const QDate& date);
// Day number with the time of day as fraction.
TDateTime DateTimeFromQt(const QDateTime& value);
QDateTime DateTimeToQt(TDateTime value);

// The whole-day part of a day number (whole-day comparisons drop the time).
inline int DayOf(TDateTime value) { return static_cast<int>(value < 0 ? -static_cast<long long>(-value) : static_cast<long long>(value)); }

// Today and now from the program's clock.
TDateTime Today();
TDateTime Now();

// Removes every character up to blank (code 32) from both ends.
QString Trim(const QString& text);
// The same, as a view into the text: nothing is copied.
QStringView TrimmedView(QStringView text);

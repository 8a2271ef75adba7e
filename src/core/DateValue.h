#pragma once

#include <QDate>
#include <QDateTime>

// The shared date value: days counted from 30 December 1899 (day 0); the fraction is the time of day.
using DateValue = double;

// No date: a date that could not be formed. The day before 1 January of year 1, so that it is
// never a birth date anybody can have; it never stands in a stored person.
constexpr DateValue NoDate = -693594.0;

namespace DateValues {
// Julian day number of 30 December 1899, day 0 of the date value.
constexpr qint64 EpochJulianDay = 2415019;

inline DateValue fromDate(const QDate &date)
{
    return date.isValid() ? static_cast<DateValue>(date.toJulianDay() - EpochJulianDay) : NoDate;
}

inline DateValue fromDateTime(const QDateTime &dateTime)
{
    const QTime time = dateTime.time();
    return fromDate(dateTime.date()) + time.msecsSinceStartOfDay() / 86400000.0;
}

// The whole day of a date value (the fraction dropped toward the earlier day); invalid outside the
// years 1 to 9999, NoDate among them.
QDate toDate(DateValue value);
// The year, month and day of a date value's whole day, as QDate gives them, without a QDate: for
// writing many dates. False, and nothing set, outside the years 1 to 9999.
bool toYearMonthDay(DateValue value, int &year, int &month, int &day);
// Builds a date from its parts; NoDate when they do not form a date.
DateValue encode(int year, int month, int day);
} // namespace DateValues

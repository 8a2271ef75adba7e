#pragma once

#include "core/DateValue.h"
#include "core/FormatSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// Formatting and parsing of dates and times with the program's format strings:
//   d dd        day of the month, without and with a leading zero
//   ddd dddd    short and long weekday name
//   m mm        month number; minutes instead when it follows an hour (h:mm)
//   mmm mmmm    short and long month name
//   yy yyyy     two-digit and four-digit year (y counts as yy, yyy as yyyy)
//   h hh        hour (12-hour clock when the format holds an am/pm marker)
//   n nn, s ss  minutes, seconds
//   am/pm a/p   the marker as written in the format ("AM/PM" gives "AM"); ampm gives the
//               settings' AM and PM strings
//   / :         the date and the time separator
//   "x" 'x'     literal text
// Letters are read without regard to case; any other character stands for itself.
namespace DateFormat {

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// The field order of a date format: the first of the letters d, e, y, m (any case) decides;
// a format with none of them is month-day-year.
DateOrder dateOrderOf(const QString &format);

QString formatDateTime(const QString &format, const QDate &date, const QTime &time,
                       const FormatSettings &settings);
QString formatDateTime(const QString &format, const QDateTime &dateTime, const FormatSettings &settings);
// A date value with its fraction as the time of day.
QString formatDateTime(const QString &format, DateValue value, const FormatSettings &settings);

// The date in the short date format.
QString dateToStr(const QDate &date, const FormatSettings &settings);
QString dateToStr(DateValue value, const FormatSettings &settings);

// A birth date as the lists show it: in the short date format, or for a birthday without a year
// (BirthdateRule) as day and month alone, in the short date format with its year left out.
QString birthdateToStr(const QDate &date, const FormatSettings &settings);
QString birthdateToStr(DateValue value, const FormatSettings &settings);
// The short date format with its year and the separator before or after it left out ("mm/dd"
// from "yyyy/mm/dd"): the form of a birthday without a year.
QString yearlessDateFormat(const QString &shortDateFormat);
// Reads a birthday without a year: day and month as birthdateToStr writes them (the date
// separator between, in the short date format's order), or "--MM-DD"; the day in the year-less
// year, none for anything else.
std::optional<QDate> strToYearlessDate(const QString &text, const FormatSettings &settings);
// Reads a birth date as birthdateToStr writes it: day and month alone (or "--MM-DD") is a
// birthday without a year, anything else is read as strToDate reads it.
std::optional<QDate> strToBirthdate(const QString &text, const FormatSettings &settings, int currentYear);

// Reads a date typed in the order of the short date format with the date separator: three
// numbers, or two (day and month, or month and day) for a date in the current year. Blanks
// around the numbers and one separator at the end are allowed. A year of at most two digits is
// read into the two-digit-year window counted back from `currentYear`.
std::optional<QDate> strToDate(const QString &text, const FormatSettings &settings, int currentYear);
// The same, as a date value; NoDate when the text is not a date.
DateValue strToDateValue(const QString &text, const FormatSettings &settings, int currentYear);

// Reads a time: an hour, optionally followed by minutes and seconds (separated by the time
// separator), with an optional am/pm marker (the settings' strings or "am"/"pm", any case)
// before or after it.
std::optional<QTime> strToTime(const QString &text, const FormatSettings &settings);

} // namespace DateFormat

#pragma once

#include "core/DateValue.h"

#include <QDate>
#include <QString>
#include <QStringView>

// Which birth dates a person can have: a whole day from 1 January of year 1 up to today. Every
// reader, writer and dialog asks here, so that whatever one of them takes the others take too.
namespace BirthdateRule {
// 1 January of year 1, the earliest birth date.
constexpr DateValue Earliest = -693593.0;

// A birthday whose year is not known is kept as its day in this year: a leap year, so that
// 29 February has a place, and the year Apple's address books write for the same purpose. Every
// reader of dates, older ones too, reads such a birthday as a valid date; a birth date in this
// year always means "no year".
constexpr int YearlessYear = 1604;

bool accepts(DateValue birthdate, const QDate &today);
bool accepts(const QDate &birthdate, const QDate &today);

bool isYearless(DateValue birthdate);
bool isYearless(const QDate &birthdate);
// The year-less birthday on a month and day; NoDate when they form no day of a leap year.
DateValue yearless(int month, int day);
// "--MM-DD", the ISO 8601 form of a month and day, for a year-less birthday.
QString yearlessText(DateValue birthdate);
// Reads "--MM-DD" or "--MMDD"; NoDate for anything else.
DateValue fromYearlessText(QStringView text);
} // namespace BirthdateRule

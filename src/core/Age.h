#pragma once

#include "core/DateValue.h"
#include "core/FormatSettings.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>

class Wording;

// An age split into whole years, months and days.
struct AgeSpan
{
    int years = 0;
    int months = 0;
    int days = 0;
    bool operator==(const AgeSpan &) const = default;
};

// How two birthdays sort; CompareAsFullDates leaves the order to the full birth dates.
enum class BirthdayOrder { Before, After, CompareAsFullDates };

// The ways the birthday column sorts (the SortDate setting).
namespace SortDate {
enum : int { ByBirthDate = 1, ByMonthAndDay = 2, ByNextBirthday = 3 };
}

// The age on `today` of someone born on `birthdate`. Months are counted in periods of 30.4375
// days; a 29 February birthday counts as 28 February in other years.
AgeSpan ageParts(const QDate &today, const QDate &birthdate);
// The age as the list shows it: years (with a half below 13 years), else months (with a half),
// else days below two weeks, else weeks; empty for a birth date after today and for a birthday
// without a year (BirthdateRule), which has no age.
QString ageText(const QDate &birthdate, const QDate &today, const Wording &languages);
// The age texts of many birth dates on one day: each different text is looked up and formatted
// once.
class AgeTexts
{
public:
    AgeTexts(const QDate &today, const Wording &languages);
    QString text(const QDate &birthdate);

private:
    QDate m_today;
    const Wording &m_languages;
    QHash<quint64, QString> m_texts;
};
// The whole years; only for a birth date with a year: callers leave year-less birthdays out.
int ageInYears(const QDate &birthdate, const QDate &today);
// Whether a birth date gives an age: a valid date with a year.
bool hasAge(const QDate &birthdate);

// The orders by birth date and by age put birthdays without a year after every dated one, and
// among themselves by month and day. As one number per birth date: a dated one's date value, and
// for one without a year (BirthdateRule) its value this far beyond, past every date.
constexpr double YearlessSortOffset = 1e8;
double birthdateSortKey(const QDate &birthdate);
// The same order of two birth dates: -1 or +1 (0 for the same day) when either is year-less; none
// when both have a year, and the dates decide as usual.
std::optional<int> compareYearless(const QDate &birthdate1, const QDate &birthdate2);

// A date's month and day as "mmdd".
QString monthDayKey(const QDate &date);
// Whether a birthday falls on the day of `todayKey`; "0229" falls on "0228" in other than leap years.
bool sameMonthDay(const QString &todayKey, const QString &birthKey, bool isLeapYear);

// The birth date as text in the short date format of `format`.
bool isBirthdayToday(const QString &dateText, const FormatSettings &format, const QDate &today);
bool isBirthdayToday(const QDate &birthdate, const QDate &today);

// The birthday in the current year (28 February for 29 February in other years); NoDate when
// the text is not a date.
DateValue thisYearsBirthday(const QString &dateText, const FormatSettings &format, const QDate &today);
// An invalid birth date gives an invalid date.
QDate thisYearsBirthday(const QDate &birthdate, const QDate &today);

// The day a birth date sorts by in the month-and-day and next-birthday orders: this year's
// birthday, moved a year on when it lies before today in the next-birthday order; 1 January of
// year 1 (moved likewise) for an invalid date. Lists that sort many rows compute it once per row.
QDate birthdayForSorting(const QDate &birthdate, int sortDate, const QDate &today);

// The order of two birth dates (texts in the short date format) in the birthday column:
// by birth date always leaves it to the full dates; by month and day compares this year's
// birthdays; by next birthday moves the birthdays that lie before today a year forward first.
// Texts that are no dates sort first.
BirthdayOrder compareBirthdays(const QString &text1, const QString &text2, int sortDate,
                               const FormatSettings &format, const QDate &today);
BirthdayOrder compareBirthdays(const QDate &birthdate1, const QDate &birthdate2, int sortDate, const QDate &today);

// The ISO 8601 week number (weeks begin on Monday; week 1 holds the year's first Thursday).
int weekNumber(const QDate &date);

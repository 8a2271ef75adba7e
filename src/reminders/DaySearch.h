#pragma once

#include "core/PeopleList.h"
#include "files/ListFormat.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The search for birthdays on a day or in a period of days, with an optional age: the logic
// behind the day search dialog and `vornelle-cli search`.
namespace DaySearch {

struct MonthDay
{
    int month = 0;
    int day = 0;
    bool operator==(const MonthDay &) const = default;
};

// One day of the search: its month-day, and whether it lies in the year after the current one
// (the period has passed the year end).
struct SearchDay
{
    MonthDay monthDay;
    bool nextYear = false;
    bool operator==(const SearchDay &) const = default;
};

// How month and day are typed: two digits each, joined by the regional date separator, the day
// first where the regional short date puts the day before the month.
struct MonthDayForm
{
    QChar separator = QLatin1Char('/');
    bool dayFirst = false;

    // What the user is told to type: "MM/dd" or "dd/MM" with the separator.
    QString pattern() const;
    QString text(const MonthDay &monthDay) const;
};

// Completes a short text (blanks already removed) to the form's five characters: "3/5" gives
// "03/05", "315" "03/15", "123" "12/03", "1225" "12/25" (month first; day first, "315" gives
// "31/5" padded as "31/05"). A text that starts with the separator, or is five characters or
// longer, is returned unchanged.
QString completeDateText(const QString &text, const MonthDayForm &form);
// A valid text has exactly five characters: two digits, the separator, two digits; month 1 to
// 12; day 1 to the month's maximum (February allows 29).
std::optional<MonthDay> parseDateText(const QString &text, const MonthDayForm &form);
// What the user typed, read in the form (completed when short) or in ISO 8601 (MM-DD, --MM-DD
// or YYYY-MM-DD; where the form itself separates day-first by "-", five characters are read in
// the form). Blanks are ignored; on success `text` becomes the day in the form.
std::optional<MonthDay> readMonthDay(QString &text, const MonthDayForm &form);

// The days to search, in order: one day, or every day of the period from `from` to `to` over
// the reference years (1996, or 1995 into 1996 when the period runs over the year end), with
// 29 February searched before 1 March in 1995. A period over the year end from 29 February
// starts on 28 February, the first reference year having no 29 February.
QList<SearchDay> searchDays(const MonthDay &from, const std::optional<MonthDay> &to);

// Accepts the birth dates on the days' month-days, so that a reader decodes only the persons a
// search can find.
BirthdateFilter bornOnDays(const QList<SearchDay> &days);

// The birthday of the searched day in the current year (or the next one), and the age reached on
// it; a 29 February birthday in a year without that day is 28 February, with the birth date
// taken a day earlier. Only for a birth date with a year.
int ageOnSearchedBirthday(const QDate &birthdate, const SearchDay &day, const QDate &today);

// Whether a person born on `birthdate` is found on `day`: the month-day must be the searched one,
// and with `specificAge` the age reached on that birthday must be it.
bool isFound(const QDate &birthdate, const SearchDay &day, std::optional<int> specificAge, const QDate &today);

// A person found, with where it came from.
struct Hit
{
    Person person;
    int fileIndex = 0;  // the searched list's position
    int personIndex = 0;
    int age = 0;        // reached on the birthday searched; 0 without a year (hasAge tells)
};

// Searches the lists for every day in order and returns the hits in birthday order counted from
// today (equal birthdays by the full birth date, older first; then in the order found).
QList<Hit> search(const QList<const PeopleList *> &lists, const QList<SearchDay> &days,
                  std::optional<int> specificAge, const QDate &today);

} // namespace DaySearch

/*
 * Reads typed month-days, expands a period into the days to search, and finds the people born on
 * them. searchDays fixes the order of the days and their next-year flag. bornOnDays and search
 * both index birth dates by month and day. isFound and ageOnSearchedBirthday decide the age check,
 * and search finally sorts the hits by next birthday from today.
 */
#include "reminders/DaySearch.h"

#include "core/Age.h"
#include "core/DateValue.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace DaySearch {
namespace {
// February allows 29, since a month-day carries no year.
constexpr int MonthMaximum[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A one-digit part gets a leading zero, "5" giving "05"; longer text is left as it is.
QString twoDigits(const QString &digits) { return digits.rightJustified(2, QLatin1Char('0')); }
} // namespace

QString MonthDayForm::pattern() const
{
    return dayFirst ? QStringLiteral("dd") + separator + QStringLiteral("MM")
                    : QStringLiteral("MM") + separator + QStringLiteral("dd");
}

QString MonthDayForm::text(const MonthDay &monthDay) const
{
    const QString month = QStringLiteral("%1").arg(monthDay.month, 2, 10, QLatin1Char('0'));
    const QString day = QStringLiteral("%1").arg(monthDay.day, 2, 10, QLatin1Char('0'));
    return dayFirst ? day + separator + month : month + separator + day;
}

QString completeDateText(const QString &text, const MonthDayForm &form)
{
    const QChar separator = form.separator;
    if (text.size() >= 5 || text.isEmpty() || text.startsWith(separator))
        return text;
    QString first;
    QString second;
    // A separator after the first character splits there, and further separators are dropped from
    // the second part, so "1/2/" gives "01/02".
    const qsizetype at = text.indexOf(separator);
    if (at > 0) {
        first = text.left(at);
        second = text.mid(at + 1);
        second.remove(separator);
    } else if (text.size() == 1) {
        return text; // nothing to split
    } else if (text.size() == 2) {
        first = text.left(1);
        second = text.mid(1);
    } else if (text.size() == 3) {
        // Three digits split after two only if those two could be a month (below 13) or, day
        // first, a day (below 32): month first, "123" splits as 12 and 3, "135" as 1 and 35.
        const int firstLimit = form.dayFirst ? 32 : 13;
        const bool twoDigitFirst = isDigit(text.at(0)) && isDigit(text.at(1)) && text.left(2).toInt() < firstLimit;
        first = text.left(twoDigitFirst ? 2 : 1);
        second = text.mid(twoDigitFirst ? 2 : 1);
    } else {
        // Four characters split two and two without any check; parseDateText rejects what is no
        // valid month-day.
        first = text.left(2);
        second = text.mid(2);
    }
    return twoDigits(first) + separator + twoDigits(second);
}

namespace {
std::optional<MonthDay> validMonthDay(int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > MonthMaximum[month - 1])
        return std::nullopt;
    return MonthDay{month, day};
}
} // namespace

std::optional<MonthDay> parseDateText(const QString &text, const MonthDayForm &form)
{
    if (text.size() != 5 || text.at(2) != form.separator)
        return std::nullopt;
    for (int i : {0, 1, 3, 4}) {
        if (!isDigit(text.at(i)))
            return std::nullopt;
    }
    const int first = text.left(2).toInt();
    const int second = text.mid(3).toInt();
    // Day first, "31/05" reads month 5 and day 31; month first, the same text asks for month 31
    // and fails.
    return form.dayFirst ? validMonthDay(second, first) : validMonthDay(first, second);
}

std::optional<MonthDay> readMonthDay(QString &text, const MonthDayForm &form)
{
    QString typed = text;
    typed.remove(QLatin1Char(' '));
    const bool formIsDayFirstWithHyphens = form.dayFirst && form.separator == QLatin1Char('-');
    // The year, when given, is matched but not kept.
    static const QRegularExpression iso(QStringLiteral("^(?:\\d{4}-|--)?(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = iso.match(typed);
    // Day first with "-", a five-character text such as "05-03" is read as the form's dd-MM rather
    // than as ISO; longer ISO texts still go the ISO way.
    if (match.hasMatch() && !(formIsDayFirstWithHyphens && typed.size() == 5)) {
        const std::optional<MonthDay> day = validMonthDay(match.captured(1).toInt(), match.captured(2).toInt());
        // ISO input is rewritten in the form: "--03-05" becomes "03/05" month first with "/".
        if (day)
            text = form.text(*day);
        return day;
    }
    // Only short texts are completed; on failure `text` keeps what the user typed, blanks
    // included.
    if (typed.size() < 5)
        typed = completeDateText(typed, form);
    const std::optional<MonthDay> day = parseDateText(typed, form);
    if (day)
        text = typed;
    return day;
}

QList<SearchDay> searchDays(const MonthDay &from, const std::optional<MonthDay> &to)
{
    if (!to || *to == from)
        return QList<SearchDay>{{from, false}};
    // Example: from 30 December to 2 January ends earlier in the calendar than it starts, so it
    // runs over the year end.
    const bool overYearEnd = to->month < from.month || (to->month == from.month && to->day < from.day);
    QDate first(overYearEnd ? 1995 : 1996, from.month, from.day);
    if (!first.isValid())
        first = QDate(1995, 2, 28);
    const QDate last(1996, to->month, to->day);
    QList<SearchDay> days;
    bool nextYear = false;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        // The flag turns on at the first 1 January after the start; a period starting on 1 January
        // stays in the current year.
        if (day.month() == 1 && day.day() == 1 && day != first)
            nextYear = true;
        // The added 29 February takes the flag of 1 March, which is false, as March of the first
        // year comes before any 1 January of the walk.
        if (day.month() == 3 && day.day() == 1 && day.year() == 1995)
            days.append({{2, 29}, nextYear}); // 1995 has no 29 February
        days.append({{day.month(), day.day()}, nextYear});
    }
    return days;
}

BirthdateFilter bornOnDays(const QList<SearchDay> &days)
{
    // Slot month*32+day: 31 December is 415, the last of the 416 slots, and each month-day has its
    // own slot.
    std::array<bool, 13 * 32> searched{};
    for (const SearchDay &day : days)
        searched[static_cast<std::size_t>(day.monthDay.month * 32 + day.monthDay.day)] = true;
    return [searched](DateValue birthdate) {
        const QDate date = DateValues::toDate(birthdate);
        // Birth dates that give no valid date are never accepted.
        return date.isValid() && searched[static_cast<std::size_t>(date.month() * 32 + date.day())];
    };
}

int ageOnSearchedBirthday(const QDate &birthdate, const SearchDay &day, const QDate &today)
{
    // Example: a searched 1 January with nextYear set reads the birthday in the year after
    // today's.
    const int year = today.year() + (day.nextYear ? 1 : 0);
    QDate birthday(year, day.monthDay.month, day.monthDay.day);
    QDate born = birthdate;
    // For 29 February in a common year, both dates move back a day: the birthday to 28 February,
    // the birth date to 28 February of its own year, so the years count as on a birthday.
    if (!birthday.isValid()) {
        birthday = QDate(year, 2, 28);
        born = birthdate.addDays(-1);
    }
    return ageParts(birthday, born).years;
}

bool isFound(const QDate &birthdate, const SearchDay &day, std::optional<int> specificAge, const QDate &today)
{
    if (!birthdate.isValid() || birthdate.month() != day.monthDay.month || birthdate.day() != day.monthDay.day)
        return false;
    // A search by age cannot find a birthday without a year.
    return !specificAge || (hasAge(birthdate) && ageOnSearchedBirthday(birthdate, day, today) == *specificAge);
}

QList<Hit> search(const QList<const PeopleList *> &lists, const QList<SearchDay> &days,
                  std::optional<int> specificAge, const QDate &today)
{
    // Each person's birth date is worked out once; each day then looks only at those born on it.
    struct Born
    {
        QDate date;
        int fileIndex;
        int personIndex;
    };
    // Buckets by month and day, so each searched day looks only at people born on it; invalid
    // dates are left out.
    QList<Born> byMonthDay[13][32];
    for (int f = 0; f < lists.size(); ++f) {
        const PeopleList &people = *lists.at(f);
        for (size_t p = 0; p < people.size(); ++p) {
            const QDate date = DateValues::toDate(people[p].birthdate);
            if (date.isValid())
                byMonthDay[date.month()][date.day()].append({date, f, static_cast<int>(p)});
        }
    }
    QList<Hit> hits;
    for (const SearchDay &day : days) {
        for (const Born &born : byMonthDay[day.monthDay.month][day.monthDay.day]) {
            if (!isFound(born.date, day, specificAge, today))
                continue;
            // Persons without a birth year get age 0; with specificAge they never reach here,
            // isFound having rejected them.
            hits.append({(*lists.at(born.fileIndex))[static_cast<size_t>(born.personIndex)], born.fileIndex,
                         born.personIndex, hasAge(born.date) ? ageOnSearchedBirthday(born.date, day, today) : 0});
        }
    }
    // The stable sort keeps hits that compare equal in the order found.
    std::stable_sort(hits.begin(), hits.end(), [&today](const Hit &a, const Hit &b) {
        const QDate da = DateValues::toDate(a.person.birthdate);
        const QDate db = DateValues::toDate(b.person.birthdate);
        switch (compareBirthdays(da, db, SortDate::ByNextBirthday, today)) {
        case BirthdayOrder::Before: return true;
        case BirthdayOrder::After: return false;
        // Where compareYearless gives an order it decides; otherwise the earlier full birth date,
        // the older person, goes first.
        case BirthdayOrder::CompareAsFullDates:
            if (const std::optional<int> order = compareYearless(da, db))
                return *order < 0;
            return da < db;
        }
        return false;
    });
    return hits;
}
} // namespace DaySearch

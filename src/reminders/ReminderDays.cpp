/*
 * Builds the lookup table of a reminder window and answers lookups against it. The constructor
 * walks the days once and files each day under its month-and-day key. A common-year 28 February is
 * filed under 29 February as well. It then lays the days out key by key in one vector, with an
 * offset array. The lookups return a slice of that vector, and scanWindow only works out the first
 * and last day around today.
 */
#include "reminders/ReminderDays.h"

#include <algorithm>
#include <cmath>
#include <utility>

ReminderDays::ReminderDays(const QDate &first, const QDate &last, const QDate &excluded)
{
    std::vector<std::pair<int, QDate>> keyed;
    if (first.isValid() && last.isValid() && first <= last) {
        // One slot beyond the day count leaves room for a single extra 29 February entry; a window
        // that holds more of them simply grows the vector.
        keyed.reserve(static_cast<size_t>(first.daysTo(last)) + 2);
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            if (day == excluded)
                continue;
            keyed.emplace_back(keyOf(day.month(), day.day()), day);
            // Example: for 2023-02-27 to 2023-03-01, 2023-02-28 is filed under both 2/28 and 2/29,
            // so a 29 February birthday is found on it.
            if (day.month() == 2 && day.day() == 28 && !QDate::isLeapYear(day.year()))
                keyed.emplace_back(keyOf(2, 29), day);
        }
    }
    // The days were added in order, so a stable sort by key keeps each key's days in order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_days.reserve(keyed.size());
    size_t next = 0;
    // Every key gets a start offset, unused ones such as 0 or 2*32+31 too, so an unused key always
    // gives an empty range.
    for (int key = 0; key < KeyCount; ++key) {
        m_begin[static_cast<size_t>(key)] = static_cast<quint32>(m_days.size());
        while (next < keyed.size() && keyed[next].first == key)
            m_days.push_back(keyed[next++].second);
    }
    // The end marker lets the last key, 12*32+31 = 415, read its end from m_begin[416].
    m_begin[KeyCount] = static_cast<quint32>(m_days.size());
}

std::span<const QDate> ReminderDays::occurrencesOf(int month, int day) const
{
    // This range check keeps key + 1 within m_begin; an impossible day such as 30 February passes
    // it and just finds no days.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    const auto key = static_cast<size_t>(keyOf(month, day));
    return std::span<const QDate>(m_days).subspan(m_begin[key], m_begin[key + 1] - m_begin[key]);
}

std::span<const QDate> ReminderDays::occurrencesOf(DateValue birthdate) const
{
    // Values read from a file may be anything; only those within the calendar are dates.
    if (!(std::abs(birthdate) < 4.0e6))
        return {};
    const QDate date = DateValues::toDate(birthdate);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    return occurrencesOf(month, day);
}

ReminderDays ReminderDays::scanWindow(const QDate &today, bool passed, bool coming, int passedDays, int comingDays)
{
    // Example: today 10 March with passed set and passedDays 3 gives 7 March; without coming the
    // last day is 9 March. Neither flag gives tomorrow to yesterday, which is no days.
    const QDate first = passed ? today.addDays(-passedDays) : today.addDays(1);
    const QDate last = coming ? today.addDays(comingDays) : today.addDays(-1);
    return ReminderDays(first, last, today);
}

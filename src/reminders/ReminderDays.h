#pragma once

#include "core/DateValue.h"

#include <QDate>
#include <array>
#include <span>
#include <vector>

// The days of a reminder window as a table from month and day to the days on which a birthday
// of that month and day falls. Built once per scan, so that each person is looked up instead of
// being compared with every day of the window. A birthday on 29 February falls on 28 February
// in a year without 29 February; each day is judged by its own year.
class ReminderDays
{
public:
    // The days from `first` to `last`, both included, without `excluded` (an invalid date
    // excludes nothing). A `last` before `first` gives no days.
    ReminderDays(const QDate &first, const QDate &last, const QDate &excluded = QDate());

    // The days of the window on which the birthday of `birthdate` falls, earliest first; none
    // for a value that is no date.
    std::span<const QDate> occurrencesOf(DateValue birthdate) const;
    std::span<const QDate> occurrencesOf(int month, int day) const;
    bool contains(DateValue birthdate) const { return !occurrencesOf(birthdate).empty(); }

    // The window of a scan around `today`: from `passedDays` before it when `passed` is set,
    // else from tomorrow; to `comingDays` after it when `coming` is set, else to yesterday.
    // Today itself is never part of it.
    static ReminderDays scanWindow(const QDate &today, bool passed, bool coming, int passedDays, int comingDays);

private:
    static constexpr int keyOf(int month, int day) { return month * 32 + day; }
    static constexpr int KeyCount = 13 * 32;

    // Days of key k are m_days[m_begin[k]] up to m_days[m_begin[k + 1]].
    std::array<quint32, KeyCount + 1> m_begin{};
    std::vector<QDate> m_days;
};

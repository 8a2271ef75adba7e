#pragma once

#include <QDate>
#include <span>

// A day of the table, as it is written.
struct TableDay
{
    int year;
    int month;
    int day;

    QDate toDate() const { return QDate(year, month, day); }
};

// One Chinese year: the Gregorian year in which it begins, its first and its last day.
struct ChineseYearRow
{
    int year;
    TableDay first;
    TableDay last;
};

// The Chinese years that begin in 1516 to 2079, in order; data made by tools/chinese-new-years.
std::span<const ChineseYearRow> chineseYearTable();

#pragma once

#include <vector>

// What a click on a column header does: nothing; sort by that column in the current direction;
// sort by that column, reversing the direction when it is the sort column already.
enum class AutoColumnSort { NoSort, Sort, SortToggle };

// How the built-in comparison reads texts: recognising dates and numbers, or as plain text.
enum class AutoSortStyle { Smart, Default };

// The comparison a sort handler asks the list for, instead of giving a result itself.
enum class SortAs { None, String, Numeric, DateTime };

// The order of a sort that a handler gives as keys instead of comparing rows pair by pair: one
// number per row (by the rows' numbers before the sort), for rows with equal numbers a second
// number per row, and how rows equal in both compare (SortAs::None: as equal). Where numbers are
// not given, the comparison alone decides; numbers and dates (SortAs::Numeric, SortAs::DateTime)
// come after the first numbers only, without second ones.
struct SortKeys
{
    std::vector<double> keys;
    std::vector<double> thenKeys;
    SortAs equalKeys = SortAs::None;
};

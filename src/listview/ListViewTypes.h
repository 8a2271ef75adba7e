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
// number per row (by the rows' numbers before the sort), and how rows with equal numbers compare
// (SortAs::None: as equal); no numbers when that comparison alone decides.
struct SortKeys
{
    std::vector<double> keys;
    SortAs equalKeys = SortAs::None;
};

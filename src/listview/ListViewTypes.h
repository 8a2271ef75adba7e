#pragma once

// What a click on a column header does: nothing; sort by that column in the current direction;
// sort by that column, reversing the direction when it is the sort column already.
enum class AutoColumnSort { NoSort, Sort, SortToggle };

// How the built-in comparison reads texts: recognising dates and numbers, or as plain text.
enum class AutoSortStyle { Smart, Default };

// The comparison a sort handler asks the list for, instead of giving a result itself.
enum class SortAs { None, String, Numeric, DateTime };

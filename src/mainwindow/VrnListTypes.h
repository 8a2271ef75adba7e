#pragma once

// What a click on a column header does: nothing; sort by that column in the current direction;
// sort by that column, reversing the direction when it is the sort column already.
enum class TAutoColumnSort { acsNoSort, acsSort, acsSortToggle };

// How the built-in comparison reads texts: recognising dates and numbers, or as plain text.
enum class TAutoSortStyle { assSmart, assDefault };

// The comparison a sort handler asks the list for, instead of giving a result itself.
enum class TSortAs { saNone, saString, saNumeric, saDateTime };

#pragma once

#include "output/ReportRow.h"

struct FormatSettings;

namespace ReportSort {
enum Column { NameColumn = 0, BirthdayColumn = 1 };

// Sorts by name or birth date with the list's smart comparison: texts that both read as dates
// compare as dates, as numbers when both are numbers, else by the locale's collation. Equal
// rows keep their order. Birthdays without a year, shown as day and month, come after the dated
// ones in either direction. A column outside 0 and 1 counts as the name.
void sortRows(ReportRows &rows, int column, bool ascending, const FormatSettings &format, int currentYear);
} // namespace ReportSort

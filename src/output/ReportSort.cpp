/*
 * Sorts report rows through a list of row indices. The keys that ColumnSortKeys caches per row
 * number stay valid because the stable sort moves only indices, and the rows are moved into the
 * new order at the end.
 */
#include "output/ReportSort.h"

#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "listview/ColumnSortKeys.h"
#include "listview/TextCollator.h"

#include <algorithm>
#include <numeric>

void ReportSort::sortRows(ReportRows &rows, int column, bool ascending, const FormatSettings &format, int currentYear)
{
    // Fewer than two rows are already in order, so no collator or keys are built.
    if (rows.size() < 2)
        return;
    const TextCollator collator;
    const SortContext context{collator, format, currentYear};
    const int count = static_cast<int>(rows.size());
    ColumnSortKeys keys(count);
    const ColumnSortKeys::RowText text = [&](int row) -> QStringView {
        return column == BirthdayColumn ? rows[row].birthday : rows[row].name;
    };
    const int direction = ascending ? 1 : -1;
    const auto dateOf = [&](int row) {
        const std::optional<DateValue> value = keys.dateTime(row, text(row), context);
        return value ? DateValues::toDate(*value) : QDate();
    };
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        // Birthdays without a year come last in either direction, by month and day.
        if (column == BirthdayColumn) {
            const QDate dateA = dateOf(a);
            const QDate dateB = dateOf(b);
            if (const std::optional<int> yearless = compareYearless(dateA, dateB)) {
                const bool both = BirthdateRule::isYearless(dateA) && BirthdateRule::isYearless(dateB);
                // When both dates are yearless, the result follows the direction. When only one
                // is, the factor 1 ignores the direction, so the dated row stays first both ways.
                return *yearless * (both ? direction : 1) < 0;
            }
        }
        // Descending only flips the sign, so equal rows (0) keep their order under the stable
        // sort.
        return keys.compareSmart(a, b, text, context) * direction < 0;
    });
    ReportRows sorted;
    sorted.reserve(rows.size());
    // The order holds each index exactly once, so every row is moved out once.
    for (int row : order)
        sorted.push_back(std::move(rows[row]));
    rows = std::move(sorted);
}

#pragma once

#include <QList>
#include <QString>

// The stored layout of the main list's five columns: their widths, display order and sort.
namespace ColumnLayout {
constexpr int ColumnCount = 5;
// The width a column gets when it is shown again: Name, Birthday, E-mail, Age, Reminder.
constexpr int DisplayWidths[ColumnCount] = {150, 100, 120, 60, 60};
// The Name column is never narrower.
constexpr int MinimumNameWidth = 60;

// "Column Order": at most five pieces separated by ","; a piece that is no number counts as 0,
// a number outside 0 to 4 is replaced by the piece's position, and positions without a piece
// keep their position.
QList<int> parseColumnOrder(const QString &text);
// "Column Width": a piece that is no number, or a missing one, gives the display width of its
// position; the Name column is at least 60 wide and no column is narrower than 0.
QList<int> parseColumnWidths(const QString &text);
// "Column Sort": a value at or above the column count is the last column, a negative one the first.
int clampSortColumn(int column);
// The values joined with ",", as they are stored.
QString join(const QList<int> &values);
} // namespace ColumnLayout

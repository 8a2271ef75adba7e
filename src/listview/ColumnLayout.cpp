/*
 * Reads and writes the comma-separated column settings of the list. Each parser starts from a full
 * five-entry default and overwrites only the positions that a piece supplies, so a short, empty or
 * overlong string still yields exactly five values.
 */
#include "listview/ColumnLayout.h"

#include <QStringList>
#include <algorithm>

namespace ColumnLayout {
namespace {
// The pieces of a stored list; at most five are read.
QStringList piecesOf(const QString &text)
{
    // Pieces beyond the fifth are dropped, and empty text gives one empty piece.
    return text.split(QLatin1Char(',')).mid(0, ColumnCount);
}
} // namespace

QList<int> parseColumnOrder(const QString &text)
{
    QList<int> order{0, 1, 2, 3, 4};
    const QStringList pieces = piecesOf(text);
    for (int position = 0; position < pieces.size(); ++position) {
        const int index = pieces.at(position).trimmed().toInt(); // no number: 0
        // Duplicates are not removed: "1,1" gives {1, 1, 2, 3, 4}, and "9" gives {0, 1, 2, 3, 4}.
        order[position] = index >= 0 && index < ColumnCount ? index : position;
    }
    return order;
}

QList<int> parseColumnWidths(const QString &text)
{
    QList<int> widths(std::begin(DisplayWidths), std::end(DisplayWidths));
    const QStringList pieces = piecesOf(text);
    for (int position = 0; position < pieces.size(); ++position) {
        bool isNumber = false;
        const int width = pieces.at(position).trimmed().toInt(&isNumber);
        // An empty piece fails the number test and keeps its default width, while "-5" becomes 0.
        if (isNumber)
            widths[position] = std::max(width, 0);
    }
    // Even a stored "30" gives the Name column 60.
    widths[0] = std::max(widths[0], MinimumNameWidth);
    return widths;
}

int clampSortColumn(int column)
{
    // For example, 7 becomes 4 and -1 becomes 0.
    return std::clamp(column, 0, ColumnCount - 1);
}

QString join(const QList<int> &values)
{
    QStringList pieces;
    for (const int value : values)
        pieces << QString::number(value);
    return pieces.join(QLatin1Char(','));
}
} // namespace ColumnLayout

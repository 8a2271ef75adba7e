/*
 * Searches rows one by one from the start row in the chosen direction, asking the caller for each
 * row's texts, and stops at the first cell that contains the text.
 */
#include "listview/RowFinder.h"

int RowFinder::startRow(int firstSelected, int rowCount) const
{
    if (firstSelected < 0)
        return down ? 0 : rowCount - 1;
    return down ? firstSelected + 1 : firstSelected - 1;
}

int RowFinder::find(int firstSelected, int rowCount, const std::function<QStringList(int row)> &rowTexts) const
{
    // An empty search text finds nothing rather than every row.
    if (text.isEmpty())
        return -1;
    // Upper-cased on both sides, so that "ß" finds "SS" as the user reads them alike.
    const QString needle = matchCase ? text : text.toUpper();
    const int step = down ? 1 : -1;
    for (int row = startRow(firstSelected, rowCount); row >= 0 && row < rowCount; row += step) {
        const QStringList texts = rowTexts(row);
        for (const QString &cell : texts) {
            if ((matchCase ? cell : cell.toUpper()).contains(needle))
                return row;
        }
    }
    return -1;
}

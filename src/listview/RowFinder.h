#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The list's Find: the first row, from a start in one direction, in which a text occurs anywhere
// in one of the row's texts. It never wraps around, so "not found" after the last match tells the
// user the end was reached.
struct RowFinder
{
    QString text;
    bool matchCase = false;
    bool down = true;

    // The row after (down) or before (up) the first selected one; the first or last row when
    // none is selected (`firstSelected` < 0).
    int startRow(int firstSelected, int rowCount) const;
    // The row found, or -1.
    int find(int firstSelected, int rowCount, const std::function<QStringList(int row)> &rowTexts) const;
};

#pragma once

#include <QStringView>

// The texts of rows that a list shows without holding them itself: the persons of a list file
// stay in their one block, and a list of a million persons keeps no strings of its own per row.
class ListRowSource
{
public:
    virtual ~ListRowSource() = default;
    // The text of a column of one of its rows; empty for a column it does not have. Valid while
    // the source lives.
    virtual QStringView text(int row, int column) const = 0;
};

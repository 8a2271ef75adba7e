#pragma once

#include "core/DateValue.h"

#include <QStringView>
#include <optional>

// The texts of rows that a list shows without holding them itself: the persons of a list file
// stay in their one block, and a list of a million persons keeps no strings of its own per row.
class ListRowSource
{
public:
    virtual ~ListRowSource() = default;
    // The text of a column of one of its rows; empty for a column it does not have. Valid while
    // the source lives.
    virtual QStringView text(int row, int column) const = 0;
    // The date-time value a column's text reads back as, where the source knows it without
    // reading the text; nothing where it does not.
    virtual std::optional<DateValue> dateValue(int row, int column) const
    {
        Q_UNUSED(row);
        Q_UNUSED(column);
        return std::nullopt;
    }
};

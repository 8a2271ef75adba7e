#pragma once

#include <QtGlobal>

// The numbers a setting allows, and what a number outside becomes: `below` for one under
// `minimum`, `above` for one over `maximum` (the nearest end, or a fixed number).
struct SettingRange
{
    qint32 minimum;
    qint32 maximum;
    qint32 below;
    qint32 above;
    // The number is kept as it came (and saved so), and only read as corrected.
    bool keptAsStored = false;

    constexpr bool contains(qint32 value) const { return value >= minimum && value <= maximum; }
    constexpr qint32 corrected(qint32 value) const
    {
        return value < minimum ? below : value > maximum ? above : value;
    }
};

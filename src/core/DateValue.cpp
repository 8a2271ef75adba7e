#include "core/DateValue.h"

#include <cmath>

namespace DateValues {
QDate toDate(DateValue value)
{
    if (!std::isfinite(value))
        return {};
    return QDate::fromJulianDay(static_cast<qint64>(std::floor(value)) + EpochJulianDay);
}

DateValue encode(int year, int month, int day)
{
    if (year < 1 || year > 9999)
        return NoDate;
    return fromDate(QDate(year, month, day));
}
} // namespace DateValues

#include "core/DateValue.h"

#include <cmath>

namespace DateValues {
QDate toDate(DateValue value)
{
    if (!(value >= -693593.0 && value < 2958466.0))
        return {};
    return QDate::fromJulianDay(static_cast<qint64>(std::floor(value)) + EpochJulianDay);
}

bool toYearMonthDay(DateValue value, int &year, int &month, int &day)
{
    // Days to the proleptic Gregorian date with Neri and Schneider's Euclidean affine functions:
    // a few multiplications in 32 bits, counted from 1 March of year 0 so that the leap day ends
    // the year. A list writer calls this for every person.
    if (!(value >= -693593.0 && value < 2958466.0))
        return false;
    auto whole = static_cast<qint32>(value); // toward zero; the earlier day is wanted
    if (static_cast<double>(whole) > value)
        --whole;
    const auto days = static_cast<quint32>(whole + 693899); // 30 December 1899 is day 693899
    const quint32 centuries = (4 * days + 3) / 146097;
    const quint32 dayOfCentury = (4 * days + 3) % 146097 / 4;
    const quint64 yearFraction = quint64(2939745) * (4 * dayOfCentury + 3);
    const auto dayOfYear = static_cast<quint32>(yearFraction) / 2939745 / 4;
    const quint32 monthDay = 2141 * dayOfYear + 197913;
    const bool januaryOrFebruary = dayOfYear >= 306;
    year = static_cast<int>(100 * centuries + static_cast<quint32>(yearFraction >> 32)) + (januaryOrFebruary ? 1 : 0);
    month = static_cast<int>(monthDay >> 16) - (januaryOrFebruary ? 12 : 0);
    day = static_cast<int>((monthDay & 0xFFFF) / 2141) + 1;
    return true;
}

DateValue encode(int year, int month, int day)
{
    if (year < 1 || year > 9999)
        return NoDate;
    return fromDate(QDate(year, month, day));
}
} // namespace DateValues

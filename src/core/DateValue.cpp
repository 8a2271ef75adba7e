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
    // Days to the proleptic Gregorian date by whole 400-year eras (Howard Hinnant's method), counted
    // from 1 March of year 0 so that the leap day ends the year.
    if (!(value >= -693593.0 && value < 2958466.0))
        return false;
    const qint64 z = static_cast<qint64>(std::floor(value)) + 693899; // 30 December 1899 is day 693899
    const qint64 era = z / 146097;
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return true;
}

DateValue encode(int year, int month, int day)
{
    if (year < 1 || year > 9999)
        return NoDate;
    return fromDate(QDate(year, month, day));
}
} // namespace DateValues

/*
 * Decides which birth dates are accepted, both as a date value and as a QDate, and converts
 * birthdays without a year to and from "--MM-DD" text. A birthday without a year is stored as that
 * day in YearlessYear, so isYearless only has to test the year.
 */
#include "core/BirthdateRule.h"

#include <cmath>

namespace BirthdateRule {
bool accepts(DateValue birthdate, const QDate &today)
{
    // The value must be a whole day with no time fraction, and no later than today's value. A NaN
    // or an infinity fails the isfinite test before any comparison is made.
    return std::isfinite(birthdate) && birthdate == std::floor(birthdate) && birthdate >= Earliest
           && birthdate <= DateValues::fromDate(today);
}

bool accepts(const QDate &birthdate, const QDate &today)
{
    return birthdate.isValid() && birthdate >= QDate(1, 1, 1) && birthdate <= today;
}

bool isYearless(DateValue birthdate)
{
    return isYearless(DateValues::toDate(birthdate));
}

bool isYearless(const QDate &birthdate)
{
    return birthdate.isValid() && birthdate.year() == YearlessYear;
}

DateValue yearless(int month, int day)
{
    return DateValues::encode(YearlessYear, month, day);
}

QString yearlessText(DateValue birthdate)
{
    const QDate date = DateValues::toDate(birthdate);
    return QStringLiteral("--%1-%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

DateValue fromYearlessText(QStringView text)
{
    if (!text.startsWith(u"--"))
        return NoDate;
    const QStringView rest = text.mid(2);
    // The text after "--" is either five characters with '-' in the middle or four digits. In both
    // cases the month is the first two characters and the day is the last two, so "--0229" and
    // "--02-29" both give month 2, day 29.
    const bool separated = rest.size() == 5 && rest[2] == u'-';
    if (!separated && rest.size() != 4)
        return NoDate;
    const QStringView month = rest.left(2);
    const QStringView day = rest.right(2);
    for (const QStringView part : {month, day})
        for (const QChar c : part)
            if (c < u'0' || c > u'9')
                return NoDate;
    return yearless(month.toInt(), day.toInt());
}
} // namespace BirthdateRule

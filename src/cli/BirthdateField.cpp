#include "cli/BirthdateField.h"

#include "core/BirthdateRule.h"

namespace BirthdateField {
namespace {
char *writeTwoDigits(int value, char *out)
{
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out + 2;
}
} // namespace

char *write(DateValue birthdate, char *out)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (!DateValues::toYearMonthDay(birthdate, year, month, day))
        return out;
    if (year == BirthdateRule::YearlessYear) {
        *out++ = '-';
        *out++ = '-';
    } else {
        out = writeTwoDigits(year / 100, out);
        out = writeTwoDigits(year % 100, out);
        *out++ = '-';
    }
    out = writeTwoDigits(month, out);
    *out++ = '-';
    return writeTwoDigits(day, out);
}
} // namespace BirthdateField

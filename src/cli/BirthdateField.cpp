/*
 * Writes a birth date as fixed-width ASCII bytes without building strings, using a table of digit
 * pairs built at compile time.
 */
#include "cli/BirthdateField.h"

#include "core/BirthdateRule.h"

#include <array>
#include <cstring>

namespace BirthdateField {
namespace {
// "00" to "99": a number below 100 is written by one copy.
constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char *writeTwoDigits(int value, char *out)
{
    std::memcpy(out, digitPairs.data() + 2 * value, 2);
    return out + 2;
}
} // namespace

char *write(DateValue birthdate, char *out)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // A date that cannot be split into year, month and day writes nothing, so the caller gets
    // `out` back unchanged.
    if (!DateValues::toYearMonthDay(birthdate, year, month, day))
        return out;
    if (year == BirthdateRule::YearlessYear) {
        *out++ = '-';
        *out++ = '-';
    } else {
        // The year is written as two pairs, so 1987 gives "19" then "87".
        out = writeTwoDigits(year / 100, out);
        out = writeTwoDigits(year % 100, out);
        *out++ = '-';
    }
    out = writeTwoDigits(month, out);
    *out++ = '-';
    return writeTwoDigits(day, out);
}
} // namespace BirthdateField

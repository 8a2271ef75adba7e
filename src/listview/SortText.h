#pragma once

#include "core/DateValue.h"
#include "core/FormatSettings.h"

#include <QString>
#include <QStringView>
#include <optional>

// Reading list texts as numbers and date-time values with the regional settings.
namespace SortText {
// A text with a blank is cut at the first blank; the rest is read as a decimal number in the
// invariant form (sign, digits, "." and fraction, exponent), and when that fails once more with
// the regional thousands separators removed and the regional decimal separator as the point.
std::optional<double> readNumber(QStringView text, const FormatSettings &format);

// The text has a date part when it holds the date separator and, unless that separator ends the
// text, a second one after it; a time part when it holds the time separator. It is read as date
// and time, as a date or as a time in the regional formats; none when it has neither part or the
// reading fails. A time alone is a time of day 30 December 1899. Day and month alone, written
// exactly as a birthday without a year is shown (DateFormat::birthdateToStr), is that birthday.
std::optional<DateValue> readDateTime(const QString &text, const FormatSettings &format, int currentYear);

// -1, 0 or +1 by the sign of a difference.
inline int Sign(double difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}
} // namespace SortText

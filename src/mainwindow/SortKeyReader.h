#pragma once

#include "core/DateValue.h"
#include "core/FormatSettings.h"

#include <QCollator>
#include <QString>
#include <optional>

// Reading list texts as numbers and date-time values with the regional settings.
namespace SortText {
// A text with a blank is cut at the first blank; the rest is read as a decimal number in the
// invariant form (sign, digits, "." and fraction, exponent), and when that fails once more with
// the regional thousands separators removed and the regional decimal separator as the point.
std::optional<double> ReadNumber(QStringView text, const FormatSettings &format);

// The text has a date part when it holds the date separator and, unless that separator ends the
// text, a second one after it; a time part when it holds the time separator. It is read as date
// and time, as a date or as a time in the regional formats; none when it has neither part or the
// reading fails. A time alone is a time of day 30 December 1899.
std::optional<DateValue> ReadDateTime(QStringView text, const FormatSettings &format, int currentYear);

// -1, 0 or +1 by the sign of a difference.
inline int Sign(double difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}
} // namespace SortText

// The keys one cell sorts by. Each is read from the cell's text the first time a comparison
// needs it and kept until the text changes.
struct CellSortKey
{
    enum : quint8 { NumberRead = 1, IsNumber = 2, DateTimeRead = 4, IsDateTime = 8 };
    quint8 state = 0;
    double number = 0;
    DateValue dateTime = 0;
    std::optional<QCollatorSortKey> collation;
};

// Compares cells by their keys, reading the keys it lacks from the texts.
class SortKeyReader
{
public:
    SortKeyReader(const QCollator &collator, const FormatSettings &format, int currentYear)
        : m_collator(collator), m_format(format), m_currentYear(currentYear)
    {
    }

    std::optional<double> Number(CellSortKey &key, const QString &text) const;
    std::optional<DateValue> DateTime(CellSortKey &key, const QString &text) const;
    const QCollatorSortKey &Collation(CellSortKey &key, const QString &text) const;

    // The user locale's case-sensitive collation.
    int CompareString(CellSortKey &a, const QString &textA, CellSortKey &b, const QString &textB) const;
    // Dates when both are date-time values, else numbers when both are numbers, else text.
    int CompareSmart(CellSortKey &a, const QString &textA, CellSortKey &b, const QString &textB) const;
    // A text that is not a number counts as 0.
    int CompareNumeric(CellSortKey &a, const QString &textA, CellSortKey &b, const QString &textB) const;
    // A text that is not a date-time value counts as the value 0 (30 December 1899, 00:00).
    int CompareDateTime(CellSortKey &a, const QString &textA, CellSortKey &b, const QString &textB) const;

private:
    const QCollator &m_collator;
    const FormatSettings &m_format;
    int m_currentYear;
};

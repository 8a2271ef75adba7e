#include "listview/SortText.h"

#include "core/DateFormat.h"

#include <charconv>

namespace {

// The invariant form: optional sign, digits with an optional "." and fraction (at least one digit
// in all), optional exponent. Nothing else, not even blanks.
std::optional<double> readInvariant(QStringView text)
{
    constexpr qsizetype longest = 64;
    if (text.isEmpty() || text.size() > longest)
        return std::nullopt;
    char buffer[longest];
    qsizetype i = 0;
    const auto at = [&](qsizetype index) { return index < text.size() ? text.at(index).unicode() : char16_t(0); };
    const auto digits = [&]() {
        const qsizetype start = i;
        while (at(i) >= u'0' && at(i) <= u'9')
            ++i;
        return i - start;
    };
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    qsizetype mantissaDigits = digits();
    if (at(i) == u'.') {
        ++i;
        mantissaDigits += digits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (at(i) == u'e' || at(i) == u'E') {
        ++i;
        if (at(i) == u'+' || at(i) == u'-')
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // from_chars takes neither a leading "+" nor a bare trailing "."; both read as without them.
    qsizetype length = 0;
    for (qsizetype j = text.front() == u'+' ? 1 : 0; j < text.size(); ++j)
        buffer[length++] = static_cast<char>(text.at(j).unicode());
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + length, value);
    if (error != std::errc() || end != buffer + length)
        return std::nullopt;
    return value;
}

} // namespace

namespace SortText {

std::optional<double> readNumber(QStringView text, const FormatSettings &format)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        text = text.left(blank);
    if (const std::optional<double> value = readInvariant(text))
        return value;
    QString regional = text.toString();
    if (!format.thousandSeparator.isNull())
        regional.remove(format.thousandSeparator);
    regional.replace(format.decimalSeparator, QLatin1Char('.'));
    return readInvariant(regional);
}

std::optional<DateValue> readDateTime(const QString &text, const FormatSettings &format, int currentYear)
{
    const qsizetype firstSeparator = text.indexOf(format.dateSeparator);
    const bool hasDate = firstSeparator >= 0
                         && (firstSeparator == text.size() - 1
                             || text.indexOf(format.dateSeparator, firstSeparator + 1) >= 0);
    const bool hasTime = text.contains(format.timeSeparator);
    if (!hasDate && !hasTime) {
        // A birthday without a year is shown as day and month alone; only that very text is
        // read so, other texts with one separator stay what they were.
        const auto yearless = firstSeparator >= 0 ? DateFormat::strToYearlessDate(text, format) : std::nullopt;
        if (!yearless || DateFormat::birthdateToStr(*yearless, format) != text)
            return std::nullopt;
        return DateValues::fromDate(*yearless);
    }

    if (hasDate && hasTime) {
        // The date comes first, the time after the first blank that follows it.
        const QStringView trimmed = QStringView(text).trimmed();
        const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
        if (blank < 0)
            return std::nullopt;
        const auto date = DateFormat::strToDate(trimmed.left(blank).toString(), format, currentYear);
        const auto time = DateFormat::strToTime(trimmed.mid(blank + 1).toString(), format);
        if (!date || !time)
            return std::nullopt;
        return DateValues::fromDate(*date) + time->msecsSinceStartOfDay() / 86400000.0;
    }
    if (hasDate) {
        const auto date = DateFormat::strToDate(text, format, currentYear);
        return date ? std::optional<DateValue>(DateValues::fromDate(*date)) : std::nullopt;
    }
    const auto time = DateFormat::strToTime(text, format);
    return time ? std::optional<DateValue>(time->msecsSinceStartOfDay() / 86400000.0) : std::nullopt;
}

} // namespace SortText

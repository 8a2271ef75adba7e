#include "files/DateFieldReader.h"

#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "languages/Languages.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
using DateFormat::DateOrder;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(const char *text, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

// The number of a few digits.
int numberOf(const char *digits, qsizetype length)
{
    int value = 0;
    for (qsizetype i = 0; i < length; ++i)
        value = value * 10 + (digits[i] - '0');
    return value;
}

// The order of a short date format that writes a date as its three numbers and the separator between
// them, with the year in four digits (d/m/yyyy, mm/dd/yyyy, yyyy/mm/dd, or dd.mm.yyyy where the
// separator is "."): a date written with it reads back as itself. None for any other format.
std::optional<DateOrder> plainOrderOf(const QString &format, QChar separator)
{
    // Quotes begin literal text in a format, and ":" stands for the time separator.
    const auto between = [separator](QChar c) {
        return c == QLatin1Char('/')
               || (c == separator && c != QLatin1Char('"') && c != QLatin1Char('\'') && c != QLatin1Char(':'));
    };
    QString letters;
    qsizetype i = 0;
    for (int part = 0; part < 3; ++part) {
        if (part > 0 && (i == format.size() || !between(format.at(i++))))
            return std::nullopt;
        const qsizetype start = i;
        const QChar letter = i < format.size() ? format.at(i).toLower() : QChar();
        while (i < format.size() && format.at(i).toLower() == letter)
            ++i;
        const qsizetype count = i - start;
        if (letter == QLatin1Char('y') ? count < 3 || count > 4 : count < 1 || count > 2)
            return std::nullopt;
        letters += letter;
    }
    if (i != format.size())
        return std::nullopt;
    if (letters == QLatin1StringView("dmy"))
        return DateOrder::DayMonthYear;
    if (letters == QLatin1StringView("mdy"))
        return DateOrder::MonthDayYear;
    if (letters == QLatin1StringView("ymd"))
        return DateOrder::YearMonthDay;
    return std::nullopt;
}
} // namespace

DateFieldReader::DateFieldReader(const ListFormatContext &context)
    : m_context(context), m_today(context.clock.today()), m_todayYear(m_today.year())
{
    const QChar separator = context.formats.dateSeparator;
    const std::optional<DateOrder> order = plainOrderOf(context.formats.shortDateFormat, separator);
    const char16_t code = separator.unicode();
    const bool punctuation = code > u' ' && code < 127 && !separator.isLetterOrNumber();
    // The debug log has lines for every step of the full reading.
    m_quick = order && punctuation && !DebugLog::active();
    if (m_quick) {
        m_order = *order;
        m_separator = static_cast<char>(code);
    }
}

std::optional<DateValue> DateFieldReader::acceptedDate(int year, int month, int day) const
{
    // The calendar reform came in October 1582; the years before may bring its warning.
    if (year < 1583 || year > m_todayYear)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid() || date > m_today)
        return std::nullopt;
    return DateValues::fromDate(date);
}

std::optional<DateValue> DateFieldReader::quickDate(QByteArrayView field) const
{
    const char *text = field.data();
    qsizetype length = field.size();
    // Nothing longer than "1980-03-07" with a separator at each end is usual.
    if (!m_quick || length < 4 || length > 12)
        return std::nullopt;
    if (text[0] == '-' && text[1] == '-') {
        // A birthday without a year; any other text after "--" is for the full reading.
        DateValue yearless = NoDate;
        if (length == 7 && text[4] == '-' && allDigits(text + 2, 2) && allDigits(text + 5, 2))
            yearless = BirthdateRule::yearless(numberOf(text + 2, 2), numberOf(text + 5, 2));
        else if (length == 6 && allDigits(text + 2, 4))
            yearless = BirthdateRule::yearless(numberOf(text + 2, 2), numberOf(text + 4, 2));
        return yearless != NoDate ? std::optional<DateValue>(yearless) : std::nullopt;
    }
    const bool regionalIsIso = m_separator == '-' && m_order == DateOrder::YearMonthDay;
    // ISO 8601 is taken whatever the format, also with one-digit months and days once the format's
    // separators at the ends are gone; a plain ISO date is first written in the format, which
    // gives the same numbers.
    if (length == 10 && text[4] == '-' && text[7] == '-' && allDigits(text, 4) && allDigits(text + 5, 2)
        && allDigits(text + 8, 2))
        return acceptedDate(numberOf(text, 4), numberOf(text + 5, 2), numberOf(text + 8, 2));
    while (length > 0 && text[0] == m_separator)
        ++text, --length;
    while (length > 0 && text[length - 1] == m_separator)
        --length;
    if (!regionalIsIso && length >= 8 && text[4] == '-' && allDigits(text, 4)) {
        const char *rest = text + 5;
        const qsizetype restLength = length - 5;
        const qsizetype dash = restLength > 1 && rest[1] == '-' ? 1 : restLength > 2 && rest[2] == '-' ? 2 : -1;
        const qsizetype dayDigits = restLength - dash - 1;
        if (dash > 0 && dayDigits >= 1 && dayDigits <= 2 && allDigits(rest, dash)
            && allDigits(rest + dash + 1, dayDigits))
            return acceptedDate(numberOf(text, 4), numberOf(rest, dash), numberOf(rest + dash + 1, dayDigits));
    }
    // Digits and the format's separators alone: none or two separators.
    qsizetype first = -1;
    qsizetype second = -1;
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] == m_separator) {
            if (first < 0)
                first = i;
            else if (second < 0)
                second = i;
            else
                return std::nullopt;
        } else if (!isDigit(text[i])) {
            return std::nullopt;
        }
    }
    const char *yearText = nullptr;
    const char *monthText = nullptr;
    const char *dayText = nullptr;
    qsizetype yearDigits = 0;
    qsizetype monthDigits = 0;
    qsizetype dayDigits = 0;
    if (first < 0) {
        if (length != 4 && length != 6 && length != 8)
            return std::nullopt;
        monthDigits = dayDigits = length == 4 ? 1 : 2;
        yearDigits = length == 8 ? 4 : 2;
        switch (m_order) {
        case DateOrder::DayMonthYear:
            dayText = text, monthText = text + dayDigits, yearText = text + 2 * dayDigits;
            break;
        case DateOrder::YearMonthDay:
            yearText = text, monthText = text + yearDigits, dayText = monthText + monthDigits;
            break;
        case DateOrder::MonthDayYear:
            monthText = text, dayText = text + monthDigits, yearText = text + 2 * monthDigits;
            break;
        }
    } else {
        if (second < 0)
            return std::nullopt;
        const char *parts[3] = {text, text + first + 1, text + second + 1};
        const qsizetype sizes[3] = {first, second - first - 1, length - second - 1};
        for (const qsizetype size : sizes) {
            if (size == 0)
                return std::nullopt;
        }
        const int yearPart = m_order == DateOrder::YearMonthDay ? 0 : 2;
        const int monthPart = m_order == DateOrder::MonthDayYear ? 0 : 1;
        const int dayPart = m_order == DateOrder::DayMonthYear ? 0 : m_order == DateOrder::YearMonthDay ? 2 : 1;
        // Only the year's first four digits count.
        yearText = parts[yearPart], yearDigits = std::min<qsizetype>(sizes[yearPart], 4);
        monthText = parts[monthPart], monthDigits = sizes[monthPart];
        dayText = parts[dayPart], dayDigits = sizes[dayPart];
    }
    int year = numberOf(yearText, yearDigits);
    if (year < 100 && yearDigits <= 2)
        year = expandTwoDigitYear(year, m_todayYear);
    return acceptedDate(year, numberOf(monthText, monthDigits), numberOf(dayText, dayDigits));
}

std::size_t DateFieldReader::slotOf(const FieldKey &key) const
{
    const std::size_t mask = m_fieldDateSlots.size() - 1; // a power of two
    // splitmix64's finish over both halves
    quint64 x = key.low ^ (key.high * 0x9E3779B97F4A7C15ULL);
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    std::size_t slot = static_cast<std::size_t>(x ^ (x >> 31)) & mask;
    while (m_fieldDateSlots[slot].date >= 0 && !(m_fieldDateSlots[slot].key == key))
        slot = (slot + 1) & mask;
    return slot;
}

DateFieldReader::FieldDate DateFieldReader::dateOf(const QString &fileText)
{
    // The same text gives the same date throughout a read, and a list holds far fewer dates than
    // persons: each text is worked out once. Texts of up to 15 Latin-1 characters, packed into a
    // key with their length, and not without end.
    constexpr std::size_t mostKept = 1 << 16;
    FieldKey key;
    bool packed = fileText.size() < 16;
    for (qsizetype i = 0; packed && i < fileText.size(); ++i) {
        const char16_t c = fileText.at(i).unicode();
        packed = c != 0 && c < 256;
        (i < 8 ? key.low : key.high) |= quint64(c) << (8 * (i % 8));
    }
    key.high |= quint64(fileText.size()) << 56;
    std::size_t slot = 0;
    if (packed) {
        // A small list takes a small table; it grows with the dates kept.
        if (m_fieldDateSlots.empty())
            m_fieldDateSlots.resize(256);
        slot = slotOf(key);
        if (m_fieldDateSlots[slot].date >= 0)
            return m_fieldDates[static_cast<std::size_t>(m_fieldDateSlots[slot].date)];
    }
    QString dateText = fileText;
    // An ISO date cannot be misread: it is taken in the user's own format and checked as typed.
    static const QRegularExpression isoDate(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch iso = isoDate.match(dateText);
    if (iso.hasMatch()) {
        const QDate date(iso.captured(1).toInt(), iso.captured(2).toInt(), iso.captured(3).toInt());
        if (date.isValid())
            dateText = DateFormat::dateToStr(DateValues::fromDate(date), m_context.formats);
    }
    const QDate today = m_context.clock.today();
    DateProblem problem;
    FieldDate result;
    // A birthday without a year ("--03-07", "--0307") has no regional form.
    const DateValue yearless = BirthdateRule::fromYearlessText(fileText.trimmed());
    result.birthdate = yearless != NoDate ? yearless
                       : m_context.dateText.validateDateText(dateText, problem)
                           ? DateFormat::strToDateValue(dateText, m_context.formats, today.year())
                           : NoDate;
    if (result.birthdate == NoDate) {
        if (problem.text.isEmpty()) // accepted as typed, yet not a date of the format
            problem = {MessageKind::Error,
                       Languages::formatText(m_context.languages.langText(QStringLiteral("MSG_InvalidDate")),
                                             {escapeAmpersands(fileText)})};
        result.problem = problem.text;
    }
    if (packed && m_fieldDates.size() < mostKept && !DebugLog::active()) {
        // At most half the slots in use, so that a search ends soon.
        if (2 * (m_fieldDates.size() + 1) > m_fieldDateSlots.size()) {
            std::vector<FieldDateSlot> used;
            used.swap(m_fieldDateSlots);
            m_fieldDateSlots.resize(2 * used.size());
            for (const FieldDateSlot &kept : used)
                if (kept.date >= 0)
                    m_fieldDateSlots[slotOf(kept.key)] = kept;
            slot = slotOf(key);
        }
        m_fieldDateSlots[slot] = {key, static_cast<qint32>(m_fieldDates.size())};
        m_fieldDates.push_back(result);
    }
    return result;
}

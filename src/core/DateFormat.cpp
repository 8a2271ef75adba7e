/*
 * Formats dates and times by walking a format string one token at a time, and parses typed dates
 * and times with a small Scanner that skips spaces before each item it reads. dateOrderOf reads
 * the field order from the short date format, and both date parsing and the year-less forms depend
 * on it. The birth-date functions add handling for birthdays without a year on top of the ordinary
 * date functions. For a birthday without a year, the short format with its year removed is used
 * for output, and the year-less reader is tried before strToDate on input.
 */
#include "core/DateFormat.h"

#include "core/BirthdateRule.h"

#include <algorithm>
#include <cmath>

namespace DateFormat {
namespace {

QString number(int value, int minimumDigits)
{
    // Pads with zeros up to minimumDigits and never cuts digits off: (7, 2) gives "07", and (2024,
    // 2) gives "2024".
    return QStringLiteral("%1").arg(value, minimumDigits, 10, QLatin1Char('0'));
}

bool startsWithAt(const QString &text, qsizetype position, QLatin1StringView token)
{
    // mid stops at the end of the text, so a token that runs past the end compares against a
    // shorter piece and fails.
    return QStringView(text).mid(position, token.size()).compare(token, Qt::CaseInsensitive) == 0;
}

// Length of the am/pm marker starting at `position`, or 0.
qsizetype amPmMarkerLength(const QString &format, qsizetype position)
{
    if (startsWithAt(format, position, QLatin1StringView("am/pm")))
        return 5;
    if (startsWithAt(format, position, QLatin1StringView("ampm")))
        return 4;
    if (startsWithAt(format, position, QLatin1StringView("a/p")))
        return 3;
    return 0;
}

// Whether the format holds an am/pm marker outside quoted text: its hours use the 12-hour clock.
bool usesTwelveHourClock(const QString &format)
{
    // A quote is open while `quote` holds its character. It closes only at the same character, so
    // markers inside "..." or '...' are ignored, and an unclosed quote hides the rest of the
    // format.
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (amPmMarkerLength(format, i) > 0) {
            return true;
        }
    }
    return false;
}

const QString &nameAt(const auto &names, int oneBasedIndex)
{
    // Qt counts weekdays from 1 (Monday) to 7 and months from 1 to 12, so the name lists need at
    // least 7 and 12 entries.
    return names.at(static_cast<std::size_t>(oneBasedIndex - 1));
}

// The reading position in a text being parsed.
struct Scanner
{
    const QString &text;
    // Each read moves this position forward. Only the space character counts as a blank here.
    qsizetype position = 0;

    void skipBlanks()
    {
        while (position < text.size() && text.at(position) == QLatin1Char(' '))
            ++position;
    }
    bool atEnd() const { return position >= text.size(); }

    // Up to four digits (reading stops once the number reaches 1000); counts the digits read.
    bool number(int &value, int &digits)
    {
        skipBlanks();
        const qsizetype start = position;
        int n = 0;
        // Reading stops once the value reaches 1000, so "12345" gives 1234 and leaves "5" unread.
        // Leading zeros do not raise the value, so "00005" is read whole as 5 with five digits.
        while (position < text.size() && text.at(position).unicode() >= '0' && text.at(position).unicode() <= '9'
               && n < 1000) {
            n = n * 10 + (text.at(position).unicode() - '0');
            ++position;
        }
        // The digit count includes leading zeros. strToDate uses it to tell the typed year "05"
        // from "0005".
        digits = static_cast<int>(position - start);
        // When no digit is found, `value` is left as it was, but the blanks already skipped stay
        // consumed.
        if (digits == 0)
            return false;
        value = n;
        return true;
    }
    bool number(int &value)
    {
        int digits = 0;
        return number(value, digits);
    }

    bool character(QChar c)
    {
        skipBlanks();
        if (position < text.size() && text.at(position) == c) {
            ++position;
            return true;
        }
        return false;
    }

    bool word(const QString &w)
    {
        skipBlanks();
        // An empty word never matches, so an empty AM or PM string in the settings cannot match
        // every position.
        if (w.isEmpty() || QStringView(text).mid(position, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        position += w.size();
        return true;
    }
};

} // namespace

DateOrder dateOrderOf(const QString &format)
{
    // Quoted text is not skipped here. For example, "yyyy/mm/dd" gives YearMonthDay and "mmmm d"
    // gives MonthDayYear.
    for (const QChar c : format) {
        switch (c.toLower().unicode()) {
        case 'd':
            return DateOrder::DayMonthYear;
        case 'e':
        case 'y':
            return DateOrder::YearMonthDay;
        case 'm':
            return DateOrder::MonthDayYear;
        default:
            break;
        }
    }
    return DateOrder::MonthDayYear;
}

QString formatDateTime(const QString &format, const QDate &date, const QTime &time, const FormatSettings &settings)
{
    // Decided once for the whole format, so every hour token follows the same clock.
    const bool twelveHour = usesTwelveHourClock(format);
    const int hour = time.hour();
    QString result;
    result.reserve(format.size() + 8);
    bool afterHour = false; // the last letter token was an hour: a following m means minutes

    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        const char16_t letter = c.toLower().unicode();

        // Copies the text between the quotes. An unclosed quote copies the rest of the format.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            result += QStringView(format).mid(i + 1, stop - i - 1);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        // An 'a' that starts no marker falls through and is copied as itself.
        if (letter == 'a') {
            const qsizetype length = amPmMarkerLength(format, i);
            if (length > 0) {
                const bool pm = hour >= 12;
                // "ampm" (length 4) uses the settings' strings. "am/pm" (length 5) copies its own
                // first or last two letters, so "AM/PM" writes "AM" or "PM". "a/p" (length 3)
                // writes one letter.
                if (length == 4)
                    result += pm ? settings.timePMString : settings.timeAMString;
                else if (length == 5)
                    result += QStringView(format).mid(pm ? i + 3 : i, 2);
                else
                    result += format.at(pm ? i + 2 : i);
                i += length;
                afterHour = false;
                continue;
            }
        }
        if (letter == 'd' || letter == 'm' || letter == 'y' || letter == 'h' || letter == 'n' || letter == 's') {
            // Counts the run of the same letter in any case. For example, "DDdd" is four d's, and
            // any run longer than three gives the long name.
            qsizetype count = 1;
            while (i + count < format.size() && format.at(i + count).toLower().unicode() == letter)
                ++count;
            i += count;
            switch (letter) {
            case 'd':
                if (count <= 2)
                    result += number(date.day(), static_cast<int>(count));
                else
                    result += nameAt(count == 3 ? settings.shortDayNames : settings.longDayNames, date.dayOfWeek());
                break;
            case 'm':
                // Separators and literal characters leave afterHour as it is, so in "hh:mm" the
                // m's still follow the hour and show minutes. "mmm" after an hour still gives a
                // month name.
                if (afterHour && count <= 2)
                    result += number(time.minute(), static_cast<int>(count));
                else if (count <= 2)
                    result += number(date.month(), static_cast<int>(count));
                else
                    result += nameAt(count == 3 ? settings.shortMonthNames : settings.longMonthNames, date.month());
                break;
            case 'y':
                // For 2024, "yy" gives "24". For year 5, "yyyy" gives "0005".
                result += count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
                break;
            case 'h': {
                int shown = hour;
                if (twelveHour) {
                    // On the 12-hour clock, 0 shows as 12, 12 stays 12, and 13 shows as 1.
                    shown = hour % 12;
                    if (shown == 0)
                        shown = 12;
                }
                result += number(shown, count >= 2 ? 2 : 1);
                break;
            }
            case 'n':
                result += number(time.minute(), count >= 2 ? 2 : 1);
                break;
            case 's':
                result += number(time.second(), count >= 2 ? 2 : 1);
                break;
            default:
                break;
            }
            // Only an h token sets this flag, and every other letter token clears it.
            afterHour = letter == 'h';
            continue;
        }
        if (c == QLatin1Char('/')) {
            // A null separator drops the '/' or ':' from the output altogether.
            if (!settings.dateSeparator.isNull())
                result += settings.dateSeparator;
        } else if (c == QLatin1Char(':')) {
            if (!settings.timeSeparator.isNull())
                result += settings.timeSeparator;
        } else {
            result += c;
        }
        ++i;
    }
    return result;
}

QString formatDateTime(const QString &format, const QDateTime &dateTime, const FormatSettings &settings)
{
    return formatDateTime(format, dateTime.date(), dateTime.time(), settings);
}

QString formatDateTime(const QString &format, DateValue value, const FormatSettings &settings)
{
    const QDate date = DateValues::toDate(value);
    // The fraction of the day becomes the time of day. A non-finite value shows as midnight.
    const double fraction = std::isfinite(value) ? value - std::floor(value) : 0.0;
    // The clamp matters when a fraction just below 1 would round up to a full day (86400000 ms).
    // It caps the time at 23:59:59.999.
    const int msecs = std::min(static_cast<int>(std::lround(fraction * 86400000.0)), 86399999);
    return formatDateTime(format, date, QTime::fromMSecsSinceStartOfDay(msecs), settings);
}

QString dateToStr(const QDate &date, const FormatSettings &settings)
{
    // Any time tokens in the short format show midnight.
    return formatDateTime(settings.shortDateFormat, date, QTime(0, 0), settings);
}

QString dateToStr(DateValue value, const FormatSettings &settings)
{
    return dateToStr(DateValues::toDate(value), settings);
}

namespace {
bool isYearLetter(QChar c)
{
    return c == QLatin1Char('y') || c == QLatin1Char('Y');
}
} // namespace

// Removes the first run of y's, together with one non-letter after it or, failing that, one before
// it. Non-letters left at either end are then stripped. "dd/mm/yyyy" loses "/yyyy" and gives
// "dd/mm". "d. m. yyyy" loses " yyyy" and then its trailing '.', giving "d. m". A format without
// any y is returned unchanged.
QString yearlessDateFormat(const QString &shortFormat)
{
    QString format = shortFormat;
    qsizetype start = 0;
    while (start < format.size() && !isYearLetter(format.at(start)))
        ++start;
    if (start == format.size())
        return format;
    qsizetype end = start;
    while (end < format.size() && isYearLetter(format.at(end)))
        ++end;
    if (end < format.size() && !format.at(end).isLetter())
        ++end;
    else if (start > 0 && !format.at(start - 1).isLetter())
        --start;
    format.remove(start, end - start);
    while (!format.isEmpty() && !format.front().isLetter())
        format.remove(0, 1);
    while (!format.isEmpty() && !format.back().isLetter())
        format.chop(1);
    return format;
}

QString birthdateToStr(const QDate &date, const FormatSettings &settings)
{
    if (BirthdateRule::isYearless(date))
        return formatDateTime(yearlessDateFormat(settings.shortDateFormat), date, QTime(0, 0), settings);
    return dateToStr(date, settings);
}

QString birthdateToStr(DateValue value, const FormatSettings &settings)
{
    return birthdateToStr(DateValues::toDate(value), settings);
}

std::optional<QDate> strToYearlessDate(const QString &text, const FormatSettings &settings)
{
    // The ISO form is tried first, on the text with whitespace trimmed from its ends.
    const DateValue iso = BirthdateRule::fromYearlessText(QStringView(text).trimmed());
    if (iso != NoDate)
        return DateValues::toDate(iso);
    Scanner scan{text};
    int first = 0;
    int second = 0;
    // Accepts exactly two numbers with the separator between them, an optional separator at the
    // end, and nothing else. "3/4/2020" fails here, and strToBirthdate then reads it with
    // strToDate.
    if (!scan.number(first) || !scan.character(settings.dateSeparator) || !scan.number(second))
        return std::nullopt;
    scan.character(settings.dateSeparator);
    scan.skipBlanks();
    if (!scan.atEnd())
        return std::nullopt;
    // Only a day-month-year format puts the day first. For example, with "dd.mm.yyyy", "29.02" is
    // month 2, day 29, while month-first formats read "02/29".
    const bool dayFirst = dateOrderOf(settings.shortDateFormat) == DateOrder::DayMonthYear;
    const DateValue value = BirthdateRule::yearless(dayFirst ? second : first, dayFirst ? first : second);
    // Returns none when yearless gives NoDate for the month and day.
    if (value == NoDate)
        return std::nullopt;
    return DateValues::toDate(value);
}

std::optional<QDate> strToBirthdate(const QString &text, const FormatSettings &settings, int currentYear)
{
    // Because this is tried first, two numbers such as "3/4" become a birthday without a year
    // rather than a date in currentYear.
    if (const std::optional<QDate> yearless = strToYearlessDate(text, settings))
        return yearless;
    return strToDate(text, settings, currentYear);
}

std::optional<QDate> strToDate(const QString &text, const FormatSettings &settings, int currentYear)
{
    Scanner scan{text};
    const QChar separator = settings.dateSeparator;
    const DateOrder order = dateOrderOf(settings.shortDateFormat);

    int first = 0;
    int second = 0;
    int firstDigits = 0;
    int digits = 0;
    if (!scan.number(first, firstDigits) || !scan.character(separator) || !scan.number(second, digits))
        return std::nullopt;

    // With only two numbers typed, the year stays currentYear and no two-digit expansion takes
    // place.
    int year = currentYear;
    int month = 0;
    int day = 0;
    if (scan.character(separator)) {
        int third = 0;
        int thirdDigits = 0;
        if (!scan.number(third, thirdDigits))
            return std::nullopt;
        // This is the typed digit count of whichever field holds the year, leading zeros included.
        int yearDigits = thirdDigits;
        switch (order) {
        case DateOrder::MonthDayYear:
            month = first, day = second, year = third;
            break;
        case DateOrder::DayMonthYear:
            day = first, month = second, year = third;
            break;
        case DateOrder::YearMonthDay:
            year = first, month = second, day = third;
            yearDigits = firstDigits;
            break;
        }
        // The window runs from currentYear minus the window setting. With currentYear 2024 and a
        // window of 50, the base is 1974: 30 becomes 1930 and is moved to 2030, while 80 stays
        // 1980. With a window of 0, the century of currentYear is always used, so 99 becomes 2099.
        if (yearDigits <= 2) {
            const int centuryBase = currentYear - settings.twoDigitYearCenturyWindow;
            year += centuryBase / 100 * 100;
            if (settings.twoDigitYearCenturyWindow > 0 && year < centuryBase)
                year += 100;
        }
    } else if (order == DateOrder::DayMonthYear) {
        day = first, month = second;
    } else {
        month = first, day = second;
    }
    // Allows one separator at the end, as in "12/05/".
    scan.character(separator);
    scan.skipBlanks();
    if (!scan.atEnd())
        return std::nullopt;
    // QDate can also hold years outside 1 to 9999, so this check is needed to refuse them.
    if (year < 1 || year > 9999)
        return std::nullopt;
    const QDate date(year, month, day);
    // Refuses days that don't exist, such as 31 April or 29 February in a common year.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

DateValue strToDateValue(const QString &text, const FormatSettings &settings, int currentYear)
{
    const std::optional<QDate> date = strToDate(text, settings, currentYear);
    return date ? DateValues::fromDate(*date) : NoDate;
}

std::optional<QTime> strToTime(const QString &text, const FormatSettings &settings)
{
    // Each failed word attempt still consumes the blanks it skipped, which is harmless because
    // every later read skips blanks too.
    Scanner scan{text};
    // -1 morning, +1 afternoon, 0 no marker
    const auto marker = [&]() {
        if (scan.word(settings.timeAMString) || scan.word(QStringLiteral("am")))
            return -1;
        if (scan.word(settings.timePMString) || scan.word(QStringLiteral("pm")))
            return 1;
        return 0;
    };
    // A marker may come before the hour, as in "pm 3".
    int amPm = marker();
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!scan.number(hour))
        return std::nullopt;
    if (scan.character(settings.timeSeparator)) {
        if (!scan.number(minute))
            return std::nullopt;
        // A second separator must be followed by seconds. "3:15:" is refused.
        if (scan.character(settings.timeSeparator) && !scan.number(second))
            return std::nullopt;
    }
    // A second marker is looked for only when none came first. Text with markers both before and
    // after leaves one unread and fails the end check.
    if (amPm == 0)
        amPm = marker();
    if (amPm != 0) {
        // With a marker, the hour must be 1 to 12. 12 AM becomes 0, 12 PM stays 12, and 1 PM
        // becomes 13.
        if (hour == 0 || hour > 12)
            return std::nullopt;
        if (hour == 12)
            hour = 0;
        if (amPm > 0)
            hour += 12;
    }
    scan.skipBlanks();
    // Hours, minutes and seconds are checked here. Reading up to four digits can give values such
    // as 100, which this check refuses.
    if (!scan.atEnd() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return QTime(hour, minute, second);
}

} // namespace DateFormat

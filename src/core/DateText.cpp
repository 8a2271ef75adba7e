/*
 * Checks a birth date typed by the user and, on success, rewrites the text into the short date
 * format. It accepts three separated parts in the regional order, ISO 8601, or 4, 6 or 8 digits
 * with no separators. Each refusal is recorded as a DateProblem, shown as a message, or passed
 * over silently, depending on which validateDateText was called. Dates before the Gregorian reform
 * raise a warning that does not stop validation, and the user can switch that warning off through
 * the flag given to the constructor.
 */
#include "core/DateText.h"

#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/Wording.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>

namespace {

// A whole number with an optional sign, nothing else.
std::optional<int> integerOf(const QString &text)
{
    // The text may start with one sign and must otherwise be all digits. Empty text, a lone sign
    // and text longer than 10 characters are refused, and toInt refuses overflow, so "9999999999"
    // gives none.
    qsizetype i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    if (i == text.size() || text.size() > 10)
        return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text.at(j).unicode() < '0' || text.at(j).unicode() > '9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

// A year below 100 goes into the current century unless that would be later than the current year,
// in which case it goes into the century before. With 2024, 24 becomes 2024, 25 becomes 1925, and
// 5 becomes 2005.
int expandTwoDigitYear(int year, int currentYear)
{
    if (year >= 100)
        return year;
    const int lastTwoDigits = currentYear % 100;
    const int century = currentYear - lastTwoDigits;
    return century + year - (year > lastTwoDigits ? 100 : 0);
}

DateText::DateText(const FormatSettings &format, const Clock &clock, const Wording &languages,
                   Messenger &messenger, bool &showCalendarWarning)
    : m_format(format), m_clock(clock), m_languages(languages), m_messenger(messenger),
      m_showCalendarWarning(showCalendarWarning)
{
}

bool DateText::validateDateText(QString &text, bool showMessages) const
{
    // Failures are shown as messages only when showMessages is set.
    return validate(text, showMessages, nullptr);
}

bool DateText::validateDateText(QString &text, DateProblem &problem) const
{
    // The failure goes into `problem`, and no message is ever shown.
    return validate(text, false, &problem);
}

bool DateText::validate(QString &text, bool showMessages, DateProblem *problem) const
{
    using DateFormat::DateOrder;

    // A recorded problem takes the place of a message. Every refusal returns false.
    const auto refuse = [&](MessageKind kind, const QString &message) {
        if (problem)
            *problem = {kind, message};
        else if (showMessages)
            m_messenger.showMessageForm(message, kind, MessageButton::OK);
        return false;
    };
    if (text.isEmpty())
        return refuse(MessageKind::Warning, m_languages.langText(QStringLiteral("MSG_MustEnterDate")));
    const DateOrder order = DateFormat::dateOrderOf(m_format.shortDateFormat);
    DEBUG_LOG(QStringLiteral("Date = ") + quoted(text));

    const QChar separator = m_format.dateSeparator;
    // Separators at either end are removed from the caller's text even when validation later
    // fails, so "/12/05/1990/" becomes "12/05/1990".
    while (text.startsWith(separator))
        text.remove(0, 1);
    while (text.endsWith(separator))
        text.chop(1);
    DEBUG_LOG(QStringLiteral("Date after truncate = ") + quoted(text));

    const auto invalid = [&] {
        return refuse(MessageKind::Error,
                      m_languages.formattedText(QStringLiteral("MSG_InvalidDate"), {escapeAmpersands(text)}));
    };

    QString yearText;
    QString monthText;
    QString dayText;
    const qsizetype separators = text.count(separator);
    // With three or more separators, the text goes down the no-separator path. There the
    // separators left inside the parts make integerOf refuse them, so "1/2/3/45" is invalid.
    const qsizetype first = separators < 3 ? text.indexOf(separator) : -1;
    // ISO 8601 is read whatever the regional form (where that form is year-month-day with "-",
    // the regional reading is the same). No other regional form begins with four digits and "-".
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    // When the regional form is itself year-month-day with "-", the separator path reads ISO text
    // the same way.
    const bool regionalIsIso = separator == QLatin1Char('-') && order == DateOrder::YearMonthDay;
    const QRegularExpressionMatch isoMatch = iso.match(text);
    if (!regionalIsIso && isoMatch.hasMatch()) {
        DEBUG_LOG(QStringLiteral("Found an ISO 8601 date"));
        yearText = isoMatch.captured(1);
        monthText = isoMatch.captured(2);
        dayText = isoMatch.captured(3);
    } else if (first < 0) {
        DEBUG_LOG(QStringLiteral("Found no separators"));
        const qsizetype length = text.size();
        // Four digits mean one digit each for day and month plus a two-digit year. Six mean two
        // digits each, and eight end in a four-digit year. For example, day-month-year "010590"
        // gives day 01, month 05, year 90.
        if (length != 4 && length != 6 && length != 8)
            return invalid();
        const qsizetype dayMonthDigits = length == 4 ? 1 : 2;
        const qsizetype yearDigits = length == 8 ? 4 : 2;
        switch (order) {
        case DateOrder::DayMonthYear:
            dayText = text.left(dayMonthDigits);
            monthText = text.mid(dayMonthDigits, dayMonthDigits);
            yearText = text.right(yearDigits);
            break;
        case DateOrder::YearMonthDay:
            yearText = text.left(yearDigits);
            monthText = text.mid(yearDigits, dayMonthDigits);
            dayText = text.right(dayMonthDigits);
            break;
        case DateOrder::MonthDayYear:
            monthText = text.left(dayMonthDigits);
            dayText = text.mid(dayMonthDigits, dayMonthDigits);
            yearText = text.right(yearDigits);
            break;
        }
    } else {
        DEBUG_LOG(QStringLiteral("Found one separator"));
        const qsizetype second = text.indexOf(separator, first + 1);
        // Text with exactly one separator is refused.
        if (second < 0)
            return invalid();
        DEBUG_LOG(QStringLiteral("Found two separators"));
        const QString firstPart = text.left(first);
        const QString middlePart = text.mid(first + 1, second - first - 1);
        const QString lastPart = text.mid(second + 1);
        yearText = order == DateOrder::YearMonthDay ? firstPart : lastPart;
        monthText = order == DateOrder::MonthDayYear ? firstPart : middlePart;
        dayText = order == DateOrder::DayMonthYear ? firstPart
                  : order == DateOrder::YearMonthDay ? lastPart
                                                     : middlePart;
        DEBUG_LOG(QStringLiteral("Converted year: %1").arg(yearText));
        DEBUG_LOG(QStringLiteral("Converted month: %1").arg(integerOf(monthText).value_or(0)));
        DEBUG_LOG(QStringLiteral("Converted day: %1").arg(integerOf(dayText).value_or(0)));
    }

    // Keeps at most four characters of the year, so "19905" reads as 1990.
    yearText.truncate(4);
    const std::optional<int> typedYear = integerOf(yearText);
    const std::optional<int> month = integerOf(monthText);
    const std::optional<int> day = integerOf(dayText);
    if (!typedYear || !month || !day)
        return invalid();
    int year = *typedYear;
    DEBUG_LOG(QStringLiteral("Date so far: %1-%2-%3")
                  .arg(yearText)
                  .arg(*month, 2, 10, QLatin1Char('0'))
                  .arg(*day, 2, 10, QLatin1Char('0')));

    const QDate today = m_clock.today();
    // Only a year typed with at most two characters is expanded, so "0024" stays the year 24.
    if (year < 100 && yearText.size() <= 2) {
        year = expandTwoDigitYear(year, today.year());
        DEBUG_LOG(QStringLiteral("Century added: %1").arg(year));
    }

    // Refuses a year below 1 or later than the current year.
    if (year < 1 || year > today.year()) {
        DEBUG_LOG(QStringLiteral("Year out of range."));
        return refuse(MessageKind::Warning,
                      m_languages.formattedText(QStringLiteral("MSG_YearBetween"),
                                                {QStringLiteral("0001"),
                                                 QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'))}));
    }

    // A date before 15 October 1582 only raises a warning and is still accepted.
    if (year < 1582 || (year == 1582 && (*month < 10 || (*month == 10 && *day < 15)))) {
        DEBUG_LOG(QStringLiteral("Date is in the proleptic Gregorian calendar."));
        if (m_showCalendarWarning) {
            const QString message =
                m_languages.formattedText(QStringLiteral("MSG_GregorianCalendarReform"),
                                          {QStringLiteral("4"), m_languages.langText(QStringLiteral("MONTH_October")),
                                           QStringLiteral("1582")});
            bool dontShowAgain = false;
            m_messenger.showMessageFormWithCheck(message, MessageKind::Warning, MessageButton::OK,
                                                 m_languages.langText(QStringLiteral("TEXT_DontShowNextTime")),
                                                 dontShowAgain);
            // Ticking the check box clears the flag, so later validations skip this warning.
            m_showCalendarWarning = !dontShowAgain;
        }
    }

    const QString fullYearText = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    // 29 February gets its own message, checked before the general validity test.
    if (*month == 2 && *day == 29 && !QDate::isLeapYear(year)) {
        DEBUG_LOG(fullYearText + QStringLiteral(" is not a leap year"));
        return refuse(MessageKind::Error,
                      m_languages.formattedText(QStringLiteral("MSG_NotLeapYear"), {fullYearText}));
    }
    const QDate date(year, *month, *day);
    if (!date.isValid())
        return invalid();
    if (!BirthdateRule::accepts(date, today)) // years before 1 are refused above: a future date
        return refuse(MessageKind::Warning, m_languages.langText(QStringLiteral("MSG_FutureDate")));
    // On success the text takes the short date format, so what was typed is replaced by its
    // regional form.
    text = DateFormat::dateToStr(date, m_format);
    return true;
}

/*
 * Derives the program's format settings from a locale. LocaleFormats::of reads the date, time,
 * decimal and currency formats from a QLocale, and normaliseRegionalSettings turns them into
 * FormatSettings, logging each step. The conversion fills a copy of the current settings and
 * stores it only at the end. Month and day names come from the Wording given at construction, not
 * from the locale; translateMonthAndDayNames refreshes them from it.
 */
#include "core/RegionalSettings.h"

#include "core/DebugLog.h"
#include "core/Wording.h"

namespace {

QString quoted(const QString &value)
{
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The first character of a trimmed separator text; `fallback` when it is empty or a blank.
QChar separatorCharacter(const QString &text, QChar fallback, bool &replaced)
{
    // The text is trimmed first, so " ; " gives ';'; an empty text gives `fallback` and sets
    // `replaced`, which callers use to log the switch.
    const QString trimmed = text.trimmed();
    replaced = trimmed.isEmpty() || trimmed.at(0).isSpace();
    return replaced ? fallback : trimmed.at(0);
}

void replaceFirst(QString &text, QLatin1StringView from, QLatin1StringView to)
{
    // Only the first match changes; callers loop to repeat it, one occurrence per call.
    const qsizetype at = text.indexOf(from);
    if (at >= 0)
        text.replace(at, from.size(), to);
}

// The regional settings of old numbered the currency forms; they are found here by writing each
// form with the locale's own symbol and number and comparing it with the locale's currency text.
const char *const positiveCurrencyForms[4] = {"$1", "1$", "$ 1", "1 $"};
const char *const negativeCurrencyForms[16] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)",  "-1$",   "1-$",   "1$-",
                                               "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};

QString currencyPattern(const QLocale &locale, double amount, int decimals)
{
    // Turns a currency text into a table pattern: no-break and narrow no-break spaces become
    // spaces, the digits of the amount "1", the symbol "$" and the negative sign "-". E.g. a text
    // "-1,50 X", X the symbol, gives "-1 $".
    QString text = locale.toCurrencyString(amount);
    text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    const QString digits = locale.toString(std::abs(amount), 'f', decimals);
    text.replace(digits, QStringLiteral("1"));
    if (!locale.currencySymbol().isEmpty())
        text.replace(locale.currencySymbol(), QStringLiteral("$"));
    text.replace(locale.negativeSign(), QStringLiteral("-"));
    return text;
}

// Exact match only; a form missing from the table gets `fallback`, which is 0 ("$1") for positive
// and 1 ("-$1") for negative amounts.
int formNumber(const QString &pattern, const char *const *forms, int count, int fallback)
{
    for (int i = 0; i < count; ++i) {
        if (pattern == QLatin1StringView(forms[i]))
            return i;
    }
    return fallback;
}

} // namespace

RegionalSettings::LocaleFormats RegionalSettings::LocaleFormats::of(const QLocale &locale)
{
    LocaleFormats settings;
    settings.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    settings.longDateFormat = locale.dateFormat(QLocale::LongFormat);
    settings.shortTimeFormat = locale.timeFormat(QLocale::ShortFormat);
    settings.longTimeFormat = locale.timeFormat(QLocale::LongFormat);
    settings.decimalSeparator = locale.decimalPoint();
    settings.currencyString = locale.currencySymbol();
    // Counts the digits written after the decimal point of 1.5, so "$1.50" gives 2; a text with no
    // decimal point gives 0.
    const QString oneAndAHalf = locale.toCurrencyString(1.5);
    const qsizetype point = oneAndAHalf.indexOf(locale.decimalPoint());
    int decimals = 0;
    if (point >= 0) {
        for (qsizetype i = point + locale.decimalPoint().size(); i < oneAndAHalf.size() && oneAndAHalf.at(i).isDigit();
             ++i)
            ++decimals;
    }
    settings.currencyDecimals = decimals;
    // The patterns use the same decimal count, so the digits built in currencyPattern match those
    // in the locale's currency text.
    settings.currencyFormat = formNumber(currencyPattern(locale, 1.5, decimals), positiveCurrencyForms, 4, 0);
    settings.negCurrFormat = formNumber(currencyPattern(locale, -1.5, decimals), negativeCurrencyForms, 16, 1);
    return settings;
}

RegionalSettings::RegionalSettings(const Wording &languages, QObject *parent)
    : QObject(parent), m_languages(languages)
{
    translateMonthAndDayNames(m_current, m_languages);
}

void RegionalSettings::translateMonthAndDayNames()
{
    translateMonthAndDayNames(m_current, m_languages);
}

// Array slot i takes Wording's name number i + 1.
void RegionalSettings::translateMonthAndDayNames(FormatSettings &settings, const Wording &languages)
{
    for (std::size_t i = 0; i < 12; ++i) {
        settings.longMonthNames[i] = languages.longMonthName(static_cast<int>(i) + 1);
        settings.shortMonthNames[i] = languages.shortMonthName(static_cast<int>(i) + 1);
    }
    for (std::size_t i = 0; i < 7; ++i) {
        settings.longDayNames[i] = languages.longDayName(static_cast<int>(i) + 1);
        settings.shortDayNames[i] = languages.shortDayName(static_cast<int>(i) + 1);
    }
}

// Quoted text is copied as is, an AM/PM marker becomes "AM/PM" or "am/pm", and time zone and
// millisecond runs are dropped with the blanks, and for milliseconds the point, before them. E.g.
// "h:mm:ss.zzz AP" gives "h:mm:ss AM/PM".
QString RegionalSettings::programTimeFormatOf(const QString &localeFormat)
{
    QString result;
    result.reserve(localeFormat.size() + 4);
    qsizetype i = 0;
    while (i < localeFormat.size()) {
        const QChar c = localeFormat.at(i);
        if (c == QLatin1Char('\'')) {
            const qsizetype end = localeFormat.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the format.
            const qsizetype stop = end < 0 ? localeFormat.size() : end + 1;
            result += QStringView(localeFormat).mid(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            const bool upper = c == QLatin1Char('A');
            result += upper ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
            const QChar p = upper ? QLatin1Char('P') : QLatin1Char('p');
            // A following 'P' or 'p' of the same case belongs to the marker and is skipped too.
            i += (i + 1 < localeFormat.size() && localeFormat.at(i + 1) == p) ? 2 : 1;
        } else if (c == QLatin1Char('t') || c == QLatin1Char('z')) {
            // Time zone and milliseconds have no letter here; drop them with the blank before.
            while (i < localeFormat.size() && localeFormat.at(i) == c)
                ++i;
            while (!result.isEmpty() && (result.back() == QLatin1Char(' ') || (c == QLatin1Char('z') && result.back() == QLatin1Char('.'))))
                result.chop(1);
        } else {
            result += c;
            ++i;
        }
    }
    return result.trimmed();
}

// Gives the first unquoted non-letter after a letter equal to `after` ignoring case, or the first
// one at all when `after` is null; null when there is none. E.g. "dd/MM/yyyy" with no `after`
// gives '/', and "HH.mm" with 'h' gives '.'.
QChar RegionalSettings::separatorOf(const QString &localeFormat, QChar after)
{
    bool seenAfter = after.isNull();
    bool inQuote = false;
    for (const QChar c : localeFormat) {
        // Quotes toggle literal text, so characters inside it are never taken as separators.
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
        } else if (inQuote) {
            continue;
        } else if (c.isLetter()) {
            if (c.toLower() == after.toLower())
                seenAfter = true;
        } else if (seenAfter) {
            return c;
        }
    }
    return {};
}

void RegionalSettings::normaliseRegionalSettings(const QLocale &locale)
{
    normaliseRegionalSettings(LocaleFormats::of(locale));
}

void RegionalSettings::normaliseRegionalSettings(const LocaleFormats &locale)
{
    FormatSettings settings = m_current;
    const QString &localeShortDate = locale.shortDateFormat;
    const QString &localeShortTime = locale.shortTimeFormat;
    settings.longDateFormat = locale.longDateFormat;
    settings.longTimeFormat = programTimeFormatOf(locale.longTimeFormat);
    settings.currencyString = locale.currencyString;
    settings.currencyFormat = locale.currencyFormat;
    settings.negCurrFormat = locale.negCurrFormat;
    settings.currencyDecimals = locale.currencyDecimals;

    settings.thousandSeparator = QChar();
    DEBUG_LOG(QStringLiteral("ThousandSeparator: <null>"));

    bool replaced = false;
    const QString localeDecimal = locale.decimalSeparator.isEmpty() ? QStringLiteral(".") : locale.decimalSeparator;
    DEBUG_LOG(QStringLiteral("Windows DecimalSeparator: ") + quoted(localeDecimal));
    settings.decimalSeparator = separatorCharacter(localeDecimal, QLatin1Char('.'), replaced);
    if (replaced)
        DEBUG_LOG(QStringLiteral("Space or null found as decimal separator - switching to default: decimal point (.)"));
    DEBUG_LOG(QStringLiteral("New DecimalSeparator: ") + quoted(settings.decimalSeparator));
    // Thousands are never grouped, so the list separator only has to differ from the decimal one.
    settings.listSeparator = settings.decimalSeparator == QLatin1Char(',') ? QLatin1Char(';') : QLatin1Char(',');

    const QChar localeSeparator = separatorOf(localeShortDate);
    const QString separatorText = localeSeparator.isNull() ? QStringLiteral("/") : QString(localeSeparator);
    DEBUG_LOG(QStringLiteral("Windows DateSeparator: ") + quoted(separatorText));
    DEBUG_LOG(QStringLiteral("Windows ShortDateFormat: ") + quoted(localeShortDate));
    // The separator is lowercased with the format so it still matches, and every occurrence
    // becomes "/"; lowercasing makes 'M' count as month below. E.g. "dd.MM.yyyy" gives
    // "dd/mm/yyyy".
    QString format = localeShortDate.toLower();
    format.replace(separatorText.toLower(), QStringLiteral("/"));
    DEBUG_LOG(QStringLiteral("Converted ShortDateFormat: ") + quoted(format));

    settings.dateSeparator = separatorCharacter(separatorText, QLatin1Char('/'), replaced);
    if (replaced)
        DEBUG_LOG(QStringLiteral("Space or null found as date separator - switching to default: slash (/)"));
    DEBUG_LOG(QStringLiteral("New DateSeparator: ") + quoted(settings.dateSeparator));

    qsizetype count = format.count(QLatin1Char('y'));
    DEBUG_LOG(QStringLiteral("Vornelle uses 4 digit years.. There are currently %1").arg(count));
    // A year of one to three letters is widened one letter per pass: "d/m/yy" gives "d/m/yyy",
    // then "d/m/yyyy". A format with no year stays without one.
    for (; count > 0 && count < 4; ++count)
        replaceFirst(format, QLatin1StringView("y"), QLatin1StringView("yy"));
    DEBUG_LOG(QStringLiteral("ShortDateFormat with full year: ") + quoted(format));

    count = format.count(QLatin1Char('m'));
    DEBUG_LOG(QStringLiteral("Vornelle uses max 2 digit month.. There are currently %1").arg(count));
    // Each pass turns the first "mm" into "m": "mmmm" becomes "mmm", then "mm".
    for (; count > 2; --count)
        replaceFirst(format, QLatin1StringView("mm"), QLatin1StringView("m"));

    count = format.count(QLatin1Char('d'));
    DEBUG_LOG(QStringLiteral("Vornelle uses max 2 digit day... There are currently %1").arg(count));
    // Days shrink the same way, so "dddd" ends as "dd".
    for (; count > 2; --count)
        replaceFirst(format, QLatin1StringView("dd"), QLatin1StringView("d"));
    DEBUG_LOG(QStringLiteral("ShortDateFormat with correct month: ") + quoted(format));
    settings.shortDateFormat = format;

    DEBUG_LOG(QStringLiteral("translating week and month names"));
    translateMonthAndDayNames(settings, m_languages);

    // The first non-letter after the hour letter, so "HH:mm" gives ':'.
    const QChar localeTimeSeparator = separatorOf(localeShortTime, QLatin1Char('h'));
    const QString timeSeparatorText =
        localeTimeSeparator.isNull() ? QStringLiteral(":") : QString(localeTimeSeparator);
    DEBUG_LOG(QStringLiteral("Windows TimeSeparator: ") + quoted(timeSeparatorText));
    settings.timeSeparator = separatorCharacter(timeSeparatorText, QLatin1Char(':'), replaced);
    if (replaced)
        DEBUG_LOG(QStringLiteral("Space or null found as time separator - switching to default: colon (:)"));
    DEBUG_LOG(QStringLiteral("New TimeSeparator: ") + quoted(settings.timeSeparator));

    settings.timeAMString = QStringLiteral("am");
    settings.timePMString = QStringLiteral("pm");
    DEBUG_LOG(QStringLiteral("TimeAMString: ") + quoted(settings.timeAMString));
    DEBUG_LOG(QStringLiteral("TimePMString: ") + quoted(settings.timePMString));

    QString timeFormat = programTimeFormatOf(localeShortTime);
    // Only the log tells 12-hour from 24-hour, by whether an am/pm marker is left.
    DEBUG_LOG(QStringLiteral("%1-hour format is used")
                  .arg(timeFormat.contains(QLatin1StringView("am/pm"), Qt::CaseInsensitive) ? 12 : 24));
    DEBUG_LOG(QStringLiteral("ShortTimeFormat: ") + quoted(timeFormat));
    // Only the first "mm" is renamed, e.g. "h:mm AM/PM" gives "h:nn AM/PM"; minutes written as a
    // single "m" stay as they are.
    replaceFirst(timeFormat, QLatin1StringView("mm"), QLatin1StringView("nn"));
    DEBUG_LOG(QStringLiteral("New ShortTimeFormat: ") + quoted(timeFormat));
    settings.shortTimeFormat = timeFormat;

    settings.twoDigitYearCenturyWindow = 99;
    DEBUG_LOG(QStringLiteral("TwoDigitYearCenturyWindow: %1").arg(settings.twoDigitYearCenturyWindow));

    DEBUG_LOG(QStringLiteral("Store the new format masks"));
    m_current = settings;
}

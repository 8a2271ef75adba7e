/*
 * Works out a date's Western zodiac sign and its Chinese year, with animal, element and polarity,
 * and turns them into the texts of the astrology page. zodiacSignOf needs only the month and day
 * and the Signs table. chineseYearOf looks the date up in the ordered table of Chinese years, so
 * it can answer only between firstChineseDate and lastChineseDate. astrologyPageTexts calls both
 * and falls back to "unknown" or "no year" texts when a sign or a Chinese year cannot be found.
 */
#include "calendar/LunarAnimals.h"

#include "calendar/ChineseYearTable.h"
#include "core/BirthdateRule.h"
#include "core/DateFormat.h"
#include "core/FormatSettings.h"
#include "languages/Languages.h"

#include <algorithm>

namespace LunarAnimals {
namespace {
struct Sign
{
    const char *picture;
    int lastDay;  // the last day of the sign's own month (the month of its number)
    int firstDay; // its first day, in the month before
};

// Sign n ends in month n; it begins in month n - 1 (December for Capricorn).
constexpr Sign Signs[12] = {
    {"CAPRICORN", 20, 22}, {"AQUARIUS", 19, 21}, {"PISCES", 20, 20},  {"AIRES", 20, 21},
    {"TAURUS", 21, 21},    {"GEMINI", 21, 22},   {"CANCER", 22, 22},  {"LEO", 23, 23},
    {"VIRGO", 23, 24},     {"LIBRA", 23, 24},    {"SCORPIO", 22, 24}, {"SAGITTARIUS", 21, 23},
};

// Indexed by animal - 1, so animal 1 is the animal of the Chinese year that began in 1516.
constexpr const char *AnimalPictures[12] = {"RAT",  "OX",   "TIGER",  "RABBIT",  "DRAGON", "SNAKE",
                                            "HORSE", "GOAT", "MONKEY", "ROOSTER", "DOG",    "PIG"};

// Every word's first letter in upper case; words begin after a blank, a tab, a hyphen or a backslash.
QString capitalizeWords(QString text)
{
    // Tests for a separator after upper-casing, which leaves separators unchanged: "jan 5 2024"
    // becomes "Jan 5 2024".
    bool wordStart = true;
    for (QChar &c : text) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-')
                    || c == QLatin1Char('\\');
    }
    return text;
}
} // namespace

int zodiacSignOf(int month, int day)
{
    if (month < 1 || month > 12)
        return 0;
    // A day after the sign's last day belongs to the next sign, with December wrapping to 1. For
    // example, 25 December is past Sagittarius's 21, so 12 % 12 + 1 gives 1, Capricorn. Only the
    // month is range-checked.
    return day <= Signs[month - 1].lastDay ? month : month % 12 + 1;
}

QString zodiacRangeText(int sign, const Languages &languages)
{
    if (sign < 1 || sign > 12)
        return QStringLiteral("<?\? - ?\?>");
    // Sign 1 begins in December, so its text runs from the 22nd of month 12 to the 20th of month
    // 1.
    const int firstMonth = sign == 1 ? 12 : sign - 1;
    return QStringLiteral("%1 %2 - %3 %4")
        .arg(Signs[sign - 1].firstDay)
        .arg(languages.shortMonthName(firstMonth))
        .arg(Signs[sign - 1].lastDay)
        .arg(languages.shortMonthName(sign));
}

ChineseYear chineseYearOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    // Checking both ends first means upper_bound never returns the table's start, so next - 1 is
    // always a real row.
    if (!date.isValid() || date < firstChineseDate() || date > lastChineseDate())
        return {};
    // The years follow one another without gaps, so the year is the last one begun by the date.
    const auto table = chineseYearTable();
    const auto next = std::upper_bound(table.begin(), table.end(), date,
                                       [](const QDate &d, const ChineseYearRow &row) { return d < row.first.toDate(); });
    const ChineseYearRow &row = *(next - 1);
    ChineseYear result;
    // For the year that began in 2024: (2024 - 1516) % 12 + 1 = 5, DRAGON; element (2024 % 10) / 2
    // + 1 = 3; polarity 1, since 5 is odd.
    result.animal = (row.year - 1516) % 12 + 1;
    result.element = (row.year % 10) / 2 + 1;
    result.polarity = result.animal % 2 == 1 ? 1 : 0;
    return result;
}

QDate firstChineseDate()
{
    return chineseYearTable().front().first.toDate();
}

QDate lastChineseDate()
{
    return chineseYearTable().back().last.toDate();
}

QString zodiacPictureName(int sign)
{
    return sign >= 1 && sign <= 12 ? QString::fromLatin1(Signs[sign - 1].picture) : QString();
}

QString animalPictureName(int animal)
{
    return animal >= 1 && animal <= 12 ? QString::fromLatin1(AnimalPictures[animal - 1]) : QString();
}

AstrologyTexts astrologyPageTexts(const QDate &birthDate, const Languages &languages, const FormatSettings &format)
{
    using DateFormat::DateOrder;
    AstrologyTexts texts;
    const QString unknown = languages.langText(QStringLiteral("PROPERTY_Unknown"));

    texts.sign = zodiacSignOf(birthDate.month(), birthDate.day());
    if (texts.sign != 0) {
        texts.zodiac = QStringLiteral("%1  (%2)").arg(languages.zodiacName(texts.sign), zodiacRangeText(texts.sign, languages));
    } else {
        // Without a sign, the month and day are shown zero-padded, day first when the short format
        // starts with "d" and month first otherwise. For an invalid date, Qt gives 0 for both, so
        // with "/" as the separator the text reads "00/00".
        const bool dayFirst = format.shortDateFormat.trimmed().startsWith(QLatin1Char('d'), Qt::CaseInsensitive);
        const int first = dayFirst ? birthDate.day() : birthDate.month();
        const int second = dayFirst ? birthDate.month() : birthDate.day();
        const QString monthDay = QStringLiteral("%1%2%3")
                                     .arg(first, 2, 10, QLatin1Char('0'))
                                     .arg(format.dateSeparator)
                                     .arg(second, 2, 10, QLatin1Char('0'));
        texts.zodiac = Languages::formatText(unknown, {monthDay});
    }

    // Without a year there is no Chinese year either; the sign needs only the day.
    const bool yearless = BirthdateRule::isYearless(birthDate);
    // A date outside the table yields a ChineseYear with no animal and lands in the last branch.
    const ChineseYear year =
        yearless ? ChineseYear{} : chineseYearOf(birthDate.year(), birthDate.month(), birthDate.day());
    if (yearless) {
        texts.chinese = languages.langText(QStringLiteral("PROPERTY_NoYear"));
        texts.element = QStringLiteral("...");
        texts.polarity = QStringLiteral("...");
    } else if (year.animal != 0) {
        // Month-first formats get "mmm d yyyy" with every word capitalized; all other formats get
        // "d mmm yyyy" unchanged.
        const bool monthFirst = DateFormat::dateOrderOf(format.shortDateFormat) == DateOrder::MonthDayYear;
        const QString date =
            monthFirst ? capitalizeWords(DateFormat::formatDateTime(QStringLiteral("mmm d yyyy"), birthDate, QTime(), format))
                       : DateFormat::formatDateTime(QStringLiteral("d mmm yyyy"), birthDate, QTime(), format);
        texts.animal = year.animal;
        texts.chinese = Languages::formatText(languages.langText(QStringLiteral("PROPERTY_ChineseValue")),
                                              {date, languages.animalName(year.animal)});
        texts.element = languages.elementName(year.element);
        texts.polarity = languages.polarityName(year.polarity);
    } else {
        texts.chinese = Languages::formatText(unknown, {DateFormat::dateToStr(birthDate, format)});
        texts.element = QStringLiteral("...");
        texts.polarity = QStringLiteral("...");
    }
    return texts;
}
} // namespace LunarAnimals

#include "calendar/LunarAnimals.h"

#include "calendar/ChineseYearTable.h"
#include "languages/Languages.h"

#include <algorithm>

namespace LunarAnimals {
namespace {
struct Sign
{
    const char *key;
    const char *picture;
    int lastDay;        // the last day of the sign's own month (the month of its number)
    int firstDay;       // its first day, in the month before
};

// Sign n ends in month n; it begins in month n - 1 (December for Capricorn).
constexpr Sign Signs[12] = {
    {"ZODIAC_Capricorn", "CAPRICORN", 20, 22},     {"ZODIAC_Aquarius", "AQUARIUS", 19, 21},
    {"ZODIAC_Pisces", "PISCES", 20, 20},           {"ZODIAC_Aries", "AIRES", 20, 21},
    {"ZODIAC_Taurus", "TAURUS", 21, 21},           {"ZODIAC_Gemini", "GEMINI", 21, 22},
    {"ZODIAC_Cancer", "CANCER", 22, 22},           {"ZODIAC_Leo", "LEO", 23, 23},
    {"ZODIAC_Virgo", "VIRGO", 23, 24},             {"ZODIAC_Libra", "LIBRA", 23, 24},
    {"ZODIAC_Scorpio", "SCORPIO", 22, 24},         {"ZODIAC_Sagittarius", "SAGITTARIUS", 21, 23},
};

struct Animal
{
    const char *key;
    const char *picture;
};

constexpr Animal Animals[12] = {
    {"ANIMAL_Rat", "RAT"},         {"ANIMAL_Ox", "OX"},        {"ANIMAL_Tiger", "TIGER"},
    {"ANIMAL_Rabbit", "RABBIT"},   {"ANIMAL_Dragon", "DRAGON"}, {"ANIMAL_Snake", "SNAKE"},
    {"ANIMAL_Horse", "HORSE"},     {"ANIMAL_Goat", "GOAT"},    {"ANIMAL_Monkey", "MONKEY"},
    {"ANIMAL_Rooster", "ROOSTER"}, {"ANIMAL_Dog", "DOG"},      {"ANIMAL_Pig", "PIG"},
};

constexpr const char *Elements[5] = {"ELEMENT_Metal", "ELEMENT_Water", "ELEMENT_Wood", "ELEMENT_Fire",
                                     "ELEMENT_Earth"};
constexpr const char *Polarities[2] = {"POLARITY_Yin", "POLARITY_Yang"};
constexpr const char *ShortMonths[12] = {"MONTH_Jan", "MONTH_Feb", "MONTH_Mar", "MONTH_Apr",
                                         "MONTH_May", "MONTH_Jun", "MONTH_Jul", "MONTH_Aug",
                                         "MONTH_Sep", "MONTH_Oct", "MONTH_Nov", "MONTH_Dec"};

QString outOfRange(int number)
{
    return QStringLiteral("<###%1###>").arg(number);
}

QString text(const Languages &languages, const char *key)
{
    return languages.LangText(QLatin1StringView(key));
}

// Whether the short date format names the month first: the first of the letters d, e, y and m
// in it is an m, or it has none of them.
bool monthFirst(const QString &shortDateFormat)
{
    for (const QChar c : shortDateFormat) {
        const QChar letter = c.toLower();
        if (letter == QLatin1Char('m'))
            return true;
        if (letter == QLatin1Char('d') || letter == QLatin1Char('e') || letter == QLatin1Char('y'))
            return false;
    }
    return true;
}

// Every word's first letter in upper case; words begin after a blank, a tab, a hyphen or a backslash.
QString capitalizeWords(QString text)
{
    bool wordStart = true;
    for (QChar &c : text) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-')
                    || c == QLatin1Char('\\');
    }
    return text;
}

QString monthAbbreviation(const AstrologyDateFormat &format, int month)
{
    return month >= 1 && month <= format.shortMonthNames.size() ? format.shortMonthNames.at(month - 1) : QString();
}
} // namespace

int ZodiacSignOf(int month, int day)
{
    if (month < 1 || month > 12)
        return 0;
    return day <= Signs[month - 1].lastDay ? month : month % 12 + 1;
}

QString ZodiacRangeText(int sign, const Languages &languages)
{
    if (sign < 1 || sign > 12)
        return QStringLiteral("<?\? - ?\?>");
    const int firstMonth = sign == 1 ? 12 : sign - 1;
    return QStringLiteral("%1 %2 - %3 %4")
        .arg(Signs[sign - 1].firstDay)
        .arg(ShortMonthName(firstMonth, languages))
        .arg(Signs[sign - 1].lastDay)
        .arg(ShortMonthName(sign, languages));
}

ChineseYear ChineseYearOf(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || date < FirstChineseDate() || date > LastChineseDate())
        return {};
    // The years follow one another without gaps, so the year is the last one begun by the date.
    const auto table = ChineseYearTable();
    const auto next = std::upper_bound(table.begin(), table.end(), date,
                                       [](const QDate &d, const ChineseYearRow &row) { return d < row.first.toDate(); });
    const ChineseYearRow &row = *(next - 1);
    ChineseYear result;
    result.animal = (row.year - 1516) % 12 + 1;
    result.element = (row.year % 10) / 2 + 1;
    result.polarity = result.animal % 2 == 1 ? 1 : 0;
    return result;
}

QDate FirstChineseDate()
{
    return ChineseYearTable().front().first.toDate();
}

QDate LastChineseDate()
{
    return ChineseYearTable().back().last.toDate();
}

QString ZodiacName(int sign, const Languages &languages)
{
    return sign >= 1 && sign <= 12 ? text(languages, Signs[sign - 1].key) : outOfRange(sign);
}

QString AnimalName(int animal, const Languages &languages)
{
    return animal >= 1 && animal <= 12 ? text(languages, Animals[animal - 1].key) : outOfRange(animal);
}

QString ElementName(int element, const Languages &languages)
{
    return element >= 1 && element <= 5 ? text(languages, Elements[element - 1])
                                         : QStringLiteral("<##Invalid element %1##>").arg(element);
}

QString PolarityName(int polarity, const Languages &languages)
{
    return polarity == 0 || polarity == 1 ? text(languages, Polarities[polarity]) : outOfRange(polarity);
}

QString ShortMonthName(int month, const Languages &languages)
{
    return month >= 1 && month <= 12 ? text(languages, ShortMonths[month - 1]) : outOfRange(month);
}

QString ZodiacPictureName(int sign)
{
    return sign >= 1 && sign <= 12 ? QString::fromLatin1(Signs[sign - 1].picture) : QString();
}

QString AnimalPictureName(int animal)
{
    return animal >= 1 && animal <= 12 ? QString::fromLatin1(Animals[animal - 1].picture) : QString();
}

AstrologyTexts AstrologyPageTexts(const QDate &birthDate, const Languages &languages,
                                  const AstrologyDateFormat &format)
{
    AstrologyTexts texts;
    const QString unknown = languages.LangText(QStringLiteral("PROPERTY_Unknown"));

    texts.sign = ZodiacSignOf(birthDate.month(), birthDate.day());
    if (texts.sign != 0) {
        texts.zodiac = QStringLiteral("%1  (%2)").arg(ZodiacName(texts.sign, languages), ZodiacRangeText(texts.sign, languages));
    } else {
        const bool dayFirst = format.shortDateFormat.trimmed().startsWith(QLatin1Char('d'), Qt::CaseInsensitive);
        const int first = dayFirst ? birthDate.day() : birthDate.month();
        const int second = dayFirst ? birthDate.month() : birthDate.day();
        const QString monthDay = QStringLiteral("%1%2%3")
                                     .arg(first, 2, 10, QLatin1Char('0'))
                                     .arg(format.dateSeparator)
                                     .arg(second, 2, 10, QLatin1Char('0'));
        texts.zodiac = Languages::FormatText(unknown, {monthDay});
    }

    const ChineseYear year = ChineseYearOf(birthDate.year(), birthDate.month(), birthDate.day());
    if (year.animal != 0) {
        const QString month = monthAbbreviation(format, birthDate.month());
        const QString date = monthFirst(format.shortDateFormat)
                                 ? capitalizeWords(QStringLiteral("%1 %2 %3").arg(month).arg(birthDate.day()).arg(birthDate.year()))
                                 : QStringLiteral("%1 %2 %3").arg(birthDate.day()).arg(month).arg(birthDate.year());
        texts.animal = year.animal;
        texts.chinese = Languages::FormatText(languages.LangText(QStringLiteral("PROPERTY_ChineseValue")),
                                              {date, AnimalName(year.animal, languages)});
        texts.element = ElementName(year.element, languages);
        texts.polarity = PolarityName(year.polarity, languages);
    } else {
        texts.chinese = Languages::FormatText(unknown, {format.shortDate ? format.shortDate(birthDate) : QString()});
        texts.element = QStringLiteral("...");
        texts.polarity = QStringLiteral("...");
    }
    return texts;
}
} // namespace LunarAnimals

#pragma once

#include <QDate>
#include <QString>

struct FormatSettings;
class Languages;

// The animal, element and polarity of a Chinese year; animal 0 when the date is not covered.
struct ChineseYear
{
    int animal = 0;   // 1 Rat ... 12 Pig
    int element = 0;  // 1 Metal, 2 Water, 3 Wood, 4 Fire, 5 Earth
    int polarity = 0; // 0 Yin, 1 Yang
};

// The texts and pictures of the astrology page for one birth date.
struct AstrologyTexts
{
    int sign = 0;     // 0: unknown, no picture
    QString zodiac;
    int animal = 0;   // 0: not covered, no picture
    QString chinese;
    QString element;
    QString polarity;
};

// The signs of the zodiac and the animals of the Chinese calendar.
namespace LunarAnimals {
// The sign (1 Capricorn ... 12 Sagittarius) of a day of the year; 0 for a month outside 1 to 12.
int zodiacSignOf(int month, int day);
// "22 Dec - 20 Jan" and the like, with the month abbreviations of the language; "<?? - ??>" for
// a sign outside 1 to 12.
QString zodiacRangeText(int sign, const Languages &languages);

ChineseYear chineseYearOf(int year, int month, int day);
// The first and last day covered by the table of Chinese years.
QDate firstChineseDate();
QDate lastChineseDate();

// Names of the pictures ("CAPRICORN", "RAT", ...); empty outside 1 to 12.
QString zodiacPictureName(int sign);
QString animalPictureName(int animal);

// The names come from the language, the dates are written with the regional formats.
AstrologyTexts astrologyPageTexts(const QDate &birthDate, const Languages &languages, const FormatSettings &format);
} // namespace LunarAnimals

/*
 * Builds the two astrology lines of the info command from a birth date: the sign comes from the
 * month and day, the Chinese year from LunarAnimals, and every name from the language.
 */
#include "cli/AstrologyInfoLines.h"

#include "calendar/LunarAnimals.h"
#include "core/BirthdateRule.h"
#include "languages/Languages.h"

QStringList astrologyInfoLines(const QDate &birthDate, const Languages &languages)
{
    using namespace LunarAnimals;
    QStringList lines;
    lines << QStringLiteral("zodiac:\t") + languages.zodiacName(zodiacSignOf(birthDate.month(), birthDate.day()));
    // A birthday without a year has a sign, but no Chinese year.
    const ChineseYear year = BirthdateRule::isYearless(birthDate)
                                 ? ChineseYear()
                                 : chineseYearOf(birthDate.year(), birthDate.month(), birthDate.day());
    QString chinese = QStringLiteral("chinese:\t");
    // Animal 0 means there is no Chinese year, so the line ends after its tab with no value.
    if (year.animal != 0)
        chinese += languages.animalName(year.animal) + QLatin1Char('\t') + languages.elementName(year.element)
                   + QLatin1Char('\t') + languages.polarityName(year.polarity);
    lines << chinese;
    return lines;
}

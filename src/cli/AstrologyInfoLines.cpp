#include "cli/AstrologyInfoLines.h"

#include "calendar/LunarAnimals.h"
#include "languages/Languages.h"

QStringList astrologyInfoLines(const QDate &birthDate, const Languages &languages)
{
    using namespace LunarAnimals;
    QStringList lines;
    lines << QStringLiteral("zodiac:\t") + languages.zodiacName(zodiacSignOf(birthDate.month(), birthDate.day()));
    const ChineseYear year = chineseYearOf(birthDate.year(), birthDate.month(), birthDate.day());
    QString chinese = QStringLiteral("chinese:\t");
    if (year.animal != 0)
        chinese += languages.animalName(year.animal) + QLatin1Char('\t') + languages.elementName(year.element)
                   + QLatin1Char('\t') + languages.polarityName(year.polarity);
    lines << chinese;
    return lines;
}

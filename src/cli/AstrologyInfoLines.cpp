#include "cli/AstrologyInfoLines.h"

#include "calendar/LunarAnimals.h"

QStringList astrologyInfoLines(const QDate &birthDate, const Languages &languages)
{
    using namespace LunarAnimals;
    QStringList lines;
    lines << QStringLiteral("zodiac:\t") + ZodiacName(ZodiacSignOf(birthDate.month(), birthDate.day()), languages);
    const ChineseYear year = ChineseYearOf(birthDate.year(), birthDate.month(), birthDate.day());
    QString chinese = QStringLiteral("chinese:\t");
    if (year.animal != 0)
        chinese += AnimalName(year.animal, languages) + QLatin1Char('\t') + ElementName(year.element, languages)
                   + QLatin1Char('\t') + PolarityName(year.polarity, languages);
    lines << chinese;
    return lines;
}

#include "cli/AstrologyInfoLines.h"

#include "calendar/LunarAnimals.h"
#include "languages/Languages.h"

QStringList astrologyInfoLines(const QDate &birthDate, const Languages &languages)
{
    using namespace LunarAnimals;
    QStringList lines;
    lines << QStringLiteral("zodiac:\t") + languages.ZodiacName(ZodiacSignOf(birthDate.month(), birthDate.day()));
    const ChineseYear year = ChineseYearOf(birthDate.year(), birthDate.month(), birthDate.day());
    QString chinese = QStringLiteral("chinese:\t");
    if (year.animal != 0)
        chinese += languages.AnimalName(year.animal) + QLatin1Char('\t') + languages.ElementName(year.element)
                   + QLatin1Char('\t') + languages.PolarityName(year.polarity);
    lines << chinese;
    return lines;
}

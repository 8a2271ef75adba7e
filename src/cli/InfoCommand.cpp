#include "cli/CliCommands.h"

#include "cli/AstrologyInfoLines.h"
#include "cli/CliCommandLine.h"
#include "core/Age.h"
#include "core/Clock.h"
#include "languages/Languages.h"

#include <QDate>

namespace {
QString countText(const Languages &languages, const char *singular, const char *plural, int count)
{
    return Languages::formatText(languages.langText(QLatin1StringView(count == 1 ? singular : plural)),
                                 {QString::number(count)});
}
} // namespace

int runInfoCommand(CliContext &context)
{
    const QStringList dates = context.commandLine.positionalArguments();
    if (dates.size() != 1)
        return usageError(context.err, QStringLiteral("info takes exactly one DATE (YYYY-MM-DD)"));

    const QDate birthdate = QDate::fromString(dates.first(), QStringLiteral("yyyy-MM-dd"));
    if (!birthdate.isValid())
        return usageError(context.err, QStringLiteral("info: '%1' is not a date (YYYY-MM-DD)").arg(dates.first()));
    const QDate today = context.clock.today();
    if (birthdate > today)
        return usageError(context.err, QStringLiteral("info: %1 lies after today, %2")
                                       .arg(dates.first(), today.toString(QStringLiteral("yyyy-MM-dd"))));

    const AgeSpan age = ageParts(today, birthdate);
    const Languages &languages = context.languages;
    context.out << "age:\t" << countText(languages, "TEXT_Year", "TEXT_YearPlural", age.years) << ", "
                << countText(languages, "TEXT_Month", "TEXT_MonthPlural", age.months) << ", "
                << countText(languages, "TEXT_Day", "TEXT_DayPlural", age.days) << '\n';
    for (const QString &line : astrologyInfoLines(birthdate, languages))
        context.out << line << '\n';
    context.out << "week:\t" << weekNumber(birthdate) << '\n';
    return CliExit::Success;
}

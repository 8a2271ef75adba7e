/*
 * Prints the age, the astrology lines and the week number of a birth date given as YYYY-MM-DD or
 * --MM-DD, reckoned against today from the command's clock. A yearless date is turned into a QDate
 * so that both forms pass the same checks. A date after today is refused with status 2.
 */
#include "cli/CliCommands.h"

#include "cli/AstrologyInfoLines.h"
#include "cli/CliCommandLine.h"
#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "languages/Languages.h"

#include <QDate>

namespace {
QString countText(const Languages &languages, const char *singular, const char *plural, int count)
{
    // Uses the singular key for a count of exactly one and the plural key otherwise, so 0 and 2
    // both use the plural. The number is then put into the language's text.
    return Languages::formatText(languages.langText(QLatin1StringView(count == 1 ? singular : plural)),
                                 {QString::number(count)});
}
} // namespace

int runInfoCommand(CliContext &context)
{
    const QStringList dates = context.commandLine.positionalArguments();
    if (dates.size() != 1)
        return usageError(context.err, QStringLiteral("info takes exactly one DATE (YYYY-MM-DD)"));

    const DateValue yearless = BirthdateRule::fromYearlessText(dates.first());
    // The yearless form is tried first, and the text is parsed as a full date only when that gives
    // NoDate.
    const QDate birthdate = yearless != NoDate ? DateValues::toDate(yearless)
                                               : QDate::fromString(dates.first(), QStringLiteral("yyyy-MM-dd"));
    if (!birthdate.isValid())
        return usageError(context.err,
                          QStringLiteral("info: '%1' is not a date (YYYY-MM-DD or --MM-DD)").arg(dates.first()));
    const QDate today = context.clock.today();
    if (birthdate > today)
        return usageError(context.err, QStringLiteral("info: %1 lies after today, %2")
                                       .arg(dates.first(), today.toString(QStringLiteral("yyyy-MM-dd"))));

    // A birthday without a year has a sign only: no age and no week.
    const bool withoutYear = BirthdateRule::isYearless(birthdate);
    const Languages &languages = context.languages;
    // The age and week labels are printed even for a yearless date, with an empty value, so those
    // two lines appear for every date.
    context.out << "age:\t";
    if (!withoutYear) {
        const AgeSpan age = ageParts(today, birthdate);
        context.out << countText(languages, "TEXT_Year", "TEXT_YearPlural", age.years) << ", "
                    << countText(languages, "TEXT_Month", "TEXT_MonthPlural", age.months) << ", "
                    << countText(languages, "TEXT_Day", "TEXT_DayPlural", age.days);
    }
    context.out << '\n';
    for (const QString &line : astrologyInfoLines(birthdate, languages))
        context.out << line << '\n';
    context.out << "week:\t";
    if (!withoutYear)
        context.out << weekNumber(birthdate);
    context.out << '\n';
    return CliExit::Success;
}

#include "cli/CliCommands.h"

#include "calendar/FlagDay.h"
#include "calendar/NameDays.h"
#include "core/Age.h"
#include "core/Clock.h"
#include "settings/Settings.h"

#include "core/IniFile.h"

namespace {
// A text of two lines goes on one line, the lines joined by a blank.
QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}
} // namespace

int runDayCommand(CliContext &context)
{
    QString error;
    const std::optional<CommandArguments> arguments = parseCommandArguments(
        context.arguments, {QStringLiteral("date"), QStringLiteral("country"), QStringLiteral("names")}, error);
    if (!arguments)
        return usageError(context, QStringLiteral("day: ") + error);
    if (!arguments->files.isEmpty())
        return usageError(context, QStringLiteral("day: unknown argument '%1'").arg(arguments->files.first()));

    QDate date = context.clock.today();
    if (arguments->options.contains(QStringLiteral("date"))) {
        const QString value = arguments->options.value(QStringLiteral("date"));
        date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return usageError(context, QStringLiteral("day: '%1' is not a date (YYYY-MM-DD)").arg(value));
    }
    // The user's country and name-day file, unless the options say otherwise.
    int country = context.settings.country();
    if (arguments->options.contains(QStringLiteral("country"))) {
        const QString value = arguments->options.value(QStringLiteral("country"));
        bool ok = false;
        country = value.toInt(&ok);
        if (!ok || country < Country::None || country > Country::BelgiumFlemish)
            return usageError(context, QStringLiteral("day: '%1' is not a country number (0 to %2)")
                                           .arg(value)
                                           .arg(Country::BelgiumFlemish));
    }
    QString namesFile = context.settings.nameDayFile();
    if (arguments->options.contains(QStringLiteral("names"))) {
        namesFile = arguments->options.value(QStringLiteral("names"));
        const QString unreadable = unreadableFileReason(namesFile);
        if (!unreadable.isEmpty())
            return fileError(context, namesFile, unreadable);
        IniFile names;
        if (!names.load(namesFile) || !names.sectionExists(QStringLiteral("Names")))
            return usageError(context, QStringLiteral("day: %1 is not a name-day file (no [Names] section)")
                                           .arg(namesFile));
    }

    const Clock clock(date);
    context.out << "week:\t" << weekNumber(date) << '\n'
                << "flagday:\t" << oneLine(FlagDay::flagDayOf(country, date)) << '\n'
                << "nameday:\t" << NameDays::todaysNames(clock, !namesFile.isEmpty(), namesFile).trimmed() << '\n';
    return CliExit::Success;
}

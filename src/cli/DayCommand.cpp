/*
 * Prints the week number, the flag day and the name days of one date, which is today from the
 * command's clock unless --date is given. --country and --names override the country setting and
 * the name-day file. Each option is checked first, and a bad one ends the command with status 2.
 * The chosen date is handed on as a Clock of its own, so the name-day lookup works on that day.
 */
#include "cli/CliCommands.h"

#include "calendar/FlagDay.h"
#include "calendar/NameDays.h"
#include "cli/CliCommandLine.h"
#include "core/Age.h"
#include "core/Clock.h"
#include "settings/Settings.h"

#include "core/IniFile.h"

namespace {
// A text of two lines goes on one line, the lines joined by a blank.
QString oneLine(const QString &text)
{
    QString line = text;
    // Replaces "\r\n" before "\n", so a Windows line break becomes one blank rather than two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}
} // namespace

int runDayCommand(CliContext &context)
{
    const CliCommandLine &arguments = context.commandLine;
    // The command takes options only, and the error names the first positional argument.
    if (!arguments.positionalArguments().isEmpty())
        return usageError(context.err,
                          QStringLiteral("day: unknown argument '%1'").arg(arguments.positionalArguments().first()));

    QDate date = context.clock.today();
    if (arguments.isSet(QStringLiteral("date"))) {
        const QString value = arguments.value(QStringLiteral("date"));
        // A date that does not exist, such as '2024-02-30', is invalid and is refused.
        date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return usageError(context.err, QStringLiteral("day: '%1' is not a date (YYYY-MM-DD)").arg(value));
    }
    // The user's country and name-day file, unless the options say otherwise.
    int country = context.settings.value<Setting::Country>();
    if (arguments.isSet(QStringLiteral("country"))) {
        const QString value = arguments.value(QStringLiteral("country"));
        bool ok = false;
        country = value.toInt(&ok);
        // Rejects text that is not a number as well as any number outside Country::None to
        // Country::BelgiumFlemish.
        if (!ok || country < Country::None || country > Country::BelgiumFlemish)
            return usageError(context.err, QStringLiteral("day: '%1' is not a country number (0 to %2)")
                                           .arg(value)
                                           .arg(Country::BelgiumFlemish));
    }
    QString namesFile = context.settings.value<Setting::NameDayFile>();
    if (arguments.isSet(QStringLiteral("names"))) {
        namesFile = arguments.value(QStringLiteral("names"));
        // Only a file named on the command line is checked. The file from the settings is used as
        // it is stored.
        const QString unreadable = unreadableFileReason(namesFile);
        if (!unreadable.isEmpty())
            return fileError(context, namesFile, unreadable);
        IniFile names;
        // A file that loads but has no [Names] section is refused as well.
        if (!names.load(namesFile) || !names.sectionExists(QStringLiteral("Names")))
            return usageError(context.err, QStringLiteral("day: %1 is not a name-day file (no [Names] section)")
                                           .arg(namesFile));
    }

    const Clock clock(date);
    context.out << "week:\t" << weekNumber(date) << '\n'
                << "flagday:\t" << oneLine(FlagDay::flagDayOf(country, date)) << '\n'
                << "nameday:\t" << outputField(NameDays::todaysNames(clock, !namesFile.isEmpty(), namesFile).trimmed())
                << '\n';
    return CliExit::Success;
}

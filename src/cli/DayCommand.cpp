#include "cli/CliCommands.h"

#include "calendar/FlagDay.h"
#include "calendar/NameDays.h"
#include "core/Clock.h"

#include <QCoreApplication>
#include <QFileInfo>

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
    QDate date;  // --date
    QDate today = Clock::fromEnvironment().today();  // --today, for every command
    int country = Country::None;
    QString namesFile = NameDays::DefaultNameDayFile(QCoreApplication::applicationDirPath());
    bool namesGiven = false;

    const QStringList &arguments = context.arguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        const bool takesValue = option == QLatin1StringView("--date") || option == QLatin1StringView("--today")
                                || option == QLatin1StringView("--country") || option == QLatin1StringView("--names");
        if (!takesValue)
            return usageError(context, QStringLiteral("day: unknown argument '%1'").arg(option));
        if (i + 1 >= arguments.size())
            return usageError(context, QStringLiteral("day: %1 needs a value").arg(option));
        const QString value = arguments.at(++i);
        if (option == QLatin1StringView("--date") || option == QLatin1StringView("--today")) {
            const QDate given = QDate::fromString(value, Qt::ISODate);
            if (!given.isValid() || value.size() != 10)
                return usageError(context, QStringLiteral("day: '%1' is not a date (YYYY-MM-DD)").arg(value));
            (option == QLatin1StringView("--date") ? date : today) = given;
        } else if (option == QLatin1StringView("--country")) {
            bool ok = false;
            country = value.toInt(&ok);
            if (!ok)
                return usageError(context, QStringLiteral("day: '%1' is not a country number").arg(value));
        } else {
            namesFile = value;
            namesGiven = true;
        }
    }
    if (namesGiven) {
        const QFileInfo info(namesFile);
        if (!info.exists()) {
            context.err << "vornelle-cli: " << namesFile << ": no such file\n";
            return CliExit::UsageOrInput;
        }
        if (info.isDir() || !info.isReadable()) {
            context.err << "vornelle-cli: " << namesFile << ": cannot be read\n";
            return CliExit::UsageOrInput;
        }
    }

    if (!date.isValid())
        date = today;
    const Clock clock(date);
    context.out << "week:\t" << date.weekNumber() << '\n'
                << "flagday:\t" << oneLine(FlagDay::FlagDayOf(country, date)) << '\n'
                << "nameday:\t" << NameDays::TodaysNames(clock, !namesFile.isEmpty(), namesFile).trimmed() << '\n';
    return CliExit::Success;
}

#include "cli/CliCommands.h"

#include "calendar/FlagDay.h"
#include "calendar/NameDays.h"
#include "core/Age.h"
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
    QDate date = context.clock.today();
    int country = Country::None;
    QString namesFile = NameDays::DefaultNameDayFile(QCoreApplication::applicationDirPath());
    bool namesGiven = false;

    const QStringList &arguments = context.arguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        const bool takesValue = option == QLatin1StringView("--date") || option == QLatin1StringView("--country")
                                || option == QLatin1StringView("--names");
        if (!takesValue)
            return usageError(context, QStringLiteral("day: unknown argument '%1'").arg(option));
        if (i + 1 >= arguments.size())
            return usageError(context, QStringLiteral("day: %1 needs a value").arg(option));
        const QString value = arguments.at(++i);
        if (option == QLatin1StringView("--date")) {
            date = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
            if (!date.isValid())
                return usageError(context, QStringLiteral("day: '%1' is not a date (YYYY-MM-DD)").arg(value));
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

    const Clock clock(date);
    context.out << "week:\t" << WeekNumber(date) << '\n'
                << "flagday:\t" << oneLine(FlagDay::FlagDayOf(country, date)) << '\n'
                << "nameday:\t" << NameDays::TodaysNames(clock, !namesFile.isEmpty(), namesFile).trimmed() << '\n';
    return CliExit::Success;
}

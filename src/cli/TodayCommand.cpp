#include "cli/CliCommands.h"

#include "cli/ListFileReading.h"
#include "core/Age.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "reminders/ReminderDays.h"

int runTodayCommand(CliContext &context)
{
    QStringList files;
    for (const QString &argument : context.arguments) {
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1StringView("-"))
            return usageError(context, QStringLiteral("today: unknown option '%1'").arg(argument));
        files << argument;
    }
    if (files.isEmpty())
        return usageError(context, QStringLiteral("today needs at least one FILE"));

    const QDate today = context.clock.today();
    const ReminderDays todayOnly(today, today);
    ListFileModule listFiles(context.languages, context.messenger);
    bool found = false;
    bool unreadable = false;
    for (const QString &file : files) {
        if (!readListFile(context, listFiles, file)) {
            unreadable = true;
            continue;
        }
        for (const TPerson &person : listFiles.fh_PeopleList) {
            if (!todayOnly.Contains(person.Birthdate))
                continue;
            found = true;
            context.out << person.Name << '\t' << AgeInYears(DateValues::toDate(person.Birthdate), today) << '\t'
                        << person.Email << '\t' << file << '\n';
        }
    }
    if (unreadable)
        return CliExit::UsageOrInput;
    return found ? CliExit::Success : CliExit::NothingFound;
}

/*
 * Runs the today command. For each file it reads the people whose birth date falls within the
 * one-day ReminderDays of today and prints name, age, e-mail and file. An unreadable file is
 * skipped but makes the exit status UsageOrInput; otherwise the status says whether anyone was
 * printed.
 */
#include "cli/CliCommands.h"

#include "cli/CliCommandLine.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "reminders/ReminderDays.h"

int runTodayCommand(CliContext &context)
{
    const QStringList files = context.commandLine.positionalArguments();
    if (files.isEmpty())
        return usageError(context.err, QStringLiteral("today needs at least one FILE"));

    const QDate today = context.clock.today();
    const ReminderDays todayOnly(today, today);
    bool found = false;
    bool unreadable = false;
    for (const QString &file : files) {
        const std::optional<PeopleList> people =
            readListFile(context, file, [&todayOnly](DateValue birthdate) { return todayOnly.contains(birthdate); });
        if (!people) {
            unreadable = true;
            continue;
        }
        for (const Person &person : *people) {
            // The same test as the read filter, applied again to each person before printing.
            if (!todayOnly.contains(person.birthdate))
                continue;
            found = true;
            context.out << outputField(person.name) << '\t' << ageField(person.birthdate, today) << '\t'
                        << outputField(person.email) << '\t' << outputField(file) << '\n';
        }
    }
    if (unreadable)
        return CliExit::UsageOrInput;
    return found ? CliExit::Success : CliExit::NothingFound;
}

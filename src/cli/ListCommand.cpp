#include "cli/CliCommands.h"

#include "core/DateValue.h"

int runListCommand(CliContext &context)
{
    QStringList files;
    for (const QString &argument : context.arguments) {
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1StringView("-"))
            return usageError(context, QStringLiteral("list: unknown option '%1'").arg(argument));
        files << argument;
    }
    if (files.size() != 1)
        return usageError(context, QStringLiteral("list takes exactly one FILE"));

    const std::optional<PeopleList> people = readListFile(context, files.first());
    if (!people)
        return CliExit::UsageOrInput;
    for (const Person &person : *people)
        context.out << person.name << '\t' << DateValues::toDate(person.birthdate).toString(Qt::ISODate) << '\t'
                    << person.email << '\n';
    return CliExit::Success;
}

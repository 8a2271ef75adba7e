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
    for (const TPerson &person : *people)
        context.out << person.Name << '\t' << DateValues::toDate(person.Birthdate).toString(Qt::ISODate) << '\t'
                    << person.Email << '\n';
    return CliExit::Success;
}

#include "cli/CliCommands.h"

#include "cli/CliListFiles.h"
#include "core/DateValue.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"

#include <QFileInfo>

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

    const QString file = files.first();
    const QFileInfo info(file);
    if (!info.exists()) {
        context.err << "vornelle-cli: " << file << ": no such file\n";
        return CliExit::UsageOrInput;
    }
    if (!info.isReadable() || info.isDir()) {
        context.err << "vornelle-cli: " << file << ": cannot be read\n";
        return CliExit::UsageOrInput;
    }
    CliListFiles cliListFiles(context);
    ListFileModule &listFiles = cliListFiles.module();
    QString name = info.absoluteFilePath();
    const int kind = ListFileModule::ListFileKindOfFile(name, ListFileKind::Native);
    if (listFiles.OpenListFile(kind, name, name, ListFileModule::CurrentVersion, false, false)
            != ListFileResult::Success
        || !listFiles.ReadPeople(name, false)) {
        context.err << "vornelle-cli: " << file << ": " << context.messenger.lastText() << "\n";
        return CliExit::UsageOrInput;
    }
    for (const TPerson &person : listFiles.fh_PeopleList)
        context.out << person.Name << '\t' << DateValues::toDate(person.Birthdate).toString(Qt::ISODate) << '\t'
                    << person.Email << '\n';
    return CliExit::Success;
}

#include "cli/CliCommands.h"

#include "cli/CliListFiles.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"

#include <QFileInfo>

int usageError(CliContext &context, const QString &message)
{
    context.err << "vornelle-cli: " << message << "\n"
                << "Try 'vornelle-cli --help' for more information.\n";
    context.err.flush();
    return CliExit::UsageOrInput;
}

std::optional<PeopleList> readListFile(CliContext &context, const QString &file, const BirthdateFilter &keep)
{
    const QFileInfo info(file);
    QString reason;
    if (!info.exists()) {
        reason = QStringLiteral("no such file");
    } else if (info.isDir() || !info.isReadable()) {
        reason = QStringLiteral("cannot be read");
    } else {
        CliListFiles cliListFiles(context);
        ListFileModule &listFiles = cliListFiles.module();
        QString name = info.absoluteFilePath();
        context.messenger.clear();
        const int kind = ListFileModule::listFileKindOfFile(name, ListFileKind::Native);
        if (listFiles.openListFile(kind, name, ListFileAccess::Read)
                == ListFileResult::Success
            && (keep ? listFiles.readPeopleBornOn(name, keep) : listFiles.readPeople(name, false)))
            return listFiles.takePeople();
        reason = context.messenger.lastText();
        if (reason.isEmpty())
            reason = QStringLiteral("cannot be read");
    }
    context.err << "vornelle-cli: " << file << ": " << reason << "\n";
    context.err.flush();
    return std::nullopt;
}

std::optional<CommandArguments> parseCommandArguments(const QStringList &arguments,
                                                     const QStringList &optionsWithValue, QString &error)
{
    CommandArguments parsed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1StringView("--"))) {
            if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
                error = QStringLiteral("unknown option '%1'").arg(argument);
                return std::nullopt;
            }
            parsed.files << argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        if (!optionsWithValue.contains(name)) {
            error = QStringLiteral("unknown option '--%1'").arg(name);
            return std::nullopt;
        }
        if (equals < 0 && i + 1 >= arguments.size()) {
            error = QStringLiteral("--%1 needs a value").arg(name);
            return std::nullopt;
        }
        parsed.options.insert(name, equals < 0 ? arguments.at(++i) : argument.mid(equals + 1));
    }
    return parsed;
}

#include "cli/CliCommands.h"

#include "cli/CliListFiles.h"
#include "core/RecordingMessenger.h"
#include "core/TextCodec.h"
#include "files/ListFileModule.h"

#include <QFileInfo>

int usageError(CliContext &context, const QString &message)
{
    context.err << "vornelle-cli: " << terminalText(message) << "\n"
                << "Try 'vornelle-cli --help' for more information.\n";
    context.err.flush();
    return CliExit::UsageOrInput;
}

QString terminalText(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return TextCodec::showControlCharacters(line);
}

void reportRejectedDates(CliContext &context, const QString &file, const RejectedDates &rejected)
{
    for (const RejectedDate &date : rejected) {
        context.err << "vornelle-cli: " << terminalText(file) << ": line " << date.line << ": "
                    << terminalText(date.name) << ": '" << terminalText(date.text)
                    << "': " << terminalText(date.reason).simplified() << "\n";
    }
    context.err.flush();
}

QString unreadableFileReason(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return QStringLiteral("no such file");
    if (info.isDir() || !info.isReadable())
        return QStringLiteral("cannot be read");
    return {};
}

int fileError(CliContext &context, const QString &file, const QString &reason)
{
    context.err << "vornelle-cli: " << terminalText(file) << ": " << terminalText(reason).simplified() << "\n";
    context.err.flush();
    return CliExit::UsageOrInput;
}

std::optional<PeopleList> readListFile(CliContext &context, const QString &file, const BirthdateFilter &keep)
{
    const QFileInfo info(file);
    QString reason = unreadableFileReason(file);
    if (reason.isEmpty()) {
        CliListFiles cliListFiles(context);
        ListFileModule &listFiles = cliListFiles.module();
        QString name = info.absoluteFilePath();
        context.messenger.clear();
        const int kind = ListFileModule::listFileKindOfFile(name, ListFileKind::Native);
        if (listFiles.openListFile(kind, name, ListFileAccess::Read)
                == ListFileResult::Success
            && (keep ? listFiles.readPeopleBornOn(name, keep) : listFiles.readPeople(name, false))) {
            if (listFiles.rejectedDates().isEmpty())
                return listFiles.takePeople();
            reportRejectedDates(context, file, listFiles.rejectedDates());
            return std::nullopt;
        }
        reason = context.messenger.lastText();
        if (reason.isEmpty())
            reason = QStringLiteral("cannot be read");
    }
    fileError(context, file, reason);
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

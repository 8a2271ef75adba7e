#include "cli/CliCommands.h"

#include "cli/CliListFiles.h"
#include "core/RecordingMessenger.h"
#include "core/TextCodec.h"
#include "files/ListFileModule.h"

#include <QFileInfo>

int usageError(QTextStream &err, const QString &message)
{
    err << "vornelle-cli: " << terminalText(message) << "\n"
        << "Try 'vornelle-cli --help' for more information.\n";
    err.flush();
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

void reportLeftOut(CliContext &context, const QString &file, const QStringList &leftOut)
{
    for (const QString &name : leftOut)
        context.err << "vornelle-cli: " << terminalText(file) << ": left out: " << terminalText(name) << "\n";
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
            if (listFiles.rejectedDates().isEmpty()) {
                reportLeftOut(context, file, listFiles.leftOut());
                return listFiles.takePeople();
            }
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

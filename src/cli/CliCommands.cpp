#include "cli/CliCommands.h"

#include "cli/CliListFiles.h"
#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "core/RecordingMessenger.h"
#include "core/TextCodec.h"
#include "files/ListFileModule.h"

#include <QFileInfo>
#include <algorithm>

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

namespace {
bool isUnicodeControl(char16_t code)
{
    return code == 0x2028 || code == 0x2029 || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

bool isEscaped(char16_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || isUnicodeControl(code);
}
} // namespace

bool needsOutputEscapes(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isEscaped(c.unicode()); });
}

QString outputField(QStringView text)
{
    if (!needsOutputEscapes(text))
        return text.toString();
    QString shown;
    shown.reserve(text.size() + 16);
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (isUnicodeControl(code))
            shown += QStringLiteral("\\u") + QString::number(code, 16).toUpper();
        else if (isEscaped(code))
            shown += QStringLiteral("\\x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

QString birthdateField(DateValue birthdate)
{
    if (BirthdateRule::isYearless(birthdate))
        return BirthdateRule::yearlessText(birthdate);
    return DateValues::toDate(birthdate).toString(Qt::ISODate);
}

QString ageField(DateValue birthdate, const QDate &day)
{
    if (BirthdateRule::isYearless(birthdate))
        return {};
    return QString::number(ageInYears(DateValues::toDate(birthdate), day));
}

void reportRejectedDates(CliContext &context, const QString &file, const RejectedDates &rejected)
{
    for (const RejectedDate &date : rejected) {
        context.err << "vornelle-cli: " << terminalText(file) << ": line " << date.line << ": "
                    << terminalText(date.name) << ": '" << terminalText(date.text)
                    << "': " << terminalText(plainMessageText(date.reason)).simplified() << "\n";
    }
    context.err.flush();
}

void reportLeftOut(CliContext &context, const QString &file, const QStringList &leftOut)
{
    for (const QString &name : leftOut)
        context.err << "vornelle-cli: " << terminalText(file) << ": left out: " << terminalText(name) << "\n";
    context.err.flush();
}

bool refusedAsIncomplete(CliContext &context, const QString &file, const ListFileModule &listFiles)
{
    if (!listFiles.rejectedDates().isEmpty()) {
        reportRejectedDates(context, file, listFiles.rejectedDates());
        return true;
    }
    const qint64 counted = listFiles.countField().value_or(0);
    if (counted > listFiles.fileCount()) {
        fileError(context, file,
                  QStringLiteral("the file says it holds %1 persons, but only %2 could be read")
                      .arg(counted)
                      .arg(listFiles.fileCount()));
        return true;
    }
    return false;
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

QString plainMessageText(const QString &text)
{
    return QString(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

int fileError(CliContext &context, const QString &file, const QString &reason)
{
    context.err << "vornelle-cli: " << terminalText(file) << ": " << terminalText(plainMessageText(reason)).simplified()
                << "\n";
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
            if (!refusedAsIncomplete(context, file, listFiles)) {
                reportLeftOut(context, file, listFiles.leftOut());
                return listFiles.takePeople();
            }
            return std::nullopt;
        }
        reason = listFiles.errorString();
    }
    fileError(context, file, reason);
    return std::nullopt;
}

/*
 * Converts a list file of one kind into another. The kind written is taken from the output's
 * extension, which must be one the program writes, and the input is read whole through a single
 * list-file module. A list that misses persons is refused and nothing is written. Messages the
 * logic kept while reading go to stderr under the input's name, and those of a failed write are
 * printed after the write error. --old-version writes version 1, and only of the native kind.
 */
#include "cli/CliCommands.h"

#include "cli/CliAddressBook.h"
#include "cli/CliCommandLine.h"
#include "cli/CliListFiles.h"
#include "core/RecordingMessenger.h"
#include "files/SafeSaving.h"

#include <QFileInfo>

namespace {
// The messages the logic kept, one a line, for the file they concern.
void reportMessages(CliContext &context, const QString &file, qsizetype from)
{
    // Reports from index `from` to the end of the messenger's records, so a caller can report only
    // the messages added after that point.
    for (qsizetype i = from; i < context.messenger.records.size(); ++i)
        fileError(context, file, context.messenger.records.at(i).text);
}

// The extensions of the kinds convert writes, in the order of the kinds.
QStringList outputExtensions()
{
    QStringList extensions;
    for (const ListFileKindInfo &info : listFileKinds())
        extensions << QLatin1StringView(info.extension + 1);
    return extensions;
}
} // namespace

int runConvertCommand(CliContext &context)
{
    const QStringList files = context.commandLine.positionalArguments();
    const bool oldVersion = context.commandLine.isSet(QStringLiteral("old-version"));
    if (files.size() != 2)
        return usageError(context.err, QStringLiteral("convert takes IN and OUT"));
    const QString input = files.at(0);
    const QString output = files.at(1);
    // An unknown extension would silently get some kind: the user names the kind.
    const QStringList extensions = outputExtensions();
    // The suffix is lowered before the comparison, so 'OUT.TXT' is checked as 'txt'.
    if (!extensions.contains(QFileInfo(output).suffix().toLower()))
        return usageError(context.err, QStringLiteral("convert: '%1' has no extension of a list kind (.%2)")
                                       .arg(output, extensions.join(QStringLiteral(", ."))));
    const int outputKind = ListFileModule::listFileKindOfFile(output, ListFileKind::Native);
    if (oldVersion && outputKind != ListFileKind::Native)
        return usageError(context.err, QStringLiteral("convert: --old-version writes a native (.vrn) file only"));

    QString unreadable;
    // An address book comes back as its address, so the input kind below is taken from inputName
    // rather than from the text the user typed.
    QString inputName = listNameOf(context, input, unreadable);
    if (inputName.isEmpty())
        return fileError(context, shownListName(input), unreadable);

    CliListFiles listFiles(context);
    ListFileModule &module = listFiles.module();
    const int inputKind = ListFileModule::listFileKindOfFile(inputName, ListFileKind::Native);
    // On either failure, the kept messages are reported first and then the module's error, all
    // under the input's name.
    if (module.openListFile(inputKind, inputName, ListFileAccess::Read) != ListFileResult::Success
        || !module.readPeople(inputName, false)) {
        reportMessages(context, input, 0);
        return fileError(context, input, module.errorString());
    }
    // A list that misses persons of its file is never written elsewhere as if it were whole.
    if (refusedAsIncomplete(context, input, module))
        return CliExit::UsageOrInput;
    reportMessages(context, input, 0);
    reportLeftOut(context, input, module.leftOut());

    // Marks where the write's messages begin, so that only those are printed after a failed write.
    const qsizetype messagesBefore = context.messenger.records.size();
    QString outputName = QFileInfo(output).absoluteFilePath();
    ListFileOpenOptions options;
    // Version 1 is written only with --old-version, which was limited to native output above.
    options.writeVersion = oldVersion ? 1 : ListFileModule::CurrentVersion;
    const ListFileResult opened = module.openListFile(outputKind, outputName, ListFileAccess::Write, options);
    if (opened != ListFileResult::Success || !module.writePeople()) {
        // The message names the file, as given.
        listFiles.saving().reportWriteError(output, module.lastError(), module.lastRefusal());
        // Every message added since messagesBefore is printed as plain text on one line each.
        for (qsizetype i = messagesBefore; i < context.messenger.records.size(); ++i)
            context.err << "vornelle-cli: " << terminalText(plainMessageText(context.messenger.records.at(i).text)).simplified()
                        << "\n";
        return CliExit::UsageOrInput;
    }
    return CliExit::Success;
}

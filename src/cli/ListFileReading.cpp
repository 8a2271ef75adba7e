/*
 * Checks that the path names an existing, readable file that is not a folder. It then opens the
 * file through ListFileModule, with the kind taken from the name and native as the fallback, and
 * reads its people. Any failure is written to the error stream as the program name, the file as
 * given and a reason.
 */
#include "cli/ListFileReading.h"

#include "cli/CliCommands.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"

#include <QFileInfo>

bool readListFile(CliContext &context, ListFileModule &listFiles, const QString &file)
{
    const QFileInfo info(file);
    QString reason;
    if (!info.exists()) {
        reason = QStringLiteral("no such file");
    } else if (info.isDir() || !info.isReadable()) {
        reason = QStringLiteral("cannot be read");
    } else {
        QString name = info.absoluteFilePath();
        const int kind = ListFileModule::ListFileKindOfFile(name, ListFileKind::Native);
        // Cleared so that the reason taken below comes from this file's attempt and not from an
        // earlier one.
        context.messenger.clear();
        if (listFiles.OpenListFile(kind, name, name, ListFileModule::CurrentVersion, false, false)
                == ListFileResult::Success
            && listFiles.ReadPeople(name, false))
            return true;
        reason = context.messenger.lastText();
    }
    context.err << "vornelle-cli: " << file << ": " << reason << "\n";
    context.err.flush();
    return false;
}

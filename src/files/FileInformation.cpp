/*
 * Totals a selection of files for the file information dialog. Each existing path is opened and
 * read through the list file module, and its people and byte counts are added. The dialog's
 * caption, heading and size line are then formatted from those totals.
 */
#include "files/FileInformation.h"

#include "files/ListFileModule.h"
#include "languages/Languages.h"

#include <QFileInfo>

FileInformation FileInformation::gather(const QStringList &paths, ListFileModule &listFiles, Messenger &messenger)
{
    FileInformation info;
    for (const QString &path : paths) {
        const QFileInfo file(path);
        if (!file.isFile())
            continue;
        QString name = path;
        // A file that fails to open or read shows its error and adds nothing. After a successful
        // read, fileCount() gives its people.
        if (listFiles.openListFile(ListFileModule::listFileKindOfFile(path), name, ListFileAccess::Read)
                != ListFileResult::Success
            || !listFiles.readPeople(name, true)) {
            listFiles.showReadError(messenger);
            continue;
        }
        // firstPath is the first file that was read successfully, which need not be the first path
        // given.
        if (info.documents == 0)
            info.firstPath = path;
        ++info.documents;
        info.people += listFiles.fileCount();
        info.bytes += file.size();
    }
    return info;
}

QString FileInformation::caption(const Languages &languages) const
{
    QString name = QFileInfo(firstPath).fileName();
    if (documents > 1)
        name += QStringLiteral(", ...");
    return Languages::formatText(languages.langText(QStringLiteral("FILEINFO_Caption")), {name});
}

QString FileInformation::heading(const Languages &languages) const
{
    if (documents == 1)
        return QFileInfo(firstPath).fileName();
    return Languages::formatText(languages.langText(QStringLiteral("FILEINFO_FilenameCaption")),
                                 {QString::number(documents)});
}

QString FileInformation::sizeText() const
{
    // Kilobytes are whole and rounded down: 1536 bytes gives "1 KB (1536 bytes)".
    return QStringLiteral("%1 KB (%2 bytes)").arg(bytes / 1024).arg(bytes);
}

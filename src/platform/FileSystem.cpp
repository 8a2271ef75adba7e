/*
 * Small file helpers over Qt: a file's modification date as a DateValue, its size, the user's
 * documents folder, and removal of a file either directly or to the desktop trash. removeFile
 * checks afterwards whether the path is gone, so its result comes from the file system, not from
 * the call that was used.
 */
#include "platform/FileSystem.h"

#include "core/DebugLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace FileSystem {

DateValue fileDate(const QString &fileName)
{
    QFile file(fileName);
    // The file must open for reading, so an existing but unreadable file also gives 0.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // Converted to local time so that the date is the user's local day.
    return DateValues::fromDateTime(file.fileTime(QFileDevice::FileModificationTime).toLocalTime());
}

qint64 fileSize(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.size() : 0;
}

QString documentFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        DEBUG_LOG(QStringLiteral("Error reading shell folder from the Registry"));
        folder = QCoreApplication::applicationDirPath();
    }
    // The trailing "/" lets callers append a file name directly.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    DEBUG_LOG(QStringLiteral("'My Documents' = ") + folder);
    return folder;
}

bool removeFile(const QString &fileName, bool useRecycleBin)
{
    const QFileInfo info(fileName);
    // isSymLink catches a dangling link, for which exists() is false but which can still be
    // removed.
    if (!info.exists() && !info.isSymLink())
        return false;
    const QString fullPath = info.absoluteFilePath();
    if (useRecycleBin) {
        // Qt gives up on a home trash that does not exist yet and then moves the file into the
        // current folder; so the trash is made first, and a file that did not reach an absolute
        // place is put back.
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                              + QStringLiteral("/Trash");
        // Both trash subfolders are created before moveToTrash runs.
        for (const char *sub : {"/files", "/info"}) {
            QDir().mkpath(trash + QLatin1StringView(sub));
        }
        // The trash folder is set to owner-only access.
        QFile::setPermissions(trash, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QString trashed;
        // A relative result means the file did not reach the trash; it is renamed back and the
        // .trashinfo written in the info folder beside it is deleted.
        if (QFile::moveToTrash(fullPath, &trashed) && QFileInfo(trashed).isRelative()) {
            DEBUG_LOG(QStringLiteral("No trash folder for '%1'; the file stays").arg(fullPath));
            QFile::rename(trashed, fullPath);
            QFile::remove(QFileInfo(trashed).path() + QStringLiteral("/../info/") + QFileInfo(trashed).fileName()
                          + QStringLiteral(".trashinfo"));
        }
    } else {
        QFile::remove(fullPath);
    }
    const QFileInfo after(fullPath);
    // True only when neither a file nor a link remains at the path.
    return !after.exists() && !after.isSymLink();
}

} // namespace FileSystem

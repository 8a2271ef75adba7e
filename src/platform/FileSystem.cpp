#include "platform/FileSystem.h"

#include "core/DebugLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace FileSystem {

DateValue FileDate(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return DateValues::fromDateTime(file.fileTime(QFileDevice::FileModificationTime).toLocalTime());
}

qint64 FileSize(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() ? info.size() : 0;
}

QString DocumentFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        DEBUG_LOG(QStringLiteral("Error reading shell folder from the Registry"));
        folder = QCoreApplication::applicationDirPath();
    }
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    DEBUG_LOG(QStringLiteral("'My Documents' = ") + folder);
    return folder;
}

bool RemoveFile(const QString &fileName, bool useRecycleBin)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return false;
    const QString fullPath = info.absoluteFilePath();
    if (useRecycleBin)
        QFile::moveToTrash(fullPath);
    else
        QFile::remove(fullPath);
    const QFileInfo after(fullPath);
    return !after.exists() && !after.isSymLink();
}

} // namespace FileSystem

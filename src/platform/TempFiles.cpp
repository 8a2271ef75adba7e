/*
 * Hands out unused temporary file names, and deletes the files the owner remembered, on demand or
 * when destroyed.
 */
#include "platform/TempFiles.h"

#include "core/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempFiles::~TempFiles()
{
    deleteTempFiles();
}

QString TempFiles::tempFileName(const QString &extension, const QString &folder)
{
    const QDir dir(folder.isEmpty() ? QDir::tempPath() : folder);
    // Counts up from 1 until a name is free; a dangling symbolic link counts as taken, since
    // exists() follows links and would report it as free.
    for (quint64 counter = 1;; ++counter) {
        const QString name =
            dir.filePath(QStringLiteral("~vrn") + QString::number(counter, 16).toUpper() + extension);
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            return name;
    }
}

void TempFiles::rememberTempFile(const QString &fileName)
{
    m_files << fileName;
}

void TempFiles::deleteTempFiles()
{
    while (!m_files.isEmpty()) {
        const QString name = m_files.takeLast();
        DEBUG_LOG(QStringLiteral("Delete temp file: '%1'").arg(name));
        QFile::remove(name);
    }
}

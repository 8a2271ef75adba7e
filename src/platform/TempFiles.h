#pragma once

#include <QString>
#include <QStringList>

// Temporary files of the run: names for them, and the list of those to delete at the end.
// The program keeps one; its destruction deletes every remembered file, last first.
class TempFiles
{
public:
    TempFiles() = default;
    ~TempFiles();
    TempFiles(const TempFiles &) = delete;
    TempFiles &operator=(const TempFiles &) = delete;

    // "~vrn" + a hexadecimal counter (from 1, the first free one) + extension, in `folder` (the
    // system's temporary folder by default). The file is not created.
    static QString tempFileName(const QString &extension, const QString &folder = QString());

    void rememberTempFile(const QString &fileName);
    // Deletes the remembered files, last first, and forgets them.
    void deleteTempFiles();
    const QStringList &remembered() const { return m_files; }

private:
    QStringList m_files;
};

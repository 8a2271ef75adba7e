#pragma once

#include "core/DateValue.h"

#include <QString>

// File facts and file removal shared by the list-file module and the windows.
namespace FileSystem {
// The file's last-write time as a local date value; 0 when the file cannot be opened.
DateValue fileDate(const QString &fileName);
// The size from the file's directory entry; 0 when there is none.
qint64 fileSize(const QString &fileName);
// The user's document folder with a trailing "/"; the program's folder when there is none.
QString documentFolder();
// Removes the file, to the trash with useRecycleBin. True when it no longer exists afterwards;
// false for a file that did not exist.
bool removeFile(const QString &fileName, bool useRecycleBin);
} // namespace FileSystem

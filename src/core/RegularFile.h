#pragma once

#include <QIODevice>
#include <QString>

class QFile;

// Only regular files are read: a FIFO, a device or a folder given as a list or settings file would
// block the reader or never end. The one check every reader of files goes through.
namespace RegularFile {
enum class Opening { Opened, NotFound, NotRegular, Unreadable };

// Opens the file `file` names for reading, `mode` added to ReadOnly. The name is checked before it
// is opened and the opened descriptor after, so a file swapped in between is refused too; a FIFO
// is never waited on.
Opening open(QFile &file, QIODevice::OpenMode mode = QIODevice::NotOpen);
// The same check alone: the file is opened and closed again.
Opening check(const QString &fileName);
} // namespace RegularFile

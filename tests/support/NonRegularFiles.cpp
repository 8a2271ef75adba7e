#include "support/NonRegularFiles.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace NonRegularFiles {
// Creates a FIFO, a symbolic link to /dev/zero or a folder at `path`, and reports whether that
// worked.
bool make(Kind kind, const QString &path)
{
    switch (kind) {
    case Kind::Fifo:
        // Readable and writable by the owner only; mkfifo returns 0 on success.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Kind::Device:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Kind::Folder:
        // mkpath also makes missing parents and succeeds when the folder already exists.
        return QDir().mkpath(path);
    }
    return false;
}
} // namespace NonRegularFiles

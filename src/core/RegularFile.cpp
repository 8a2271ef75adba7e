/*
 * Opens a file for reading only after it has been shown to be a regular file twice: stat checks
 * the name, then fstat checks the descriptor that was actually opened, so a swap between the two
 * checks is refused. The descriptor is opened non-blocking and set back to blocking before QFile
 * takes it over. check goes through the same path, and its QFile closes the file when it goes out
 * of scope.
 */
#include "core/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {
namespace {
// An errno for a missing path, or for a path through something that is not a folder, counts as not
// found; every other error counts as unreadable.
Opening failureOf(int error)
{
    return error == ENOENT || error == ENOTDIR ? Opening::NotFound : Opening::Unreadable;
}
} // namespace

Opening open(QFile &file, QIODevice::OpenMode mode)
{
    file.close();
    const QByteArray path = QFile::encodeName(file.fileName());
    // A QFile with no name is reported as not found without any system call.
    if (path.isEmpty())
        return Opening::NotFound;
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return failureOf(errno);
    if (!S_ISREG(info.st_mode))
        return Opening::NotRegular;
    // O_NONBLOCK: a FIFO put in the file's place after the check does not wait for a writer.
    const int descriptor = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return failureOf(errno);
    // The opened descriptor is checked again, because the name may now point at something other
    // than what stat saw.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return Opening::NotRegular;
    }
    // If F_GETFL fails, the flags are left as they are.
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags >= 0)
        ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    // On success QFile owns the descriptor (AutoCloseHandle); on failure it is closed here.
    if (!file.open(descriptor, QIODevice::ReadOnly | mode, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return Opening::Unreadable;
    }
    return Opening::Opened;
}

Opening check(const QString &fileName)
{
    QFile file(fileName);
    return open(file);
}
} // namespace RegularFile

/*
 * Answers questions about the mounted file system that holds a path, using QStorageInfo, sysfs,
 * /proc and POSIX calls. Most queries first climb to the nearest existing folder, so a path not
 * created yet is judged by the file system it would land on. driveType joins the file system's
 * name with the sysfs removable flag. waitForDrive uses that type to decide whether a medium can
 * be missing, then driveState probes the root and, when it is not Ready, asks the DiskPrompt given
 * at construction. mediaKind refines the type by device name for the dialog's icon.
 */
#include "platform/Drives.h"

#include "core/DebugLog.h"
#include "platform/DiskPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// The first line of a small system file, or empty.
QByteArray firstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Only a short line is read and the newline is trimmed, so the sysfs flag compares as "1".
    return file.readLine(64).trimmed();
}

// Whether the optical drive `name` ("sr0") reads DVDs, from the kernel's table of CD drives.
bool readsDvd(const QString &name)
{
    QFile info(QStringLiteral("/proc/sys/dev/cdrom/info"));
    if (!info.open(QIODevice::ReadOnly))
        return false;
    // The table gives the drive names in one row and each capability as a row of 0 or 1 in the
    // same column order. With "drive name: sr1 sr0" and "Can read DVD: 0 1", sr0 is column 1 and
    // reads "1", giving true.
    QStringList drives;
    while (!info.atEnd()) {
        const QString line = QString::fromLatin1(info.readLine());
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const QStringList columns = line.mid(colon + 1).split(QRegularExpression(QStringLiteral("\\s+")),
                                                               Qt::SkipEmptyParts);
        if (key == QLatin1StringView("drive name"))
            drives = columns;
        else if (key == QLatin1StringView("Can read DVD")) {
            // The names row must come before the capability row; otherwise drives is empty,
            // indexOf gives -1 and the answer is false.
            const qsizetype column = drives.indexOf(name);
            return column >= 0 && column < columns.size() && columns.at(column) == QLatin1StringView("1");
        }
    }
    return false;
}
} // namespace

QString Drives::existingFolderOf(const QString &path)
{
    // An empty path stands for the current folder.
    QFileInfo info(path.isEmpty() ? QDir::currentPath() : path);
    QString current = info.absoluteFilePath();
    // An existing file is replaced by its folder; a path that does not exist is kept and climbed
    // below.
    if (info.exists() && !info.isDir())
        current = info.absolutePath();
    // Climbs one level at a time until a directory is found. With only /home/u existing,
    // /home/u/new/a.txt goes to /home/u/new, then to /home/u.
    while (!QFileInfo(current).isDir()) {
        const QString parent = QFileInfo(current).absolutePath();
        // At the root the parent equals the path itself, so the loop stops there.
        if (parent == current)
            break;
        current = parent;
    }
    return QDir::cleanPath(current);
}

QString Drives::driveRoot(const QString &path)
{
    const QString folder = existingFolderOf(path);
    const QStorageInfo storage(folder);
    // Without a valid mount the folder itself stands for the root.
    return storage.isValid() ? storage.rootPath() : folder;
}

int Drives::driveTypeOfFileSystem(const QString &fileSystemType, bool removable)
{
    static const QStringList network = {QStringLiteral("nfs"),   QStringLiteral("nfs4"),
                                        QStringLiteral("cifs"),  QStringLiteral("smb3"),
                                        QStringLiteral("smbfs"), QStringLiteral("sshfs"),
                                        QStringLiteral("fuse.sshfs")};
    // Names are compared in lower case, so "NFS4" is Remote.
    const QString type = fileSystemType.toLower();
    if (network.contains(type))
        return DriveKind::Remote;
    // Optical file systems are CdRom whatever the removable flag says.
    if (type == QLatin1StringView("iso9660") || type == QLatin1StringView("udf"))
        return DriveKind::CdRom;
    // tmpfs and ramfs hold /tmp and every user's runtime folder on many systems; users save
    // there, so they count as fixed drives, not as RAM disks that refuse writing.
    return removable ? DriveKind::Removable : DriveKind::Fixed;
}

bool Drives::isRemovableDevice(const QString &device, const QString &sysfsRoot)
{
    if (!device.startsWith(QLatin1StringView("/dev/")))
        return false;
    // The canonical path turns a symlink such as a by-uuid link into the kernel's own name, like
    // sdb1.
    const QString resolved = QFileInfo(device).exists() ? QFileInfo(device).canonicalFilePath() : device;
    const QString name = QFileInfo(resolved).fileName();
    if (name.isEmpty())
        return false;
    // /sys/class/block/<name> is a link; resolving it gives the device's folder. A partition's
    // folder sits inside its disk's folder, for example .../sdb/sdb1 under .../sdb.
    QString node = QFileInfo(sysfsRoot + QStringLiteral("/class/block/") + name).canonicalFilePath();
    if (node.isEmpty())
        return false;
    // A partition's flag lives with the disk that holds it.
    if (QFileInfo::exists(node + QStringLiteral("/partition")))
        node = QFileInfo(node).absolutePath();
    return firstLine(node + QStringLiteral("/removable")) == "1";
}

int Drives::driveType(const QString &path) const
{
    const QStorageInfo storage(existingFolderOf(path));
    // A path on no known mount has type Unknown.
    if (!storage.isValid())
        return DriveKind::Unknown;
    return driveTypeOfFileSystem(QString::fromUtf8(storage.fileSystemType()),
                                 isRemovableDevice(QString::fromUtf8(storage.device())));
}

int Drives::probeDriveState(const QString &path) const
{
    const QString root = driveRoot(path);
    int state = DriveStateValue::Ready;
    int error = 0;
    const QStorageInfo storage(root);
    // A mount that exists but is not ready is a missing medium; ENOMEDIUM is only kept for the
    // log.
    if (storage.isValid() && !storage.isReady()) {
        state = DriveStateValue::NoMedium;
        error = ENOMEDIUM;
    } else if (DIR *dir = ::opendir(nativePath(root).constData())) {
        ::closedir(dir);
    } else {
        // errno is read right after opendir fails, before any other call can overwrite it.
        error = errno;
        // Errors that mean the device or its medium is absent map to NoMedium; any other error,
        // such as a denied permission, maps to OtherError.
        switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENOMEDIUM:
        case ENXIO:
        case ENODEV:
        case EIO:
            state = DriveStateValue::NoMedium;
            break;
        default:
            state = DriveStateValue::OtherError;
            break;
        }
    }
    // On success the error is 0.
    DEBUG_LOG(QStringLiteral("DriveState: %1: %2").arg(error).arg(QString::fromLocal8Bit(std::strerror(error))));
    return state;
}

int Drives::driveState(const QString &path, bool askForDisk) const
{
    const int state = probeDriveState(path);
    if (state == DriveStateValue::Ready || !askForDisk)
        return state;
    // Without a prompt the probed state, NoMedium or OtherError, is returned unchanged.
    if (!m_prompt) {
        DEBUG_LOG(QStringLiteral("Error creating DISK dialog"));
        return state;
    }
    // The dialog is shown the mount point, not the full path.
    switch (m_prompt->askForDisk(driveRoot(path))) {
    case DiskPrompt::Answer::MediumArrived:
        return DriveStateValue::Ready;
    case DiskPrompt::Answer::Cancelled:
        return DriveStateValue::Cancelled;
    // A dialog that could not be shown falls through and returns the probed state.
    case DiskPrompt::Answer::NotShown:
        DEBUG_LOG(QStringLiteral("Error creating DISK dialog"));
        break;
    }
    return state;
}

bool Drives::waitForDrive(const QString &path) const
{
    // Fixed, Remote and RamDisk drives are assumed present and return true without any probe.
    switch (driveType(path)) {
    case DriveKind::Unknown:
    case DriveKind::NoRootDir:
    case DriveKind::Removable:
    case DriveKind::CdRom:
        break;
    default:
        return true;
    }
    // The question ends with a medium (Ready) or with Cancel; any other state means it could not be
    // shown, and asking again would only spin: go on, and let the open report the missing file.
    return driveState(path, true) != DriveStateValue::Cancelled;
}

bool Drives::isDriveWriteProtected(const QString &path) const
{
    // An empty path is never reported as write-protected.
    if (path.isEmpty())
        return false;
    const QByteArray folder = nativePath(existingFolderOf(path));
    struct statvfs fileSystem;
    // A read-only mount answers at once, without writing anything.
    if (::statvfs(folder.constData(), &fileSystem) == 0 && (fileSystem.f_flag & ST_RDONLY))
        return true;
    // mkstemp replaces the XXXXXX with unique characters and creates the file itself, so no
    // existing file is touched; failure because of permissions or a full disk counts as protected.
    QByteArray probe = folder + "/~vrnXXXXXX";
    const int created = ::mkstemp(probe.data());
    if (created < 0)
        return true;
    ::close(created);
    // Opening the new file again for writing checks write access to the file, not just creation in
    // the folder.
    const int reopened = ::open(probe.constData(), O_WRONLY | O_CLOEXEC);
    if (reopened >= 0)
        ::close(reopened);
    const bool removed = ::unlink(probe.constData()) == 0;
    // Protected when the reopen failed or the probe file could not be removed.
    return reopened < 0 || !removed;
}

int Drives::mediaKind(const QString &path) const
{
    const QStorageInfo storage(existingFolderOf(path));
    if (storage.isValid()) {
        const QString device = QFileInfo(QString::fromUtf8(storage.device())).fileName();
        // Device names starting sr or scd are optical drives: Dvd (7) when the kernel table says
        // the drive reads DVDs, otherwise CdRom (5).
        if (device.startsWith(QLatin1StringView("sr")) || device.startsWith(QLatin1StringView("scd")))
            return readsDvd(device) ? int(MediaKindValue::Dvd) : int(DriveKind::CdRom);
        if (device.startsWith(QLatin1StringView("fd")))
            return MediaKindValue::Floppy35;
    }
    // Any other device falls back to its drive type.
    return driveType(path);
}

qint64 Drives::freeSpace(const QString &path)
{
    // An empty path answers this fixed value without looking at any disk.
    if (path.isEmpty())
        return 2147483647;
    const QStorageInfo storage(existingFolderOf(path));
    if (!storage.isValid())
        return 0;
    DEBUG_LOG(QStringLiteral("Avail %1, Total %2, Free %3")
                  .arg(storage.bytesAvailable())
                  .arg(storage.bytesTotal())
                  .arg(storage.bytesFree()));
    // bytesAvailable is the space this user may fill, which can be less than bytesFree when blocks
    // are reserved for the superuser.
    return storage.bytesAvailable();
}

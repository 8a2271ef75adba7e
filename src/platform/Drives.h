#pragma once

#include <QString>
#include <QtGlobal>

class DiskPrompt;

// Drive types, numbered as the system reports them.
namespace DriveKind {
enum : int { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };
}

// Drive states of driveState.
namespace DriveStateValue {
enum : int { NoMedium = 0, Ready = 1, OtherError = 2, Cancelled = 3 };
}

// Media kinds of the insert-disk dialog: the drive types, plus DVD and the floppy sizes.
namespace MediaKindValue {
enum : int { Dvd = 7, Floppy35 = 9, Floppy525 = 11, Floppy525HighDensity = 14 };
}

// What the program knows about the drive (here: the mounted file system) that holds a path.
// A path that does not exist yet belongs to the file system of its nearest existing folder.
class Drives
{
public:
    explicit Drives(DiskPrompt *prompt = nullptr) : m_prompt(prompt) {}
    virtual ~Drives() = default;

    // The mount point that holds `path`; the current folder's for an empty path.
    static QString driveRoot(const QString &path);
    // The nearest folder of `path` (itself included) that exists.
    static QString existingFolderOf(const QString &path);

    virtual int driveType(const QString &path) const;
    // Type of a file system by its name as the mount table gives it ("ext4", "nfs4", "tmpfs", ...).
    static int driveTypeOfFileSystem(const QString &fileSystemType, bool removable);
    // Whether a block device ("/dev/sdb1") sits on a removable disk, by the sysfs flag.
    static bool isRemovableDevice(const QString &device, const QString &sysfsRoot = QStringLiteral("/sys"));

    // Lists the drive's root once: Ready, NoMedium or OtherError. With askForDisk, a state that is
    // not Ready shows the insert-disk question: Ready when a medium arrived, Cancelled otherwise.
    int driveState(const QString &path, bool askForDisk) const;
    // For drives whose medium can be missing, asks until the drive is ready or the user cancels.
    bool waitForDrive(const QString &path) const;

    // Whether nothing can be written in the folder of `path`: a read-only mount, or a probe file
    // that cannot be created, opened again for writing and removed.
    virtual bool isDriveWriteProtected(const QString &path) const;
    // The media kind for the insert-disk dialog's icon.
    int mediaKind(const QString &path) const;
    // Bytes available to the user on the drive of `path`; 2147483647 for an empty path.
    static qint64 freeSpace(const QString &path);

protected:
    // One listing of the drive's root, without asking; tests replace it.
    virtual int probeDriveState(const QString &path) const;

private:
    DiskPrompt *m_prompt;
};

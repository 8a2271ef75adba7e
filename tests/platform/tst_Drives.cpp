/*
 * Tests Drives: how a file-system name and a removable flag map to a DriveKind, how the removable
 * flag is read from a sysfs-style tree, how a path is resolved to its nearest existing folder, and
 * what free space is reported. The single temporary folder m_dir lives for the whole test and is
 * shared by the slots, each working in its own subfolder of it. Device lookups take the sysfs root
 * as an argument, so a fake tree built under m_dir stands in for the real one.
 */
#include "platform/Drives.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_Drives : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // The removable flag only changes the result for an ordinary file system: vfat with the flag
    // gives Removable, while iso9660 with the flag still gives CdRom. The upper-case "UDF" must
    // also map to CdRom, the "fuse." prefix of sshfs must still count as Remote, and the memory
    // file systems tmpfs and ramfs count as Fixed.
    void driveTypeOfFileSystem_data()
    {
        QTest::addColumn<QString>("fileSystem");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<int>("type");
        QTest::newRow("ext4") << "ext4" << false << int(DriveKind::Fixed);
        QTest::newRow("vfat on a stick") << "vfat" << true << int(DriveKind::Removable);
        QTest::newRow("nfs4") << "nfs4" << false << int(DriveKind::Remote);
        QTest::newRow("cifs") << "cifs" << false << int(DriveKind::Remote);
        QTest::newRow("smb3") << "smb3" << false << int(DriveKind::Remote);
        QTest::newRow("sshfs") << "fuse.sshfs" << false << int(DriveKind::Remote);
        QTest::newRow("iso9660, removable") << "iso9660" << true << int(DriveKind::CdRom);
        QTest::newRow("udf") << "UDF" << false << int(DriveKind::CdRom);
        QTest::newRow("tmpfs") << "tmpfs" << false << int(DriveKind::Fixed);
        QTest::newRow("ramfs") << "ramfs" << false << int(DriveKind::Fixed);
    }

    void driveTypeOfFileSystem()
    {
        QFETCH(QString, fileSystem);
        QFETCH(bool, removable);
        QTEST(Drives::driveTypeOfFileSystem(fileSystem, removable), "type");
    }

    // The flag of a partition is read from the disk that holds it, as sysfs lays them out.
    void removableDevice()
    {
        // The fake sysfs has the removable file only on the disk folders (sdb, sda) and a
        // partition file in each partition folder nested inside its disk, so a partition's answer
        // has to come from its parent folder.
        const QString sys = m_dir.filePath(QStringLiteral("sys"));
        QDir().mkpath(sys + QStringLiteral("/class/block"));
        QVERIFY(TestSupport::writeFile(sys + QStringLiteral("/devices/usb/block/sdb/removable"), "1\n"));
        QVERIFY(TestSupport::writeFile(sys + QStringLiteral("/devices/usb/block/sdb/sdb1/partition"), "1\n"));
        QVERIFY(TestSupport::writeFile(sys + QStringLiteral("/devices/pci/block/sda/removable"), "0\n"));
        QVERIFY(TestSupport::writeFile(sys + QStringLiteral("/devices/pci/block/sda/sda2/partition"), "2\n"));
        // The links are relative, two levels up from class/block, so they resolve into devices/
        // only when followed from where they lie, as in the kernel's layout.
        QVERIFY(QFile::link(QStringLiteral("../../devices/usb/block/sdb/sdb1"), sys + QStringLiteral("/class/block/sdb1")));
        QVERIFY(QFile::link(QStringLiteral("../../devices/usb/block/sdb"), sys + QStringLiteral("/class/block/sdb")));
        QVERIFY(QFile::link(QStringLiteral("../../devices/pci/block/sda/sda2"), sys + QStringLiteral("/class/block/sda2")));

        // sdb1 has no removable file of its own; this passes only if the lookup climbs from the
        // partition folder to the disk holding it.
        QVERIFY(Drives::isRemovableDevice(QStringLiteral("/dev/sdb1"), sys));
        QVERIFY(Drives::isRemovableDevice(QStringLiteral("/dev/sdb"), sys));
        QVERIFY(!Drives::isRemovableDevice(QStringLiteral("/dev/sda2"), sys));
        // A device with no entry under class/block, and a name that is not a /dev path at all,
        // both give false rather than failing.
        QVERIFY(!Drives::isRemovableDevice(QStringLiteral("/dev/sdz9"), sys));
        QVERIFY(!Drives::isRemovableDevice(QStringLiteral("tmpfs"), sys));
    }

    void pathsBelongToTheirNearestFolder()
    {
        // existingFolderOf gives a file's folder, the nearest existing ancestor of a path whose
        // folders do not exist yet, a folder itself, and the current directory for an empty path.
        const QString folder = m_dir.filePath(QStringLiteral("lists"));
        QDir().mkpath(folder);
        QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/a.vrn"), "x"));
        QCOMPARE(Drives::existingFolderOf(folder + QStringLiteral("/a.vrn")), folder);
        QCOMPARE(Drives::existingFolderOf(folder + QStringLiteral("/new/deeper/b.vrn")), folder);
        QCOMPARE(Drives::existingFolderOf(folder), folder);
        QCOMPARE(Drives::existingFolderOf(QString()), QDir::currentPath());
        const Drives drives;
        // A path that does not exist yet is judged by its nearest existing folder, so its state is
        // Ready and its type equals the folder's.
        QCOMPARE(drives.driveState(folder + QStringLiteral("/new/b.vrn"), false), int(DriveStateValue::Ready));
        QCOMPARE(drives.driveType(folder + QStringLiteral("/new/b.vrn")), drives.driveType(folder));
    }

    void freeSpace()
    {
        // An empty path gives the fixed value compared here instead of a measurement.
        QCOMPARE(Drives::freeSpace(QString()), qint64(2147483647));
        QVERIFY(Drives::freeSpace(m_dir.path()) > 0);
    }
};

QTEST_GUILESS_MAIN(tst_Drives)
#include "tst_Drives.moc"

/*
 * Tests SafeSaving's checks for write-protected files, a folder's write state, drive readiness,
 * file access warnings and write-error reports. FakeDrives lets each test set the drive type,
 * medium state and drive write protection, and counts probes. ScriptedPrompt returns a chosen
 * answer to the disk request and counts how often it is asked. init resets both fakes and the
 * messenger before every data row, and cleanup makes each folder writable again so QTemporaryDir
 * can delete it. The last tests use the real Drives with a ListFileModule to check that protected
 * targets get no bytes and that a tmpfs folder is saved into.
 */
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/FormatSettings.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "files/SafeSaving.h"
#include "languages/Languages.h"
#include "platform/DiskPrompt.h"
#include "platform/Drives.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {
// Read bits only, for owner, group and others; a file with exactly these bits cannot be opened for
// writing by a non-root owner.
constexpr auto readOnlyFile = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Execute bits are added so the folder can still be entered and its files read or listed; only the
// write bit is missing.
constexpr auto readOnlyFolder = readOnlyFile | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
// Adding the owner write bit lets the test user create and delete entries in the folder again.
constexpr auto writableFolder = readOnlyFolder | QFileDevice::WriteOwner;

// A drive whose type, medium and write protection the test decides.
class FakeDrives : public Drives
{
public:
    using Drives::Drives;
    // These fields are public so each test sets the drive's answers directly; init restores the
    // defaults below.
    int type = DriveKind::Fixed;
    int state = DriveStateValue::Ready;
    bool writeProtected = false;
    // mutable because probeDriveState is const but still has to count its calls.
    mutable int probes = 0;

    // The path is ignored, so every path in a test reports the same drive type.
    int driveType(const QString &) const override { return type; }
    bool isDriveWriteProtected(const QString &) const override { return writeProtected; }

protected:
    // Each call to the drive-state probe is counted, so waitForDrive's tests can check how often
    // Drives looks at the medium.
    int probeDriveState(const QString &) const override
    {
        ++probes;
        return state;
    }
};

// Stands in for the disk request, returning the scripted answer without showing anything.
class ScriptedPrompt : public DiskPrompt
{
public:
    // Cancelled is the default, so an unready drive ends the wait unless a test sets another
    // answer.
    Answer answer = Answer::Cancelled;
    int asked = 0;
    Answer askForDisk(const QString &) override
    {
        ++asked;
        return answer;
    }
};
} // namespace

class tst_SafeSaving : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;
    ScriptedPrompt m_prompt;
    // Declared after m_prompt, so the prompt exists before the drives take its address; members
    // are built in declaration order.
    FakeDrives m_drives{&m_prompt};

    // A folder with one file "list.vrn" in it.
    QString makeFile(const QString &folderName, QFileDevice::Permissions filePermissions,
                     QFileDevice::Permissions folderPermissions)
    {
        // The folder is named after the test row, so rows never share a file or its permissions.
        const QString folder = m_dir.filePath(folderName);
        const QString file = folder + QStringLiteral("/list.vrn");
        // The file is written while its folder still has write permission, since no new entry can
        // be made once the folder is read-only.
        if (!TestSupport::writeFile(file, "old"))
            QTest::qFail("The test file could not be written.", __FILE__, __LINE__);
        QFile::setPermissions(file, filePermissions);
        // The folder's permissions are set last; if it were made read-only first, the write above
        // would have nothing to write into.
        QFile::setPermissions(folder, folderPermissions);
        return file;
    }

private slots:
    // Runs before every test function and before each of its data rows, so settings from one row
    // never leak into the next.
    void init()
    {
        m_messenger.clear();
        m_drives.type = DriveKind::Fixed;
        m_drives.state = DriveStateValue::Ready;
        m_drives.writeProtected = false;
        m_drives.probes = 0;
        m_prompt.asked = 0;
    }

    // Without this, read-only folders left in the temporary folder could not be removed when m_dir
    // is destroyed.
    void cleanup()
    {
        // Leave every folder removable again.
        const QStringList folders = QDir(m_dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &folder : folders)
            QFile::setPermissions(m_dir.filePath(folder), writableFolder);
    }

    // Each row gives drive type, drive protection, file and folder read-only state, whether the
    // folder is the documents folder, and the expected answer.
    void isFileWriteProtected_data()
    {
        QTest::addColumn<int>("driveType");
        QTest::addColumn<bool>("driveWriteProtected");
        QTest::addColumn<bool>("fileReadOnly");
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<bool>("folderIsDocuments");
        QTest::addColumn<bool>("writeProtected");
        using namespace DriveKind;
        QTest::newRow("ordinary file") << int(Fixed) << false << false << false << false << false;
        QTest::newRow("read-only file") << int(Fixed) << false << true << false << false << true;
        QTest::newRow("read-only folder") << int(Fixed) << false << false << true << false << true;
        // A read-only folder that is the documents folder does not count as protected, but the
        // next row shows a read-only file inside it still does.
        QTest::newRow("read-only document folder") << int(Fixed) << false << false << true << true << false;
        QTest::newRow("read-only file in the document folder")
            << int(Fixed) << false << true << true << true << true;
        // CD-ROM, RAM disk, unknown and rootless drives count as protected even for an ordinary
        // writable file.
        QTest::newRow("CD-ROM") << int(CdRom) << false << false << false << false << true;
        QTest::newRow("RAM disk") << int(RamDisk) << false << false << false << false << true;
        QTest::newRow("unknown drive") << int(Unknown) << false << false << false << false << true;
        QTest::newRow("no root") << int(NoRootDir) << false << false << false << false << true;
        QTest::newRow("removable, protected") << int(Removable) << true << false << false << false << true;
        QTest::newRow("removable, writable") << int(Removable) << false << false << false << false << false;
        // A network drive is not protected even though the drive reports write protection.
        QTest::newRow("network") << int(Remote) << true << false << false << false << false;
    }

    void isFileWriteProtected()
    {
        QFETCH(int, driveType);
        QFETCH(bool, driveWriteProtected);
        QFETCH(bool, fileReadOnly);
        QFETCH(bool, folderReadOnly);
        QFETCH(bool, folderIsDocuments);
        m_drives.type = driveType;
        m_drives.writeProtected = driveWriteProtected;
        // The data tag becomes the folder name with spaces replaced, e.g. "read-only file" gives
        // the folder "read-only_file".
        const QString folderName = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString file = makeFile(folderName, fileReadOnly ? readOnlyFile : readOnlyFile | QFileDevice::WriteOwner,
                                      folderReadOnly ? readOnlyFolder : writableFolder);
        // The document folder in another letter case, as the user's settings may write it.
        const QString documents = folderIsDocuments ? m_dir.filePath(folderName).toUpper() + QLatin1Char('/')
                                                    : m_dir.filePath(QStringLiteral("Documents/"));
        const SafeSaving saving(m_drives, m_languages, m_messenger, documents);
        // QTEST compares the result with this row's "writeProtected" column.
        QTEST(saving.isFileWriteProtected(file), "writeProtected");
    }

    // A missing file or an empty path is not protected even on a CD-ROM, the drive type that marks
    // existing files protected.
    void missingFileIsNotProtected()
    {
        m_drives.type = DriveKind::CdRom;
        const SafeSaving saving(m_drives, m_languages, m_messenger, QString());
        QVERIFY(!saving.isFileWriteProtected(m_dir.filePath(QStringLiteral("nothing.vrn"))));
        QVERIFY(!saving.isFileWriteProtected(QString()));
    }

    // Rows give drive type, medium state, whether a test write is asked for, drive protection,
    // whether the prompt reports a medium, and the expected WriteState.
    void folderWriteState_data()
    {
        QTest::addColumn<int>("driveType");
        QTest::addColumn<int>("driveState");
        QTest::addColumn<bool>("testWrite");
        QTest::addColumn<bool>("driveWriteProtected");
        QTest::addColumn<bool>("mediumArrives");
        QTest::addColumn<int>("writeState");
        using namespace DriveKind;
        using namespace DriveStateValue;
        // A network folder is writable even with no medium and drive protection.
        QTest::newRow("network") << int(Remote) << int(NoMedium) << true << true << false << int(WriteState::Writable);
        QTest::newRow("CD-ROM") << int(CdRom) << int(Ready) << false << false << false << int(WriteState::NotWritable);
        QTest::newRow("RAM disk") << int(RamDisk) << int(Ready) << false << false << false
                                  << int(WriteState::NotWritable);
        QTest::newRow("fixed") << int(Fixed) << int(Ready) << true << false << false << int(WriteState::Writable);
        // A protected removable drive counts as writable unless the caller asks for a test write,
        // as the next row shows.
        QTest::newRow("protected, not tested") << int(Removable) << int(Ready) << false << true << false
                                               << int(WriteState::Writable);
        QTest::newRow("protected, tested") << int(Removable) << int(Ready) << true << true << false
                                           << int(WriteState::NotWritable);
        // With no medium, the prompt's answer decides: cancelling gives Cancelled, a medium
        // arriving gives Writable.
        QTest::newRow("no medium, cancelled") << int(Removable) << int(NoMedium) << false << false << false
                                              << int(WriteState::Cancelled);
        QTest::newRow("no medium, then one") << int(Removable) << int(NoMedium) << false << false << true
                                             << int(WriteState::Writable);
        QTest::newRow("drive error, cancelled") << int(Fixed) << int(OtherError) << false << false << false
                                                << int(WriteState::Cancelled);
    }

    void folderWriteState()
    {
        QFETCH(int, driveType);
        QFETCH(int, driveState);
        QFETCH(bool, testWrite);
        QFETCH(bool, driveWriteProtected);
        QFETCH(bool, mediumArrives);
        m_drives.type = driveType;
        m_drives.state = driveState;
        m_drives.writeProtected = driveWriteProtected;
        m_prompt.answer = mediumArrives ? DiskPrompt::Answer::MediumArrived : DiskPrompt::Answer::Cancelled;
        const SafeSaving saving(m_drives, m_languages, m_messenger, QString());
        QTEST(saving.folderWriteState(m_dir.path(), testWrite), "writeState");
        // The prompt should appear exactly once when the drive is not ready and its type is not
        // Remote, CdRom or RamDisk, e.g. "drive error, cancelled" is Fixed with OtherError and
        // expects one prompt, while "CD-ROM" is Ready and expects none.
        QCOMPARE(m_prompt.asked, driveState == DriveStateValue::Ready || driveType == DriveKind::Remote
                                         || driveType == DriveKind::CdRom || driveType == DriveKind::RamDisk
                                     ? 0
                                     : 1);
    }

    // A fixed drive with no medium is still reported ready, and is never probed.
    void waitForDrive()
    {
        m_drives.type = DriveKind::Fixed;
        m_drives.state = DriveStateValue::NoMedium;
        QVERIFY(m_drives.waitForDrive(m_dir.path()));
        QCOMPARE(m_drives.probes, 0); // fixed drives are ready at once

        m_drives.type = DriveKind::Removable;
        m_prompt.answer = DiskPrompt::Answer::Cancelled;
        // For a removable drive, only a cancelled prompt makes waitForDrive fail; NotShown still
        // returns true, and each of the three calls asks once.
        QVERIFY(!m_drives.waitForDrive(m_dir.path()));
        m_prompt.answer = DiskPrompt::Answer::MediumArrived;
        QVERIFY(m_drives.waitForDrive(m_dir.path()));
        m_prompt.answer = DiskPrompt::Answer::NotShown;
        QVERIFY(m_drives.waitForDrive(m_dir.path())); // the open goes on and reports what it finds
        QCOMPARE(m_prompt.asked, 3);

        // Without any way to ask, an unready drive does not hold the caller forever.
        FakeDrives withoutPrompt;
        withoutPrompt.type = DriveKind::CdRom;
        withoutPrompt.state = DriveStateValue::OtherError;
        QVERIFY(withoutPrompt.waitForDrive(m_dir.path()));
        QCOMPARE(withoutPrompt.probes, 1);
    }

    void isFileAccessible()
    {
        const SafeSaving saving(m_drives, m_languages, m_messenger, QString());
        // The ampersand in the name checks how the path is quoted in the warning text.
        const QString file = m_dir.filePath(QStringLiteral("a&b.vrn"));
        QVERIFY(!saving.isFileAccessible(file));
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.at(0).kind, MessageKind::Warning);
        // The path in the warning has its & doubled, a&b becoming a&&b, and the text uses CRLF
        // line breaks.
        QCOMPARE(m_messenger.records.at(0).text,
                 QStringLiteral("Cannot open the %1 file.\r\n\r\nMake sure a disk is in the drive you specified.")
                     .arg(m_dir.filePath(QStringLiteral("a&&b.vrn"))));

        QVERIFY(TestSupport::writeFile(file, "x"));
        m_messenger.clear();
        QVERIFY(saving.isFileAccessible(file));
        // An empty path is inaccessible but, unlike a missing file, adds no message.
        QVERIFY(!saving.isFileAccessible(QString()));
        QCOMPARE(m_messenger.records.size(), 0);

        // An existing file on a removable drive with no medium, when the prompt is cancelled, is
        // inaccessible and adds one warning.
        m_drives.type = DriveKind::Removable;
        m_drives.state = DriveStateValue::NoMedium;
        m_prompt.answer = DiskPrompt::Answer::Cancelled;
        QVERIFY(!saving.isFileAccessible(file));
        QCOMPARE(m_messenger.records.size(), 1);
    }

    void reportWriteError()
    {
        const SafeSaving saving(m_drives, m_languages, m_messenger, QString());
        // AccessDenied adds "Write protected!" after a blank line, while WriteFailed gives only
        // the first sentence; both messages are errors.
        saving.reportWriteError(QStringLiteral("/lists/a&b.vrn"), ListFileError::AccessDenied);
        saving.reportWriteError(QStringLiteral("/lists/a.vrn"), ListFileError::WriteFailed);
        QCOMPARE(m_messenger.records.size(), 2);
        QCOMPARE(m_messenger.records.at(0).kind, MessageKind::Error);
        QCOMPARE(m_messenger.records.at(0).text,
                 QStringLiteral("Could not write to file /lists/a&&b.vrn.\r\n\r\nWrite protected!"));
        QCOMPARE(m_messenger.records.at(1).text, QStringLiteral("Could not write to file /lists/a.vrn."));
    }

    // The list-file module refuses a protected target before it writes anything.
    void moduleWritesNothingToProtectedTargets_data()
    {
        QTest::addColumn<bool>("fileReadOnly");
        QTest::addColumn<bool>("folderReadOnly");
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("read-only file") << true << false << true;
        QTest::newRow("file in a read-only folder") << false << true << true;
        QTest::newRow("new file in a read-only folder") << false << true << false;
    }

    // Uses the real Drives and a ListFileModule with a fixed clock date, so the protection checks
    // run as they would in the program.
    void moduleWritesNothingToProtectedTargets()
    {
        QFETCH(bool, fileReadOnly);
        QFETCH(bool, folderReadOnly);
        QFETCH(bool, fileExists);
        Drives drives;
        const SafeSaving saving(drives, m_languages, m_messenger, QString());
        FormatSettings formats;
        Clock clock(QDate(2026, 12, 14));
        bool warning = false;
        const DateText dateText(formats, clock, m_languages, m_messenger, warning);
        ListFileModule module(m_languages, m_messenger, ListFileServices{formats, dateText, clock, saving});
        module.setPeople({Person(QStringLiteral("Anna"), QString(), 29000)});

        const QString folderName = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        QString file = makeFile(folderName, fileReadOnly ? readOnlyFile : readOnlyFile | QFileDevice::WriteOwner,
                                folderReadOnly ? readOnlyFolder : writableFolder);
        // To test a file that does not exist yet, the folder is opened up just long enough to
        // delete the file, then made read-only again.
        if (!fileExists) {
            QFile::setPermissions(m_dir.filePath(folderName), writableFolder);
            QFile::remove(file);
            QFile::setPermissions(m_dir.filePath(folderName), readOnlyFolder);
            // Root ignores permission bits, so for a new file this row has nothing to refuse it
            // and is skipped.
            if (::geteuid() == 0)
                QSKIP("root may write into any folder: the folder check is the drive probe's, which root passes");
        }
        // Every kind value from Native through Xml must be refused when opened, report
        // AccessDenied, and write no people.
        for (int kind = ListFileKind::Native; kind <= ListFileKind::Xml; ++kind) {
            QCOMPARE(module.openListFile(kind, file, ListFileAccess::Write), ListFileResult::Failure);
            QCOMPARE(module.lastError(), ListFileError::AccessDenied);
            QVERIFY(!module.writePeople());
        }
        // The old content is still there, or for a new file nothing was created; readFile gives
        // empty bytes for a missing file.
        QCOMPARE(TestSupport::readFile(file), fileExists ? QByteArray("old") : QByteArray());
        // No temporary or backup entry may be left beside the target, hidden ones included.
        QCOMPARE(QDir(m_dir.filePath(folderName)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 fileExists ? QStringList{QStringLiteral("list.vrn")} : QStringList());
        // The module's last error, AccessDenied, makes the report end with the protection note.
        saving.reportWriteError(file, module.lastError());
        QVERIFY(m_messenger.lastText().endsWith(QStringLiteral("Write protected!")));
    }

    // Probes the real Drives: a path to a file that does not exist yet in a writable folder is not
    // protected, and the probe leaves no entry behind.
    void driveProbe()
    {
        const QString folder = m_dir.filePath(QStringLiteral("probe"));
        QDir().mkpath(folder);
        QVERIFY(!Drives().isDriveWriteProtected(folder + QStringLiteral("/not-yet.vrn")));
        QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        QVERIFY(!Drives().isDriveWriteProtected(QString()));
        QFile::setPermissions(folder, readOnlyFolder);
        // Root can create files in a read-only folder, so the protected case is only checked for
        // other users.
        if (::geteuid() == 0)
            QSKIP("root creates files in read-only folders");
        QVERIFY(Drives().isDriveWriteProtected(folder));
    }

    // A list saved into a tmpfs folder (/dev/shm, often /tmp and the runtime folder) is written,
    // not refused as a RAM disk.
    void savesIntoTmpfs()
    {
        // Skipped unless /dev/shm is a writable tmpfs, so the test only runs where such a folder
        // can be made.
        const QStorageInfo shm(QStringLiteral("/dev/shm"));
        if (!shm.isValid() || shm.fileSystemType() != "tmpfs" || shm.isReadOnly())
            QSKIP("no writable tmpfs at /dev/shm");
        QTemporaryDir folder(QStringLiteral("/dev/shm/vrn-tmpfs-XXXXXX"));
        QVERIFY(folder.isValid());
        const Drives drives;
        const SafeSaving saving(drives, m_languages, m_messenger, QString());
        const QString file = folder.filePath(QStringLiteral("list.vrn"));
        // A tmpfs path must come back as a fixed drive, not a RAM disk, or saving would be refused
        // as protected.
        QCOMPARE(drives.driveType(file), int(DriveKind::Fixed));
        QCOMPARE(saving.folderWriteState(folder.path(), true), int(WriteState::Writable));

        // NeutralListFileServices provides the services for this module, unlike the test above,
        // which assembles them from its own formats, clock and SafeSaving.
        NeutralListFileServices moduleServices(m_languages, m_messenger);

        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        module.setPeople({Person(QStringLiteral("Ada"), QString(), 30000)});
        QString name = file;
        QCOMPARE(module.openListFile(ListFileKind::Native, name, ListFileAccess::Write), ListFileResult::Success);
        QVERIFY(module.writePeople());
        QVERIFY(!saving.isFileWriteProtected(file));
        // A successful save adds no message and leaves a non-empty file.
        QVERIFY(m_messenger.records.isEmpty());
        QVERIFY(QFileInfo(file).size() > 0);
    }
};

// Builds a main function that runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_SafeSaving)
#include "tst_SafeSaving.moc"

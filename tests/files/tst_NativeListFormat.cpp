/*
 * Tests the native .vrn list format through ListFileModule and NativeListFormat. Local helpers
 * build files byte by byte: a version byte, then either version 2 or version 1 content. Version 2
 * has a little-endian int32 count and records made of a length-prefixed name, an 8-byte double
 * date and a length-prefixed e-mail. Version 1 has fixed 44-byte records and no count. Each test
 * writes its bytes into a temporary directory, opens the file with openListFile, and then reads,
 * counts or writes it. It checks the persons, the version read, the messages passed to
 * RecordingMessenger and the bytes written.
 */
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "files/NativeListFormat.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <limits>
#include <vector>

namespace {
// Encodes a 32-bit signed integer as four little-endian bytes, the byte order of every length and
// count field here.
QByteArray int32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    return b;
}
// Copies the double's bit pattern into a 64-bit integer and stores it little-endian, so a date
// becomes the 8 raw bytes of the double; memcpy avoids reading the double through an integer
// pointer.
QByteArray dbl(double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    QByteArray b(8, '\0');
    qToLittleEndian<quint64>(bits, b.data());
    return b;
}
// A version 2 record is the int32 name length, the name bytes, the date, the int32 e-mail length
// and the e-mail bytes. For "Bo" with no e-mail that is 4 + 2 + 8 + 4 + 0 = 18 bytes.
QByteArray v2Record(const QByteArray &name, double date, const QByteArray &email)
{
    return int32(static_cast<qint32>(name.size())) + name + dbl(date) + int32(static_cast<qint32>(email.size())) + email;
}
// A version 1 record is 44 bytes. Byte 0 holds the name length and the name starts at byte 1.
// Bytes 36 to 43 hold the date and the rest is 'x' filler, leaving room for at most 35 name bytes.
QByteArray v1Record(const QByteArray &name, double date)
{
    QByteArray r(44, 'x');
    r[0] = static_cast<char>(name.size());
    r.replace(1, name.size(), name);
    r.replace(36, 8, dbl(date));
    return r;
}
} // namespace

class tst_NativeListFormat : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;

    // Writes the bytes to a file of that name in the temporary directory and returns its path; a
    // failed write fails the test.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!TestSupport::writeFile(path, bytes))
            QTest::qFail("The test file could not be written.", __FILE__, __LINE__);
        return path;
    }

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("version");
        // An empty version 2 file is one version byte and a zero count, 5 bytes in all.
        QTest::newRow("v2 empty") << QByteArray("\x02") + int32(0) << true << 0 << 2;
        QTest::newRow("v2 two") << QByteArray("\x02") + int32(2) + v2Record("Anna", 29221, "a@b.se")
                                       + v2Record("Bo", 30000, "")
                                << true << 2 << 2;
        // The count is not trusted. Records are read until the file ends, so three persons are
        // read though the count says 5.
        QTest::newRow("v2 count says 5, holds 3")
            << QByteArray("\x02") + int32(5) + v2Record("A", 1, "") + v2Record("B", 2, "") + v2Record("C", 3, "")
            << true << 3 << 2;
        QTest::newRow("v1 two records") << QByteArray("\x01") + v1Record("Anna", 29221) + v1Record("Bo", 30000)
                                        << true << 2 << 1;
        // The version column is what lastReadVersion reports. The version byte is recorded even
        // when the file is refused, and an empty file leaves 0.
        QTest::newRow("version 0") << QByteArray("\x00", 1) + int32(0) << false << 0 << 0;
        QTest::newRow("version 3") << QByteArray("\x03") + int32(0) << false << 0 << 3;
        QTest::newRow("empty file") << QByteArray() << false << 0 << 0;
        QTest::newRow("v2 without count") << QByteArray("\x02\x01") << false << 0 << 2;
        // Length fields are checked against the bytes left. A million-byte name with four bytes
        // behind it, a length of 2147483647 and negative lengths all refuse the file.
        QTest::newRow("v2 name length past the end")
            << QByteArray("\x02") + int32(1) + int32(1000000) + QByteArray("Anna") << false << 0 << 2;
        QTest::newRow("v2 huge name length") << QByteArray("\x02") + int32(1) + int32(2147483647) << false << 0 << 2;
        QTest::newRow("v2 negative name length") << QByteArray("\x02") + int32(1) + int32(-4) << false << 0 << 2;
        QTest::newRow("v2 e-mail past the end")
            << QByteArray("\x02") + int32(1) + int32(1) + QByteArray("A") + dbl(1) + int32(50) << false << 0 << 2;
        QTest::newRow("v2 negative e-mail length")
            << QByteArray("\x02") + int32(1) + int32(1) + QByteArray("A") + dbl(1) + int32(-5) + QByteArray(8, 'x')
            << false << 0 << 2;
        QTest::newRow("v2 record cut in the date")
            << QByteArray("\x02") + int32(1) + int32(1) + QByteArray("A") + QByteArray(3, '\0') << false << 0 << 2;
        // Version 1 has no count, so a trailing record shorter than 44 bytes (here 40) is damage.
        // A name length of 36 would run into the date at byte 36.
        QTest::newRow("v1 partial record") << QByteArray("\x01") + v1Record("Anna", 1).left(40) << false << 0 << 1;
        QTest::newRow("v1 name length 36") << QByteArray("\x01") + v1Record("Anna", 1).replace(0, 1, "\x24")
                                           << false << 0 << 1;
        // Birth dates no program could have written: not a number, or outside the years 1 to 9999.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double infinity = std::numeric_limits<double>::infinity();
        // firstDay and lastDay are the day values of 1 January 1 and 31 December 9999, the bounds
        // of an accepted date; one day beyond either refuses the file.
        const double firstDay = DateValues::fromDate(QDate(1, 1, 1));
        const double lastDay = DateValues::fromDate(QDate(9999, 12, 31));
        // One bad date refuses the whole file, even after a good record, so no persons are kept.
        QTest::newRow("v2 NaN date") << QByteArray("\x02") + int32(2) + v2Record("A", 1, "") + v2Record("B", nan, "")
                                     << false << 0 << 2;
        QTest::newRow("v2 infinite date") << QByteArray("\x02") + int32(1) + v2Record("A", infinity, "") << false << 0 << 2;
        QTest::newRow("v2 minus infinity") << QByteArray("\x02") + int32(1) + v2Record("A", -infinity, "") << false << 0 << 2;
        QTest::newRow("v2 year 0") << QByteArray("\x02") + int32(1) + v2Record("A", firstDay - 1, "") << false << 0 << 2;
        QTest::newRow("v2 year 10000") << QByteArray("\x02") + int32(1) + v2Record("A", lastDay + 1, "") << false << 0 << 2;
        // The first day a person can be born on, and today (with a time of day); a later day is
        // left out by the birth-date rule (tst_ListFileModule).
        const double today = DateValues::fromDate(Clock::fromEnvironment().today());
        // Half a day on top of today still counts as today, and the first day of year 1 is
        // accepted.
        QTest::newRow("v2 first day and today") << QByteArray("\x02") + int32(2) + v2Record("A", firstDay, "")
                                                       + v2Record("B", today + 0.5, "")
                                                << true << 2 << 2;
        QTest::newRow("v1 NaN date") << QByteArray("\x01") + v1Record("Anna", 1) + v1Record("Bo", nan) << false << 0 << 1;
        // Version 1 dates get the same check: half a day before firstDay is refused.
        QTest::newRow("v1 year 0") << QByteArray("\x01") + v1Record("Anna", firstDay - 0.5) << false << 0 << 1;
    }
    void read()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(int, persons);
        QFETCH(int, version);
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        // Starts from one person so that a refused file can be seen to clear the list, leaving 0
        // persons.
        module.setPeople({Person(QStringLiteral("left over"), QString(), 1)});
        QString name = write(QStringLiteral("read.vrn"), bytes);
        const ListFileResult opened = module.openListFile(ListFileKind::Native, name, ListFileAccess::Read);
        // readPeople runs only after a successful open, and both together count as the read.
        const bool read = opened == ListFileResult::Success && module.readPeople(name, false);
        QCOMPARE(read, ok);
        // The failure is reported once showReadError is called, as exactly one error message.
        if (!read)
            module.showReadError(messenger);
        QCOMPARE(int(module.people().size()), persons);
        QCOMPARE(module.lastReadVersion(), version);
        if (ok) {
            QVERIFY(messenger.records.isEmpty());
            // On success fileCount equals the number of persons read.
            QCOMPARE(module.fileCount(), qint64(persons));
        } else {
            QCOMPARE(messenger.records.size(), 1);
            QCOMPARE(messenger.records[0].kind, MessageKind::Error);
            QCOMPARE(messenger.records[0].text, QStringLiteral("Error reading file. Invalid file format."));
            // A refused file clears the caller's name, which is passed by reference.
            QVERIFY(name.isEmpty());
        }
    }

    void version2FieldsReadBack()
    {
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        // The first name has spaces around it. The second record has a non-UTF-8 name and the date
        // -10, ten days before day value 0.
        QString name = write(QStringLiteral("fields.vrn"),
                             QByteArray("\x02") + int32(2) + v2Record("  Anna  ", 29221, "a@b.se")
                                 + v2Record("\xc5sa", -10, ""));
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Success);
        QVERIFY(module.readPeople(name, false));
        // Names are trimmed when read: "  Anna  " becomes "Anna".
        QCOMPARE(module.people()[0], Person(QStringLiteral("Anna"), QStringLiteral("a@b.se"), 29221));
        // Bytes that are not UTF-8 come from the Windows program: Windows-1252.
        QCOMPARE(module.people()[1], Person(QString::fromUtf8("Åsa"), QString(), -10));
    }

    void readingOnlySomeBirthDates_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("kept");
        // Three records with birth dates 29221, 30000 and 29221; the filter passes only 29221.
        const QByteArray v2 = QByteArray("\x02") + int32(3) + v2Record("Anna", 29221, "a@b.se") + v2Record("Bo", 30000, "")
                              + v2Record("Cia", 29221, "");
        QTest::newRow("version 2") << v2 << true << QStringList{"Anna", "Cia"};
        QTest::newRow("version 1") << QByteArray("\x01") + v1Record("Anna", 29221) + v1Record("Bo", 30000) << true
                                   << QStringList{"Anna"};
        // A damaged record after the kept ones still refuses the whole file.
        QTest::newRow("damaged") << v2 + int32(1000) << false << QStringList{};
    }
    void readingOnlySomeBirthDates()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, ok);
        QFETCH(QStringList, kept);
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        QString name = write(QStringLiteral("some.vrn"), bytes);
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Success);
        // readPeopleBornOn keeps only persons whose date passes the predicate, but it still reads
        // every record. In the damaged case, the int32(1000) appended after the three records is a
        // fourth name length running past the end. That refuses the file and leaves no persons.
        QCOMPARE(module.readPeopleBornOn(name, [](DateValue birthdate) { return birthdate == 29221; }), ok);
        if (!ok)
            module.showReadError(messenger);
        QStringList names;
        for (const Person &person : module.people())
            names << person.name;
        QCOMPARE(names, kept);
        QCOMPARE(messenger.records.size(), ok ? 0 : 1);
    }

    // A birthday without a year is a day in 1604: a date like any other, read by every path of
    // both versions, and written with the same bytes.
    void birthdayWithoutYear_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("filtered");
        QTest::newRow("version 2") << 2 << false;
        QTest::newRow("version 2, filtered") << 2 << true;
        QTest::newRow("version 1") << 1 << false;
        QTest::newRow("version 1, filtered") << 1 << true;
    }
    void birthdayWithoutYear()
    {
        QFETCH(int, version);
        QFETCH(bool, filtered);
        // Days from 30 December 1899, counted here without the program's date code.
        const double march7 = QDate(1899, 12, 30).daysTo(QDate(1604, 3, 7));
        const double leapDay = QDate(1899, 12, 30).daysTo(QDate(1604, 2, 29));
        const QByteArray bytes = version == 2
                                     ? QByteArray("\x02") + int32(2) + v2Record("Yva", march7, "y@e.se")
                                           + v2Record("Yul", leapDay, "")
                                     : QByteArray("\x01") + v1Record("Yva", march7) + v1Record("Yul", leapDay);
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        QString name = write(QStringLiteral("yearless.vrn"), bytes);
        QCOMPARE(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read), ListFileResult::Success);
        // The accept-all filter exercises the filtered read path, which must give the same persons
        // as readPeople.
        QVERIFY(filtered ? module.readPeopleBornOn(name, [](DateValue) { return true; })
                         : module.readPeople(name, false));
        const QString email = version == 2 ? QStringLiteral("y@e.se") : QString(); // version 1 keeps none
        const PeopleList expected{Person(QStringLiteral("Yva"), email, march7),
                                  Person(QStringLiteral("Yul"), QString(), leapDay)};
        QVERIFY(module.people() == expected);
        // No 1604 date is rejected by either path.
        QVERIFY(module.rejectedDates().isEmpty());
        QVERIFY(messenger.records.isEmpty());
        // For version 2 input, writing the persons read to a new file must reproduce the input
        // byte for byte.
        if (version == 2) {
            QString again = m_dir.filePath(QStringLiteral("yearless-again.vrn"));
            QCOMPARE(module.openListFile(ListFileKind::Native, again, ListFileAccess::Write), ListFileResult::Success);
            QVERIFY(module.writePeople());
            QCOMPARE(TestSupport::readFile(again), bytes);
        }
    }

    // The reader takes the file a block at a time: records cut by a block's end, and a name longer
    // than a block, read as whole as the small ones; a record cut by the file's end still refuses it.
    void largeFileReadsAcrossBlocks()
    {
        QByteArray bytes = QByteArray("\x02") + int32(0);
        std::vector<Person> expected;
        // 30000 records plus one extra. Odd rows carry the name suffix in UTF-8 and even rows in
        // Windows-1252, and both must read as the same text. Every fifth row has no e-mail.
        for (int i = 0; i < 30000; ++i) {
            // "Åsa" in UTF-8 and in Windows-1252.
            const QByteArray name = "Person " + QByteArray::number(i) + (i % 2 ? " \xc3\x85sa" : " \xc5sa");
            const QByteArray email = i % 5 ? "p" + QByteArray::number(i) + "@example.se" : QByteArray();
            bytes += v2Record(name, i, email);
            expected.emplace_back(QStringLiteral("Person %1 Åsa").arg(i), QString::fromLatin1(email), i);
            if (i == 20000) {
                // After record 20000 a name of (3 << 19) + 7 = 1,572,871 bytes is inserted, so a
                // single record spans more than one block.
                const QByteArray longName((3 << 19) + 7, 'L');
                bytes += v2Record(longName, 1, "long@example.se");
                expected.emplace_back(QString::fromLatin1(longName), QStringLiteral("long@example.se"), 1);
            }
        }
        // The count field stays 0, yet every record is read, so the count never limits reading.
        // The file must exceed 2 MiB to span several blocks.
        QVERIFY(bytes.size() > 2 * (1 << 20));
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        QString name = write(QStringLiteral("large.vrn"), bytes);
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Success);
        QVERIFY(module.readPeople(name, false));
        QCOMPARE(module.people().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(module.people()[i], expected[i]);

        name = write(QStringLiteral("cut.vrn"), bytes.chopped(3));
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Success);
        QVERIFY(!module.readPeople(name, false));
        QVERIFY(module.people().empty());
    }

    void countPeopleReadsTheCountField()
    {
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        const QString path = write(QStringLiteral("count.vrn"), QByteArray("\x02") + int32(5) + v2Record("A", 1, "")
                                                                    + v2Record("B", 2, "") + v2Record("C", 3, ""));
        // countPeople returns the count field, 5, not the three records actually present.
        QCOMPARE(module.countPeople(path), qint64(5));
        QVERIFY(module.isNativeListFile(path));
    }

    void missingFileIsReportedAndNameCleared()
    {
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        // The & in this name appears doubled in the message text.
        QString name = m_dir.filePath(QStringLiteral("no&such.vrn"));
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Failure);
        QVERIFY(name.isEmpty());
        QVERIFY(messenger.records.isEmpty());
        // A missing file records a warning rather than an error, and it is only emitted by
        // showReadError.
        module.showReadError(messenger);
        QCOMPARE(messenger.records.size(), 1);
        QCOMPARE(messenger.records[0].kind, MessageKind::Warning);
        QVERIFY(messenger.records[0].text.startsWith(QLatin1Char('\'') + m_dir.filePath(QStringLiteral("no&&such.vrn"))
                                                     + QStringLiteral("' could not be found.")));
    }

    void version2RoundTripIsByteExact()
    {
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        // An 80-character name, longer than the 35 bytes a version 1 record allows, must be
        // written whole in version 2.
        const QString longName(80, QLatin1Char('N'));
        module.setPeople({Person(longName, QString(), 29221),
                          Person(QString::fromUtf8("Åsa Öberg"), QStringLiteral("asa@example.se"), 12345)});
        QString name = m_dir.filePath(QStringLiteral("round.vrn"));
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Write) == ListFileResult::Success);
        QVERIFY(module.writePeople());
        // Names are written as UTF-8, where Å and Ö take two bytes each.
        const QByteArray expected = QByteArray("\x02") + int32(2) + v2Record(longName.toLatin1(), 29221, "")
                                    + v2Record("\xc3\x85sa \xc3\x96" "berg", 12345, "asa@example.se");
        QCOMPARE(TestSupport::readFile(name), expected);

        // Reading the written file back must give exactly the persons that were written.
        const PeopleList written = module.people();
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Success);
        QVERIFY(module.readPeople(name, false));
        QCOMPARE(module.people(), written);
    }

    void writeVersion_data()
    {
        QTest::addColumn<int>("versionByte");
        QTest::newRow("current version") << 2;
        QTest::newRow("old version kept") << 1;
    }
    void writeVersion()
    {
        QFETCH(int, versionByte);
        // The file on disk is version 1; options.writeVersion decides which version is written
        // over it.
        QString name = write(QStringLiteral("old.vrn"), QByteArray("\x01") + v1Record("Anna", 29221));
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        // A name over 35 bytes and an e-mail show what version 1 loses.
        module.setPeople({Person(QStringLiteral("A name that is longer than thirty-five characters"),
                                 QStringLiteral("lost@example.se"), 29221)});
        ListFileOpenOptions options;
        options.writeVersion = versionByte;
        QCOMPARE(module.openListFile(ListFileKind::Native, name, ListFileAccess::Write, options), ListFileResult::Success);
        QVERIFY(messenger.records.isEmpty());
        QVERIFY(module.writePeople());
        const QByteArray bytes = TestSupport::readFile(name);
        QCOMPARE(int(bytes.at(0)), versionByte);
        QCOMPARE(module.saveInOldVersion(), versionByte == 1);
        if (versionByte == 1) {
            // Version 1 output is the version byte and one 44-byte record with no count. The name
            // is cut to its first 35 bytes, and the e-mail is not stored, so it reads back empty.
            QCOMPARE(bytes.size(), 1 + 44); // no count
            QCOMPARE(int(bytes.at(1)), 35);
            QCOMPARE(bytes.mid(2, 35), QByteArray("A name that is longer than thirty-f"));
            QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Success);
            QVERIFY(module.readPeople(name, false));
            QCOMPARE(module.people()[0].email, QString());
        }
    }

    void version1FillerIsNeverZeroOr255()
    {
        PeopleList people{Person(QStringLiteral("Al"), QString(), 1)};
        for (int round = 0; round < 50; ++round) {
            // serialise with version 1 returns just the record, 44 bytes with no version byte.
            // "Al" fills bytes 1 and 2, so bytes 3 to 35 are filler up to the date at byte 36.
            // Fifty rounds check the filler over many calls, in case it varies.
            const QByteArray bytes = NativeListFormat::serialise(people, 1);
            QCOMPARE(bytes.size(), 44);
            for (int i = 3; i <= 35; ++i) {
                const auto b = static_cast<unsigned char>(bytes.at(i));
                QVERIFY(b >= 1 && b <= 254);
            }
        }
    }

    void version1NameIsCutOnACharacterBoundary()
    {
        // 34 ASCII letters and an "å" (two bytes): the "å" does not fit in 35 bytes.
        const QString name = QString(34, QLatin1Char('a')) + QString::fromUtf8("å");
        // 34 ASCII bytes plus the two UTF-8 bytes of "å" make 36. Cutting at 35 would split "å",
        // so the whole character is dropped and the length byte is 34.
        const QByteArray bytes = NativeListFormat::serialise({Person(name, QString(), 1)}, 1);
        QCOMPARE(int(bytes.at(0)), 34);
    }

    void failedCopyLeavesTheOldFileWhole()
    {
        const QByteArray original = QByteArray("\x02") + int32(1) + v2Record("Anna", 29221, "");
        QString name = write(QStringLiteral("keep.vrn"), original);
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        // Opening for write alone must not touch the file. Closing without writePeople leaves the
        // original bytes and no second file whose name contains "keep".
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Write) == ListFileResult::Success);
        // The rows could not be copied: the caller closes without writing.
        module.closeListFile();
        QCOMPARE(TestSupport::readFile(name), original);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("keep")).size(), 1);
    }

    void writeProtectedFileIsRefused()
    {
        const QByteArray original = QByteArray("\x02") + int32(0);
        QString name = write(QStringLiteral("readonly.vrn"), original);
        // Leaves only the owner's read permission; a process that can still write the file skips
        // the test.
        QFile::setPermissions(name, QFileDevice::ReadOwner);
        if (QFileInfo(name).isWritable())
            QSKIP("running with rights that ignore file permissions");
        RecordingMessenger messenger;
        NeutralListFileServices moduleServices(m_languages, messenger);
        ListFileModule module(m_languages, messenger, moduleServices.services());
        // The open is refused up front with AccessDenied, and the file stays unchanged.
        QVERIFY(module.openListFile(ListFileKind::Native, name, ListFileAccess::Write) == ListFileResult::Failure);
        QCOMPARE(module.lastError(), ListFileError::AccessDenied);
        QCOMPARE(TestSupport::readFile(name), original);
    }

    void kindOfExtension_data()
    {
        QTest::addColumn<int>("defaultKind");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("kind");
        // listFileKindOf maps each known extension to its kind number. An unknown extension takes
        // the default kind, or kind 2 (the .txt kind) when the default is 0.
        QTest::newRow("vrn") << 0 << ".vrn" << 1;
        QTest::newRow("txt") << 0 << ".txt" << 2;
        QTest::newRow("skv") << 0 << ".skv" << 3;
        QTest::newRow("csv") << 0 << ".csv" << 4;
        QTest::newRow("xml") << 0 << ".xml" << 5;
        QTest::newRow("unknown, no default") << 0 << ".doc" << 2;
        QTest::newRow("unknown, default") << 4 << ".doc" << 4;
    }
    void kindOfExtension()
    {
        QFETCH(int, defaultKind);
        QFETCH(QString, extension);
        QFETCH(int, kind);
        QCOMPARE(ListFileModule::listFileKindOf(defaultKind, extension), kind);
    }
};

// Runs the test object under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_NativeListFormat)
#include "tst_NativeListFormat.moc"

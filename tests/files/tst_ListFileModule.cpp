#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NativeListFormat.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"
#include "support/AwkwardPersons.h"
#include "support/NonRegularFiles.h"
#include "support/Watchdog.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// What every kind shares: a list the program writes reads back, or is refused before writing.
class tst_ListFileModule : public QObject
{
    Q_OBJECT
    Languages m_languages;
    RecordingMessenger m_messenger;
    NeutralListFileServices m_moduleServices{m_languages, m_messenger};
    ListFileModule m_module{m_languages, m_messenger, m_moduleServices.services()};

    bool write(const QString &fileName, const PeopleList &people)
    {
        QString name = fileName;
        m_module.setPeople(people);
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
                   == ListFileResult::Success
               && m_module.writePeople();
    }

    bool read(const QString &fileName)
    {
        QString name = fileName;
        return m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                   == ListFileResult::Success
               && m_module.readPeople(name, false);
    }

private slots:
    void init() { m_messenger.clear(); }

    // E-mail addresses that fail the address check: kept by the kinds that do not check them, and
    // refused by XML, whose reader would refuse the whole file.
    void invalidEmailsThroughEveryKind_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("carried");
        QTest::newRow("native") << "list.vrn" << true;
        QTest::newRow("tab") << "list.txt" << true;
        QTest::newRow("semicolon") << "list.skv" << true;
        QTest::newRow("comma") << "list.csv" << true;
        QTest::newRow("xml") << "list.xml" << false;
    }

    void invalidEmailsThroughEveryKind()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, carried);
        const PeopleList people{
            {QStringLiteral("Anna Berg"), QStringLiteral("anna@berg.se"), DateValues::fromDate(QDate(1980, 3, 7))},
            {QStringLiteral("Björn Ek"), QStringLiteral("björn@example.org"), DateValues::fromDate(QDate(1975, 2, 11))},
            {QStringLiteral("Carl"), QStringLiteral("carl at home"), DateValues::fromDate(QDate(1990, 12, 1))}};
        QTemporaryDir dir;
        const QString file = dir.filePath(fileName);
        QVERIFY(TestSupport::writeFile(file, "old contents"));
        const bool written = write(file, people);
        if (carried) {
            QVERIFY(written);
            QVERIFY(read(file));
            QVERIFY(m_module.people() == people);
            QCOMPARE(m_messenger.records.size(), 0);
            return;
        }
        QVERIFY(!written);
        QCOMPARE(m_module.lastError(), ListFileError::Refused);
        // The first person the kind cannot carry, by name and address; the old file untouched.
        const QString refusal = m_module.lastRefusal();
        QVERIFY2(refusal.contains(QStringLiteral("Björn Ek")) && refusal.contains(QStringLiteral("'björn@example.org'")),
                 qPrintable(refusal));
        QVERIFY(!refusal.contains(QStringLiteral("Carl")));
        QCOMPARE(TestSupport::readFile(file), QByteArray("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{fileName});
    }

    // What no reader takes back is refused before anything is written, with the reason.
    void refusedBeforeWriting_data()
    {
        const QDate today = Clock::fromEnvironment().today();
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<double>("birthdate");
        QTest::addColumn<QString>("reason");
        const QString dateReason = QStringLiteral("is not a date a person can have");
        const QString nameReason = QStringLiteral("cannot be saved in this file type");
        for (const char *kind : {"list.vrn", "list.txt", "list.csv", "list.xml"}) {
            QTest::addRow("%s tomorrow", kind) << kind << "Anna" << QString()
                                               << DateValues::fromDate(today.addDays(1)) << dateReason;
            QTest::addRow("%s no date", kind) << kind << "Anna" << QString() << NoDate << dateReason;
        }
        QTest::newRow("xml empty name") << "list.xml" << QString() << QString() << 29221.0 << nameReason;
        QTest::newRow("xml tab") << "list.xml" << "Anna\tBerg" << QString() << 29221.0 << nameReason;
        QTest::newRow("xml line break") << "list.xml" << "Anna\nBerg" << QString() << 29221.0 << nameReason;
        QTest::newRow("xml control character") << "list.xml" << "An\x07na" << QString() << 29221.0 << nameReason;
        QTest::newRow("xml entity text") << "list.xml" << "&quot;Nisse&quot;" << QString() << 29221.0 << nameReason;
        QTest::newRow("xml long name") << "list.xml" << QString(81, QLatin1Char('a')) << QString() << 29221.0
                                       << nameReason;
        QTest::newRow("xml address with a tab") << "list.xml" << "Anna" << "a\tb@example.se" << 29221.0
                                                << QStringLiteral("this file type cannot hold it");
    }
    void refusedBeforeWriting()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(double, birthdate);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString file = dir.filePath(fileName);
        QVERIFY(TestSupport::writeFile(file, "old contents"));
        PeopleList people{Person(QStringLiteral("Before"), QString(), 29221)};
        people.emplace_back(name, email, birthdate);
        QVERIFY(!write(file, people));
        QCOMPARE(m_module.lastError(), ListFileError::Refused);
        QVERIFY2(m_module.lastRefusal().contains(reason), qPrintable(m_module.lastRefusal()));
        QCOMPARE(TestSupport::readFile(file), QByteArray("old contents"));
    }

    // A native list holding persons born after today (no writer of the program writes one): they
    // are left out by record number, never kept or given another date, in full and filtered reads.
    void nativeFutureBirthdatesLeftOut_data()
    {
        QTest::addColumn<bool>("filtered");
        QTest::newRow("whole list") << false;
        QTest::newRow("filtered read") << true;
    }
    void nativeFutureBirthdatesLeftOut()
    {
        QFETCH(bool, filtered);
        const QDate today = Clock::fromEnvironment().today();
        const PeopleList written{{QStringLiteral("Anna"), QString(), DateValues::fromDate(QDate(1980, 3, 7))},
                                 {QStringLiteral("Bo"), QString(), DateValues::fromDate(today.addDays(1))},
                                 {QStringLiteral("Cilla"), QString(), DateValues::fromDate(today)},
                                 {QStringLiteral("Dan"), QString(), DateValues::fromDate(today.addYears(2))}};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("future.vrn"));
        QVERIFY(TestSupport::writeFile(file, QByteArray(1, char(2)) + NativeListFormat::serialise(written, 2)));
        QString name = file;
        QCOMPARE(m_module.openListFile(ListFileKind::Native, name, ListFileAccess::Read), ListFileResult::Success);
        if (filtered)
            QVERIFY(m_module.readPeopleBornOn(name, [](DateValue) { return true; }));
        else
            QVERIFY(m_module.readPeople(name, false));
        const PeopleList kept{written[0], written[2]};
        QVERIFY(m_module.people() == kept);
        const RejectedDates &rejected = m_module.rejectedDates();
        QCOMPARE(rejected.size(), 2);
        QCOMPARE(rejected[0].line, 2);
        QCOMPARE(rejected[0].name, QStringLiteral("Bo"));
        QCOMPARE(rejected[0].text, today.addDays(1).toString(Qt::ISODate));
        QCOMPARE(rejected[0].reason, QStringLiteral("It is not possible to enter a future date!"));
        QCOMPARE(rejected[1].line, 4);
        QCOMPARE(rejected[1].name, QStringLiteral("Dan"));
        if (!filtered) // the count field is no cause for a second message
            QCOMPARE(m_module.countField().value_or(0), m_module.fileCount());
    }

    // A FIFO, a device or a folder named as a list of any kind is refused at once, for what it is.
    void nonRegularFilesRefused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<NonRegularFiles::Kind>("kind");
        const std::pair<const char *, NonRegularFiles::Kind> nonRegularKinds[] = {{"fifo", NonRegularFiles::Kind::Fifo},
                                                                        {"device", NonRegularFiles::Kind::Device},
                                                                        {"folder", NonRegularFiles::Kind::Folder}};
        for (const char *fileName : {"list.vrn", "list.txt", "list.skv", "list.csv", "list.xml", "list.vcf", "list.ics"}) {
            for (const auto &[name, kind] : nonRegularKinds)
                QTest::addRow("%s, %s", fileName, name) << QString::fromLatin1(fileName) << kind;
        }
    }

    void nonRegularFilesRefused()
    {
        QFETCH(QString, fileName);
        QFETCH(NonRegularFiles::Kind, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        QVERIFY(NonRegularFiles::make(kind, path));
        const Watchdog watchdog(QStringLiteral("Reading %1").arg(QString::fromLatin1(QTest::currentDataTag())), 20);
        QString name = path;
        QCOMPARE(m_module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read),
                 ListFileResult::Failure);
        QVERIFY(name.isEmpty());
        QCOMPARE(m_module.lastError(), ListFileError::Unreadable);
        QCOMPARE(m_module.errorString(),
                 QStringLiteral("'%1' cannot be read: it is a folder, a device or a pipe, not a file.").arg(path));
        QCOMPARE(m_module.countPeople(path), qint64(0));
        QVERIFY(!m_module.isNativeListFile(path));
    }

    // An address book's UIDs through a kind that has no place for them: kept beside the file by
    // the store, so that a calendar made from the list later names the events as the book's own
    // calendar does; the list file is byte for byte what it is without them.
    void uidsKeptBeside_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("native") << "list.vrn";
        QTest::newRow("xml") << "list.xml";
        QTest::newRow("tab") << "list.txt";
        QTest::newRow("semicolon") << "list.skv";
        QTest::newRow("comma") << "list.csv";
    }

    void uidsKeptBeside()
    {
        QFETCH(QString, fileName);
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("book.vcf"));
        QVERIFY(TestSupport::writeFile(book, "BEGIN:VCARD\nVERSION:3.0\nFN:Anna\nUID:card-a\nBDAY:1980-03-07\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:Bo\nBDAY:1980-01-01\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:4.0\nFN:Cy\nUID:urn:uuid:c\nBDAY:--0229\nEND:VCARD\n"));
        const PersonUidStore store(dir.filePath(QStringLiteral("store")));
        const QString list = dir.filePath(fileName);
        {
            ListFileModule module(m_languages, m_messenger, m_moduleServices.services());
            module.setPersonUidStore(store);
            QString name = book;
            QCOMPARE(module.openListFile(ListFileKind::Vcard, name, ListFileAccess::Read), ListFileResult::Success);
            QVERIFY(module.readPeople(name, false));
            name = list;
            QCOMPARE(module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write),
                     ListFileResult::Success);
            QVERIFY(module.writePeople());
            const QString plain = dir.filePath(QStringLiteral("plain-") + fileName);
            QVERIFY(write(plain, module.people()));
            QCOMPARE(TestSupport::readFile(list), TestSupport::readFile(plain));
        }
        // Another run of the program reads the list with the UIDs kept for it.
        ListFileModule module(m_languages, m_messenger, m_moduleServices.services());
        module.setPersonUidStore(store);
        QString name = list;
        QCOMPARE(module.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read),
                 ListFileResult::Success);
        QVERIFY(module.readPeople(name, false));
        QCOMPARE(module.people().size(), std::size_t(3));
        name = dir.filePath(QStringLiteral("list.ics"));
        QCOMPARE(module.openListFile(ListFileKind::Icalendar, name, ListFileAccess::Write), ListFileResult::Success);
        QVERIFY(module.writePeople());
        const QByteArray calendar = TestSupport::readFile(name);
        QVERIFY(calendar.contains("\r\nUID:card-a\r\n"));
        QVERIFY(calendar.contains("\r\nUID:4444cc76d8476278131b272952c16763788f2d7c@vornelle\r\n"));
        QVERIFY(calendar.contains("\r\nUID:urn:uuid:c\r\n"));
    }

    // A store that cannot be read or written loses no person and fails no save: the persons are
    // known by the UIDs made from their names and dates.
    void damagedStoreLosesNothing()
    {
        QTemporaryDir dir;
        const QString list = dir.filePath(QStringLiteral("list.vrn"));
        const PeopleList people{TestSupport::person(QStringLiteral("Anna"), 1980, 3, 7),
                                TestSupport::person(QStringLiteral("Bo"), 1980, 1, 1)};
        PersonUids uids;
        uids.setUid(0, QStringLiteral("card-a"));
        const QString blocked = dir.filePath(QStringLiteral("blocked"));
        QVERIFY(TestSupport::writeFile(blocked, "a file where the store's folder should be"));
        ListFileModule module(m_languages, m_messenger, m_moduleServices.services());
        module.setPersonUidStore(PersonUidStore(blocked));
        QString name = list;
        QCOMPARE(module.openListFile(ListFileKind::Native, name, ListFileAccess::Write), ListFileResult::Success);
        module.setPeople(people, uids);
        QVERIFY(module.writePeople());

        const PersonUidStore damaged(dir.filePath(QStringLiteral("store")));
        QVERIFY(TestSupport::writeFile(damaged.storeFileOf(list), "{\"list\": \"" + list.toUtf8() + "\", \"persons\": [{"));
        for (const PersonUidStore &store : {PersonUidStore(blocked), damaged}) {
            module.setPersonUidStore(store);
            name = list;
            QCOMPARE(module.openListFile(ListFileKind::Native, name, ListFileAccess::Read), ListFileResult::Success);
            QVERIFY(module.readPeople(name, false));
            QVERIFY(module.people() == people);
            QVERIFY(module.personUids().isEmpty());
        }
        QCOMPARE(m_messenger.records.size(), 0);
    }

    // Generated awkward persons through every kind that is written and read: each comes back
    // equal, or is refused at writing with a reason; the carried ones come back together too.
    void awkwardPersonsRoundTrip_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("native") << "list.vrn";
        QTest::newRow("xml") << "list.xml";
        QTest::newRow("vcard") << "list.vcf";
        QTest::newRow("tab") << "list.txt";
        QTest::newRow("semicolon") << "list.skv";
        QTest::newRow("comma") << "list.csv";
    }
    void awkwardPersonsRoundTrip()
    {
        QFETCH(QString, fileName);
        AwkwardPersons::Options options;
        options.today = Clock::fromEnvironment().today();
        const PeopleList people = AwkwardPersons::generate(options);
        QTemporaryDir dir;
        const QString file = dir.filePath(fileName);
        PeopleList carried;
        int refused = 0;
        for (const Person &person : people) {
            const PeopleList one{person};
            if (!write(file, one)) {
                QCOMPARE(m_module.lastError(), ListFileError::Refused);
                QVERIFY2(!m_module.lastRefusal().isEmpty(), qPrintable(person.name));
                ++refused;
                continue;
            }
            QVERIFY2(read(file), qPrintable(person.name));
            QVERIFY2(m_module.rejectedDates().isEmpty(), qPrintable(person.name));
            QVERIFY2(m_module.people() == one,
                     qPrintable(QStringLiteral("%1 | %2 | %3 came back as %4")
                                    .arg(person.name, person.email, QString::number(person.birthdate),
                                         m_module.people().empty() ? QStringLiteral("nobody")
                                                                   : m_module.people()[0].name + QStringLiteral(" | ")
                                                                         + m_module.people()[0].email + QStringLiteral(" | ")
                                                                         + QString::number(m_module.people()[0].birthdate))));
            carried.push_back(person);
        }
        QVERIFY(write(file, carried));
        QVERIFY(read(file));
        QVERIFY(m_module.people() == carried);
        QVERIFY(refused < int(people.size()));
    }
};

QTEST_GUILESS_MAIN(tst_ListFileModule)
#include "tst_ListFileModule.moc"

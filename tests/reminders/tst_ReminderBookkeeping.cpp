/*
 * Tests ReminderBookkeeping, which keeps the list of reminder files, each file's marked persons
 * and its dismissed ("already shown") persons in a hive file under Reminder\Files,
 * Reminder\Names\<section> and Reminder\Already Shown\<section>. init gives each test a fresh
 * temporary folder. session() builds a Session on that folder's hive with the shared clock,
 * languages and messenger, and loaded() also calls loadReminder. A person is keyed by name,
 * separator and day number. Tests save with saveReminder and saveShownReminderNames, then check
 * the hive text or open a new Session to see what a later run gets. The messenger records each
 * message and gives back queued answers.
 */
#include "ReminderTestSupport.h"
#include "SettingsTestSupport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ReminderTestSupport;

namespace {
// Separates the name from the day number in every person key. It is the same character as the \x1f
// written into the hive text in loadDropsWhatItCannotUse.
const QString Sep(QChar(31));
} // namespace

class tst_ReminderBookkeeping : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Some tests move the date with fixToday, so init sets it back to 10 June 2026 before each
    // test.
    Clock m_clock{QDate(2026, 6, 10)};
    Languages m_languages;
    RecordingMessenger m_messenger;

    QString hivePath() const { return m_dir->filePath(QStringLiteral("Vornelle.reg")); }
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // Each call opens a new Session on the same hive, so a test can act as a later run of the
    // program by calling it again.
    std::unique_ptr<Session> session()
    {
        return std::make_unique<Session>(hivePath(), m_clock, m_languages, m_messenger);
    }
    std::unique_ptr<Session> loaded()
    {
        auto s = session();
        s->reminders.loadReminder();
        return s;
    }
    // Writes the store directly, before any Session loads it, so that a test can start from
    // entries the program itself would not write.
    void writeHive(const QString &body)
    {
        QVERIFY(TestSupport::writeFile(hivePath(), SettingsTestSupport::hiveText(body)));
    }
    // Adds the files without the question.
    void addFiles(Session &s, const QStringList &names)
    {
        // With the question off and the stored answer yes, addReminderFile adds the file without
        // asking the messenger, as the "not asked, yes" row of addReminderFileQuestion shows.
        s.settings.setValue<Setting::ShowReminderFileQuestion>(false);
        s.settings.setValue<Setting::ReminderFileAnswer>(true);
        for (const QString &name : names) {
            // Each file is created empty before it is added, because loading drops reminder files
            // that do not exist.
            QVERIFY(writeListFile(file(name), {}));
            QVERIFY(s.reminders.addReminderFile(file(name)));
        }
    }
    // Three files "0", "1", "2" with marked and dismissed persons, saved.
    std::unique_ptr<Session> threeFilesSaved()
    {
        auto s = loaded();
        addFiles(*s, {QStringLiteral("a.vrn"), QStringLiteral("b.vrn"), QStringLiteral("c.vrn")});
        ReminderBookkeeping &r = s->reminders;
        r.addReminderPerson(file(QStringLiteral("a.vrn")), person(QStringLiteral("Anna"), 1980, 1, 1));
        r.addReminderPerson(file(QStringLiteral("b.vrn")), person(QStringLiteral("Bo"), 1990, 6, 15));
        r.addReminderPerson(file(QStringLiteral("b.vrn")), person(QStringLiteral("Cleo"), 1980, 1, 1));
        // b.vrn gets two marked persons, one of whom is also dismissed. c.vrn has only a dismissal
        // and no marks, so the store gets no Names section for it.
        r.addAlreadyShownPerson(file(QStringLiteral("b.vrn")), person(QStringLiteral("Bo"), 1990, 6, 15));
        r.addAlreadyShownPerson(file(QStringLiteral("c.vrn")), person(QStringLiteral("Dan"), 1990, 6, 15));
        // Returns null on a failed save, so the caller's QVERIFY(s) fails.
        if (!r.saveReminder() || !r.saveShownReminderNames())
            return nullptr;
        return s;
    }

private slots:
    void init()
    {
        // A new temporary folder per test keeps hives, list files and links from carrying over
        // between tests. The messenger's records, queued answers and check box are reset for the
        // same reason.
        m_dir = std::make_unique<QTemporaryDir>();
        m_messenger.records.clear();
        m_messenger.answers.clear();
        m_messenger.tickCheckBox = false;
        m_clock.fixToday(QDate(2026, 6, 10));
    }

    // 1 January 1980 is day 29221, 15 June 1990 day 33039.
    void savesTheLayoutOfTheStore()
    {
        auto s = threeFilesSaved();
        QVERIFY(s);
        // Sections are named after the position in which the files were added: 0, 1 and 2. In the
        // hive, values within a section are numbered from 1. a.vrn has no dismissals and c.vrn no
        // marks, so there is no Already Shown\0 and no Names\2.
        QCOMPARE(s->reminders.reminderSections(), (QStringList{"0", "1", "2"}));
        QCOMPARE(reminderSections(hivePath()),
                 (QStringList{
                     "Reminder\\Already Shown\\1|1=sz:Bo" + Sep + "33039",
                     "Reminder\\Already Shown\\2|1=sz:Dan" + Sep + "33039",
                     "Reminder\\Files|0=sz:" + file("a.vrn"),
                     "Reminder\\Files|1=sz:" + file("b.vrn"),
                     "Reminder\\Files|2=sz:" + file("c.vrn"),
                     "Reminder\\Names\\0|1=sz:Anna" + Sep + "29221",
                     "Reminder\\Names\\1|1=sz:Bo" + Sep + "33039",
                     "Reminder\\Names\\1|2=sz:Cleo" + Sep + "29221",
                 }));
        const QStringList all = SettingsTestSupport::dumpHive(TestSupport::readFile(hivePath()));
        // The save also writes these General and Reminder values. Each is looked for as a whole
        // dump line, and that line is the failure message if it is missing.
        for (const char *line : {"General|Show Reminder File Question=dword:0", "General|Reminder File Answer=dword:1",
                                 "Reminder|Persons=dword:0", "Reminder|Warning=dword:1", "Reminder|Warning Answer=dword:1"})
            QVERIFY2(all.contains(QLatin1StringView(line)), line);
    }

    void loadGivesBackWhatWasSaved()
    {
        QVERIFY(threeFilesSaved());
        // A new Session loads what threeFilesSaved stored, as a later run would.
        auto s = loaded();
        const ReminderBookkeeping &r = s->reminders;
        QCOMPARE(r.reminderFiles(), (QStringList{file("a.vrn"), file("b.vrn"), file("c.vrn")}));
        QCOMPARE(r.reminderSections(), (QStringList{"0", "1", "2"}));
        // listReminderPersons takes a section name, while listShownPersons and
        // isAlreadyShownPerson take a file path.
        QCOMPARE(r.listReminderPersons(QStringLiteral("1")), (QStringList{"Bo" + Sep + "33039", "Cleo" + Sep + "29221"}));
        QCOMPARE(r.listShownPersons(file("c.vrn")), QStringList{"Dan" + Sep + "33039"});
        // Three marks in all: one in a.vrn and two in b.vrn. Dismissals are not counted.
        QCOMPARE(r.countReminderPersons(), 3);
        QVERIFY(r.isAlreadyShownPerson(file("b.vrn"), "Bo" + Sep + "33039"));
        // Dismissals are kept per file, so a person dismissed in b.vrn is not dismissed in a.vrn.
        QVERIFY(!r.isAlreadyShownPerson(file("a.vrn"), "Bo" + Sep + "33039"));
    }

    // Adding after a removal counts on from the number of files, past the names in use.
    void removalRenumbersAndKeepsEachFilesPersons()
    {
        auto s = threeFilesSaved();
        QVERIFY(s);
        ReminderBookkeeping &r = s->reminders;
        // b.vrn held section 1. After its removal, a.vrn's mark is found under section 1, and
        // c.vrn's section 2 has no marks.
        QVERIFY(r.removeReminderFile(file("b.vrn")));
        QCOMPARE(r.reminderFiles(), (QStringList{file("a.vrn"), file("c.vrn")}));
        QCOMPARE(r.reminderSections(), (QStringList{"1", "2"}));
        QCOMPARE(r.listReminderPersons(QStringLiteral("1")), QStringList{"Anna" + Sep + "29221"});
        QCOMPARE(r.listReminderPersons(QStringLiteral("2")), QStringList());
        QCOMPARE(r.listShownPersons(file("c.vrn")), QStringList{"Dan" + Sep + "33039"});
        // A removal that succeeds shows no message.
        QVERIFY(m_messenger.records.isEmpty());
        // Written at once, nothing of the removed file left.
        QCOMPARE(reminderSections(hivePath()), (QStringList{
                                                   "Reminder\\Already Shown\\2|1=sz:Dan" + Sep + "33039",
                                                   "Reminder\\Files|1=sz:" + file("a.vrn"),
                                                   "Reminder\\Files|2=sz:" + file("c.vrn"),
                                                   "Reminder\\Names\\1|1=sz:Anna" + Sep + "29221",
                                               }));

        // Two files remain, so d.vrn's section would start at 2. That name is taken, so d.vrn gets
        // 3. Then three files give 3, which is now taken, so e.vrn gets 4.
        QVERIFY(writeListFile(file("d.vrn"), {}));
        QVERIFY(r.addReminderFile(file("d.vrn")));
        QCOMPARE(r.reminderSections(), (QStringList{"1", "2", "3"}));
        QVERIFY(writeListFile(file("e.vrn"), {}));
        QVERIFY(r.addReminderFile(file("e.vrn")));
        QCOMPARE(r.reminderSections(), (QStringList{"1", "2", "3", "4"}));
    }

    void removingAFileThatIsNoReminderFile()
    {
        auto s = threeFilesSaved();
        QVERIFY(s);
        const QByteArray before = TestSupport::readFile(hivePath());
        // An unknown path gives false and changes nothing: the file count, the stored bytes and
        // the messages stay as they were.
        QVERIFY(!s->reminders.removeReminderFile(file("x.vrn")));
        QCOMPARE(s->reminders.reminderFileCount(), 3);
        QCOMPARE(TestSupport::readFile(hivePath()), before);
        QVERIFY(m_messenger.records.isEmpty());
    }

    // A store that cannot be written: the removal says so.
    void failedSaveOnRemovalIsReported()
    {
        QVERIFY(threeFilesSaved());
        Clock clock(QDate(2026, 6, 10));
        // A read-only RegistryStore is used instead of a Session so that the write made by the
        // removal fails. Settings are read from the same store rather than left at their defaults.
        RegistryStore readOnly(hivePath(), clock, RegistryStore::Access::ReadOnly);
        Settings settings{QString()};
        settings.readSettings(readOnly);
        ReminderBookkeeping r(readOnly, settings, clock, m_languages, m_messenger);
        r.loadReminder();
        // The removal returns false and reports the failed write once, as an error.
        QVERIFY(!r.removeReminderFile(file("a.vrn")));
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.first().text, QStringLiteral("Save reminder method failed!"));
        QCOMPARE(m_messenger.records.first().kind, MessageKind::Error);
    }

    // Files that are gone or of another kind are dropped at load, and from the store at the next
    // save; values that are no text cannot be persons.
    void loadDropsWhatItCannotUse()
    {
        QVERIFY(writeListFile(file("kept.vrn"), {}));
        QVERIFY(writeListFile(file("list.txt"), {}));
        // The upper-case extension is expected to be kept, so the file-type check ignores letter
        // case.
        QVERIFY(writeListFile(file("UPPER.VRN"), {}));
        // A folder with the .vrn extension is expected to be dropped along with the missing file,
        // the .txt file and the dword entry 10.
        QDir().mkpath(file("folder.vrn"));
        // The \x1f escapes are followed by a closed literal before the digits. Without the split,
        // the hex escape would go on to take the digits that follow it. Names\3 also holds a dword
        // at "2", which cannot be a person, and Names\5 belongs to gone.vrn.
        writeHive(QStringLiteral("[Reminder\\Files]\n\"3\"=\"%1\"\n\"5\"=\"%2\"\n\"7\"=\"%3\"\n\"8\"=\"%4\"\n\"9\"=\"%5\"\n"
                                 "\"10\"=dword:00000001\n"
                                 "[Reminder\\Names\\3]\n\"1\"=\"Anna\x1f"
                                 "29221\"\n\"2\"=dword:00000005\n\"3\"=\"Bo\x1f"
                                 "33039\"\n"
                                 "[Reminder\\Names\\5]\n\"1\"=\"Gone\x1f"
                                 "29221\"\n")
                      .arg(file("kept.vrn"), file("gone.vrn"), file("list.txt"), file("UPPER.VRN"), file("folder.vrn")));
        auto s = loaded();
        ReminderBookkeeping &r = s->reminders;
        QCOMPARE(r.reminderFiles(), (QStringList{file("kept.vrn"), file("UPPER.VRN")}));
        // Loading keeps the stored section names 3 and 8 and does not renumber them.
        QCOMPARE(r.reminderSections(), (QStringList{"3", "8"}));
        QCOMPARE(r.listReminderPersons(QStringLiteral("3")), (QStringList{"Anna" + Sep + "29221", "Bo" + Sep + "33039"}));
        QCOMPARE(r.countReminderPersons(), 2);
        QVERIFY(r.saveReminder());
        // On save, the entries of dropped files vanish, and the value names inside Names\3 are
        // counted again from 1. The second person moves from "3" to "2" once the dword entry is
        // gone.
        QCOMPARE(reminderSections(hivePath()), (QStringList{
                                                   "Reminder\\Files|3=sz:" + file("kept.vrn"),
                                                   "Reminder\\Files|8=sz:" + file("UPPER.VRN"),
                                                   "Reminder\\Names\\3|1=sz:Anna" + Sep + "29221",
                                                   "Reminder\\Names\\3|2=sz:Bo" + Sep + "33039",
                                               }));
    }

    // An address book on a server stays a reminder file while neither it nor its copy is there,
    // and is found by its address however that is written.
    void addressBookStaysAReminderFile()
    {
        const QString book = QStringLiteral("https://anna@dav.example.org/anna/contacts/");
        writeHive(QStringLiteral("[Reminder\\Files]\n\"1\"=\"%1\"\n").arg(book));
        auto s = loaded();
        // The server address is kept although nothing exists at that path on disk.
        QCOMPARE(s->reminders.reminderFiles(), QStringList{book});
        // A different letter case in the host and a missing trailing slash give the same
        // comparable path. A different user part before the @ gives another one.
        QCOMPARE(ReminderBookkeeping::comparablePath(QStringLiteral("https://anna@DAV.example.org/anna/contacts")),
                 ReminderBookkeeping::comparablePath(book));
        QVERIFY(ReminderBookkeeping::comparablePath(QStringLiteral("https://bo@dav.example.org/anna/contacts/"))
                != ReminderBookkeeping::comparablePath(book));
    }

    void findsPathsAsThisSystemCompares_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("index");
        // DIR is replaced by the temporary folder's path. Every form of a.vrn is expected at index
        // 0, b.vrn at 1, and the other letter case, a missing file and an empty query at -1.
        QTest::newRow("same text") << "DIR/a.vrn" << 0;
        QTest::newRow("dots") << "DIR/sub/../a.vrn" << 0;
        QTest::newRow("doubled slashes") << "DIR//a.vrn" << 0;
        QTest::newRow("link to the file") << "DIR/link.vrn" << 0;
        QTest::newRow("linked folder") << "DIR/linkdir/a.vrn" << 0;
        QTest::newRow("relative") << "a.vrn" << 0;
        QTest::newRow("second file") << "DIR/b.vrn" << 1;
        QTest::newRow("other letter case") << "DIR/A.vrn" << -1;
        QTest::newRow("missing file") << "DIR/none.vrn" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void findsPathsAsThisSystemCompares()
    {
        QFETCH(QString, query);
        QFETCH(int, index);
        // sub must exist for the path that goes into sub and back with ".." to name a real
        // location.
        QDir().mkpath(file("sub"));
        // The link is made before a.vrn exists; it points at a real file once addFiles writes
        // a.vrn.
        QVERIFY(QFile::link(file("a.vrn"), file("link.vrn")));
        // linkdir points at the temporary folder itself, so DIR/linkdir/a.vrn reaches a.vrn
        // through a linked folder.
        QVERIFY(QFile::link(m_dir->path(), file("linkdir")));
        auto s = loaded();
        addFiles(*s, {QStringLiteral("a.vrn"), QStringLiteral("b.vrn")});
        const QString previous = QDir::currentPath();
        // The relative row resolves against the current folder, which is set to the temporary
        // folder.
        QDir::setCurrent(m_dir->path());
        query.replace(QStringLiteral("DIR"), m_dir->path());
        QString section;
        const qsizetype found = s->reminders.findReminderFile(query, section);
        // The current folder is set back before the QCOMPARE calls. A failing comparison returns
        // from the test, and the process would otherwise be left in the temporary folder.
        QDir::setCurrent(previous);
        QCOMPARE(found, index);
        // In a fresh store, a.vrn and b.vrn get sections 0 and 1, so the section equals the index
        // as text. A miss leaves it empty.
        QCOMPARE(section, index < 0 ? QString() : QString::number(index));
    }

    // A file registered under one form of its path is not added again under another.
    void addingUnderAnotherFormOfThePathAsksNothing()
    {
        auto s = loaded();
        addFiles(*s, {QStringLiteral("a.vrn")});
        QVERIFY(QFile::link(file("a.vrn"), file("link.vrn")));
        // The question is switched back on. Since no message is recorded, the already registered
        // file is recognised before any question is asked.
        s->settings.setValue<Setting::ShowReminderFileQuestion>(true);
        QVERIFY(s->reminders.addReminderFile(file("link.vrn")));
        QVERIFY(s->reminders.addReminderFile(m_dir->path() + QStringLiteral("/./a.vrn")));
        QCOMPARE(s->reminders.reminderFileCount(), 1);
        QVERIFY(m_messenger.records.isEmpty());
    }

    void addReminderFileQuestion_data()
    {
        // ask and storedAnswer are the settings before the call, answer is the queued reply, and
        // tick is the check box that turns the question off. The last three columns are what
        // follows from these.
        QTest::addColumn<bool>("ask");
        QTest::addColumn<bool>("storedAnswer");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("askAfter");
        QTest::addColumn<bool>("answerAfter");
        QTest::newRow("asked, yes") << true << false << int(MessageResult::Yes) << false << true << true << true;
        // When the question is asked, the reply replaces the stored answer. Stored yes and a reply
        // of no give a stored no afterwards.
        QTest::newRow("asked, no") << true << true << int(MessageResult::No) << false << false << true << false;
        // Ticking the box turns the question off whatever the reply.
        QTest::newRow("asked, no, not again") << true << true << int(MessageResult::No) << true << false << false << false;
        QTest::newRow("asked, yes, not again") << true << false << int(MessageResult::Yes) << true << true << false << true;
        // Without the question, the queued answer 0 is never read. The stored answer alone
        // decides, and both settings stay as they were.
        QTest::newRow("not asked, no") << false << false << 0 << false << false << false << false;
        QTest::newRow("not asked, yes") << false << true << 0 << false << true << false << true;
    }
    void addReminderFileQuestion()
    {
        QFETCH(bool, ask);
        QFETCH(bool, storedAnswer);
        QFETCH(int, answer);
        QFETCH(bool, tick);
        QFETCH(bool, added);
        QFETCH(bool, askAfter);
        QFETCH(bool, answerAfter);
        auto s = loaded();
        s->settings.setValue<Setting::ShowReminderFileQuestion>(ask);
        s->settings.setValue<Setting::ReminderFileAnswer>(storedAnswer);
        m_messenger.answers.enqueue(answer);
        m_messenger.tickCheckBox = tick;
        // The ampersand in the name shows up doubled in the question text checked below.
        const QString path = file(QStringLiteral("Tom & Jerry.vrn"));
        QVERIFY(writeListFile(path, {}));

        // addReminderFile returns true even when the reply is no. Whether the file was added is
        // checked with isReminderFile.
        QVERIFY(s->reminders.addReminderFile(path));
        QCOMPARE(s->reminders.isReminderFile(path), added);
        QCOMPARE(s->reminders.reminderSections(), added ? QStringList{"0"} : QStringList());
        QCOMPARE(s->settings.value<Setting::ShowReminderFileQuestion>(), askAfter);
        QCOMPARE(s->settings.value<Setting::ReminderFileAnswer>(), answerAfter);
        QCOMPARE(m_messenger.records.size(), ask ? 1 : 0);
        if (ask) {
            QCOMPARE(m_messenger.records.first().text,
                     QStringLiteral("The file Tom && Jerry.vrn is not a reminder file.\r\nDo you want to add it to the Reminder?"));
            QCOMPARE(m_messenger.records.first().buttons, MessageButton::YesNo);
            QCOMPARE(m_messenger.records.first().kind, MessageKind::Confirmation);
        }
    }

    void markedPersonsAreKeptOnceWhateverTheLetterCase()
    {
        auto s = loaded();
        addFiles(*s, {QStringLiteral("a.vrn")});
        ReminderBookkeeping &r = s->reminders;
        const QString a = file("a.vrn");
        r.addReminderPerson(a, person(QStringLiteral("Anna"), 1980, 1, 1));
        r.addReminderPerson(a, person(QStringLiteral("Anna"), 1980, 1, 1));
        r.addReminderPerson(a, person(QStringLiteral("ANNA"), 1980, 1, 1));
        // Names compare without regard to letter case, and the letter case of the first entry
        // added is the one kept.
        QCOMPARE(r.listReminderPersons(QStringLiteral("0")), QStringList{"Anna" + Sep + "29221"});
        QVERIFY(r.isReminderPerson(a, person(QStringLiteral("anna"), 1980, 1, 1)));
        // A person with the same name but another birth date is a different person.
        QVERIFY(!r.isReminderPerson(a, person(QStringLiteral("Anna"), 1980, 1, 2)));

        // Removing a person who is not marked changes nothing, and removal ignores letter case
        // just as lookup does.
        r.removeReminderPerson(a, person(QStringLiteral("Nobody"), 1980, 1, 1));
        QCOMPARE(r.countReminderPersons(), 1);
        r.removeReminderPerson(a, person(QStringLiteral("aNNA"), 1980, 1, 1));
        QCOMPARE(r.countReminderPersons(), 0);

        // A file that is no reminder file takes no marks.
        r.addReminderPerson(file("other.vrn"), person(QStringLiteral("Anna"), 1980, 1, 1));
        QVERIFY(!r.isReminderPerson(file("other.vrn"), person(QStringLiteral("Anna"), 1980, 1, 1)));
        QCOMPARE(r.countReminderPersons(), 0);

        // Two marks are set directly as keys; the one for 1 January 1980 then matches the person
        // built from that date.
        r.setFileReminderPersons(a, {"Bo" + Sep + "33039", "Cleo" + Sep + "29221"});
        QCOMPARE(r.countReminderPersons(), 2);
        QVERIFY(r.isReminderPerson(a, person(QStringLiteral("Cleo"), 1980, 1, 1)));
    }

    void dismissingAndRestoring()
    {
        auto s = loaded();
        addFiles(*s, {QStringLiteral("a.vrn")});
        ReminderBookkeeping &r = s->reminders;
        const QString a = file("a.vrn");
        // The key is rebuilt from the person: blanks at the ends of the name go.
        r.changeShownPerson(a, "  Eva  " + Sep + "33039", true);
        // Saved twice, with blanks at the ends and then in another letter case, the person is kept
        // once, under the trimmed first form.
        r.changeShownPerson(a, "EVA" + Sep + "33039", true);
        QCOMPARE(r.listShownPersons(a), QStringList{"Eva" + Sep + "33039"});
        QVERIFY(r.isAlreadyShownPerson(a, "eva" + Sep + "33039"));
        // Texts that are no nameDate change nothing.
        r.changeShownPerson(a, QStringLiteral("Eva 33039"), true);
        // A text without the separator or with a date that is not a day number is ignored, both
        // when adding and when removing.
        r.changeShownPerson(a, "Eva" + Sep + "soon", false);
        QCOMPARE(r.listShownPersons(a).size(), 1);
        QVERIFY(!r.isAlreadyShownPerson(a, QStringLiteral("Eva")));

        // Removal matches the stored entry without regard to letter case.
        r.changeShownPerson(a, "eva" + Sep + "33039", false);
        QCOMPARE(r.listShownPersons(a), QStringList());
    }

    // The options dialog's order: files replaced, tables cut, dismissals follow their paths.
    void replacingTheFileList()
    {
        auto s = threeFilesSaved();
        QVERIFY(s);
        ReminderBookkeeping &r = s->reminders;
        const QStringList paths{file("c.vrn"), file("a.vrn")};
        // a.vrn's marks are read before the list is replaced, since afterwards no section is named
        // 0.
        const QStringList markedOfA = r.listReminderPersons(QStringLiteral("0"));
        r.setReminderFiles(paths);
        r.setReminderPerson(QString(), {}, paths.size(), true);
        r.updateShownPersons(paths);
        // The third argument matches each file's index in paths: c.vrn at 0 gets no marks, and
        // a.vrn at 1 gets its earlier marks back under its new section.
        r.setReminderPerson(QStringLiteral("1"), {}, 0, false);
        r.setReminderPerson(QStringLiteral("2"), markedOfA, 1, false);

        QCOMPARE(r.reminderSections(), (QStringList{"1", "2"}));
        // c.vrn's dismissal has followed its path into section 1. b.vrn left the list, and its
        // dismissal went with it.
        QCOMPARE(r.listShownPersons(file("c.vrn")), QStringList{"Dan" + Sep + "33039"});
        QCOMPARE(r.listShownPersons(file("b.vrn")), QStringList());
        QCOMPARE(r.listReminderPersons(QStringLiteral("2")), QStringList{"Anna" + Sep + "29221"});
        // Only a.vrn's one mark is left; the two marks of b.vrn went with the file.
        QCOMPARE(r.countReminderPersons(), 1);
        QVERIFY(r.saveReminder());
        QVERIFY(r.saveShownReminderNames());
        QCOMPARE(reminderSections(hivePath()), (QStringList{
                                                   "Reminder\\Already Shown\\1|1=sz:Dan" + Sep + "33039",
                                                   "Reminder\\Files|1=sz:" + file("c.vrn"),
                                                   "Reminder\\Files|2=sz:" + file("a.vrn"),
                                                   "Reminder\\Names\\2|1=sz:Anna" + Sep + "29221",
                                               }));
    }

    // A dismissal lives through restarts until the birthday has left the window of days (7
    // ahead, 2 back): each day is a new run that loads, and saves at its end.
    void dismissalExpiresOverTheDays_data()
    {
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QDate>("dismissedOn");
        QTest::addColumn<QDate>("lastDayKept");
        // With 2 days back, a birthday on 15 June is kept until 17 June. A dismissal on 8 June is
        // exactly 7 days ahead and is still taken.
        QTest::newRow("birthday eve") << QDate(1990, 6, 15) << QDate(2026, 6, 14) << QDate(2026, 6, 17);
        QTest::newRow("a week ahead") << QDate(1990, 6, 15) << QDate(2026, 6, 8) << QDate(2026, 6, 17);
        // Dismissed on 30 December 2026, the next birthday is 2 January 2027, so the dismissal
        // lasts until 4 January.
        QTest::newRow("over the year end") << QDate(1990, 1, 2) << QDate(2026, 12, 30) << QDate(2027, 1, 4);
        // 29 February is 28 February in other years, as in the scan.
        QTest::newRow("29 February, other year") << QDate(2000, 2, 29) << QDate(2027, 2, 22) << QDate(2027, 3, 2);
        QTest::newRow("29 February, leap year") << QDate(2000, 2, 29) << QDate(2028, 2, 23) << QDate(2028, 3, 2);
        // In a leap year, two days after 28 February is 1 March.
        QTest::newRow("28 February, leap year") << QDate(1990, 2, 28) << QDate(2028, 2, 27) << QDate(2028, 3, 1);
    }
    void dismissalExpiresOverTheDays()
    {
        QFETCH(QDate, birthdate);
        QFETCH(QDate, dismissedOn);
        QFETCH(QDate, lastDayKept);
        // nameDate gives the person's key, built from the name and the birth date's day number.
        const Person eva(QStringLiteral("Eva"), QString(), DateValues::fromDate(birthdate));
        m_clock.fixToday(dismissedOn);
        {
            auto s = loaded();
            addFiles(*s, {QStringLiteral("a.vrn")});
            s->reminders.changeShownPerson(file("a.vrn"), eva.nameDate(), true);
            QVERIFY(s->reminders.saveReminder());
            QVERIFY(s->reminders.saveShownReminderNames());
        }
        // Each day from the next one to three days past lastDayKept is a new Session that loads
        // and saves, like a new run. The date is the failure message, and the extra days check
        // that an expired dismissal does not return.
        for (QDate day = dismissedOn.addDays(1); day <= lastDayKept.addDays(3); day = day.addDays(1)) {
            m_clock.fixToday(day);
            auto s = loaded();
            QVERIFY2(s->reminders.isAlreadyShownPerson(file("a.vrn"), eva) == (day <= lastDayKept),
                     qPrintable(day.toString(Qt::ISODate)));
            QVERIFY(s->reminders.saveReminder());
            QVERIFY(s->reminders.saveShownReminderNames());
        }
    }

    // The clean-up of a running program (change of date) works on what is in memory.
    void cleanUpWhileRunning()
    {
        auto s = loaded();
        addFiles(*s, {QStringLiteral("a.vrn")});
        // Three days ahead and one day back, instead of the defaults used in
        // dismissalExpiresOverTheDays.
        s->settings.setValue<Setting::DaysInAdvance>(3);
        s->settings.setValue<Setting::DaysOverdue>(1);
        ReminderBookkeeping &r = s->reminders;
        r.changeShownPerson(file("a.vrn"), "Bo" + Sep + "33039", true);    // 15 June
        // changeShownPerson refuses this key because its date is not a number.
        r.changeShownPerson(file("a.vrn"), "Broken" + Sep + "x", true);    // not taken
        // setAlreadyShownPerson takes the list as given, including a key with no date, which
        // changeShownPerson would have refused.
        r.setAlreadyShownPerson(file("a.vrn"), {"Bo" + Sep + "33039", "Odd" + Sep}, 0, false);
        m_clock.fixToday(QDate(2026, 6, 16));
        r.deleteExpiredPersons();
        // On 16 June the 15 June birthday is one day past and still within DaysOverdue 1.
        QCOMPARE(r.listShownPersons(file("a.vrn")), (QStringList{"Bo" + Sep + "33039", "Odd" + Sep}));
        m_clock.fixToday(QDate(2026, 6, 17));
        // On 17 June it is two days past, so the entry is removed from memory without any load.
        r.deleteExpiredPersons();
        // An entry whose date cannot be read stays.
        QCOMPARE(r.listShownPersons(file("a.vrn")), QStringList{"Odd" + Sep});
    }

    // With SaveSettings off nothing reaches the store; the next run sees the last saved state.
    void nothingIsWrittenWhileSaveSettingsIsOff()
    {
        QVERIFY(threeFilesSaved());
        const QByteArray before = TestSupport::readFile(hivePath());
        {
            auto s = loaded();
            // With SaveSettings off, the saves and the removal below still report success.
            s->settings.setValue<Setting::SaveSettings>(false);
            s->reminders.changeShownPerson(file("a.vrn"), "Eva" + Sep + "33039", true);
            QVERIFY(writeListFile(file("d.vrn"), {}));
            QVERIFY(s->reminders.addReminderFile(file("d.vrn")));
            QVERIFY(s->reminders.saveReminder());
            QVERIFY(s->reminders.saveShownReminderNames());
            QVERIFY(s->reminders.removeReminderFile(file("b.vrn")));
        }
        // The store's bytes are unchanged: the new dismissal, the new file d.vrn and the removal
        // of b.vrn were never written.
        QCOMPARE(TestSupport::readFile(hivePath()), before);
        auto s = loaded();
        QCOMPARE(s->reminders.reminderFileCount(), 3);
        QCOMPARE(s->reminders.listShownPersons(file("a.vrn")), QStringList());
    }

    // A file deleted outside the program leaves the list at the next start-up and the store when
    // that run ends.
    void fileDeletedOutsideTheProgram()
    {
        QVERIFY(threeFilesSaved());
        // The file is deleted directly, behind the bookkeeping's back.
        QVERIFY(QFile::remove(file("b.vrn")));
        {
            auto s = loaded();
            QCOMPARE(s->reminders.reminderFiles(), (QStringList{file("a.vrn"), file("c.vrn")}));
            // Loading keeps sections 0 and 2 and does not renumber them, unlike
            // removeReminderFile.
            QCOMPARE(s->reminders.reminderSections(), (QStringList{"0", "2"}));
            QCOMPARE(s->reminders.listShownPersons(file("c.vrn")), QStringList{"Dan" + Sep + "33039"});
            QVERIFY(s->reminders.saveReminder());
            QVERIFY(s->reminders.saveShownReminderNames());
        }
        // After that run's save, section 1 is gone from the store along with its marks and its
        // dismissal.
        QCOMPARE(reminderSections(hivePath()), (QStringList{
                                                   "Reminder\\Already Shown\\2|1=sz:Dan" + Sep + "33039",
                                                   "Reminder\\Files|0=sz:" + file("a.vrn"),
                                                   "Reminder\\Files|2=sz:" + file("c.vrn"),
                                                   "Reminder\\Names\\0|1=sz:Anna" + Sep + "29221",
                                               }));
    }

    void nameDatesAreCutToTheirField()
    {
        auto s = loaded();
        addFiles(*s, {QStringLiteral("a.vrn")});
        // 300 letters, the separator and five digits make a 306-character key.
        const QString longKey = QString(300, QLatin1Char('x')) + Sep + "33039";
        s->reminders.setFileReminderPersons(file("a.vrn"), {longKey});
        // Only the first 255 characters are kept, and all of them are letters, so the stored entry
        // loses the separator and the date.
        QCOMPARE(s->reminders.listReminderPersons(QStringLiteral("0")), QStringList{longKey.left(255)});
    }
};

QTEST_GUILESS_MAIN(tst_ReminderBookkeeping)
#include "tst_ReminderBookkeeping.moc"

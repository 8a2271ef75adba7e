/*
 * Drives a real MainWindow through its file commands (new, open, save, Save As, merge, history,
 * drops and exit) and checks what each one leaves behind: rows, title, action states, messages and
 * bytes on disk. Each test builds a Fixture, constructs the window from fixture.services(), and
 * queues dialog choices in a ScriptedChooser and message answers in a RecordingMessenger, which
 * also records every message shown. Input files are written beforehand through the fixture's
 * ListFileModule or as raw bytes. Results are compared as sorted row strings, so the list's
 * display order never matters. initTestCase fixes the locale and redirects XDG_DATA_HOME, and
 * cleanup restores the working folder that opening a file changes.
 */
#include "MainWindowFixture.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/PersonUidStore.h"
#include "gui/files/FileChooser.h"
#include "gui/listview/SortableListView.h"
#include "gui/mainwindow/MainWindow.h"
#include "languages/Languages.h"
#include "platform/FileSystem.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/ScriptedChooser.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <memory>


namespace {
// The file dialogs answered from a script.
struct Fixture : MainWindowFixture
{
    // Each test queues its dialog answers here and reads back the requests the window made, such
    // as mode, title, start folder, suggested name and read-only caption.
    ScriptedChooser chooser;

    // The optional ReminderBookkeeping is passed only by the reminder test; every other test gets
    // a window without one.
    MainWindowServices services(ReminderBookkeeping *reminders = nullptr)
    {
        return MainWindowFixture::services(nullptr, nullptr, reminders, &chooser);
    }
};

// The names hold non-ASCII letters, quotes, a comma and semicolon, an ampersand and angle
// brackets, so each file kind's quoting and escaping is exercised. Two persons have no e-mail,
// which gives rows ending in an empty third field.
const QList<Person> FivePeople = {
    Person(QStringLiteral("Åsa Öberg"), QStringLiteral("asa@example.se"), DateValues::fromDate(QDate(1980, 3, 7))),
    Person(QStringLiteral("Bo \"Bosse\" Ek"), QString(), DateValues::fromDate(QDate(1975, 12, 31))),
    Person(QStringLiteral("Carl, Jr; Semi"), QStringLiteral("carl@example.com"),
           DateValues::fromDate(QDate(2001, 2, 28))),
    Person(QStringLiteral("Dag & Co"), QString(), DateValues::fromDate(QDate(1952, 1, 4))),
    Person(QStringLiteral("Eva <Lind>"), QStringLiteral("eva@example.org"), DateValues::fromDate(QDate(1999, 10, 1))),
};

// Rows are added as the edit commands add them: a new row, then the document is modified.
void addPeople(MainWindow &window, const QList<Person> &people)
{
    for (const Person &person : people)
        window.appendPersonRow(person);
    // Appending rows alone does not mark the document, so this call is what enables Save and
    // triggers the save-changes question in later steps.
    window.setModified(true);
}

// The rows as "name|birthday|e-mail", sorted, so that the list's order does not count.
QStringList rows(const MainWindow &window)
{
    QStringList texts;
    // Columns 0 to 2 are read as displayed text. A birthday without a year therefore shows as
    // "12-24", not as a full date, which is why rowsOf cannot stand in for such rows.
    const SortableListModel *items = window.list()->items();
    for (int row = 0; row < window.rowCount(); ++row)
        texts << items->text(row, 0) + QLatin1Char('|') + items->text(row, 1) + QLatin1Char('|') + items->text(row, 2);
    texts.sort();
    return texts;
}

// Builds the expected counterpart of rows() from Person values, with the birthday as a full ISO
// date. It only matches rows whose birthday has a year.
QStringList rowsOf(const QList<Person> &people)
{
    QStringList texts;
    for (const Person &person : people)
        texts << person.name + QLatin1Char('|') + DateValues::toDate(person.birthdate).toString(Qt::ISODate)
                     + QLatin1Char('|') + person.email;
    texts.sort();
    return texts;
}

// A list file written through the module, as another run of the program leaves it.
void writeList(Fixture &fixture, const QString &path, const QList<Person> &people)
{
    // The module is loaded with the persons first; openListFile then picks the kind from the
    // path's extension and may adjust the name it is given, which is why a copy is passed.
    fixture.listFiles.setPeople(PeopleList(people.begin(), people.end()));
    QString name = path;
    // A failed open or write ends the calling test at once through qFail, so later checks never
    // run against a file that was not written.
    if (fixture.listFiles.openListFile(ListFileModule::listFileKindOfFile(path), name, ListFileAccess::Write)
            != ListFileResult::Success
        || !fixture.listFiles.writePeople())
        QTest::qFail("The test list could not be written.", __FILE__, __LINE__);
}

// A native version 1 file: the version byte, then 44-byte records (length, 35 name bytes, date).
QByteArray versionOneFile(const QList<std::pair<QByteArray, QDate>> &people)
{
    // The one-byte header comes first; with two persons the file is 1 + 2 × 44 = 89 bytes long.
    QByteArray bytes(1, '\x01');
    for (const auto &[name, birthdate] : people) {
        // Unused name bytes are filled with 'x', not zeros, so a reader must trust the length byte
        // rather than look for padding. A name longer than 35 bytes would run into the date field.
        QByteArray record(44, 'x');
        // For "Ann" this byte is 3, the name fills bytes 1 to 3, and bytes 4 to 35 stay 'x'.
        record[0] = static_cast<char>(name.size());
        record.replace(1, name.size(), name);
        // The date is stored as the raw bits of the double from DateValues::fromDate, written
        // little-endian into bytes 36 to 43 whatever the host's byte order.
        const double day = DateValues::fromDate(birthdate);
        quint64 bits;
        std::memcpy(&bits, &day, sizeof bits);
        qToLittleEndian(bits, record.data() + 36);
        bytes += record;
    }
    return bytes;
}

// Line breaks inside a message become a single space, so an expected text can be written on one
// line. For example, "File does not exist: %1 Do you want to clear the list?" matches a message
// that has a line break after the path.
QStringList texts(const RecordingMessenger &messenger)
{
    QStringList all;
    for (const RecordingMessenger::Record &record : messenger.records)
        all << QString(record.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return all;
}

// These are the five ways an open list can be replaced or closed, each of which must ask before
// unsaved changes are lost.
enum class DropPath { New, Open, History, Drop, Exit };
} // namespace

// The declaration lets DropPath travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(DropPath)

class tst_MainWindowFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dataHome;
    // Captured once at start so cleanup can return to it after tests whose file opens move the
    // working folder.
    QString m_startFolder;

private slots:
    void initTestCase()
    {
        // Fixing the default locale keeps locale-dependent formatting the same on every machine
        // the tests run on.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Opened files go to a recently-used list of the test's own.
        QVERIFY(m_dataHome.isValid());
        // The trash checked in savingAnEmptiedListRemovesTheFile is also looked for under this
        // folder, so moving a file to the trash stays inside the temporary directory.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
        m_startFolder = QDir::currentPath();
    }

    // Opening a file makes its folder the current one.
    void cleanup() { QDir::setCurrent(m_startFolder); }

    void startsUntitled()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // The trailing [*] is Qt's placeholder for the modified mark, so the title text itself
        // does not change when the list is edited.
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - Untitled[*]"));
        QVERIFY(window.isDocumentActive());
        QVERIFY(!window.isModified());
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("menuFileSave"))->isEnabled());
        for (const char *name : {"menuFileNew", "menuFileOpen", "menuFileSaveAs", "menuFileInsert", "pbNew", "pbOpen"})
            QVERIFY2(window.findChild<QAction *>(QLatin1StringView(name))->isEnabled(), name);
        // Save and its toolbar button are disabled until the document is modified.
        addPeople(window, {FivePeople.first()});
        QVERIFY(window.isWindowModified());
        QVERIFY(window.findChild<QAction *>(QStringLiteral("menuFileSave"))->isEnabled());
        QVERIFY(window.findChild<QAction *>(QStringLiteral("pbSave"))->isEnabled());
    }

    // New list, five persons, Save As in each kind (the dialog's filter gives the extension),
    // a new list, then open again: the same persons.
    void saveAsEachKindAndReopen_data()
    {
        // The filter index of each row is the kind's own number, so the chosen filter both picks
        // the format and supplies the extension.
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("fileName");
        // Only kinds marked readable are included, because each row must open its saved file
        // again.
        for (const ListFileKindInfo &info : listFileKinds())
            if (info.readable)
                QTest::addRow("%s", info.extension) << info.kind << QStringLiteral("people") + QLatin1StringView(info.extension);
    }

    void saveAsEachKindAndReopen()
    {
        QFETCH(int, filterIndex);
        QFETCH(QString, fileName);
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, FivePeople);
        // The name is given without an extension; the expected path below shows the filter adding
        // it, for example "people" plus ".vrn".
        fixture.chooser.choose(fixture.path(QStringLiteral("people")), filterIndex);
        window.saveDocumentAs();
        const QString saved = fixture.path(fileName);
        QCOMPARE(texts(fixture.messenger), QStringList());
        QCOMPARE(window.currentFileName(), saved);
        QCOMPARE(window.fileType(), filterIndex);
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY(!window.isModified());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - %1[*]").arg(fileName));
        QCOMPARE(window.historyFiles(), QStringList{saved});
        QCOMPARE(fixture.chooser.requests.last().mode, FileChooser::Mode::Save);
        // An untitled list suggests "Untitled.vrn" in the Save dialog whatever filter the user
        // then picks.
        QCOMPARE(fixture.chooser.requests.last().fileName, QStringLiteral("Untitled.vrn"));
        QCOMPARE(fixture.settings.value<Setting::RecentFile>(), saved);

        window.newDocument();
        QCOMPARE(window.rowCount(), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - Untitled[*]"));
        // Filter index 1 is passed for every kind, and the persons still come back in full.
        fixture.chooser.choose(saved, 1);
        window.openDocumentCommand();
        QCOMPARE(texts(fixture.messenger), QStringList());
        QCOMPARE(window.currentFileName(), saved);
        QCOMPARE(rows(window), rowsOf(FivePeople));
        QVERIFY(!window.isModified());
        // Opening the file made its folder the working folder, which cleanup undoes.
        QCOMPARE(QDir::currentPath(), fixture.folder.path());
    }

    // A birthday without a year shows as day and month alone and is saved as its day in the
    // year-less year, not as a day of the current year.
    void yearlessBirthdaySavedAndReopened()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // 1604 is a leap year, so 29 February is a valid date in it. Ann's 1980 date has a real
        // year and keeps it.
        const QList<Person> people{
            Person(QStringLiteral("Noor"), QString(), DateValues::fromDate(QDate(1604, 12, 24))),
            Person(QStringLiteral("Pim"), QString(), DateValues::fromDate(QDate(1604, 2, 29))),
            Person(QStringLiteral("Ann"), QString(), DateValues::fromDate(QDate(1980, 12, 24)))};
        addPeople(window, people);
        // Rows in year 1604 show only as month and day, while Ann's shows the full date.
        QCOMPARE(rows(window), (QStringList{"Ann|1980-12-24|", "Noor|12-24|", "Pim|02-29|"}));
        fixture.chooser.choose(fixture.path(QStringLiteral("people")), ListFileKind::Native);
        window.saveDocumentAs();
        QCOMPARE(texts(fixture.messenger), QStringList());

        QString saved = fixture.path(QStringLiteral("people.vrn"));
        // The saved file is read straight through the module, bypassing the window, to see the
        // year stored on disk: 1604, not the current year.
        QCOMPARE(fixture.listFiles.openListFile(ListFileKind::Native, saved, ListFileAccess::Read),
                 ListFileResult::Success);
        QVERIFY(fixture.listFiles.readPeople(saved, false));
        QStringList read;
        for (const Person &person : fixture.listFiles.people())
            read << person.name + QLatin1Char('|') + DateValues::toDate(person.birthdate).toString(Qt::ISODate);
        read.sort();
        QCOMPARE(read, (QStringList{"Ann|1980-12-24", "Noor|1604-12-24", "Pim|1604-02-29"}));

        window.newDocument();
        fixture.chooser.choose(saved, 1);
        window.openDocumentCommand();
        QCOMPARE(rows(window), (QStringList{"Ann|1980-12-24|", "Noor|12-24|", "Pim|02-29|"}));
    }

    // The question before the list is dropped, on every path: Yes saves first, No drops the
    // changes, Cancel keeps the list as it is.
    void askSaveChangesOnEveryPath_data()
    {
        QTest::addColumn<DropPath>("path");
        QTest::addColumn<int>("answer");
        // Five paths times three answers give fifteen data rows.
        const std::pair<const char *, DropPath> paths[] = {{"new", DropPath::New}, {"open", DropPath::Open},
                                                           {"history", DropPath::History}, {"drop", DropPath::Drop},
                                                           {"exit", DropPath::Exit}};
        const std::pair<const char *, int> answers[] = {
            {"yes", MessageResult::Yes}, {"no", MessageResult::No}, {"cancel", MessageResult::Cancel}};
        for (const auto &[pathName, path] : paths)
            for (const auto &[answerName, answer] : answers)
                QTest::addRow("%s, %s", pathName, answerName) << path << answer;
    }

    void askSaveChangesOnEveryPath()
    {
        QFETCH(DropPath, path);
        QFETCH(int, answer);
        Fixture fixture;
        const QString first = fixture.path(QStringLiteral("first.vrn"));
        const QString second = fixture.path(QStringLiteral("second.csv"));
        writeList(fixture, first, FivePeople.mid(0, 2));
        writeList(fixture, second, FivePeople.mid(2, 3));
        MainWindow window(fixture.services());
        // Opening second and then first leaves the history as {first, second}, with first as the
        // open file.
        QVERIFY(window.openFile(second));
        QVERIFY(window.openFile(first));
        // The edited list is first's two persons plus Eva, and it is now modified.
        addPeople(window, {FivePeople.last()});
        // The single queued answer is consumed by the save-changes question; a second question
        // would find no answer queued.
        fixture.messenger.answers.enqueue(answer);

        bool closed = false;
        switch (path) {
        case DropPath::New:
            window.newDocument();
            break;
        case DropPath::Open:
            fixture.chooser.choose(second, 4);
            window.openDocumentCommand();
            break;
        case DropPath::History:
            // History index 1 is the second entry, so the history path opens second just as the
            // open and drop paths do.
            QCOMPARE(window.historyFiles(), (QStringList{first, second}));
            window.openHistoryFile(1);
            break;
        case DropPath::Drop:
            window.openDroppedFiles({second});
            break;
        case DropPath::Exit:
            closed = window.endProgram(true);
            break;
        }

        // Exactly one question is expected on every path, including Yes, where the save that
        // follows adds no further message.
        QCOMPARE(fixture.messenger.records.size(), 1);
        QCOMPARE(fixture.messenger.records[0].buttons, unsigned(MessageButton::YesNoCancel));
        QCOMPARE(texts(fixture.messenger).first(),
                 QStringLiteral("The contents of the %1 file have changed.  Do you want to save the changes?").arg(first));
        const QStringList edited = rowsOf(FivePeople.mid(0, 2) << FivePeople.last());
        // After the list is dropped, New leaves it empty, Exit leaves the edited rows, and open,
        // history and drop show second's three persons.
        const QStringList otherList = path == DropPath::New    ? QStringList()
                                      : path == DropPath::Exit ? edited
                                                               : rowsOf(FivePeople.mid(2, 3));
        // Only Exit closes, and only when it was not cancelled.
        QCOMPARE(closed, path == DropPath::Exit && answer != MessageResult::Cancel);
        // Exit with No closes without clearing the window, so the edited rows and the modified
        // flag remain, just as with Cancel.
        if (answer == MessageResult::Cancel || (path == DropPath::Exit && answer == MessageResult::No)) {
            // Kept, or closed without saving.
            QCOMPARE(window.currentFileName(), first);
            QVERIFY(window.isModified());
            QCOMPARE(rows(window), edited);
        } else {
            QVERIFY(!window.isModified());
            QCOMPARE(rows(window), otherList);
        }
        // Only Yes wrote the edited list.
        Fixture reader;
        MainWindow check(reader.services());
        QVERIFY(check.openFile(first));
        QCOMPARE(rows(check), answer == MessageResult::Yes ? edited : rowsOf(FivePeople.mid(0, 2)));
    }

    // The history's length, its order, its place in the File menu and in the store, a missing
    // file taken out, and a new window (a new run) listing the same files.
    void historyList()
    {
        Fixture fixture;
        // With a limit of four, opening five files drops the first one from the history.
        fixture.settings.setValue<Setting::HistoryCount>(4);
        QStringList files;
        for (int i = 1; i <= 5; ++i) {
            files << fixture.path(QStringLiteral("list%1.vrn").arg(i));
            writeList(fixture, files.last(), {FivePeople.at(i - 1)});
        }
        {
            MainWindow window(fixture.services());
            for (const QString &file : files)
                QVERIFY(window.openFile(file));
            // The newest file comes first and files[0] has fallen off the end.
            QCOMPARE(window.historyFiles(), (QStringList{files[4], files[3], files[2], files[1]}));
            QVERIFY(window.openFile(files[2]));
            // Reopening a listed file moves it to the front rather than adding it twice.
            QCOMPARE(window.historyFiles(), (QStringList{files[2], files[4], files[3], files[1]}));

            auto *fileMenu = window.findChild<QMenu *>(QStringLiteral("mnuFile"));
            QStringList captions;
            for (QAction *item : fileMenu->actions()) {
                // History entries are the only File menu actions without an object name and that
                // are not separators.
                if (!item->isSeparator() && item->objectName().isEmpty())
                    captions << item->text();
            }
            // The files are in the current folder, so they show by name.
            QCOMPARE(captions, (QStringList{"&1 list3.vrn", "&2 list5.vrn", "&3 list4.vrn", "&4 list2.vrn"}));
            // The history sits just before the last two actions, Close and Exit.
            QCOMPARE(fileMenu->actions().at(fileMenu->actions().size() - 2)->objectName(), QStringLiteral("menuFileClose"));
            QCOMPARE(fileMenu->actions().last()->objectName(), QStringLiteral("menuFileExit"));
            QDir::setCurrent(m_startFolder);
            QVERIFY(QFile::remove(files[4]));
            // Index 1 is files[4], which was just deleted. It is reported and taken out of the
            // history, and the open file stays files[2].
            window.openHistoryFile(1);
            QCOMPARE(texts(fixture.messenger).value(0),
                     QStringLiteral("'%1' could not be found. Check the spelling of the file name, and verify that "
                                    "the file location is correct.  If you are trying to open the file from your "
                                    "list of most recently used files on the File menu, make sure that the file has "
                                    "not been renamed, moved, or deleted.")
                         .arg(files[4]));
            QCOMPARE(window.historyFiles(), (QStringList{files[2], files[3], files[1]}));
            QCOMPARE(window.currentFileName(), files[2]);
            // The store's keys count from 1: after the removal the history is {files[2], files[3],
            // files[1]}, so key "2" holds files[3].
            QCOMPARE(fixture.store->readString(QStringLiteral("History Files"), QStringLiteral("2"), QString()), files[3]);
        }
        // The next run lists them again, and a chosen one comes back with its persons.
        MainWindow again(fixture.services());
        // The new window reads its history from the same store but opens no file by itself.
        QCOMPARE(again.historyFiles(), (QStringList{files[2], files[3], files[1]}));
        QCOMPARE(again.rowCount(), 0);
        again.openHistoryFile(1);
        QCOMPARE(again.currentFileName(), files[3]);
        QCOMPARE(rows(again), rowsOf({FivePeople.at(3)}));
    }

    // Merging a file: new names are added, a name that is listed is offered for replacing.
    void mergeWithDuplicateNames()
    {
        Fixture fixture;
        const QString listed = fixture.path(QStringLiteral("listed.vrn"));
        const QString other = fixture.path(QStringLiteral("other.people"));
        writeList(fixture, listed, FivePeople.mid(0, 2));
        // The incoming name differs from the listed "Bo \"Bosse\" Ek" only in letter case, yet it
        // is treated as the same name.
        const Person newBo(QStringLiteral("BO \"BOSSE\" EK"), QStringLiteral("bo@example.se"),
                           DateValues::fromDate(QDate(1976, 1, 1)));
        const Person unchanged = FivePeople.at(0);
        const Person dag = FivePeople.at(3);
        // Comma-separated under a name the program does not know: the dialog's filter decides.
        {
            QFile file(other);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The string literal is split so that the 'b' and 'e' of "berg" are not read as more
            // hex digits of the escape. Inside quoted fields, doubled quotes stand for one quote.
            file.write("Name,Birthday,E-mail\r\n\"BO \"\"BOSSE\"\" EK\",1976-01-01,bo@example.se\r\n"
                       "\"\xc3\x85sa \xc3\x96" "berg\",1980-03-07,asa@example.se\r\nDag & Co,1952-01-04,\r\n");
        }
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(listed));
        QStringList asked;
        // The question receives the incoming and the listed person. This one replaces only names
        // starting with 'B', so the new Bo wins and Åsa's listed entry is kept.
        window.setReplaceQuestion([&asked](const Person &incoming, const Person &) {
            asked << incoming.name;
            return incoming.name.startsWith(QLatin1Char('B')) ? ListMerge::Answer::Replace : ListMerge::Answer::Keep;
        });
        fixture.chooser.choose(other, ListFileKind::CommaText);
        window.insertDocumentCommand();
        QCOMPARE(texts(fixture.messenger), QStringList());
        QCOMPARE(fixture.chooser.requests.last().title, QStringLiteral("Merge document"));
        // Only the two clashing names are asked about; Dag is new and is added without a question.
        QCOMPARE(asked, (QStringList{newBo.name, unchanged.name}));
        QCOMPARE(rows(window), rowsOf({unchanged, newBo, dag}));
        QVERIFY(window.isModified());
        QCOMPARE(window.currentFileName(), listed);
        // Merging keeps the open file and its kind; the comma-separated kind only applied to
        // reading.
        QCOMPARE(window.fileType(), int(ListFileKind::Native));

        // The same file again, every clash kept: nothing changes, nothing is added.
        window.setModified(false);
        asked.clear();
        // After the first merge all three incoming names are listed, so each of them now clashes.
        window.setReplaceQuestion([&asked](const Person &incoming, const Person &) {
            asked << incoming.name;
            return ListMerge::Answer::Keep;
        });
        window.insertDocument(other, ListFileKind::CommaText);
        // Three questions, all answered Keep, leave the rows and the unmodified state as they
        // were.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(rows(window), rowsOf({unchanged, newBo, dag}));
        QVERIFY(!window.isModified());
    }

    // The persons an address book adds to a list bring their cards' UIDs, which the list keeps
    // when it is saved; a listed person replaced by one of them keeps its own.
    void mergedCardsBringTheirUids()
    {
        Fixture fixture;
        QTemporaryDir store;
        // The UIDs are kept in a store of their own under a temporary folder, so this test sees
        // only its own records.
        fixture.listFiles.setPersonUidStore(PersonUidStore(store.path()));
        const QString listed = fixture.path(QStringLiteral("listed.vrn"));
        const QString book = fixture.path(QStringLiteral("book.vcf"));
        writeList(fixture, listed, FivePeople.mid(0, 2));
        // Dag and Eva are new names. Åsa clashes and brings a different birthday (8 March instead
        // of 7), so replacing her tests whose UID survives.
        QVERIFY(TestSupport::writeFile(book, "BEGIN:VCARD\nVERSION:3.0\nFN:Dag & Co\nUID:card-dag\nBDAY:1952-01-04\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:Åsa Öberg\nUID:card-asa\nBDAY:1980-03-08\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:Eva\nUID:card-eva\nBDAY:1999-10-01\nEND:VCARD\n"));
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(listed));
        window.setReplaceQuestion([](const Person &, const Person &) { return ListMerge::Answer::Replace; });
        window.insertDocument(book, ListFileKind::Vcard);
        QVERIFY(window.saveDocument());

        QString name = listed;
        QCOMPARE(fixture.listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(fixture.listFiles.readPeople(name, false));
        QHash<QString, QString> uids;
        const PeopleList &people = fixture.listFiles.people();
        // UIDs are looked up by the person's index in the list just read.
        for (std::size_t index = 0; index < people.size(); ++index)
            uids.insert(people[index].name, fixture.listFiles.personUids().uid(index));
        // Åsa's event was made from her name and the birth date she had before.
        const QHash<QString, QString> expected{{QStringLiteral("Åsa Öberg"),
                                                QStringLiteral("6f0e34bab0ae3e11cd246967f0b0b113ee7d200d@vornelle")},
                                               {FivePeople.at(1).name, QStringLiteral("")},
                                               {QStringLiteral("Dag & Co"), QStringLiteral("card-dag")},
                                               {QStringLiteral("Eva"), QStringLiteral("card-eva")}};
        // Åsa keeps a UID of her own rather than card-asa, Bo, who came from no card, has an empty
        // one, and the two new persons keep their cards' UIDs.
        QCOMPARE(uids, expected);
    }

    // A list read from a version 1 file, changed and saved, with each answer of the version
    // question.
    void versionOneFileSaved_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<char>("versionByte");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("formatVersion");
        // Each row gives the answer to the version question and the expected first byte on disk,
        // the modified flag and the window's format version.
        QTest::newRow("yes converts") << int(MessageResult::Yes) << '\x02' << false << 2;
        QTest::newRow("no keeps version 1") << int(MessageResult::No) << '\x01' << false << 1;
        QTest::newRow("cancel writes nothing") << int(MessageResult::Cancel) << '\x01' << true << 1;
    }

    void versionOneFileSaved()
    {
        QFETCH(int, answer);
        QFETCH(char, versionByte);
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("old.vrn"));
        // Ann and Per are stored in the version 1 layout, in which a record holds only a name and
        // a date.
        const QByteArray old = versionOneFile({{"Ann", QDate(1970, 6, 1)}, {"Per", QDate(1965, 2, 3)}});
        QVERIFY(TestSupport::writeFile(file, old));
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        // The version is taken from the file's first byte when it is opened.
        QCOMPARE(window.formatVersion(), 1);
        // The added person carries an e-mail address, which the version 1 layout has no room for.
        addPeople(window, {FivePeople.at(0)});
        fixture.messenger.answers.enqueue(answer);
        window.saveDocument();
        QCOMPARE(fixture.messenger.records.size(), 1);
        // Saving a version 1 file asks first; the queued answer decides whether the file is
        // converted, kept at version 1, or left unwritten.
        QVERIFY(texts(fixture.messenger).first().startsWith(QStringLiteral("old.vrn is saved in an earlier version")));
        const QByteArray now = TestSupport::readFile(file);
        // Yes rewrites the header byte to 2, while No and Cancel leave it at 1.
        QCOMPARE(now.at(0), versionByte);
        QTEST(window.isModified(), "modified");
        QTEST(window.formatVersion(), "formatVersion");
        if (answer == MessageResult::Cancel) {
            QCOMPARE(now, old);
            return;
        }
        Fixture reader;
        MainWindow check(reader.services());
        QVERIFY(check.openFile(file));
        // Åsa's e-mail survives only the conversion. A file kept at version 1 loses it, since its
        // records hold just a name and a date.
        const QString asa = answer == MessageResult::Yes ? FivePeople.at(0).email : QString();
        QCOMPARE(rows(check), (QStringList{"Ann|1970-06-01|", "Per|1965-02-03|",
                                           FivePeople.at(0).name + QStringLiteral("|1980-03-07|") + asa}));
        // The converted file is not asked about again; the kept one is.
        check.appendPersonRow(FivePeople.at(1));
        check.setModified(true);
        reader.messenger.answers.enqueue(MessageResult::No);
        check.saveDocument();
        // A file still at version 1 asks again on its next save; a converted one does not.
        QCOMPARE(reader.messenger.records.size(), answer == MessageResult::Yes ? 0 : 1);
    }

    // A file that cannot be read is refused with its message; the open list stays as it was.
    void refusedFileLeavesTheListAlone_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString wrongFormat = QStringLiteral("Error reading file. Invalid file format.");
        // Each native row is refused with the same format message. The XML rows only need some
        // error text, so their message column is empty.
        QTest::newRow("unknown version") << "bad.vrn" << QByteArray("\x03\0\0\0\0", 5) << wrongFormat;
        QTest::newRow("truncated record") << "short.vrn" << QByteArray("\x02\x01\0\0\0\x05\0\0\0Ad", 11) << wrongFormat;
        QTest::newRow("empty native") << "empty.vrn" << QByteArray() << wrongFormat;
        QTest::newRow("foreign xml") << "foreign.xml" << QByteArray("<html><body/></html>") << QString();
        QTest::newRow("broken xml") << "broken.xml" << QByteArray("<vornelledocument><person>") << QString();
    }

    void refusedFileLeavesTheListAlone()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Fixture fixture;
        const QString good = fixture.path(QStringLiteral("good.vrn"));
        writeList(fixture, good, FivePeople);
        const QString bad = fixture.path(fileName);
        QVERIFY(TestSupport::writeFile(bad, bytes));
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(good));
        // Editing a cell and marking the list modified means the open command first asks about
        // saving; the queued No answers that question.
        window.list()->items()->setText(0, 2, QStringLiteral("changed@example.se"));
        window.setModified(true);
        const QStringList before = rows(window);
        fixture.messenger.answers << MessageResult::No;
        fixture.chooser.choose(bad, 1);
        window.openDocumentCommand();
        // Two messages are expected: the save question, then the error for the bad file.
        QCOMPARE(fixture.messenger.records.size(), 2);
        QCOMPARE(fixture.messenger.records[1].kind, MessageKind::Error);
        if (!message.isEmpty())
            QCOMPARE(texts(fixture.messenger).at(1), message);
        else
            QVERIFY(!texts(fixture.messenger).at(1).isEmpty());
        QCOMPARE(rows(window), before);
        QCOMPARE(window.currentFileName(), good);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - good.vrn[*]"));
        QVERIFY(window.isModified());
        // The refused file is not added to the history.
        QCOMPARE(window.historyFiles(), QStringList{good});
    }

    // A save that cannot be written leaves the old file whole and the list modified. The folder
    // and the file carry no write permission at all, which counts for every user.
    void failedSaveKeepsTheOldFile()
    {
        Fixture fixture;
        const QString folder = fixture.path(QStringLiteral("locked"));
        const QString file = folder + QStringLiteral("/list.vrn");
        QVERIFY(QDir().mkpath(folder));
        writeList(fixture, file, FivePeople.mid(0, 2));
        const QByteArray old = TestSupport::readFile(file);
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        addPeople(window, {FivePeople.at(2)});
        const auto writable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        // Only the folder loses its write bit; the file's own permissions stay as they were, yet
        // the save must fail and leave the file's bytes unchanged.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool saved = window.saveDocument();
        // Write permission is restored before any check, so a failing check cannot leave the
        // temporary folder locked and impossible to remove.
        QFile::setPermissions(folder, writable);
        QVERIFY(!saved);
        QCOMPARE(texts(fixture.messenger), QStringList{QStringLiteral("Could not write to file %1.  Write protected!").arg(file)});
        QCOMPARE(TestSupport::readFile(file), old);
        QVERIFY(window.isModified());
        QCOMPARE(window.currentFileName(), file);

        // Save As over a read-only file: the name goes back to the open file's.
        const QString other = folder + QStringLiteral("/other.xml");
        QVERIFY(TestSupport::writeFile(other, "keep"));
        QFile::setPermissions(other, QFileDevice::ReadOwner);
        fixture.messenger.clear();
        // The folder is writable again, but other.xml itself is read-only; the Xml filter adds the
        // extension to "other".
        fixture.chooser.choose(folder + QStringLiteral("/other"), ListFileKind::Xml);
        window.saveDocumentAs();
        QCOMPARE(texts(fixture.messenger), QStringList{QStringLiteral("Could not write to file %1.  Write protected!").arg(other)});
        // After the failed Save As the window falls back to the open file's name and native kind,
        // and nothing is written over other.xml.
        QCOMPARE(window.currentFileName(), file);
        QCOMPARE(window.fileType(), int(ListFileKind::Native));
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - list.vrn[*]"));
        QVERIFY(window.isModified());
        QCOMPARE(TestSupport::readFile(other), QByteArray("keep"));
    }

    // The dialogs start where the user last went, even when a dialog was cancelled there.
    void dialogsStartInTheLastFolder()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // Before any dialog the start folder is the platform's documents folder.
        QCOMPARE(window.lastFolder(), FileSystem::documentFolder());
        // The scripted dialog moves to this folder and is then cancelled, since no choice is
        // queued, and the folder is still remembered.
        fixture.chooser.visit = fixture.path(QStringLiteral("elsewhere"));
        window.openDocumentCommand();
        QCOMPARE(window.lastFolder(), fixture.chooser.visit);
        // With no visit set, the merge and Save As dialogs are both cancelled; the requests they
        // made show the folder they started in.
        fixture.chooser.visit.clear();
        window.insertDocumentCommand();
        window.saveDocumentAs();
        // There are three requests, one per command, and cancelling shows no message.
        QCOMPARE(fixture.chooser.requests.size(), 3);
        QCOMPARE(fixture.chooser.requests[1].folder, fixture.path(QStringLiteral("elsewhere")));
        QCOMPARE(fixture.chooser.requests[2].folder, fixture.path(QStringLiteral("elsewhere")));
        QCOMPARE(fixture.chooser.requests[2].title, QStringLiteral("Save As"));
        QVERIFY(fixture.messenger.records.isEmpty());
    }

    // Saving an untitled, empty list only says there is nothing to save.
    void untitledEmptySave()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // No dialog is opened for an untitled empty list; the save just reports that there is
        // nothing to save and returns false.
        QVERIFY(!window.saveDocument());
        QCOMPARE(texts(fixture.messenger),
                 QStringList{"You have not made any changes to be saved. Add some people, and then try again."});
        QVERIFY(fixture.chooser.requests.isEmpty());
    }

    // An emptied list's file is removed when it is saved (to the trash when the setting says
    // so), and an untitled list remains.
    void savingAnEmptiedListRemovesTheFile_data()
    {
        QTest::addColumn<bool>("useRecycleBin");
        QTest::newRow("deleted") << false;
        QTest::newRow("to the trash") << true;
    }

    void savingAnEmptiedListRemovesTheFile()
    {
        QFETCH(bool, useRecycleBin);
        Fixture fixture;
        // The setting decides between deleting the file and moving it to the trash under the
        // redirected XDG_DATA_HOME.
        fixture.settings.setValue<Setting::UseRecycleBin>(useRecycleBin);
        const QString file = fixture.path(QStringLiteral("gone.vrn"));
        writeList(fixture, file, {FivePeople.at(0)});
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        window.list()->items()->deleteRow(0);
        window.setModified(true);
        // The queued OK answers the notice that the emptied list cannot be saved. The save still
        // returns true, because the file is removed.
        fixture.messenger.answers << MessageResult::OK;
        QVERIFY(window.saveDocument());
        QVERIFY(texts(fixture.messenger).value(0).startsWith(
            QStringLiteral("The %1 file cannot be saved since the list is empty.").arg(file)));
        QVERIFY(!QFileInfo::exists(file));
        const QDir trash(m_dataHome.filePath(QStringLiteral("Trash/files")));
        // The pattern allows the trash to store the file under a changed name, as long as it
        // starts with "gone" and ends in ".vrn".
        QCOMPARE(trash.entryList({QStringLiteral("gone*.vrn")}, QDir::Files).size(), useRecycleBin ? 1 : 0);
        QCOMPARE(window.currentFileName(), QString());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - Untitled[*]"));
        QVERIFY(!window.isModified());
    }

    // A reminder file: its marks are written after a save; emptied and saved, it is removed
    // from disk and from the reminder files.
    void reminderFileSavedAndRemoved()
    {
        Fixture fixture;
        fixture.settings.setValue<Setting::UseRecycleBin>(false);
        // Switching the question off and setting its answer to true makes the saved file become a
        // reminder file without asking.
        fixture.settings.setValue<Setting::ShowReminderFileQuestion>(false);
        fixture.settings.setValue<Setting::ReminderFileAnswer>(true);
        ReminderBookkeeping reminders(*fixture.store, fixture.settings, fixture.clock, fixture.languages,
                                      fixture.messenger);
        const QString file = fixture.path(QStringLiteral("remind.vrn"));
        writeList(fixture, file, FivePeople.mid(0, 2));
        MainWindow window(fixture.services(&reminders));
        QVERIFY(window.openFile(file));
        SortableListModel *items = window.list()->items();
        // The row order is not fixed, so Bo's row is found by name before it is marked.
        const int bo = items->text(0, 0) == FivePeople.at(1).name ? 0 : 1;
        items->setText(bo, MainWindow::ReminderColumn, QStringLiteral("X"));
        window.setModified(true);
        QVERIFY(window.saveDocument());
        QVERIFY(reminders.isReminderFile(file));
        // Only Bo carries the mark, so the first reminder section lists only his name and date.
        QCOMPARE(reminders.listReminderPersons(reminders.reminderSections().constFirst()),
                 QStringList{FivePeople.at(1).nameDate()});

        // The higher row is deleted first, so row 0 still refers to a remaining row.
        items->deleteRow(1);
        items->deleteRow(0);
        window.setModified(true);
        fixture.messenger.answers << MessageResult::OK;
        QVERIFY(window.saveDocument());
        // The removal notice is the second message, after the one answered by the queued OK.
        QCOMPARE(texts(fixture.messenger).value(1),
                 QStringLiteral("The %1 file has been removed from disk and from the Reminder.").arg(file));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!reminders.isReminderFile(file));
        QCOMPARE(window.currentFileName(), QString());
    }

    // Another program changed or removed the open file.
    void fileChangedOnDisk()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("shared.vrn"));
        writeList(fixture, file, FivePeople.mid(0, 2));
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        QVERIFY(!window.checkFileChangedOnDisk(false));
        QVERIFY(fixture.messenger.records.isEmpty());

        // Rewrites the file and pushes its modification time a minute ahead, so the time surely
        // differs from the one seen when the file was opened.
        const auto changeOnDisk = [&](const QList<Person> &people) {
            writeList(fixture, file, people);
            QFile touched(file);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        };
        // Unmodified: the activation reloads it.
        changeOnDisk(FivePeople.mid(0, 3));
        QVERIFY(window.checkFileChangedOnDisk(false));
        QCOMPARE(texts(fixture.messenger),
                 QStringList{QStringLiteral("The file %1 has been changed by another user and will be reloaded.").arg(file)});
        QCOMPARE(rows(window), rowsOf(FivePeople.mid(0, 3)));

        // Modified: the activation leaves it, Save reloads instead of writing.
        fixture.messenger.clear();
        addPeople(window, {FivePeople.at(4)});
        changeOnDisk(FivePeople.mid(0, 4));
        // A modified list is not reloaded on activation, and no message is shown.
        QVERIFY(!window.checkFileChangedOnDisk(false));
        QVERIFY(fixture.messenger.records.isEmpty());
        // Saving over a file changed on disk reloads it instead of writing: one message, and the
        // locally added Eva is gone.
        window.saveDocument();
        QCOMPARE(fixture.messenger.records.size(), 1);
        QCOMPARE(rows(window), rowsOf(FivePeople.mid(0, 4)));

        // Removed: Yes clears the list.
        fixture.messenger.clear();
        QVERIFY(QFile::remove(file));
        fixture.messenger.answers << MessageResult::Yes;
        // The file is gone; the queued Yes clears the list and leaves an untitled, unmodified
        // document.
        QVERIFY(window.checkFileChangedOnDisk(false));
        QCOMPARE(texts(fixture.messenger),
                 QStringList{QStringLiteral("File does not exist: %1 Do you want to clear the list?").arg(file)});
        QCOMPARE(window.rowCount(), 0);
        QCOMPARE(window.currentFileName(), QString());
        QVERIFY(!window.isModified());
    }

    // Several dropped files: only the first, and only after Yes.
    void droppedFiles()
    {
        Fixture fixture;
        const QString first = fixture.path(QStringLiteral("a.vrn"));
        const QString second = fixture.path(QStringLiteral("b.vrn"));
        writeList(fixture, first, {FivePeople.at(0)});
        writeList(fixture, second, {FivePeople.at(1)});
        MainWindow window(fixture.services());
        // Several files were dropped, so the window asks before opening; answering No opens
        // nothing.
        fixture.messenger.answers << MessageResult::No;
        window.openDroppedFiles({first, second});
        QCOMPARE(window.currentFileName(), QString());
        fixture.messenger.answers << MessageResult::Yes;
        window.openDroppedFiles({first, second});
        // Each multi-file drop asked once, giving two messages, and only the first file was
        // opened.
        QCOMPARE(fixture.messenger.records.size(), 2);
        QCOMPARE(window.currentFileName(), first);
        QCOMPARE(rows(window), rowsOf({FivePeople.at(0)}));

        // A real drop: the file opens once the drop has ended.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(second)});
        // Drops reach only a shown window.
        window.show();
        // A file URL carried in mime data, sent as enter and then drop events, is how a real drag
        // reaches the window.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QVERIFY(enter.isAccepted());
        QVERIFY(drop.isAccepted());
        // The file is not yet open when the drop event returns.
        QCOMPARE(window.currentFileName(), first);
        QCoreApplication::processEvents();
        // Processing queued events opens the dropped file.
        QCOMPARE(window.currentFileName(), second);
        // A single dropped file opens without a question, so the count stays at two.
        QCOMPARE(fixture.messenger.records.size(), 2);
    }

    // A list with persons the reader had to leave out: one message names them all, the others
    // are shown, and the list is read-only so that a save cannot drop them; Save As still works.
    void leftOutPersonsOpenReadOnly()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("dates.xml"));
        QVERIFY(TestSupport::writeFile(file, "<?xml version=\"1.0\"?>\n"
                                             "<vornelledocument version=\"2\">\n"
                                             "<person><name>Anna</name><birthdate>1980-03-07</birthdate></person>\n"
                                             "<person><name>Bo</name><birthdate>1980-02-30</birthdate></person>\n"
                                             "<person><name>Cilla</name><birthdate>hello</birthdate></person>\n"
                                             "<person><name>Dan</name><birthdate>1990-05-17</birthdate></person>\n"
                                             "</vornelledocument>\n"));
        const QByteArray before = TestSupport::readFile(file);
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        QCOMPARE(rows(window), (QStringList{"Anna|1980-03-07|", "Dan|1990-05-17|"}));
        QCOMPARE(fixture.messenger.records.size(), 1);
        QCOMPARE(fixture.messenger.records[0].kind, MessageKind::Warning);
        const QString text = fixture.messenger.records[0].text;
        QVERIFY2(text.contains(file), qPrintable(text));
        // Each person left out is named with its line number, its name and the raw text that
        // failed.
        QVERIFY2(text.contains(QStringLiteral("Line 4 (Bo): '1980-02-30' - 1980-02-30 is not a valid date!")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Line 5 (Cilla): 'hello' - hello is not a valid date!")), qPrintable(text));
        QVERIFY(window.isReadOnly());
        QVERIFY(window.windowTitle().endsWith(QStringLiteral("(Read-Only)")));
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("menuFileSave"))->isEnabled());
        // While read-only, Save refuses without writing, and the file keeps its exact bytes.
        QVERIFY(!window.saveDocument());
        QCOMPARE(TestSupport::readFile(file), before);

        const QString copy = fixture.path(QStringLiteral("copy.xml"));
        // Save As to a new name clears read-only, because the new file holds exactly the persons
        // shown. The original file stays untouched.
        fixture.chooser.choose(copy, 5);
        window.saveDocumentAs();
        QCOMPARE(window.currentFileName(), copy);
        QVERIFY(!window.isReadOnly());
        QCOMPARE(TestSupport::readFile(file), before);
    }

    // Cards an address book's reader leaves out are named by the window, one a line, the first
    // five and then an ellipsis; the persons read are shown.
    void leftOutCardsNamed()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("book.vcf"));
        QByteArray cards = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nBDAY:1980-03-07\r\nEND:VCARD\r\n";
        // These six cards have no BDAY line, so only Anna is read; "Doe, John" checks that a name
        // with a comma is shown as it is.
        for (const char *name : {"Doe, John", "B", "C", "D", "E", "F"})
            cards += QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:") + name + "\r\nEND:VCARD\r\n";
        QVERIFY(TestSupport::writeFile(file, cards));
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        QCOMPARE(rows(window), (QStringList{"Anna|1980-03-07|"}));
        QCOMPARE(fixture.messenger.records.size(), 1);
        QCOMPARE(fixture.messenger.records[0].kind, MessageKind::Warning);
        const QString text = fixture.messenger.records[0].text;
        QVERIFY2(text.contains(QStringLiteral("left out of '%1': 6.").arg(file)), qPrintable(text));
        // Only the first five names are listed; the sixth is replaced by a single ellipsis
        // character, while the count above still says 6.
        QVERIFY2(text.endsWith(QStringLiteral("Doe, John\r\nB\r\nC\r\nD\r\nE\r\n\u2026")), qPrintable(text));
    }

    // A native file with fewer persons than its count says: a warning with both numbers, and
    // the list read-only.
    void shortNativeFileOpensReadOnly()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("short.vrn"));
        writeList(fixture, file, FivePeople.mid(0, 2));
        QByteArray bytes = TestSupport::readFile(file);
        // Byte 1 is overwritten with 5, and the expected message reports 5 persons although only 2
        // records follow.
        bytes[1] = 5;
        QVERIFY(TestSupport::writeFile(file, bytes));
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        QCOMPARE(rows(window), rowsOf(FivePeople.mid(0, 2)));
        QCOMPARE(texts(fixture.messenger),
                 QStringList{QStringLiteral("'%1' says it holds 5 persons, but only 2 could be read. The list is "
                                            "opened read-only, so that saving cannot remove the others from the file. "
                                            "Use Save As to keep these in another file.")
                                 .arg(file)});
        QVERIFY(window.isReadOnly());
    }

    // A file without write permission opens read-only: the caption says so and Merge is off.
    void readOnlyFile()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("locked.vrn"));
        writeList(fixture, file, {FivePeople.at(0)});
        // With only the owner's read permission, opening the file makes the list read-only and
        // turns Merge off.
        QFile::setPermissions(file, QFileDevice::ReadOwner);
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(file));
        QVERIFY(window.isReadOnly());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - locked.vrn[*] (Read-Only)"));
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("menuFileInsert"))->isEnabled());
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // When the window is activated again it checks the permissions anew and drops read-only,
        // with no reload, since the file is unchanged.
        QVERIFY(!window.checkFileChangedOnDisk(false));
        QVERIFY(!window.isReadOnly());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - locked.vrn[*]"));
    }

    // The open dialog's read-only box: the list stays read-only while it is that file, however
    // writable the file is, so it is saved only through Save As. Merging offers no box.
    void openedReadOnly()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("shared.vrn"));
        writeList(fixture, file, FivePeople.mid(0, 2));
        MainWindow window(fixture.services());
        // The third field is the dialog's read-only box, ticked here although the file is
        // writable.
        fixture.chooser.choices.enqueue(FileChooser::Choice{file, 1, true});
        window.openDocumentCommand();
        QCOMPARE(fixture.chooser.requests.last().readOnlyCaption, QStringLiteral("Open as &read-only"));
        QCOMPARE(rows(window), rowsOf(FivePeople.mid(0, 2)));
        QVERIFY(window.isReadOnly());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - shared.vrn[*] (Read-Only)"));
        // The list's accessible name is the file name without its folder.
        QCOMPARE(window.list()->accessibleName(), QStringLiteral("shared.vrn"));
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("menuFileSave"))->isEnabled());
        QVERIFY(!window.findChild<QAction *>(QStringLiteral("menuFileInsert"))->isEnabled());
        // Coming back to the window looks at the file again: the choice still holds.
        QVERIFY(!window.checkFileChangedOnDisk(false));
        QVERIFY(window.isReadOnly());

        const QString copy = fixture.path(QStringLiteral("copy.vrn"));
        fixture.chooser.choose(copy);
        window.saveDocumentAs();
        QCOMPARE(texts(fixture.messenger), QStringList());
        QCOMPARE(window.currentFileName(), copy);
        QVERIFY(!window.isReadOnly());
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - copy.vrn[*]"));

        // Opening the same file again without the box gives a normal, writable list.
        fixture.chooser.choose(file);
        window.openDocumentCommand();
        QCOMPARE(window.currentFileName(), file);
        QVERIFY(!window.isReadOnly());
        window.insertDocumentCommand();
        QCOMPARE(fixture.chooser.requests.last().title, QStringLiteral("Merge document"));
        // The merge dialog shows no read-only box, so its caption is empty.
        QCOMPARE(fixture.chooser.requests.last().readOnlyCaption, QString());
    }
};

// QTEST_MAIN supplies main(), which creates the application object that widgets need and runs each
// private slot, feeding the _data slots' rows to their tests.
QTEST_MAIN(tst_MainWindowFiles)
#include "tst_MainWindowFiles.moc"

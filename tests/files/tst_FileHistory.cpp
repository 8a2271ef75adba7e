/*
 * Exercises FileHistory, a most-recent-first list of documents capped at the count given to its
 * constructor. addToHistory with true puts an entry on top and with false removes it. Entries are
 * compared in a normalized form: relative paths are made absolute, paths are cleaned, and address
 * book addresses are matched regardless of host case and trailing slash. write and read move the
 * list through a RegistryStore, and menuCaption builds the numbered, escaped menu text for one
 * entry.
 */
#include "core/Clock.h"
#include "files/FileHistory.h"
#include "settings/RegistryStore.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_FileHistory : public QObject
{
    Q_OBJECT
private slots:
    // Adding goes to the top, a known entry moves up, and a full list drops its last entry.
    void addToHistory_data()
    {
        QTest::addColumn<int>("historyCount");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("most recent first") << 4 << QStringList{"/l/a.vrn", "/l/b.vrn"}
                                           << QStringList{"/l/b.vrn", "/l/a.vrn"};
        QTest::newRow("a fifth drops the fourth")
            << 4 << QStringList{"/l/a.vrn", "/l/b.vrn", "/l/c.vrn", "/l/d.vrn", "/l/e.vrn"}
            << QStringList{"/l/e.vrn", "/l/d.vrn", "/l/c.vrn", "/l/b.vrn"};
        QTest::newRow("reopening moves to the top")
            << 4 << QStringList{"/l/a.vrn", "/l/b.vrn", "/l/c.vrn", "/l/d.vrn", "/l/b.vrn"}
            << QStringList{"/l/b.vrn", "/l/d.vrn", "/l/c.vrn", "/l/a.vrn"};
        // A count of 0 sets no limit while adding, so all five entries stay.
        QTest::newRow("count 0 keeps all") << 0 << QStringList{"/l/a.vrn", "/l/b.vrn", "/l/c.vrn", "/l/d.vrn", "/l/e.vrn"}
                                            << QStringList{"/l/e.vrn", "/l/d.vrn", "/l/c.vrn", "/l/b.vrn", "/l/a.vrn"};
        QTest::newRow("count 1") << 1 << QStringList{"/l/a.vrn", "/l/b.vrn"} << QStringList{"/l/b.vrn"};
        // Both spellings of one address book make one entry, kept at the top with a lowercase host
        // and a trailing slash, which matches neither spelling exactly as added.
        QTest::newRow("address books by their address")
            << 4 << QStringList{"https://anna@dav.example.org/anna/contacts", "/l/a.vrn", "https://anna@DAV.example.org/anna/contacts/"}
            << QStringList{"https://anna@dav.example.org/anna/contacts/", "/l/a.vrn"};
        // The first path cleans to the second, so the two make one entry.
        QTest::newRow("relative and unclean paths") << 4 << QStringList{"/l/x/../a.vrn", "/l/a.vrn"}
                                                    << QStringList{"/l/a.vrn"};
    }

    void addToHistory()
    {
        QFETCH(int, historyCount);
        QFETCH(QStringList, added);
        FileHistory history(historyCount);
        for (const QString &path : added)
            history.addToHistory(path, true);
        QTEST(history.entries(), "expected");
    }

    void removingAnEntryKeepsTheOthers()
    {
        FileHistory history(3);
        for (const char *path : {"/l/a.vrn", "/l/b.vrn", "/l/c.vrn"})
            history.addToHistory(QLatin1StringView(path), true);
        history.addToHistory(QStringLiteral("/l/b.vrn"), false);
        QCOMPARE(history.entries(), (QStringList{"/l/c.vrn", "/l/a.vrn"}));
        // Removing what is not listed drops nothing for room.
        history.addToHistory(QStringLiteral("/l/zzz.vrn"), false);
        QCOMPARE(history.entries(), (QStringList{"/l/c.vrn", "/l/a.vrn"}));
    }

    void relativePathsBecomeAbsolute()
    {
        FileHistory history(4);
        history.addToHistory(QStringLiteral("list.vrn"), true);
        // A relative path is resolved against the current working directory at the time it is
        // added.
        QCOMPARE(history.entries(), QStringList{QDir::current().absoluteFilePath(QStringLiteral("list.vrn"))});
    }

    // The list goes to "History Files" as "1", "2", ...; reading takes up to the count and skips
    // empty values; an empty list leaves no key.
    void storedAndReadBack()
    {
        QTemporaryDir folder;
        const Clock clock(QDate(2026, 12, 15));
        RegistryStore store(folder.filePath(QStringLiteral("Vornelle.reg")), clock);
        FileHistory history(4);
        for (const char *path : {"/l/a.vrn", "/l/b.csv", "/l/c.xml"})
            history.addToHistory(QLatin1StringView(path), true);
        QVERIFY(history.write(store));
        // Value 1 holds the newest entry, and value 3 holds the oldest of the three.
        QCOMPARE(store.readString(QStringLiteral("History Files"), QStringLiteral("1"), QString()),
                 QStringLiteral("/l/c.xml"));
        QCOMPARE(store.readString(QStringLiteral("History Files"), QStringLiteral("3"), QString()),
                 QStringLiteral("/l/a.vrn"));

        FileHistory shorter(2);
        // A smaller count reads only values 1 and 2.
        shorter.read(store);
        QCOMPARE(shorter.entries(), (QStringList{"/l/c.xml", "/l/b.csv"}));

        // After value 1 is deleted and value 2 rewritten, reading goes on past the missing first
        // value, giving the rewritten second and the unchanged third.
        QVERIFY(store.openKey(QStringLiteral("History Files"), false));
        store.writeString(QStringLiteral("2"), QStringLiteral("/l/d.vrn"));
        QVERIFY(store.deleteValue(QStringLiteral("1")));
        QVERIFY(store.closeKey());
        FileHistory again(4);
        again.read(store);
        QCOMPARE(again.entries(), (QStringList{"/l/d.vrn", "/l/a.vrn"}));

        // A count of 0 sets no limit when adding, yet reading with it takes nothing; writing that
        // empty list then removes the key.
        FileHistory none(0);
        none.read(store);
        QVERIFY(none.entries().isEmpty());
        QVERIFY(none.write(store));
        QVERIFY(!store.keyExists(QStringLiteral("History Files")));
    }

    void menuCaption_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("currentFolder");
        QTest::addColumn<QString>("caption");
        QTest::newRow("first") << 0 << "/home/u/lists/a.vrn" << "/tmp" << "&1 /home/u/lists/a.vrn";
        QTest::newRow("ninth") << 8 << "/home/u/a.vrn" << "/tmp" << "&9 /home/u/a.vrn";
        // Only the first nine positions get a one-digit mnemonic; position 9 shows 1&0, and so
        // does every later one, as position 10 shows.
        QTest::newRow("tenth") << 9 << "/home/u/a.vrn" << "/tmp" << "1&0 /home/u/a.vrn";
        QTest::newRow("eleventh") << 10 << "/home/u/a.vrn" << "/tmp" << "1&0 /home/u/a.vrn";
        // A file in the current folder is shown by its name alone.
        QTest::newRow("in the current folder") << 1 << "/home/u/lists/a.vrn" << "/home/u/lists/" << "&2 a.vrn";
        // The folder comparison is case-sensitive, so a folder that differs only in case shows the
        // full path.
        QTest::newRow("folder of another case") << 1 << "/home/u/lists/a.vrn" << "/home/u/Lists"
                                                << "&2 /home/u/lists/a.vrn";
        // An address book keeps its full address even when its path matches the current folder.
        QTest::newRow("address book") << 0 << "https://anna@dav.example.org/anna/contacts/" << "/anna/contacts/"
                                      << "&1 https://anna@dav.example.org/anna/contacts/";
        // Ampersands in the path are doubled so they show as ampersands instead of marking a
        // shortcut.
        QTest::newRow("ampersands doubled") << 0 << "/home/u/Tom & Ann.vrn" << "/tmp" << "&1 /home/u/Tom && Ann.vrn";
    }

    void menuCaption()
    {
        QFETCH(int, position);
        QFETCH(QString, path);
        QFETCH(QString, currentFolder);
        QTEST(FileHistory::menuCaption(position, path, currentFolder), "caption");
    }
};

QTEST_GUILESS_MAIN(tst_FileHistory)
#include "tst_FileHistory.moc"

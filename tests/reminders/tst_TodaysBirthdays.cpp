/*
 * Tests TodaysBirthdays::collect, which reads each given list file through a ListFileModule and
 * returns display rows plus (file, person key) pairs for the people whose birthday falls on the
 * given date. Each test writes list files into a temporary folder and builds the module from
 * neutral services that share the fixture's languages and messenger. It then checks the row texts,
 * their order, e-mail and hint, and the person list. The cases are sorting without regard to case
 * with duplicates kept, a filter that leaves people out, 29 February in common and leap years, and
 * files that are missing or unreadable.
 */
#include "ReminderTestSupport.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "reminders/TodaysBirthdays.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ReminderTestSupport;

class tst_TodaysBirthdays : public QObject
{
    Q_OBJECT

    Languages m_languages;
    RecordingMessenger m_messenger;

    // Reduces the result to its row texts in row order, so whole lists can be compared at once.
    static QStringList texts(const TodaysBirthdays &found)
    {
        QStringList result;
        for (const BirthdayRow &row : found.rows)
            result.append(row.text);
        return result;
    }

private slots:
    void rowsAndPersons()
    {
        QTemporaryDir dir;
        const QString family = dir.filePath(QStringLiteral("Family & friends.vrn"));
        const QString work = dir.filePath(QStringLiteral("work.vrn"));
        // Nobody's birthday is 11 June, one day off the collected date, so no row or person may
        // come from that entry.
        QVERIFY(writeListFile(family, {person("Cecilia", 1990, 6, 10, "c@example.se"), person("Nobody", 1990, 6, 11),
                                       person("adam", 2000, 6, 10)}));
        QVERIFY(writeListFile(work, {person("Bertil", 1960, 6, 10), person("Cecilia", 1990, 6, 10)}));
        NeutralListFileServices listFilesServices(m_languages, m_messenger);
        ListFileModule listFiles(m_languages, m_messenger, listFilesServices.services());
        // The age in a row is the collected year minus the birth year: 2026 - 1990 gives "Cecilia,
        // 36" and 2026 - 2000 gives "adam, 26".
        const TodaysBirthdays found = TodaysBirthdays::collect({family, work}, listFiles, m_messenger, QDate(2026, 6, 10));

        // Sorted without regard to case; the duplicate stays.
        QCOMPARE(texts(found), (QStringList{"adam, 26", "Bertil, 66", "Cecilia, 36", "Cecilia, 36"}));
        // Rows 2 and 3 are both Cecilia and come out in file order; the family row carries the
        // e-mail and a hint made from the file name without its folder and ".vrn" suffix.
        QCOMPARE(found.rows[2].email, QStringLiteral("c@example.se"));
        QCOMPARE(found.rows[2].hint, QStringLiteral("Family & friends"));
        QCOMPARE(found.rows[3].hint, QStringLiteral("work"));
        // In file order, then person order.
        const FileNameDateArray expected{{family, nameDate("Cecilia", 1990, 6, 10)},
                                         {family, nameDate("adam", 2000, 6, 10)},
                                         {work, nameDate("Bertil", 1960, 6, 10)},
                                         {work, nameDate("Cecilia", 1990, 6, 10)}};
        // Unlike the rows, persons keep reading order, so lower-case "adam" stays after Cecilia
        // within the family file.
        QCOMPARE(found.persons, expected);
    }

    void leftOut()
    {
        QTemporaryDir dir;
        const QString family = dir.filePath(QStringLiteral("family.vrn"));
        const QString work = dir.filePath(QStringLiteral("work.vrn"));
        QVERIFY(writeListFile(family, {person("Ann", 2000, 6, 10), person("Bo", 1990, 6, 10)}));
        QVERIFY(writeListFile(work, {person("Ann", 2000, 6, 10)}));
        NeutralListFileServices listFilesServices(m_languages, m_messenger);
        ListFileModule listFiles(m_languages, m_messenger, listFilesServices.services());
        const QString annOfFamily = nameDate("Ann", 2000, 6, 10);
        // The predicate gets a file path and a person key and returns true for entries to leave
        // out; only Ann of the family file matches, so Ann still comes through from the work file.
        const TodaysBirthdays found = TodaysBirthdays::collect(
            {family, work}, listFiles, m_messenger, QDate(2026, 6, 10),
            [&](const QString &path, const QString &key) { return path == family && key == annOfFamily; });
        // A single "Ann, 26" row remains, and the person list shows that it comes from the work
        // file.
        QCOMPARE(texts(found), (QStringList{"Ann, 26", "Bo, 36"}));
        const FileNameDateArray expected{{family, nameDate("Bo", 1990, 6, 10)}, {work, annOfFamily}};
        QCOMPARE(found.persons, expected);
    }

    void twentyNinthOfFebruary_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("expected");
        // Fia has no year: her row is her name alone.
        QTest::newRow("28 February, common year") << QDate(2027, 2, 28) << QStringList{"Dag, 27", "Eli, 37", "Fia"};
        // In a leap year 28 February holds Eli alone, because Dag and Fia have a real 29 February.
        QTest::newRow("28 February, leap year") << QDate(2028, 2, 28) << QStringList{"Eli, 38"};
        QTest::newRow("29 February, leap year") << QDate(2028, 2, 29) << QStringList{"Dag, 28", "Fia"};
        // Nobody shows on 1 March of a common year, which confirms that the moved birthdays land
        // on 28 February.
        QTest::newRow("1 March, common year") << QDate(2027, 3, 1) << QStringList{};
    }

    void twentyNinthOfFebruary()
    {
        QFETCH(QDate, today);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.vrn"));
        // The same three people serve every data row; only the collected date changes.
        QVERIFY(writeListFile(file, {person("Dag", 2000, 2, 29), person("Eli", 1990, 2, 28), person("Fia", 1604, 2, 29)}));
        NeutralListFileServices listFilesServices(m_languages, m_messenger);
        ListFileModule listFiles(m_languages, m_messenger, listFilesServices.services());
        QCOMPARE(texts(TodaysBirthdays::collect({file}, listFiles, m_messenger, today)), expected);
    }

    void unreadableFileIsSkipped()
    {
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.vrn"));
        const QString good = dir.filePath(QStringLiteral("good.vrn"));
        QVERIFY(TestSupport::writeFile(broken, QByteArray("\x07garbage")));
        QVERIFY(writeListFile(good, {person("Ann", 2000, 6, 10)}));
        NeutralListFileServices listFilesServices(m_languages, m_messenger);
        ListFileModule listFiles(m_languages, m_messenger, listFilesServices.services());
        // The missing file and the file of garbage bytes are skipped rather than ending the
        // collection, so the good file's row still appears.
        const TodaysBirthdays found = TodaysBirthdays::collect(
            {dir.filePath(QStringLiteral("missing.vrn")), broken, good}, listFiles, m_messenger, QDate(2026, 6, 10));
        QCOMPARE(texts(found), QStringList{"Ann, 26"});
        // Only the good file contributes to the person list.
        QCOMPARE(found.persons.size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(tst_TodaysBirthdays)
#include "tst_TodaysBirthdays.moc"

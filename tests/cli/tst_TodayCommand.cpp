/*
 * Runs the today subcommand over list files that m_files writes in initTestCase, and checks the
 * birthdays that fall on a fixed --today. Each match prints name, age, e-mail and the file name as
 * given, and the shown outputs follow the order in which the files are named. A 29 February
 * birthday counts on 28 February of a non-leap year. Both the list format and XML are read. Exit
 * code 0 means matches and 1 means none; 2 means a usage error or an unreadable file, whose
 * problems go to stderr while the other files are still listed.
 */
#include "CliReminderFiles.h"

#include <QTest>

using TestSupport::person;

class tst_TodayCommand : public QObject
{
    Q_OBJECT

    CliReminderFiles m_files;

private slots:
    void initTestCase()
    {
        // Cleo is born on the day tested, so the output shows age 0.
        QVERIFY(m_files.writeList(QStringLiteral("a.vrn"),
                                  {person("Cid", 1970, 12, 30, "cid@example.org"), person("Ben", 1985, 12, 28),
                                   person("Cleo", 2026, 12, 30)}));
        // Ben here is born a day later than in a.vrn, so only this file matches on 29 December.
        QVERIFY(m_files.writeList(QStringLiteral("b.vrn"), {person("Ben", 1985, 12, 29), person("Cid", 1970, 12, 30)}));
        // One birthday on 29 February and one on 28 February, to test the leap-day rule in both
        // directions.
        QVERIFY(m_files.writeList(QStringLiteral("leap.vrn"), {person("Leo", 2000, 2, 29), person("Lou", 1999, 2, 28)}));
        // Birthdays without a year (kept in 1604).
        QVERIFY(m_files.writeList(QStringLiteral("yearless.vrn"),
                                  {person("Yul", 1604, 2, 29, "yul@example.org"), person("Yva", 1604, 12, 30)}));
        // These bytes do not form a valid list, so reading the file fails.
        QVERIFY(TestSupport::writeFile(m_files.path(QStringLiteral("garbage.vrn")), "\x07garbage"));
        // An XML list is read a person at a time, only the persons kept held.
        QVERIFY(TestSupport::writeFile(m_files.path(QStringLiteral("a.xml")),
                                       "<vornelledocument>"
                                       "<person><name>Cid</name><birthdate>1970-12-30</birthdate>"
                                       "<email>cid@example.org</email></person>"
                                       "<person><name>Ben</name><birthdate>1985-12-28</birthdate></person>"
                                       "<person><name>Cleo</name><birthdate>2026-12-30</birthdate></person>"
                                       "</vornelledocument>"));
        // The second person has no birth date, and the XML check rejects that.
        QVERIFY(TestSupport::writeFile(m_files.path(QStringLiteral("bad.xml")),
                                       "<vornelledocument><person><name>Cid</name><birthdate>1970-12-30</birthdate>"
                                       "</person><person><name>Bo</name></person></vornelledocument>"));
    }

    void output_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        // On 30 December Cid matches in both files, once with an e-mail and once without. Ben
        // matches in neither file.
        QTest::newRow("two files") << "2026-12-30" << QStringList{"a.vrn", "b.vrn"}
                                   << "Cid\t56\tcid@example.org\ta.vrn\nCleo\t0\t\ta.vrn\nCid\t56\t\tb.vrn\n";
        // In 2027 both Leo (29 February) and Lou (28 February) match on the 28th: Leo is 27 and
        // Lou is 28.
        QTest::newRow("29 February on 28 February") << "2027-02-28" << QStringList{"leap.vrn"}
                                                    << "Leo\t27\t\tleap.vrn\nLou\t28\t\tleap.vrn\n";
        // In a leap year Leo's day is the 29th itself, and Lou no longer matches.
        QTest::newRow("leap year") << "2028-02-29" << QStringList{"leap.vrn"} << "Leo\t28\t\tleap.vrn\n";
        // The XML file gives the same lines as a.vrn, under its own name.
        QTest::newRow("XML") << "2026-12-30" << QStringList{"a.xml", "b.vrn"}
                             << "Cid\t56\tcid@example.org\ta.xml\nCleo\t0\t\ta.xml\nCid\t56\t\tb.vrn\n";
        // No age for a birthday without a year.
        QTest::newRow("without a year") << "2026-12-30" << QStringList{"yearless.vrn"} << "Yva\t\t\tyearless.vrn\n";
        // A year-less 29 February behaves like a dated one: it is found on 28 February 2027, still
        // without an age.
        QTest::newRow("without a year, 29 February on 28 February")
            << "2027-02-28" << QStringList{"yearless.vrn"} << "Yul\t\tyul@example.org\tyearless.vrn\n";
    }
    void output()
    {
        QFETCH(QString, today);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        // Today is fixed by --today before the file names.
        const CliRun run = m_files.run(QStringList{"today", "--today", today} + files);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 0);
    }

    void nobodyToday()
    {
        // 2028 is a leap year, so on 28 February only Lou matches; Leo waits for the 29th.
        const CliRun run = m_files.run({"today", "--today", "2028-02-28", "leap.vrn"});
        QCOMPARE(run.out, QStringLiteral("Lou\t29\t\tleap.vrn\n"));
        // Nobody has a birthday on 10 June, so the run exits 1 and both stdout and stderr stay
        // empty.
        const CliRun none = m_files.run({"today", "--today", "2027-06-10", "a.vrn", "leap.vrn"});
        QCOMPARE(none.out, QString());
        QCOMPARE(none.err, QString());
        QCOMPARE(none.exitCode, 1);
    }

    void unreadableFilesAreNamedAndTheOthersListed()
    {
        // --today may sit between file names. The errors follow the order in which the files are
        // named.
        const CliRun run =
            m_files.run({"today", "garbage.vrn", "--today", "2026-12-29", "b.vrn", "none.vrn", "bad.xml"});
        QCOMPARE(run.out, QStringLiteral("Ben\t41\t\tb.vrn\n"));
        // Each unreadable or missing file gets one line, prefixed with the program name. The XML
        // error carries the parser's detail and the file's text.
        QCOMPARE(run.err, QStringLiteral("vornelle-cli: garbage.vrn: Error reading file. Invalid file format.\n"
                                         "vornelle-cli: none.vrn: no such file\n"
                                         "vornelle-cli: bad.xml: Error reading file. Invalid file format. XML Error: "
                                         "Element person content does not follow the DTD, expecting (name , birthdate , "
                                         "email?), got (name) Line 1. <vornelledocument><person><name>Cid</name>"
                                         "<birthdate>1970-12-30</birthdate></person><person><name>Bo</name></person>"
                                         "</vornelledocument>\n"));
        // The exit code is 2 because files failed, even though b.vrn matched.
        QCOMPARE(run.exitCode, 2);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // With no file at all, 'today' fails on the missing file.
        QTest::newRow("no file") << QStringList{} << "today needs at least one FILE";
        QTest::newRow("unknown option") << QStringList{"--ahead", "3", "a.vrn"} << "unknown option '--ahead'";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun run = m_files.run(QStringList{"today"} + arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(tst_TodayCommand)
#include "tst_TodayCommand.moc"

/*
 * Tests the "coming" command of the command-line tool, which lists the birthdays that fall in a
 * window of days around a given day, read from one or more list files. initTestCase writes every
 * list once into m_files. Each test then runs the tool through m_files.run and checks stdout,
 * stderr and the exit code. The data rows of output trace the window, the ordering, the ages and
 * the leap-day rules. Later tests cover the settings, an empty result, unreadable files and usage
 * errors.
 */
#include "CliReminderFiles.h"

#include <QTest>

using TestSupport::person;

class tst_ComingCommand : public QObject
{
    Q_OBJECT

    CliReminderFiles m_files;

private slots:
    void initTestCase()
    {
        // Ada is in both a.vrn and b.vrn with the same data, so rows show duplicates across files
        // listed once per file. a.vrn holds Ada before Abe on the same day, which fixes the tie
        // order within one file.
        QVERIFY(m_files.writeList(QStringLiteral("a.vrn"),
                                  {person("Ada", 1990, 1, 2, "ada@example.org"), person("Ben", 1985, 12, 28),
                                   person("Cid", 1970, 12, 30), person("Dag", 2000, 1, 6), person("Abe", 1991, 1, 2)}));
        QVERIFY(m_files.writeList(QStringLiteral("b.vrn"),
                                  {person("Ève", 1995, 12, 29), person("Ada", 1990, 1, 2, "ada@example.org")}));
        // Leo's 29 February tests common and leap years, and Lia on 1 March falls right after it.
        QVERIFY(m_files.writeList(QStringLiteral("leap.vrn"), {person("Leo", 2000, 2, 29), person("Lia", 2004, 3, 1)}));
        // The empty list feeds the nothing-found case together with a.vrn.
        QVERIFY(m_files.writeList(QStringLiteral("empty.vrn"), {}));
        // Birthdays without a year (kept in 1604).
        QVERIFY(m_files.writeList(QStringLiteral("yearless.vrn"),
                                  {person("Yul", 1604, 2, 29), person("Yva", 1604, 12, 31, "yva@example.org")}));
        // A control byte followed by text is not a valid list, which gives the "Invalid file
        // format" error below.
        QVERIFY(TestSupport::writeFile(m_files.path(QStringLiteral("garbage.vrn")), "\x07garbage"));
    }

    // Today is 30 December 2026; without settings the window runs 2 days back and 7 ahead.
    void output_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // Each line has these tab-separated fields: day shown in the window, name, birth date, age
        // reached on that day, e-mail, and the file as named on the command line. Ben's age 41 is
        // 2026 - 1985.
        const QString ben = "2026-12-28\tBen\t1985-12-28\t41\t\ta.vrn\n";
        const QString eve = QString::fromUtf8("2026-12-29\tÈve\t1995-12-29\t31\t\tb.vrn\n");
        // The age counts the year of the shown day, not today's: 2027 - 1990 = 37.
        const QString adaA = "2027-01-02\tAda\t1990-01-02\t37\tada@example.org\ta.vrn\n";
        const QString abe = "2027-01-02\tAbe\t1991-01-02\t36\t\ta.vrn\n";
        const QString adaB = "2027-01-02\tAda\t1990-01-02\t37\tada@example.org\tb.vrn\n";
        const QString dag = "2027-01-06\tDag\t2000-01-06\t27\t\ta.vrn\n";
        // The window runs from 2026-12-28 to 2027-01-06. Lines sort by day, and the three ties on
        // 2 January keep the order of the files on the command line and then each list's own
        // order.
        QTest::newRow("default window") << QStringList{"a.vrn", "b.vrn"} << ben + eve + adaA + abe + adaB + dag;
        // Swapping the files puts b.vrn's Ada before both a.vrn persons on 2 January, while the
        // other days keep their places.
        QTest::newRow("file order") << QStringList{"b.vrn", "a.vrn"} << ben + eve + adaB + adaA + abe + dag;
        // The window runs from 2026-12-29 to 2027-01-02, so Ben on the 28th and Dag on the 6th
        // fall out.
        QTest::newRow("ahead and passed") << QStringList{"--ahead", "3", "--passed", "1", "a.vrn", "b.vrn"}
                                          << eve + adaA + abe + adaB;
        // Options may follow the files and may take their value after '='. Only a.vrn is given, so
        // no b.vrn line can appear.
        QTest::newRow("options with =") << QStringList{"a.vrn", "--ahead=1", "--passed=60"} << ben;
        // 2027 has no 29 February, so Leo shows on the 28th while his birth date stays 2000-02-29.
        // Three days ahead of 26 February reach 1 March.
        QTest::newRow("options after --today") << QStringList{"--today", "2027-02-26", "--ahead", "3", "leap.vrn"}
                                               << "2027-02-28\tLeo\t2000-02-29\t27\t\tleap.vrn\n"
                                                  "2027-03-01\tLia\t2004-03-01\t23\t\tleap.vrn\n";
        // In 2028 the 29th exists and is used, and the default 7 days ahead reach 4 March, which
        // covers Lia.
        QTest::newRow("leap year") << QStringList{"--today", "2028-02-26", "leap.vrn"}
                                   << "2028-02-29\tLeo\t2000-02-29\t28\t\tleap.vrn\n"
                                      "2028-03-01\tLia\t2004-03-01\t24\t\tleap.vrn\n";
        // The file column repeats the path exactly as given. Two days back from 2 March 2027 reach
        // 28 February, the day Leo's birthday is shown on.
        QTest::newRow("absolute path as given") << QStringList{m_files.path("leap.vrn"), "--today", "2027-03-02"}
                                                << "2027-02-28\tLeo\t2000-02-29\t27\t\t" + m_files.path("leap.vrn")
                                                       + "\n2027-03-01\tLia\t2004-03-01\t23\t\t"
                                                       + m_files.path("leap.vrn") + "\n";
        // No age for a birthday without a year; 29 February on the 28th in a common year.
        QTest::newRow("without a year") << QStringList{"yearless.vrn"}
                                        << "2026-12-31\tYva\t--12-31\t\tyva@example.org\tyearless.vrn\n";
        QTest::newRow("without a year, 29 February") << QStringList{"--today", "2027-02-26", "yearless.vrn"}
                                                     << "2027-02-28\tYul\t--02-29\t\t\tyearless.vrn\n";
        // In a leap year the yearless 29 February keeps its own day.
        QTest::newRow("without a year, leap year") << QStringList{"--today", "2028-02-26", "yearless.vrn"}
                                                   << "2028-02-29\tYul\t--02-29\t\t\tyearless.vrn\n";
    }
    void output()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // The command name goes first. A fixed --today is added only when the row gives none, so
        // no result depends on the clock.
        arguments.prepend(QStringLiteral("coming"));
        if (!arguments.contains(QStringLiteral("--today")))
            arguments << QStringLiteral("--today") << QStringLiteral("2026-12-30");
        const CliRun run = m_files.run(arguments);
        // Stderr is compared first so that an unexpected error message becomes the reported
        // failure.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 0);
    }

    // The window's days come from the user's settings when no option gives them.
    void windowFromTheSettings()
    {
        // The settings give 2 days ahead and 1 passed. The --passed 2 option replaces the passed
        // days, so the window is 2026-12-28 to 2027-01-01 and the 2 January birthdays drop out.
        QVERIFY(m_files.writeSettings("[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder]\n"
                                      "\"Days\"=dword:00000002\n\"Days Overdue\"=dword:00000001\n"));
        const CliRun run =
            m_files.run({"coming", "--today", "2026-12-30", "a.vrn", "b.vrn", "--passed", "2"});
        // The settings file is removed before any comparison, since a failing QCOMPARE returns at
        // once and would leave it behind for later tests.
        QFile::remove(m_files.path(QStringLiteral("config/Tarnwick/Vornelle.reg")));
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString::fromUtf8("2026-12-28\tBen\t1985-12-28\t41\t\ta.vrn\n"
                                            "2026-12-29\tÈve\t1995-12-29\t31\t\tb.vrn\n"));
        QCOMPARE(run.exitCode, 0);
    }

    void nothingFound()
    {
        const CliRun run = m_files.run({"coming", "--today", "2026-06-10", "a.vrn", "empty.vrn"});
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QString());
        // Finding nothing is not an error: both streams stay empty and the exit code is 1.
        QCOMPARE(run.exitCode, 1);
    }

    // Each file that cannot be read is named with the reason; the others are still listed.
    void unreadableFilesAreNamedAndTheOthersListed()
    {
        const CliRun run =
            m_files.run({"coming", "--today", "2027-02-26", "--ahead", "2", "missing.vrn", "garbage.vrn", "leap.vrn"});
        QCOMPARE(run.out, QStringLiteral("2027-02-28\tLeo\t2000-02-29\t27\t\tleap.vrn\n"));
        QCOMPARE(run.err, QStringLiteral("vornelle-cli: missing.vrn: no such file\n"
                                         "vornelle-cli: garbage.vrn: Error reading file. Invalid file format.\n"));
        // The exit code is 2 once any file fails, even though leap.vrn is still listed. The errors
        // follow the order of the arguments.
        QCOMPARE(run.exitCode, 2);
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Both options accept 1 to 60. 0 and 61 get the range message, while "week" and "-3" fail
        // as non-numbers with the shorter one.
        QTest::newRow("zero days") << QStringList{"--ahead", "0", "a.vrn"} << "'0' is not a number of days from 1 to 60";
        QTest::newRow("61 days") << QStringList{"--passed=61", "a.vrn"} << "'61' is not a number of days from 1 to 60";
        QTest::newRow("no number") << QStringList{"--ahead", "week", "a.vrn"} << "'week' is not a number of days";
        QTest::newRow("negative") << QStringList{"--passed", "-3", "a.vrn"} << "'-3' is not a number of days";
        QTest::newRow("missing number") << QStringList{"a.vrn", "--ahead"} << "--ahead needs a number of days";
        QTest::newRow("unknown option") << QStringList{"--soon", "a.vrn"} << "unknown option '--soon'";
        QTest::newRow("no file") << QStringList{"--ahead", "3"} << "coming needs at least one FILE";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun run = m_files.run(QStringList{"coming"} + arguments);
        // Every usage error gives exit code 2 and nothing on stdout. Only part of the message is
        // matched, so the text around it may change.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(tst_ComingCommand)
#include "tst_ComingCommand.moc"

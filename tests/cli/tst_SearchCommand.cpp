/*
 * Runs the search subcommand over birthday list files that initTestCase writes once, and checks
 * the matches. Each match is one tab-separated line: name, birth date, age, e-mail and the file's
 * path. Every run fixes today at 2026-12-15, so a --from/--to period of month and day is placed
 * from 2026 onward and may run over the year end. The age shown is the one reached on the birthday
 * inside that period. Expected texts use FIRST, SECOND and YEARLESS as placeholders, which the
 * slots replace with the temporary paths. Exit code 0 means something was found and 1 means
 * nothing was; 2 means a usage error or an unreadable file, which is named while the other files
 * are still searched.
 */
#include "CliRun.h"
#include "core/DateValue.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

class tst_SearchCommand : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // The list with three people, one of them born on 29 February 1980.
    QString m_first;
    // A list with one person who shares Bo's 24 December.
    QString m_second;
    // A list whose birthdays sit in 1604, the year that marks a birthday without a year.
    QString m_yearless;


private slots:
    void initTestCase()
    {
        m_first = m_dir.filePath(QStringLiteral("family.vrn"));
        m_second = m_dir.filePath(QStringLiteral("work.vrn"));
        using TestSupport::person;
        // Only Åsa has an e-mail address; the others leave that field empty in the output.
        QVERIFY(TestSupport::writeListFile(
            m_first, {person(QStringLiteral("Åsa"), 1976, 1, 5, QStringLiteral("asa@example.se")),
                      person(QStringLiteral("Bo"), 1976, 12, 24), person(QStringLiteral("Cia"), 1980, 2, 29)}));
        QVERIFY(TestSupport::writeListFile(m_second, {person(QStringLiteral("Dan"), 1990, 12, 24)}));
        // Birthdays without a year (kept in 1604).
        m_yearless = m_dir.filePath(QStringLiteral("yearless.vrn"));
        QVERIFY(TestSupport::writeListFile(m_yearless, {person(QStringLiteral("Yva"), 1604, 12, 23),
                                                        person(QStringLiteral("Yul"), 1604, 2, 29)}));
    }

    void search_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        const QString f = QStringLiteral("FIRST");
        const QString s = QStringLiteral("SECOND");
        // Bo and Dan are counted on 24 December 2026, at 50 and 36. Åsa is counted on 5 January
        // 2027, so she is 51, not 50.
        QTest::newRow("period over the year end")
            << QStringList{"--from", "12-20", "--to", "01-10"} << 0
            << QString::fromUtf8("Bo\t1976-12-24\t50\t\tFIRST\n"
                                 "Dan\t1990-12-24\t36\t\tSECOND\n"
                                 "Åsa\t1976-01-05\t51\tasa@example.se\tFIRST\n");
        // --age keeps only the people who reach that age inside the period. Åsa turns 51 in
        // January 2027; Bo turns only 50 in December 2026.
        QTest::newRow("age in the next year") << QStringList{"--from", "12-20", "--to", "01-10", "--age", "51"} << 0
                                              << QString::fromUtf8("Åsa\t1976-01-05\t51\tasa@example.se\tFIRST\n");
        // Without --to, the period is the single --from day. '2-29' is accepted with a one-digit
        // month, and Cia counts on 28 February 2026, at age 46.
        QTest::newRow("one day, short form") << QStringList{"--from", "2-29"} << 0
                                             << QStringLiteral("Cia\t1980-02-29\t46\t\tFIRST\n");
        // The first reference year has no 29 February: the period starts on the 28th.
        QTest::newRow("over the year end from 29 February")
            << QStringList{"--from", "02-29", "--to", "01-10"} << 0
            << QString::fromUtf8("Bo\t1976-12-24\t50\t\tFIRST\n"
                                 "Dan\t1990-12-24\t36\t\tSECOND\n"
                                 "Åsa\t1976-01-05\t51\tasa@example.se\tFIRST\n"
                                 "Cia\t1980-02-29\t46\t\tFIRST\n");
        // Nobody has a birthday in this period, so the run exits 1 with no output, and search()
        // also requires stderr to be empty.
        QTest::newRow("nobody") << QStringList{"--from", "07-01"} << 1 << QString();
    }
    // A birthday without a year has no age: none printed, and never found by age.
    void withoutYear_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        // A year-less birthday prints its date as --MM-DD with an empty age, and it is listed
        // among the dated ones within the period.
        QTest::newRow("a period") << QStringList{"--from", "12-20", "--to", "12-24"} << 0
                                  << QStringLiteral("Yva\t--12-23\t\t\tYEARLESS\nDan\t1990-12-24\t36\t\tSECOND\n");
        // A year-less 29 February is found by a --from of 02-29.
        QTest::newRow("29 February") << QStringList{"--from", "02-29"} << 0
                                     << QStringLiteral("Yul\t--02-29\t\t\tYEARLESS\n");
        // Yva falls in the period but has no age, so --age drops her.
        QTest::newRow("by age") << QStringList{"--from", "12-20", "--to", "12-24", "--age", "36"} << 0
                                << QStringLiteral("Dan\t1990-12-24\t36\t\tSECOND\n");
        // 1604 to 2026: the years such a birthday would reach if 1604 were its year.
        QTest::newRow("by the age of 1604") << QStringList{"--from", "12-23", "--age", "422"} << 1 << QString();
    }
    void withoutYear()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        // The same setup as search(), but over the second list and the year-less list.
        const CliRun run = runCli(QStringList{QStringLiteral("search"), m_second, m_yearless, QStringLiteral("--today"),
                                              QStringLiteral("2026-12-15")}
                                  + options);
        QCOMPARE(run.exitCode, exitCode);
        // The placeholders become the real temporary paths, which the command prints.
        output.replace(QStringLiteral("SECOND"), m_second).replace(QStringLiteral("YEARLESS"), m_yearless);
        QCOMPARE(run.out, output);
        QCOMPARE(run.err, QString());
    }

    void search()
    {
        QFETCH(QStringList, options);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        const CliRun run = runCli(QStringList{QStringLiteral("search"), m_first, m_second, QStringLiteral("--today"),
                                              QStringLiteral("2026-12-15")}
                                  + options);
        QCOMPARE(run.exitCode, exitCode);
        output.replace(QStringLiteral("FIRST"), m_first).replace(QStringLiteral("SECOND"), m_second);
        QCOMPARE(run.out, output);
        QCOMPARE(run.err, QString());
    }

    void outputDoesNotDependOnTheLocale()
    {
        // This uses the '--today=' form, with the file named after the options.
        const QStringList arguments{QStringLiteral("search"), QStringLiteral("--from"), QStringLiteral("12-01"),
                                    QStringLiteral("--to"), QStringLiteral("01-31"), m_first,
                                    QStringLiteral("--today=2026-12-15")};
        // LC_ALL=C.UTF-8 gives the baseline. Each other locale must print the same text, so dates
        // and numbers must not be formatted by locale.
        const CliRun plain = runCli(arguments, {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}});
        QCOMPARE(plain.exitCode, 0);
        for (const char *locale : {"de_DE.UTF-8", "sv_SE.UTF-8", "en_US.UTF-8"}) {
            const CliRun run = runCli(arguments, {{QStringLiteral("LC_ALL"), QString::fromLatin1(locale)},
                                                  {QStringLiteral("LANG"), QString::fromLatin1(locale)}});
            QCOMPARE(run.out, plain.out);
        }
    }

    void unreadableFileIsNamedAndTheOthersAreSearched()
    {
        const QString broken = m_dir.filePath(QStringLiteral("broken.vrn"));
        // These bytes do not form a valid list file, so reading it fails.
        QVERIFY(TestSupport::writeFile(broken, QByteArray("\x09nonsense")));
        const CliRun run = runCli({QStringLiteral("search"), QStringLiteral("--from"), QStringLiteral("12-24"), broken,
                                   m_second, QStringLiteral("--today"), QStringLiteral("2026-12-15")});
        QCOMPARE(run.exitCode, 2);
        // Even with a broken first file, Dan from the second file is still printed; the exit code
        // is 2, not 0.
        QCOMPARE(run.out, QStringLiteral("Dan\t1990-12-24\t36\t\t") + m_second + QLatin1Char('\n'));
        QVERIFY2(run.err.contains(broken + QStringLiteral(": Error reading file. Invalid file format.")),
                 qPrintable(run.err));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // x.vrn does not exist. Each expected message is about the options, not about that file.
        QTest::newRow("no --from") << QStringList{"search", "x.vrn"} << "--from MM-DD is required";
        QTest::newRow("bad month") << QStringList{"search", "--from", "13-01", "x.vrn"} << "'13-01' is not a month and day";
        QTest::newRow("30 February") << QStringList{"search", "--from", "02-30", "x.vrn"} << "'02-30'";
        // An age of zero is refused. Only the option name is matched.
        QTest::newRow("age zero") << QStringList{"search", "--from", "01-01", "--age", "0", "x.vrn"} << "--age";
        QTest::newRow("unknown option") << QStringList{"search", "--from", "01-01", "--ahead", "3", "x.vrn"}
                                        << "unknown option '--ahead'";
        // Without a file the run fails, even with a valid --from.
        QTest::newRow("no file") << QStringList{"search", "--from", "01-01"} << "no FILE";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun run = runCli(arguments);
        // Usage errors exit 2 and leave stdout empty.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
};

QTEST_GUILESS_MAIN(tst_SearchCommand)
#include "tst_SearchCommand.moc"

/*
 * Runs the day subcommand through runCli and checks the three lines it prints for one date: the
 * ISO week number, the flag day text and the name day. initTestCase writes a names file into a
 * temporary folder before the data functions run, and the rows that pass --names point at m_names.
 * A successful run must leave stderr empty and exit 0. A usage error must exit 2, print nothing on
 * stdout and name the problem on stderr.
 */
#include "CliRun.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>


class tst_DayCommand : public QObject
{
    Q_OBJECT
private:
    // The folder lives as long as the test object, so Names.ini stays on disk for every slot.
    QTemporaryDir m_dir;
    QString m_names;

private slots:
    void initTestCase()
    {
        m_names = m_dir.filePath(QStringLiteral("Names.ini"));
        // Two entries keyed by month and day as MMDD. The first holds a comma-separated pair,
        // which the command must print exactly as written.
        QVERIFY(TestSupport::writeFile(m_names, "[Names]\n0614=Anna, Bo\n0217=\xC3\x85sa\n"));
    }

    void output_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        // 2026-06-14 is a Sunday, the last day of ISO week 24. Week 1 of 2026 starts on Monday 29
        // December 2025, and this date is 167 days later; 167 / 7 rounds down to 23, plus one
        // gives 24.
        QTest::newRow("us flag day") << QStringList{"--date", "2026-06-14", "--country", "5", "--names", m_names}
                                     << "week:\t24\nflagday:\tFlag Day (249 years)\nnameday:\tAnna, Bo\n";
        QTest::newRow("two lines on one") << QStringList{"--country", "10", "--date", "2026-02-17", "--names", m_names}
                                          << QString::fromUtf8("week:\t8\nflagday:\tNagedachtenis van de gestorven leden "
                                                               "van de Koninklijke familie\nnameday:\tÅsa\n");
        // 2027-01-01 is a Friday, so it still belongs to week 53 of 2026. The empty fields show
        // that every label is printed even when there is nothing to say for it.
        QTest::newRow("nothing that day") << QStringList{"--date", "2027-01-01", "--country", "4", "--names", m_names}
                                          << "week:\t53\nflagday:\t\nnameday:\t\n";
        QTest::newRow("today fixed") << QStringList{"--today", "2026-06-14", "--country", "5", "--names", m_names}
                                     << "week:\t24\nflagday:\tFlag Day (249 years)\nnameday:\tAnna, Bo\n";
        // With both options given, --date picks the day; the row above shows that --today alone
        // also sets it.
        QTest::newRow("date wins over today")
            << QStringList{"--date", "2026-12-25", "--today", "2026-06-14", "--country", "1", "--names", m_names}
            << "week:\t52\nflagday:\tjuldagen\nnameday:\t\n";
    }
    void output()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // The data rows hold only options, so the subcommand name is put in front here.
        arguments.prepend(QStringLiteral("day"));
        const CliRun run = runCli(arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, expected);
        QCOMPARE(run.exitCode, 0);
    }

    // The Swedish file beside the program is the default.
    void namesBesideTheProgram()
    {
        const CliRun run = runCli({QStringLiteral("day"), QStringLiteral("--date"), QStringLiteral("2026-12-13")});
        QCOMPARE(run.exitCode, 0);
        // Only the name day line is checked here; the week and flag day lines are left unchecked.
        QVERIFY2(run.out.endsWith(QStringLiteral("nameday:\tLucia\n")), qPrintable(run.out));
    }

    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // 30 February does not exist, and a one-digit month or day is refused. Only the full
        // yyyy-MM-dd form is accepted.
        QTest::newRow("bad date") << QStringList{"--date", "2026-02-30"} << "'2026-02-30' is not a date";
        QTest::newRow("short date") << QStringList{"--date", "2026-2-3"} << "'2026-2-3' is not a date";
        QTest::newRow("bad country") << QStringList{"--country", "se"} << "'se' is not a country number";
        // A number no country has is as much a mistake as a word.
        QTest::newRow("unknown country") << QStringList{"--date", "2026-12-25", "--country", "42", "--names", m_names}
                                         << "'42' is not a country number (0 to 10)";
        QTest::newRow("missing value") << QStringList{"--country"} << "--country needs a value";
        QTest::newRow("unknown option") << QStringList{"--flag"} << "unknown option '--flag'";
        QTest::newRow("missing names file") << QStringList{"--names", "/nonexistent/Names.ini"}
                                            << "/nonexistent/Names.ini: no such file";
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        arguments.prepend(QStringLiteral("day"));
        const CliRun run = runCli(arguments);
        // The message is matched as a substring, so any text around it on stderr does not matter.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
};

QTEST_GUILESS_MAIN(tst_DayCommand)
#include "tst_DayCommand.moc"

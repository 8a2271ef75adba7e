/*
 * Runs the info subcommand on a birth date and checks its four tab-separated lines: the age
 * against a given today, the zodiac sign, the Chinese sign with element and polarity, and the week
 * number of the birth date itself. Today comes from --today, written as a separate argument or
 * with '=', or else from the VORNELLE_TODAY environment variable. A date in 1604 is read as a
 * birthday without a year and gets only its zodiac sign. The rejected inputs exit 2 with nothing
 * on stdout and something on stderr.
 */
#include "CliRun.h"

#include <QTest>

// Runs vornelle-cli as a user would.
class tst_InfoCommand : public QObject
{
    Q_OBJECT
private slots:
    void info_data()
    {
        // The first row reads as follows: the last birthday is 6 October 2026, two whole months
        // later is 6 December, and 8 days remain to 14 December.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");

        // 6 October 1980 is a Monday; the Thursday of its week is the 283rd day of the year.
        QTest::newRow("ordinary") << QStringList{"info", "1980-10-06", "--today", "2026-12-14"} << 0
                                  << "age:\t46 years, 2 months, 8 days\nzodiac:\tLibra\nchinese:\tMonkey\tMetal\tYang\nweek:\t41\n";
        // Options may come before the positional date, and '--today=DATE' works the same as
        // '--today DATE'.
        QTest::newRow("--today= before the date") << QStringList{"info", "--today=2026-12-14", "1980-10-06"} << 0
                                                  << "age:\t46 years, 2 months, 8 days\nzodiac:\tLibra\nchinese:\tMonkey\tMetal\tYang\nweek:\t41\n";
        // The leap-day birthday counts on 28 February in 2027, which gives 27 whole years with
        // nothing left over. Week 9 is the week of 29 February 2000, not of today.
        QTest::newRow("leap day on 28 February") << QStringList{"info", "2000-02-29", "--today", "2027-02-28"} << 0
                                                 << "age:\t27 years, 0 months, 0 days\nzodiac:\tPisces\nchinese:\tDragon\tMetal\tYang\nweek:\t9\n";
        // A single day uses the singular 'day'. 13 December 2026 falls in week 50.
        QTest::newRow("one day old") << QStringList{"info", "2026-12-13", "--today", "2026-12-14"} << 0
                                     << "age:\t0 years, 0 months, 1 day\nzodiac:\tSagittarius\nchinese:\tHorse\tFire\tYang\nweek:\t50\n";
        // A birthday without a year (after "--", which ends the options): its sign alone.
        QTest::newRow("without a year") << QStringList{"info", "--today", "2026-12-14", "--", "--03-07"} << 0
                                        << "age:\t\nzodiac:\tPisces\nchinese:\t\nweek:\t\n";
        // The MMDD form after '--' is read like '--MM-DD'.
        QTest::newRow("without a year, --MMDD") << QStringList{"info", "--", "--1224"} << 0
                                                << "age:\t\nzodiac:\tCapricorn\nchinese:\t\nweek:\t\n";
        // A full date in 1604 is also taken as year-less, so age, Chinese sign and week stay
        // empty, even without --today.
        QTest::newRow("1604, 29 February") << QStringList{"info", "1604-02-29"} << 0
                                           << "age:\t\nzodiac:\tPisces\nchinese:\t\nweek:\t\n";
        // A year-less 30 February is still refused.
        QTest::newRow("without a year, no such day") << QStringList{"info", "--", "--02-30"} << 2 << "";
        // A birth date after today is an error here, not an empty age.
        QTest::newRow("future date") << QStringList{"info", "2026-12-15", "--today", "2026-12-14"} << 2 << "";
        QTest::newRow("not a date") << QStringList{"info", "1980-13-01"} << 2 << "";
        QTest::newRow("other form") << QStringList{"info", "6.10.1980"} << 2 << "";
        QTest::newRow("no date") << QStringList{"info"} << 2 << "";
        QTest::newRow("two dates") << QStringList{"info", "1980-10-06", "1981-10-06"} << 2 << "";
        QTest::newRow("unknown option") << QStringList{"info", "1980-10-06", "--soon"} << 2 << "";
        QTest::newRow("--today without date") << QStringList{"info", "1980-10-06", "--today"} << 2 << "";
        QTest::newRow("--today not a date") << QStringList{"info", "1980-10-06", "--today", "tomorrow"} << 2 << "";
    }
    void info()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, output);
        // Error rows expect empty stdout, so for them the only extra check is that stderr is not
        // empty.
        if (exitCode != 0)
            QVERIFY(!run.err.isEmpty());
    }

    void todayFromTheEnvironment()
    {
        // No --today is given, so the date comes from VORNELLE_TODAY. The result matches the row
        // that passes --today 2027-02-28.
        const CliRun run = runCli({QStringLiteral("info"), QStringLiteral("2000-02-29")},
                                  {{QStringLiteral("VORNELLE_TODAY"), QStringLiteral("2027-02-28")}});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out,
                 QStringLiteral("age:\t27 years, 0 months, 0 days\nzodiac:\tPisces\nchinese:\tDragon\tMetal\tYang\nweek:\t9\n"));
    }
};

QTEST_GUILESS_MAIN(tst_InfoCommand)
#include "tst_InfoCommand.moc"

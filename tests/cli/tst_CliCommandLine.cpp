/*
 * Checks how CliCommandLine splits a command's arguments into option values, flags and files, and
 * the exact text of its usage errors. Each test builds a fresh parser through coming() and calls
 * parse once. It then reads values, positionalArguments, isSet, today, helpWanted or error. The
 * --today date and --help or -h are not declared in coming(), yet they are parsed and checked
 * beside the declared options.
 */
#include "cli/CliCommandLine.h"

#include <QTest>

// How a command's arguments are split, and the words of a usage error.
class tst_CliCommandLine : public QObject
{
    Q_OBJECT

    static CliCommandLine coming()
    {
        // Declares ahead as an option that takes a value, and its description 'a number' ends up
        // in the missing-value error. It declares old with an empty description, which the rows
        // treat as a flag: '--old=1' is refused as an unknown option.
        return CliCommandLine(QStringLiteral("coming"), {{QStringLiteral("ahead"), QStringLiteral("a number")},
                                                         {QStringLiteral("old"), QString()}});
    }

private slots:
    void split_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("aheads");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("old");
        QTest::newRow("options and files in any order")
            << QStringList{"a.vrn", "--ahead", "3", "b.vrn", "--old"} << QStringList{"3"}
            << QStringList{"a.vrn", "b.vrn"} << true;
        QTest::newRow("value after =") << QStringList{"--ahead=4", "a.vrn"} << QStringList{"4"} << QStringList{"a.vrn"}
                                       << false;
        // A value-taking option consumes the next argument whatever it looks like, so both '-3'
        // and '--old' become values of ahead, and old stays unset.
        QTest::newRow("a value that looks like an option") << QStringList{"--ahead", "-3", "--ahead", "--old"}
                                                           << QStringList{"-3", "--old"} << QStringList{} << false;
        QTest::newRow("a lone dash is a file") << QStringList{"-"} << QStringList{} << QStringList{"-"} << false;
        // After '--' every argument is a file, even those that begin with dashes.
        QTest::newRow("options end at --") << QStringList{"--", "--ahead", "-x"} << QStringList{}
                                           << QStringList{"--ahead", "-x"} << false;
    }
    void split()
    {
        QFETCH(QStringList, arguments);
        CliCommandLine commandLine = coming();
        QVERIFY2(commandLine.parse(arguments), qPrintable(commandLine.error()));
        QTEST(commandLine.values(QStringLiteral("ahead")), "aheads");
        QTEST(commandLine.positionalArguments(), "files");
        QTEST(commandLine.isSet(QStringLiteral("old")), "old");
        QVERIFY(!commandLine.helpWanted());
        // No --today was given, so today() holds no date.
        QVERIFY(!commandLine.today());
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown option") << QStringList{"a.vrn", "--soon"} << "coming: unknown option '--soon'";
        // The unknown option is quoted whole, with its '=3', not just the name before the equals
        // sign.
        QTest::newRow("unknown option with a value") << QStringList{"--soon=3"} << "coming: unknown option '--soon=3'";
        QTest::newRow("one dash") << QStringList{"-x"} << "coming: unknown option '-x'";
        // A number with a leading dash that is no option's value is refused as an option, not
        // taken as a file.
        QTest::newRow("negative number") << QStringList{"-3", "a.vrn"} << "coming: unknown option '-3'";
        QTest::newRow("missing value") << QStringList{"a.vrn", "--ahead"} << "coming: --ahead needs a number";
        QTest::newRow("flag with a value") << QStringList{"--old=1"} << "coming: unknown option '--old=1'";
        // The --today errors carry no 'coming:' prefix, unlike the errors of the declared options.
        QTest::newRow("missing date") << QStringList{"a.vrn", "--today"} << "--today needs a date (YYYY-MM-DD)";
        QTest::newRow("not a date") << QStringList{"--today", "tomorrow"} << "--today: 'tomorrow' is not a date (YYYY-MM-DD)";
        QTest::newRow("not a day") << QStringList{"--today=2026-02-30"} << "--today: '2026-02-30' is not a date (YYYY-MM-DD)";
        // A bad date is reported even when a later --today would replace it, so the first bad one
        // decides the message.
        QTest::newRow("every date is checked") << QStringList{"--today", "x", "--today", "2026-12-14"}
                                               << "--today: 'x' is not a date (YYYY-MM-DD)";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        CliCommandLine commandLine = coming();
        QVERIFY(!commandLine.parse(arguments));
        QTEST(commandLine.error(), "error");
        // A usage error alone does not mean that help was asked for.
        QVERIFY(!commandLine.helpWanted());
    }

    void today_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QDate>("today");
        QTest::newRow("apart") << QStringList{"a.vrn", "--today", "2026-12-14"} << QDate(2026, 12, 14);
        QTest::newRow("after =") << QStringList{"--today=2028-02-29", "a.vrn"} << QDate(2028, 2, 29);
        // Given twice, --today keeps the last date.
        QTest::newRow("the last one counts") << QStringList{"--today", "2026-12-14", "--today=2027-01-01"}
                                             << QDate(2027, 1, 1);
    }
    void today()
    {
        QFETCH(QStringList, arguments);
        CliCommandLine commandLine = coming();
        QVERIFY2(commandLine.parse(arguments), qPrintable(commandLine.error()));
        // value_or(QDate()) turns a missing date into an invalid QDate, which then fails the
        // comparison with the expected date.
        QTEST(commandLine.today().value_or(QDate()), "today");
    }

    // --help or -h wins over whatever else is wrong.
    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("--help") << QStringList{"--help"};
        QTest::newRow("-h after files") << QStringList{"a.vrn", "-h"};
        QTest::newRow("beside an unknown option") << QStringList{"--soon", "--help"};
        QTest::newRow("beside a bad date") << QStringList{"--today", "never", "--help"};
    }
    void help()
    {
        QFETCH(QStringList, arguments);
        CliCommandLine commandLine = coming();
        // The result of parse is ignored because these rows may also hold errors; helpWanted must
        // be true either way.
        commandLine.parse(arguments);
        QVERIFY(commandLine.helpWanted());
    }
};

QTEST_GUILESS_MAIN(tst_CliCommandLine)
#include "tst_CliCommandLine.moc"

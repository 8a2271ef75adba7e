/*
 * Checks that each command's --help begins with that command's one-line synopsis and has an
 * exit-status section. It also checks that the program-wide --help lists each synopsis as an
 * indented line, and that running with no arguments is a usage error with exit 2.
 */
#include "CliRun.h"

#include <QTest>

class tst_CliHelp : public QObject
{
    Q_OBJECT
private slots:
    void commandHelp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("synopsis");
        QTest::newRow("list") << "list" << "Usage: vornelle-cli list FILE\n";
        QTest::newRow("convert") << "convert" << "Usage: vornelle-cli convert [--old-version] IN OUT\n";
        QTest::newRow("coming") << "coming" << "Usage: vornelle-cli coming [--ahead N] [--passed N] FILE...\n";
        QTest::newRow("today") << "today" << "Usage: vornelle-cli today FILE...\n";
        QTest::newRow("search") << "search" << "Usage: vornelle-cli search --from MM-DD [--to MM-DD] [--age N] FILE...\n";
        QTest::newRow("info") << "info" << "Usage: vornelle-cli info DATE\n";
        QTest::newRow("day") << "day" << "Usage: vornelle-cli day [--date DATE] [--country N] [--names FILE]\n";
    }
    void commandHelp()
    {
        QFETCH(QString, command);
        QFETCH(QString, synopsis);
        const CliRun run = runCli({command, QStringLiteral("--help")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(synopsis), qPrintable(run.out));
        QVERIFY(run.out.contains(QStringLiteral("Exit status")));
        const CliRun program = runCli({QStringLiteral("--help")});
        QCOMPARE(program.exitCode, 0);
        // Strips 'Usage: vornelle-cli ' from the synopsis, so for list the program help must
        // contain a newline, two spaces and 'list FILE' followed by a newline.
        QVERIFY(program.out.contains(QStringLiteral("\n  ") + synopsis.mid(QStringLiteral("Usage: vornelle-cli ").size())));
    }

    void noCommandIsAUsageError()
    {
        const CliRun run = runCli({});
        QCOMPARE(run.exitCode, 2);
        // The usage text goes to standard error, not standard output.
        QVERIFY(run.err.startsWith(QStringLiteral("Usage: vornelle-cli COMMAND")));
    }
};

QTEST_GUILESS_MAIN(tst_CliHelp)
#include "tst_CliHelp.moc"

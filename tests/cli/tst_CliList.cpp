#include "CliRun.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

class tst_CliList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;


private slots:
    void listsEveryPersonInFileOrder()
    {
        const CliRun run = runCli({QStringLiteral("list"), QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn")});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 31); // 30 persons and the final line end
        QCOMPARE(lines[0], QStringLiteral("Astrid Lindqvist\t1952-01-04\tastrid.lindqvist@example.se"));
        QCOMPARE(lines[1], QStringLiteral("Jonas Berg\t1987-01-23\t"));
        QCOMPARE(lines[2], QString::fromUtf8("\xc3\x89mile Durand\t1975-02-11\temile.durand@example.fr"));
        QVERIFY(run.err.isEmpty());
    }

    void badInputIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringList{"list", "MISSING"} << QStringLiteral("no such file");
        QTest::newRow("not a list file") << QStringList{"list", "GARBAGE"} << QStringLiteral("Invalid file format");
        QTest::newRow("no file") << QStringList{"list"} << QStringLiteral("exactly one FILE");
        QTest::newRow("unknown option") << QStringList{"list", "--frobnicate"} << QStringLiteral("unknown option");
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << QStringLiteral("unknown command");
    }
    void badInputIsAUsageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QVERIFY(TestSupport::writeFile(m_dir.filePath(QStringLiteral("garbage.vrn")), "\x07garbage"));
        arguments.replaceInStrings(QStringLiteral("MISSING"), m_dir.filePath(QStringLiteral("none.vrn")));
        arguments.replaceInStrings(QStringLiteral("GARBAGE"), m_dir.filePath(QStringLiteral("garbage.vrn")));
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_CliList)
#include "tst_CliList.moc"

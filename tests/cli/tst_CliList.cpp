#include "support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_CliList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    struct Run
    {
        int exitCode;
        QByteArray out;
        QByteArray err;
    };
    Run cli(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral(VORNELLE_CLI), arguments);
        process.waitForFinished(30000);
        return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

private slots:
    void listsEveryPersonInFileOrder()
    {
        const Run run = cli({QStringLiteral("list"), QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn")});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = run.out.split('\n');
        QCOMPARE(lines.size(), 31); // 30 persons and the final line end
        QCOMPARE(lines[0], QByteArray("Astrid Lindqvist\t1952-01-04\tastrid.lindqvist@example.se"));
        QCOMPARE(lines[1], QByteArray("Jonas Berg\t1987-01-23\t"));
        QCOMPARE(lines[2], QByteArray("\xc3\x89mile Durand\t1975-02-11\temile.durand@example.fr"));
        QVERIFY(run.err.isEmpty());
    }

    void badInputIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing file") << QStringList{"list", "MISSING"} << QByteArray("no such file");
        QTest::newRow("not a list file") << QStringList{"list", "GARBAGE"} << QByteArray("Invalid file format");
        QTest::newRow("no file") << QStringList{"list"} << QByteArray("exactly one FILE");
        QTest::newRow("unknown option") << QStringList{"list", "--frobnicate"} << QByteArray("unknown option");
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << QByteArray("unknown command");
    }
    void badInputIsAUsageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        TestSupport::writeFile(m_dir.filePath(QStringLiteral("garbage.vrn")), "\x07garbage");
        arguments.replaceInStrings(QStringLiteral("MISSING"), m_dir.filePath(QStringLiteral("none.vrn")));
        arguments.replaceInStrings(QStringLiteral("GARBAGE"), m_dir.filePath(QStringLiteral("garbage.vrn")));
        const Run run = cli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_CliList)
#include "tst_CliList.moc"

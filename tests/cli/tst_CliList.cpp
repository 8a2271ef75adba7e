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

    // A birthday without a year is printed as its month and day, whichever way the file holds it.
    void birthdayWithoutYear()
    {
        const QString file = m_dir.filePath(QStringLiteral("yearless.csv"));
        QVERIFY(TestSupport::writeFile(file, "N,B,E\r\nYva,--12-23,y@example.se\r\nYul,1604-02-29,\r\n"
                                             "Yan,--0101,\r\nAnna,1980-03-07,\r\n"));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Yva\t--12-23\ty@example.se\nYul\t--02-29\t\nYan\t--01-01\t\n"
                                         "Anna\t1980-03-07\t\n"));
        QVERIFY(run.err.isEmpty());
    }

    // A long list goes out in blocks: lines across the block ends, a name longer than a block's
    // reserve and characters outside the BMP come out whole.
    void longListComesOutWhole()
    {
        QByteArray csv = "N,B,E\r\n";
        QString expected;
        const QString longName = QString(3000, QChar(0x00E5)) + QStringLiteral("x");
        for (int i = 0; i < 4000; ++i) {
            const QString name = i == 1234 ? longName
                                 : i % 3 == 0 ? QStringLiteral("\u00d6sten %1 \U0001F382").arg(i)
                                              : QStringLiteral("Anna %1").arg(i);
            const QString email = i % 2 == 0 ? QStringLiteral("p%1@example.se").arg(i) : QString();
            csv += "\"" + name.toUtf8() + "\",1980-03-" + QByteArray::number(i % 20 + 10) + "," + email.toUtf8() + "\r\n";
            expected += name + QStringLiteral("\t1980-03-%1\t").arg(i % 20 + 10) + email + QLatin1Char('\n');
        }
        const QString file = m_dir.filePath(QStringLiteral("long.csv"));
        QVERIFY(TestSupport::writeFile(file, csv));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(run.out.size() > 100000);
        QCOMPARE(run.out, expected);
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

    // A person whose birth date is not a date a person can have: the file is refused, the line
    // named, nothing listed.
    void unacceptedBirthdateRefusesTheFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("dates.xml"));
        QVERIFY(TestSupport::writeFile(file, "<?xml version=\"1.0\"?>\n"
                                             "<vornelledocument version=\"2\">\n"
                                             "<person><name>Anna</name><birthdate>1980-03-07</birthdate></person>\n"
                                             "<person><name>Bo</name><birthdate>1980-02-30</birthdate></person>\n"
                                             "</vornelledocument>\n"));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, QStringLiteral("vornelle-cli: %1: line 4: Bo: '1980-02-30': 1980-02-30 is not a valid date!\n")
                              .arg(file));
    }

    // A native file holding fewer persons than its count field says is refused with both numbers.
    void shortNativeFileIsRefused()
    {
        QByteArray bytes("\x02", 1);
        const char count[] = {3, 0, 0, 0};
        bytes.append(count, 4);
        const char nameLength[] = {4, 0, 0, 0};
        bytes.append(nameLength, 4);
        bytes.append("Anna");
        const double birthdate = 29221;
        bytes.append(reinterpret_cast<const char *>(&birthdate), 8);
        const char noEmail[] = {0, 0, 0, 0};
        bytes.append(noEmail, 4);
        const QString file = m_dir.filePath(QStringLiteral("short.vrn"));
        QVERIFY(TestSupport::writeFile(file, bytes));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err,
                 QStringLiteral("vornelle-cli: %1: the file says it holds 3 persons, but only 1 could be read\n").arg(file));
    }
};

QTEST_GUILESS_MAIN(tst_CliList)
#include "tst_CliList.moc"

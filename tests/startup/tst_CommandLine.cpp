/*
 * Tests CommandLine::parse against real files. initTestCase moves the current folder into a
 * temporary folder holding empty files a.vrn, b.vrn and x, so relative arguments resolve there,
 * and cleanupTestCase moves back. Three data-driven tests cover the switches (minimized,
 * onlydialog) written with --, - or / in any case, which existing file is chosen, and which
 * missing name is reported. Expected names are written relative in the rows and compared as
 * absolute paths inside the temporary folder.
 */
#include "startup/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_CommandLine : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Remembered so cleanupTestCase can leave the temporary folder before QTemporaryDir removes
    // it.
    QString m_oldCurrent;

private slots:
    void initTestCase()
    {
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        // The file x exists so that the rows "-x" and "/x" show a switch-marked argument is never
        // taken as a file, even when a file of that bare name is present.
        for (const char *name : {"a.vrn", "b.vrn", "x"}) {
            // Opening for writing creates the empty file; QFile closes it at the end of each loop
            // pass.
            QFile file(QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldCurrent); }

    void minimizedAndMissing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QString>("missing");
        QTest::newRow("double dash") << QStringList{"--minimized"} << true << "";
        QTest::newRow("slash, any case") << QStringList{"/Minimized", "a.vrn"} << true << "";
        QTest::newRow("dash") << QStringList{"-MINIMIZED"} << true << "";
        // Only the whole word counts; a shorter prefix leaves minimized false.
        QTest::newRow("prefix only is no switch") << QStringList{"--minimize"} << false << "";
        // A name that does not exist is reported in missingFileName, resolved against the current
        // folder.
        QTest::newRow("missing file named") << QStringList{"none.vrn"} << false << "none.vrn";
        QTest::newRow("first missing of two") << QStringList{"none.vrn", "other.vrn"} << false << "none.vrn";
        // Once any argument names an existing file, no missing name is reported, even though
        // none.vrn came first.
        QTest::newRow("an existing file wins") << QStringList{"none.vrn", "a.vrn"} << false << "";
    }
    void minimizedAndMissing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, minimized);
        QFETCH(QString, missing);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.minimized, minimized);
        // An empty expected name means a null QString; otherwise parse must give the absolute path
        // in the temporary folder.
        QCOMPARE(line.missingFileName, missing.isEmpty() ? QString() : m_dir.filePath(missing));
    }

    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("onlyDialog");
        QTest::addColumn<QString>("file");
        QTest::newRow("nothing") << QStringList{} << false << "";
        QTest::newRow("one file") << QStringList{"a.vrn"} << false << "a.vrn";
        QTest::newRow("first of two files") << QStringList{"b.vrn", "a.vrn"} << false << "b.vrn";
        // Missing names are skipped and the first existing file is taken.
        QTest::newRow("missing file skipped") << QStringList{"none.vrn", "a.vrn"} << false << "a.vrn";
        QTest::newRow("slash onlydialog") << QStringList{"/ONLYDIALOG"} << true << "";
        QTest::newRow("dash onlydialog lower case") << QStringList{"-onlydialog"} << true << "";
        // onlydialog clears the file even when the file comes before the switch.
        QTest::newRow("onlydialog ignores the file") << QStringList{"a.vrn", "/OnlyDialog"} << true << "";
        QTest::newRow("dash x never a file") << QStringList{"-x"} << false << "";
        QTest::newRow("slash x never a file") << QStringList{"/x"} << false << "";
        // Without a switch mark the word is neither a switch nor an existing file, so both results
        // stay empty.
        QTest::newRow("onlydialog without switch mark") << QStringList{"ONLYDIALOG"} << false << "";
        QTest::newRow("absolute path") << QStringList{"ABSOLUTE"} << false << "a.vrn";
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, onlyDialog);
        QFETCH(QString, file);
        // The temporary folder's path is known only at run time, so the row marked ABSOLUTE is
        // given the absolute path of a.vrn here; parse must keep it unchanged.
        if (arguments == QStringList{QStringLiteral("ABSOLUTE")})
            arguments = {m_dir.filePath(QStringLiteral("a.vrn"))};
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.onlyDialog, onlyDialog);
        QCOMPARE(line.fileName, file.isEmpty() ? QString() : m_dir.filePath(file));
    }

    void minimized_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("minimized");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{"a.vrn"} << false << "a.vrn";
        // The minimized switch and a file can be given together; neither cancels the other.
        QTest::newRow("with a file") << QStringList{"--minimized", "a.vrn"} << true << "a.vrn";
        QTest::newRow("any case") << QStringList{"--MINIMIZED"} << true << "";
    }
    void minimized()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, minimized);
        QFETCH(QString, file);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(line.minimized, minimized);
        QCOMPARE(line.fileName, file.isEmpty() ? QString() : m_dir.filePath(file));
    }
};

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_CommandLine.moc"

/*
 * Tests ProgramFolder::locate, which is given the program's bin folder and picks its data folder:
 * bin itself when it holds Template.lng, otherwise the sibling share/vornelle when that is
 * present, and bin when neither has data.
 */
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_ProgramFolder : public QObject
{
    Q_OBJECT

private slots:
    void locate_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        QTest::newRow("build tree") << QStringList{"bin/Template.lng"} << "bin";
        QTest::newRow("installed") << QStringList{"share/vornelle/Template.lng"} << "share/vornelle";
        QTest::newRow("both: beside the program first")
            << QStringList{"bin/Template.lng", "share/vornelle/Template.lng"} << "bin";
        // The installed folder is chosen even though it lacks Template.lng, as long as it is there
        // with other files.
        QTest::newRow("installed without the template") << QStringList{"share/vornelle/NamesSv.ini"}
                                                        << "share/vornelle";
        // With no data anywhere the answer falls back to bin.
        QTest::newRow("nothing anywhere") << QStringList{} << "bin";
    }

    void locate()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("bin")));
        for (const QString &file : files)
            QVERIFY(TestSupport::writeFile(root.filePath(file), "x"));
        // locate must give the absolute form that QDir::absolutePath yields, with no trailing
        // slash.
        QCOMPARE(ProgramFolder::locate(root.filePath(QStringLiteral("bin"))), QDir(root.filePath(expected)).absolutePath());
    }
};

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_ProgramFolder.moc"

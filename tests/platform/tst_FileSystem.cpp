/*
 * Tests FileSystem's file facts, its document folder and file removal with and without the trash.
 * initTestCase points HOME and XDG_DATA_HOME into the temporary folder m_home, which lives for the
 * whole test, so the trash row can look for the removed file under data/Trash/files there.
 */
#include "platform/FileSystem.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_FileSystem : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // The trash lives in the test's own data folder.
        QDir().mkpath(m_home.filePath(QStringLiteral("data")));
        // Set before any slot runs, so the trash and document folder are found in the test's own
        // home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
        qputenv("HOME", QFile::encodeName(m_home.path()));
    }

    void factsOfAFile()
    {
        const QString file = m_home.filePath(QStringLiteral("a.vrn"));
        QVERIFY(TestSupport::writeFile(file, "12345"));
        // Written at local noon: the date value adds 0.5 to the day's value, so the time of day is
        // kept as a fraction of a day.
        const QDateTime written(QDate(2001, 2, 3), QTime(12, 0));
        QFile handle(file);
        QVERIFY(handle.open(QIODevice::ReadWrite));
        QVERIFY(handle.setFileTime(written, QFileDevice::FileModificationTime));
        handle.close();
        QCOMPARE(FileSystem::fileSize(file), qint64(5));
        QCOMPARE(FileSystem::fileDate(file), DateValues::fromDate(QDate(2001, 2, 3)) + 0.5);
        // A missing file gives size 0 and date 0.0 instead of an error.
        QCOMPARE(FileSystem::fileSize(file + QStringLiteral(".missing")), qint64(0));
        QCOMPARE(FileSystem::fileDate(file + QStringLiteral(".missing")), 0.0);
    }

    void documentFolderEndsWithADelimiter()
    {
        QVERIFY(FileSystem::documentFolder().endsWith(QLatin1Char('/')));
    }

    void removeFile_data()
    {
        QTest::addColumn<bool>("useRecycleBin");
        QTest::newRow("delete") << false;
        QTest::newRow("to the trash") << true;
    }

    void removeFile()
    {
        QFETCH(bool, useRecycleBin);
        const QString file = m_home.filePath(QStringLiteral("gone.vrn"));
        // Before the file exists, removal fails in both modes; the same name is reused by both
        // rows, which works because each row removes it again.
        QVERIFY(!FileSystem::removeFile(file, useRecycleBin));
        QVERIFY(TestSupport::writeFile(file, "x"));
        QVERIFY(FileSystem::removeFile(file, useRecycleBin));
        QVERIFY(!QFile::exists(file));
        if (useRecycleBin) {
            // Moved to the trash, the file keeps its own name under Trash/files in the data
            // folder.
            const QStringList trashed = QDir(m_home.filePath(QStringLiteral("data/Trash/files"))).entryList(QDir::Files);
            QCOMPARE(trashed, QStringList{QStringLiteral("gone.vrn")});
        }
    }
};

QTEST_GUILESS_MAIN(tst_FileSystem)
#include "tst_FileSystem.moc"

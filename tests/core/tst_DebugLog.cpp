/*
 * Tests DebugLog, which looks for a logging library in a given folder. Without the library it
 * stays inactive and DEBUG_LOG does not even evaluate its argument. With the library, each line is
 * written to the file named by VORNELLE_DEBUG_LOG until it is unloaded.
 */
#include "core/DebugLog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Counts calls to countedLine, so the test can prove that an inactive DEBUG_LOG never builds its
// argument.
int builtLines = 0;
QString countedLine(const QString &text)
{
    ++builtLines;
    return text;
}
} // namespace

class tst_DebugLog : public QObject
{
    Q_OBJECT
private slots:
    void inactiveWithoutLibraryAndBuildsNoLine()
    {
        QTemporaryDir emptyFolder;
        DebugLog::loadDebugLog(emptyFolder.path());
        QVERIFY(!DebugLog::active());
        builtLines = 0;
        DEBUG_LOG(countedLine(QStringLiteral("never built")));
        QCOMPARE(builtLines, 0);
    }

    void libraryBesideTheProgramWritesLines()
    {
        QTemporaryDir folder;
        // Copies the library whose path comes from DEBUGLOG_LIBRARY into the folder, under the
        // name that loadDebugLog is expected to find.
        QVERIFY(QFile::copy(QStringLiteral(DEBUGLOG_LIBRARY), folder.filePath(QStringLiteral("libdebuglog.so"))));
        const QString logFile = folder.filePath(QStringLiteral("debug.log"));
        // Set before loading so that the library can pick up the log file path.
        qputenv("VORNELLE_DEBUG_LOG", logFile.toUtf8());
        DebugLog::loadDebugLog(folder.path());
        QVERIFY(DebugLog::active());
        DEBUG_LOG(QStringLiteral("File version = %1").arg(2));
        DEBUG_LOG(QString::fromUtf8("Åsa"));
        DebugLog::unloadDebugLog();
        QVERIFY(!DebugLog::active());
        // Written after unloading, so it must not appear in the file.
        DEBUG_LOG(QStringLiteral("after unload"));
        QFile file(logFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Each line ends in a newline and is written in UTF-8, with Å stored as two bytes.
        QCOMPARE(file.readAll(), QByteArray("File version = 2\n\xc3\x85sa\n"));
    }
};

QTEST_GUILESS_MAIN(tst_DebugLog)
#include "tst_DebugLog.moc"

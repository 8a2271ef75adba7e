#include "platform/TempFiles.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_TempFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void names()
    {
        const QString folder = m_dir.path();
        QCOMPARE(TempFiles::tempFileName(QStringLiteral(".zip"), folder), folder + QStringLiteral("/~vrn1.zip"));
        QVERIFY(QDir::cleanPath(TempFiles::tempFileName(QStringLiteral(".zip")))
                    .startsWith(QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/~vrn")));
        for (const char *taken : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"})
            QVERIFY(TestSupport::writeFile(folder + QStringLiteral("/~vrn") + QLatin1StringView(taken) + QStringLiteral(".zip"), "x"));
        // The counter is hexadecimal: after 1 to 9 and A comes B.
        QCOMPARE(TempFiles::tempFileName(QStringLiteral(".zip"), folder), folder + QStringLiteral("/~vrnB.zip"));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/~vrnB.zip"))); // the name only
    }

    void rememberedFilesGoAtTheEnd()
    {
        const QString a = m_dir.filePath(QStringLiteral("a.tmp"));
        const QString b = m_dir.filePath(QStringLiteral("b.tmp"));
        QVERIFY(TestSupport::writeFile(a, "a"));
        QVERIFY(TestSupport::writeFile(b, "b"));
        {
            TempFiles files;
            files.rememberTempFile(a);
            files.rememberTempFile(b);
            files.rememberTempFile(m_dir.filePath(QStringLiteral("never-made.tmp")));
            QCOMPARE(files.remembered().size(), 3);
        }
        QVERIFY(!QFile::exists(a));
        QVERIFY(!QFile::exists(b));
    }
};

QTEST_GUILESS_MAIN(tst_TempFiles)
#include "tst_TempFiles.moc"

#include "core/RegularFile.h"
#include "support/NonRegularFiles.h"
#include "support/Watchdog.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Only regular files are opened for reading; nothing else is waited on or read.
class tst_RegularFile : public QObject
{
    Q_OBJECT

private slots:
    void opening_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<RegularFile::Opening>("expected");
        QTest::newRow("file") << "file" << RegularFile::Opening::Opened;
        QTest::newRow("link to a file") << "link" << RegularFile::Opening::Opened;
        QTest::newRow("missing") << "missing" << RegularFile::Opening::NotFound;
        QTest::newRow("dangling link") << "dangling" << RegularFile::Opening::NotFound;
        QTest::newRow("under a file") << "under a file" << RegularFile::Opening::NotFound;
        QTest::newRow("fifo") << "fifo" << RegularFile::Opening::NotRegular;
        QTest::newRow("device") << "device" << RegularFile::Opening::NotRegular;
        QTest::newRow("folder") << "folder" << RegularFile::Opening::NotRegular;
    }

    void opening()
    {
        QFETCH(QString, made);
        QFETCH(RegularFile::Opening, expected);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("list.txt"));
        const QString path = dir.filePath(QStringLiteral("tested"));
        QVERIFY(TestSupport::writeFile(file, "Anna\t1980-03-07\t\r\n"));
        if (made == QLatin1String("file"))
            QVERIFY(TestSupport::writeFile(path, "Anna\t1980-03-07\t\r\n"));
        else if (made == QLatin1String("link"))
            QVERIFY(QFile::link(file, path));
        else if (made == QLatin1String("dangling"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone")), path));
        else if (made == QLatin1String("under a file"))
            QVERIFY(TestSupport::writeFile(path, "x"));
        else if (made == QLatin1String("fifo"))
            QVERIFY(NonRegularFiles::make(NonRegularFiles::Kind::Fifo, path));
        else if (made == QLatin1String("device"))
            QVERIFY(NonRegularFiles::make(NonRegularFiles::Kind::Device, path));
        else if (made == QLatin1String("folder"))
            QVERIFY(NonRegularFiles::make(NonRegularFiles::Kind::Folder, path));
        const QString opened = made == QLatin1String("under a file") ? path + QStringLiteral("/list.txt") : path;

        const Watchdog watchdog(QStringLiteral("Opening a %1").arg(made), 20);
        QCOMPARE(RegularFile::check(opened), expected);
        QFile reader(opened);
        QCOMPARE(RegularFile::open(reader), expected);
        QCOMPARE(reader.isOpen(), expected == RegularFile::Opening::Opened);
        if (reader.isOpen()) {
            QCOMPARE(reader.size(), qint64(18));
            QCOMPARE(reader.readAll(), QByteArray("Anna\t1980-03-07\t\r\n"));
            QVERIFY(reader.seek(4));
            QCOMPARE(reader.read(1), QByteArray("\t"));
            const uchar *mapped = reader.map(0, 4);
            QVERIFY(mapped);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(mapped), 4), QByteArray("Anna"));
        }
    }

    // A file that cannot be read for want of permission is no missing file and no irregular one.
    void withoutPermission()
    {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("closed.txt"));
        QVERIFY(TestSupport::writeFile(path, "x"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QCOMPARE(RegularFile::check(path), RegularFile::Opening::Unreadable);
    }
};

QTEST_GUILESS_MAIN(tst_RegularFile)
#include "tst_RegularFile.moc"

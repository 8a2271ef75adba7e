/*
 * Tests detectPictureType, which judges a picture's type by the first bytes of a file. Each row
 * writes its head to a temporary file and compares the detected type; an empty file, an unknown
 * head and a missing file all give None.
 */
#include "platform/PictureType.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

class tst_PictureType : public QObject
{
    Q_OBJECT

private slots:
    void detect_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("type");
        // The heads are built with explicit lengths because they contain zero bytes, which would
        // end a plain string literal early.
        QTest::newRow("bitmap") << QByteArray("BM\x36\0\0\0\0\0\0\0", 10) << int(PictureType::Bitmap);
        QTest::newRow("GIF87a") << QByteArray("GIF87a\x01\0\x01\0", 10) << int(PictureType::Gif);
        QTest::newRow("GIF89a") << QByteArray("GIF89a\x01\0\x01\0", 10) << int(PictureType::Gif);
        QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) << int(PictureType::Jpeg);
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10) << int(PictureType::Png);
        QTest::newRow("text") << QByteArray("Hello, world") << int(PictureType::None);
        // Only the two GIF versions listed above count; any other version gives None.
        QTest::newRow("GIF of another version") << QByteArray("GIF88a\x01\0\x01\0", 10) << int(PictureType::None);
        // Later tests win: a bitmap mark with JFIF at byte 6 counts as JPEG.
        QTest::newRow("later test wins") << QByteArray("BM\0\0\0\0JFIF", 10) << int(PictureType::Jpeg);
        // An empty file has no head to match, so it gives None instead of failing.
        QTest::newRow("empty") << QByteArray() << int(PictureType::None);
    }

    void detect()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, type);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture"));
        QVERIFY(TestSupport::writeFile(path, head));
        QCOMPARE(int(detectPictureType(path)), type);
    }

    void missingFileIsNone()
    {
        QTemporaryDir dir;
        // A file that cannot be opened gives None rather than an error.
        QCOMPARE(detectPictureType(dir.filePath(QStringLiteral("absent.png"))), PictureType::None);
    }
};

QTEST_GUILESS_MAIN(tst_PictureType)
#include "tst_PictureType.moc"

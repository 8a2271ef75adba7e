#include "platform/WaveFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// A RIFF header with the given tags and size field, followed by `body` bytes.
QByteArray riff(const QByteArray &id, quint32 sizeField, const QByteArray &waveId, int body)
{
    QByteArray size(4, '\0');
    qToLittleEndian<quint32>(sizeField, size.data());
    return id + size + waveId + QByteArray(body, '\x01');
}
} // namespace

class tst_WaveFile : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("wave");
        QTest::addColumn<int>("choice");
        const int file = int(NotificationSoundChoice::File);
        const int fallback = int(NotificationSoundChoice::Default);
        // 12 header bytes and 24 more: the size field counts 4 + 24.
        QTest::newRow("wave file") << riff("RIFF", 28, "WAVE", 24) << true << true << file;
        QTest::newRow("missing file") << QByteArray() << false << false << fallback;
        QTest::newRow("not RIFF") << riff("RIFX", 28, "WAVE", 24) << true << false << fallback;
        QTest::newRow("not WAVE") << riff("RIFF", 28, "AVI ", 24) << true << false << fallback;
        QTest::newRow("size field too large") << riff("RIFF", 29, "WAVE", 24) << true << false << fallback;
        QTest::newRow("size field too small") << riff("RIFF", 27, "WAVE", 24) << true << false << fallback;
        QTest::newRow("shorter than the header") << QByteArray("RIFF") << true << false << fallback;
        QTest::newRow("empty file") << QByteArray() << true << false << fallback;
    }

    void check()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, write);
        QFETCH(bool, wave);
        QFETCH(int, choice);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sound.wav"));
        if (write)
            QVERIFY(TestSupport::writeFile(path, bytes));
        QCOMPARE(WaveFile::isWaveFile(path), wave);
        QCOMPARE(int(WaveFile::chooseNotificationSound(true, path)), choice);
        QCOMPARE(WaveFile::chooseNotificationSound(false, path), NotificationSoundChoice::None);
    }

    void folderIsNoWaveFile()
    {
        QTemporaryDir dir;
        QVERIFY(!WaveFile::isWaveFile(dir.path()));
        QCOMPARE(WaveFile::chooseNotificationSound(true, QString()), NotificationSoundChoice::Default);
    }
};

QTEST_GUILESS_MAIN(tst_WaveFile)
#include "tst_WaveFile.moc"

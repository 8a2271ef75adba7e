/*
 * Checks that each message kind maps to a system sound alias, and that each alias's resource is a
 * short mono PCM WAVE file, all five of them different.
 */
#include "gui/platform/SystemSounds.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QtEndian>

using Alias = SystemSounds::Alias;

class tst_SystemSounds : public QObject
{
    Q_OBJECT
private slots:
    void soundOfEachMessageKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("alias");
        QTest::newRow("warning") << int(MessageKind::Warning) << int(Alias::Exclamation);
        QTest::newRow("error") << int(MessageKind::Error) << int(Alias::Hand);
        QTest::newRow("information") << int(MessageKind::Information) << int(Alias::Asterisk);
        QTest::newRow("confirmation") << int(MessageKind::Confirmation) << int(Alias::Question);
        QTest::newRow("plain") << int(MessageKind::Plain) << int(Alias::Default);
    }
    void soundOfEachMessageKind()
    {
        QFETCH(int, kind);
        QFETCH(int, alias);
        // aliasOf maps each kind to its alias; an error, for example, maps to Hand.
        QCOMPARE(int(SystemSounds::aliasOf(static_cast<MessageKind>(kind))), alias);
    }

    void everySoundIsAShortPcmWave()
    {
        QSet<QByteArray> distinct;
        for (Alias alias : {Alias::Default, Alias::Asterisk, Alias::Exclamation, Alias::Hand, Alias::Question}) {
            QFile file(SystemSounds::resourceOf(alias));
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            const QByteArray bytes = file.readAll();
            // The canonical WAVE header is 44 bytes, so the samples must follow it.
            QVERIFY(bytes.size() > 44);
            QCOMPARE(bytes.left(4), QByteArray("RIFF"));
            QCOMPARE(bytes.mid(8, 4), QByteArray("WAVE"));
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 20), quint16(1));  // PCM
            QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22), quint16(1));  // mono
            const quint32 rate = qFromLittleEndian<quint32>(bytes.constData() + 24);
            // Samples are taken as 2 bytes each after the 44-byte header, so 22050 Hz with 8864
            // bytes gives 8820 / 44100 = 0.2 seconds.
            const double seconds = (bytes.size() - 44) / (2.0 * rate);
            QVERIFY2(seconds > 0.05 && seconds < 1.0, qPrintable(QString::number(seconds)));
            distinct.insert(bytes);
        }
        // Equal files would collapse in the set, so five entries mean five different sounds.
        QCOMPARE(distinct.size(), 5);
    }
};

QTEST_MAIN(tst_SystemSounds)
#include "tst_SystemSounds.moc"

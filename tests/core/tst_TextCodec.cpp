#include "core/TextCodec.h"

#include <QTest>

class tst_TextCodec : public QObject
{
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Anna") << "Anna";
        QTest::newRow("utf-8") << QByteArray("\xc3\x85sa \xc3\xa9") << QString::fromUtf8("Åsa é");
        QTest::newRow("windows-1252 letters") << QByteArray("\xc5sa \xe9") << QString::fromUtf8("Åsa é");
        QTest::newRow("windows-1252 euro and quotes") << QByteArray("\x80 \x93x\x94") << QString::fromUtf8("€ “x”");
        QTest::newRow("truncated utf-8 is 1252") << QByteArray("a\xc3") << QString::fromUtf8("aÃ");
        QTest::newRow("overlong form is 1252") << QByteArray("\xc0\xaf") << QString::fromUtf8("À¯");
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(TextCodec::decode8Bit(bytes), text);
    }

    void cutKeepsWholeCharacters()
    {
        const QByteArray name = QString::fromUtf8("ååå").toUtf8(); // six bytes
        QCOMPARE(TextCodec::cutAtCharacterBoundary(name, 5), QString::fromUtf8("åå").toUtf8());
        QCOMPARE(TextCodec::cutAtCharacterBoundary(name, 6), name);
        QCOMPARE(TextCodec::cutAtCharacterBoundary(name, 1), QByteArray());
    }
};

QTEST_GUILESS_MAIN(tst_TextCodec)
#include "tst_TextCodec.moc"

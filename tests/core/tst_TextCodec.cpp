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
        QTest::newRow("three-byte utf-8") << QByteArray("\xe2\x82\xac" "5") << QString::fromUtf16(u"\u20ac5");
        QTest::newRow("four-byte utf-8 is a surrogate pair") << QByteArray("a\xf0\x9f\x98\x80" "b")
                                                             << QString::fromUtf16(u"a\U0001F600b");
        QTest::newRow("byte order mark is kept") << QByteArray("\xef\xbb\xbf" "Eva") << QChar(0xFEFF) + QStringLiteral("Eva");
        QTest::newRow("bad byte after utf-8 makes all 1252") << QByteArray("\xc3\x85\xe9") << QString::fromUtf16(u"\u00c3\u2026\u00e9");
        QTest::newRow("encoded surrogate is 1252") << QByteArray("\xed\xa0\x80") << QString::fromUtf16(u"\u00ed\u00a0\u20ac");
        QTest::newRow("past U+10FFFF is 1252") << QByteArray("\xf4\x90\x80\x80") << QString::fromUtf16(u"\u00f4\u0090\u20ac\u20ac");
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

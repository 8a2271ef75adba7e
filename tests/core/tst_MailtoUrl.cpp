#include "core/MailtoUrl.h"

#include <QTest>

class tst_MailtoUrl : public QObject
{
    Q_OBJECT

private slots:
    void encoded_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << "ann@example.se" << "Hello" << QByteArray("mailto:ann@example.se?subject=Hello");
        QTest::newRow("no subject") << "ann@example.se" << "" << QByteArray("mailto:ann@example.se");
        QTest::newRow("blanks in the subject")
            << "ann@example.se" << "Happy Birthday!" << QByteArray("mailto:ann@example.se?subject=Happy%20Birthday%21");
        QTest::newRow("subject with header characters")
            << "ann@example.se" << "a&b=c?d#e%" << QByteArray("mailto:ann@example.se?subject=a%26b%3Dc%3Fd%23e%25");
        QTest::newRow("line break in the subject")
            << "ann@example.se" << "one\r\nBcc: x@y.z" << QByteArray("mailto:ann@example.se?subject=one%0D%0ABcc%3A%20x%40y.z");
        // A crafted address cannot add header fields or a body.
        QTest::newRow("address adding headers")
            << "ann@example.se?bcc=eve@example.com&body=hi" << "Hi"
            << QByteArray("mailto:ann@example.se%3Fbcc%3Deve@example.com%26body%3Dhi?subject=Hi");
        QTest::newRow("non-ASCII subject")
            << "bo@example.se" << "Grattis på födelsedagen" << QByteArray("mailto:bo@example.se?subject=Grattis%20p%C3%A5%20f%C3%B6delsedagen");
    }

    void encoded()
    {
        QFETCH(QString, address);
        QFETCH(QString, subject);
        QFETCH(QByteArray, expected);
        const QUrl url = mailtoUrl(address, subject);
        QVERIFY(url.isValid());
        QCOMPARE(url.toEncoded(), expected);
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    }
};

QTEST_GUILESS_MAIN(tst_MailtoUrl)
#include "tst_MailtoUrl.moc"

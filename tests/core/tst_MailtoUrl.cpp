/*
 * Checks that mailtoUrl builds a link whose fully encoded form matches the expected string. Its
 * path and its subject query item must decode back to the exact inputs, so characters in either
 * part cannot add header fields.
 */
#include "core/MailtoUrl.h"

#include <QTest>
#include <QUrlQuery>

class tst_MailtoUrl : public QObject
{
    Q_OBJECT
private slots:
    void link_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("link");
        QTest::newRow("with subject") << "anna@example.org" << "Happy Birthday!"
                                      << "mailto:anna@example.org?subject=Happy%20Birthday%21";
        QTest::newRow("no subject") << "bo@example.se" << "" << "mailto:bo@example.se";
        // The ampersand, equals sign and at sign are percent-encoded, so the subject stays one
        // query item.
        QTest::newRow("subject cannot add fields") << "a@b.se" << "Hi&bcc=x@y.se"
                                                   << "mailto:a@b.se?subject=Hi%26bcc%3Dx%40y.se";
        // The question mark is encoded, so it stays in the path and starts no query.
        QTest::newRow("address cannot add fields") << "a@b.se?cc=x@y.se" << ""
                                                   << "mailto:a@b.se%3Fcc=x@y.se";
    }
    void link()
    {
        QFETCH(QString, address);
        QFETCH(QString, subject);
        QFETCH(QString, link);
        const QUrl url = mailtoUrl(address, subject);
        QCOMPARE(url.toString(QUrl::FullyEncoded), link);
        // What a mail program reads back.
        QCOMPARE(url.path(), address);
        // With an empty subject no subject item exists, and the lookup gives an empty string that
        // equals the input.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    }
};

QTEST_APPLESS_MAIN(tst_MailtoUrl)
#include "tst_MailtoUrl.moc"

/*
 * Checks the e-mail address rule and the wrapper that reports on it. A data-driven pair feeds
 * address strings and their expected verdict to isValidEmail. Two more tests drive validateEmail
 * with a RecordingMessenger. With the raise flag false, a rejected address becomes one error
 * record whose text doubles ampersands. With it true, an InvalidEmailError is thrown and nothing
 * is recorded.
 */
#include "core/EmailAddress.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"

#include <QTest>

class tst_EmailAddress : public QObject
{
    Q_OBJECT
private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        // An empty address counts as valid, so a blank field is accepted; the last check of
        // invalidAddressRaisesWhenAsked depends on this.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("plain") << "anna@example.org" << true;
        QTest::newRow("two at signs") << "anna@b@example.org" << false;
        QTest::newRow("leading at") << "@example.org" << false;
        QTest::newRow("trailing at") << "anna@" << false;
        QTest::newRow("no at") << "anna.example.org" << false;
        // Dot placement is not checked: consecutive dots here and a trailing dot in the next row
        // both pass.
        QTest::newRow("two dots in a row") << "anna..berg@example.org" << true;
        QTest::newRow("trailing dot") << "anna@example.org." << true;
        QTest::newRow("blank unquoted") << "anna berg@example.org" << false;
        QTest::newRow("parenthesis unquoted") << "anna(x@example.org" << false;
        // Inside double quotes a blank is allowed and a backslash may escape a quote, but the rows
        // below reject an unescaped quote and a backslash before a letter.
        QTest::newRow("blank quoted") << "\"anna berg\"@example.org" << true;
        QTest::newRow("escaped quote in quoted") << "\"an\\\"na\"@example.org" << true;
        QTest::newRow("bare quote in quoted") << "\"an\"na\"@example.org" << false;
        QTest::newRow("backslash R in quoted") << "\"an\\Rna\"@example.org" << false;
        QTest::newRow("non-ASCII unquoted") << QString::fromUtf8("åsa@example.org") << false;
        // A bracketed domain literal is rejected.
        QTest::newRow("special bracket") << "anna@[1.2.3.4]" << false;
    }
    void rule()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(isValidEmail(address), valid);
    }

    void invalidAddressIsShownWithAmpersandsDoubled()
    {
        Languages languages;
        RecordingMessenger messenger;
        // With false the failure is reported through the messenger instead of an exception, and
        // the call still returns false.
        QVERIFY(!validateEmail(QStringLiteral("a&b"), false, languages, messenger));
        QCOMPARE(messenger.records.size(), 1);
        QCOMPARE(messenger.records[0].kind, MessageKind::Error);
        // The ampersand shows doubled, so a Qt widget that takes & as a shortcut marker displays
        // the address as typed.
        QCOMPARE(messenger.records[0].text, QStringLiteral("'a&&b' is not a valid e-mail address!"));
    }

    void invalidAddressRaisesWhenAsked()
    {
        Languages languages;
        RecordingMessenger messenger;
        try {
            validateEmail(QStringLiteral("nobody"), true, languages, messenger);
            // Reached only if validateEmail returns instead of throwing.
            QFAIL("no error raised");
        } catch (const InvalidEmailError &error) {
            QCOMPARE(error.message(), QStringLiteral("'nobody' is not a valid e-mail address!"));
        }
        // Raising and messaging exclude each other: the thrown error left no record behind.
        QVERIFY(messenger.records.isEmpty());
        // A null address passes even when raising is asked for, matching the empty row of the rule
        // table.
        QVERIFY(validateEmail(QString(), true, languages, messenger));
    }
};

QTEST_GUILESS_MAIN(tst_EmailAddress)
#include "tst_EmailAddress.moc"

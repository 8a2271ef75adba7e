// The address-book dialog against a real CardDAV server (Radicale on 127.0.0.1, started here) and
// the desktop's real secret store (gnome-keyring-daemon on a session bus of the test's own).
#include "gui/internet/AddressBookDialog.h"

#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "platform/SecretStore.h"
#include "support/AcceleratorCheck.h"
#include "support/RadicaleServer.h"
#include "support/SecretStoreBus.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

namespace {
const QString Anna = QStringLiteral("anna");
// The password holds an apostrophe, a colon, spaces and double quotes, so every step that passes
// it on must keep such characters intact.
const QString AnnasPassword = QStringLiteral("Anna's pw: 7 \"words\"");

// Listening on port 0 lets the system pick a free port, which is released when the server goes out
// of scope. The result is 0 if listening fails. The tests use the port as an address where nothing
// listens.
int freePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// Anna's two address books on a server.
QString startServer(RadicaleServer &server)
{
    // The first failing step stops the chain. The server's error text is returned, or a generic
    // text if it has none. An empty string means every step succeeded.
    if (!server.addUser(Anna, AnnasPassword) || !server.start()
        || !server.createAddressBook(Anna, AnnasPassword, QStringLiteral("contacts"), QStringLiteral("Contacts"))
        || !server.createAddressBook(Anna, AnnasPassword, QStringLiteral("family"), QStringLiteral("Family")))
        return server.errorString().isEmpty() ? QStringLiteral("Radicale does not start") : server.errorString();
    return {};
}

struct Fixture
{
    Languages languages;
    RecordingMessenger messenger;
    QNetworkAccessManager network;
    SecretStore secrets;
    // Declared after the objects it uses, so those are constructed before the dialog and destroyed
    // after it.
    AddressBookDialog dialog{{languages, messenger, network, secrets, {}}};

    template <typename Widget>
    Widget *widget(const char *name) const
    {
        return dialog.findChild<Widget *>(QLatin1StringView(name));
    }
    void fill(const QString &server, const QString &user, const QString &password)
    {
        // keyClicks types character by character, as a user would, so the fields' edit handlers
        // run.
        QTest::keyClicks(widget<QLineEdit>("dfsServer"), server);
        QTest::keyClicks(widget<QLineEdit>("dfsUser"), user);
        QTest::keyClicks(widget<QLineEdit>("dfsPassword"), password);
    }
    // Enter in the password field finds the books.
    bool find()
    {
        QLineEdit *password = widget<QLineEdit>("dfsPassword");
        password->setFocus();
        QTest::keyClick(password, Qt::Key_Return);
        // The search counts as finished once Find is enabled again. The function returns false if
        // that takes more than 30 seconds.
        return QTest::qWaitFor([this] { return widget<QPushButton>("pbFind")->isEnabled(); }, 30000);
    }
    QStringList books() const
    {
        QStringList texts;
        const QListWidget *list = widget<QListWidget>("lbBooks");
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
};
} // namespace

class tst_AddressBookDialog : public QObject
{
    Q_OBJECT

private:
    SecretStoreBus m_bus;
    RadicaleServer m_server{RadicaleServer::Transport::PlainHttp};
    // A plain-HTTP server and a TLS server, each with the same user and two books. The TLS
    // server's certificate does not verify, which certificateIsAskedAbout relies on.
    RadicaleServer m_tlsServer{RadicaleServer::Transport::Tls};

private slots:
    void initTestCase()
    {
        // Only the bus is started here, not the keyring. Slots run in declaration order, so the
        // test without a secret store runs before chosenBookAndItsPassword starts one.
        QString failure = m_bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = startServer(m_server);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = startServer(m_tlsServer);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void serverAddressIsMadeWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QUrl>("address");
        // A bare host gets https and a trailing slash, with the spaces around it trimmed. A
        // password in the address is dropped and the user is kept. Empty input or a scheme other
        // than http or https gives an empty URL.
        QTest::newRow("host alone") << QStringLiteral(" dav.example.org ") << QUrl(QStringLiteral("https://dav.example.org/"));
        QTest::newRow("local http") << QStringLiteral("http://127.0.0.1:5232")
                                    << QUrl(QStringLiteral("http://127.0.0.1:5232/"));
        QTest::newRow("path kept, password dropped") << QStringLiteral("https://anna:pw@dav.example.org/remote.php/dav")
                                                     << QUrl(QStringLiteral("https://anna@dav.example.org/remote.php/dav"));
        QTest::newRow("empty") << QString() << QUrl();
        QTest::newRow("other scheme") << QStringLiteral("ftp://dav.example.org/") << QUrl();
    }
    void serverAddressIsMadeWhole()
    {
        QFETCH(QString, typed);
        QFETCH(QUrl, address);
        QCOMPARE(AddressBookDialog::serverAddress(typed), address);
    }

    // Runs while no secret store is on the test's bus.
    void withoutSecretStoreThePasswordIsForTheSession()
    {
        Fixture f;
        f.dialog.show();
        auto *remember = f.widget<QCheckBox>("cbRemember");
        // Without a store, the remember box is disabled and unchecked, and a visible note says
        // why.
        QVERIFY(!remember->isEnabled());
        QVERIFY(!remember->isChecked());
        auto *note = f.widget<QLabel>("lblNoSecretStore");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().startsWith(QStringLiteral("No secret store")));

        f.fill(m_server.root().toString(), Anna, AnnasPassword);
        QVERIFY(f.find());
        QCOMPARE(f.books().size(), 2);
        // Enter on the list takes the current book and accepts the dialog.
        QTest::keyClick(f.widget<QListWidget>("lbBooks"), Qt::Key_Return);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        // The password is still handed back for use in this session.
        QCOMPARE(f.dialog.password(), AnnasPassword);
        QVERIFY(f.messenger.records.isEmpty());
    }

    void chosenBookAndItsPassword_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::newRow("remembered") << true;
        QTest::newRow("for the session only") << false;
    }
    void chosenBookAndItsPassword()
    {
        QFETCH(bool, remember);
        // From here on a keyring is on the test bus, so remembering becomes possible.
        const QString failure = m_bus.startKeyring();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        Fixture f;
        f.dialog.show();
        auto *rememberBox = f.widget<QCheckBox>("cbRemember");
        QVERIFY(rememberBox->isEnabled());
        // With a store, remembering is on by default. The second row clicks it off.
        QVERIFY(rememberBox->isChecked());
        QVERIFY(!f.widget<QLabel>("lblNoSecretStore")->isVisible());
        if (!remember)
            rememberBox->click();

        f.fill(m_server.root().toString(), Anna, AnnasPassword);
        // OK is disabled while no book has been found.
        QVERIFY(!f.widget<QPushButton>("pbOk")->isEnabled());
        QVERIFY(f.find());
        // Each entry shows the book's display name, two spaces, then its path in brackets.
        QCOMPARE(f.books(), (QStringList{QStringLiteral("Contacts  (/anna/contacts/)"),
                                         QStringLiteral("Family  (/anna/family/)")}));
        QCOMPARE(f.dialog.statusText(), QStringLiteral("Address books found on 127.0.0.1: 2."));
        // Down moves to the second book, so Family is the one chosen.
        QTest::keyClick(f.widget<QListWidget>("lbBooks"), Qt::Key_Down);
        QVERIFY(f.widget<QPushButton>("pbOk")->isDefault());
        f.widget<QPushButton>("pbOk")->click();
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog.chosenBook(), m_server.bookUrl(Anna, QStringLiteral("family")));
        QCOMPARE(f.dialog.password(), AnnasPassword);

        // The remembered password is looked up under the chosen book's URL.
        const SecretStore::Result kept = f.secrets.readPassword(m_server.bookUrl(Anna, QStringLiteral("family")));
        if (remember) {
            QCOMPARE(kept.outcome, SecretStore::Outcome::Done);
            QCOMPARE(kept.password, AnnasPassword);
        } else {
            QCOMPARE(kept.outcome, SecretStore::Outcome::NoPasswordStored);
        }
    }

    void failuresAreSaid_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("focus");
        // An empty server means the plain test server. A wrong password puts focus on the password
        // field, and an unreachable server puts it on the server field.
        QTest::newRow("wrong password") << QString() << QStringLiteral("wrong")
                                        << QStringLiteral("The server did not accept the user name or the password.")
                                        << QStringLiteral("dfsPassword");
        // freePort runs when the data is built, and the port is free again before the test
        // connects.
        const QString closed = QStringLiteral("http://127.0.0.1:%1/").arg(freePort());
        QTest::newRow("nothing listening") << closed << AnnasPassword
                                           << QStringLiteral("127.0.0.1 could not be reached. Check the address and the network connection.")
                                           << QStringLiteral("dfsServer");
    }
    void failuresAreSaid()
    {
        QFETCH(QString, server);
        QFETCH(QString, password);
        QFETCH(QString, status);
        QFETCH(QString, focus);
        Fixture f;
        f.dialog.show();
        // Makes the dialog the active window so focusWidget reports where the dialog put the
        // focus.
        QApplication::setActiveWindow(&f.dialog);
        f.fill(server.isEmpty() ? m_server.root().toString() : server, Anna, password);
        QVERIFY(f.find());
        QCOMPARE(f.dialog.statusText(), status);
        QVERIFY(f.books().isEmpty());
        QVERIFY(!f.widget<QPushButton>("pbOk")->isEnabled());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // A certificate that does not verify is shown with its fingerprint; only a yes takes it, and
    // then only that certificate for that server.
    void certificateIsAskedAbout_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("refused") << false;
        QTest::newRow("accepted") << true;
    }
    void certificateIsAskedAbout()
    {
        QFETCH(bool, accept);
        Fixture f;
        // The queued answer is what the messenger returns to the certificate question.
        f.messenger.answers.enqueue(accept ? MessageResult::Yes : MessageResult::No);
        f.dialog.show();
        f.fill(m_tlsServer.root().toString(), Anna, AnnasPassword);
        QVERIFY(f.find());
        QVERIFY2(!f.messenger.records.isEmpty(), qPrintable(f.dialog.statusText()));
        const QString question = f.messenger.records.first().text;
        // The question must contain the certificate's SHA-256 fingerprint in colon-separated hex,
        // compared without regard to case.
        QVERIFY2(question.contains(QString::fromLatin1(m_tlsServer.certificateSha256().toHex(':')), Qt::CaseInsensitive),
                 qPrintable(question));
        QVERIFY(question.contains(QStringLiteral("127.0.0.1:%1").arg(m_tlsServer.root().port())));
        QCOMPARE(f.messenger.records.first().buttons, unsigned(MessageButton::YesNo));
        // Only a yes adds to the accepted certificates.
        QCOMPARE(f.dialog.acceptedCertificates().isEmpty(), !accept);
        if (!accept) {
            QCOMPARE(f.dialog.statusText(),
                     QStringLiteral("The certificate of 127.0.0.1 was not accepted, so no connection was made."));
            QVERIFY(f.books().isEmpty());
        } else {
            // Asked once: after the yes the same certificate is taken without a question.
            QCOMPARE(f.messenger.records.size(), 1);
            QCOMPARE(f.books().size(), 2);
        }
    }

    void missingFieldsAreAskedFor_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::newRow("no server") << QString() << Anna
                                   << QStringLiteral("Enter the server's address, such as dav.example.org or https://dav.example.org/dav/.");
        QTest::newRow("no user") << QStringLiteral("dav.example.org") << QString()
                                 << QStringLiteral("Enter your user name on the server.");
    }
    void missingFieldsAreAskedFor()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, message);
        Fixture f;
        // No show and no wait: with a field empty, clicking Find only brings a message asking for
        // that field.
        f.fill(server, user, QStringLiteral("pw"));
        f.widget<QPushButton>("pbFind")->click();
        QCOMPARE(f.messenger.lastText(), message);
        QVERIFY(f.books().isEmpty());
    }

    // Every control can be reached and is named, in both languages, and no two share a letter.
    void controlsAreNamedAndReachable_data() { TestSupport::addLanguageRows(); }
    void controlsAreNamedAndReachable()
    {
        QFETCH(int, language);
        Fixture f;
        f.languages.setLanguage(language, f.messenger);
        f.dialog.show();
        QVERIFY(!f.dialog.windowTitle().isEmpty());
        for (QWidget *control : f.dialog.findChildren<QWidget *>()) {
            // Skips hidden controls, controls that never take focus, and Qt's own children whose
            // names start with qt_.
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        }
        // No two visible controls may share an accelerator letter.
        QCOMPARE(AcceleratorCheck::windowClashes(&f.dialog), QStringList());
    }
};

QTEST_MAIN(tst_AddressBookDialog)
#include "tst_AddressBookDialog.moc"

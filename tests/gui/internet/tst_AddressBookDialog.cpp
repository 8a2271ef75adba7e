// The address-book dialog against a real CardDAV server (Radicale on 127.0.0.1, started here) and
// the desktop's real secret store (gnome-keyring-daemon on a session bus of the test's own).
#include "gui/internet/AddressBookDialog.h"

#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "platform/SecretStore.h"
#include "support/AcceleratorCheck.h"
#include "support/SecretStoreBus.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {
const QString Anna = QStringLiteral("anna");
const QString AnnasPassword = QStringLiteral("Anna's pw: 7 \"words\"");

int freePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// Radicale over plain http on 127.0.0.1 (the client takes http to this computer), with one user
// and two address books of hers made in its storage folder.
class Radicale
{
public:
    ~Radicale()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString start()
    {
        const QString root = m_dir.path();
        m_port = freePort();
        const QString books = root + QStringLiteral("/collections/collection-root/anna/");
        const QByteArray config = "[server]\nhosts = 127.0.0.1:" + QByteArray::number(m_port)
                                  + "\n[auth]\ntype = htpasswd\nhtpasswd_filename = " + QFile::encodeName(root)
                                  + "/users\nhtpasswd_encryption = plain\n[storage]\nfilesystem_folder = "
                                  + QFile::encodeName(root) + "/collections\n[rights]\ntype = owner_only\n"
                                  + "[web]\ntype = none\n[logging]\nlevel = warning\n";
        if (!TestSupport::writeFile(root + QStringLiteral("/config"), config)
            || !TestSupport::writeFile(root + QStringLiteral("/users"), Anna.toUtf8() + ':' + AnnasPassword.toUtf8() + '\n')
            || !TestSupport::writeFile(books + QStringLiteral("contacts/.Radicale.props"),
                                       R"({"tag": "VADDRESSBOOK", "D:displayname": "Contacts"})")
            || !TestSupport::writeFile(books + QStringLiteral("family/.Radicale.props"),
                                       R"({"tag": "VADDRESSBOOK", "D:displayname": "Family"})"))
            return QStringLiteral("cannot write Radicale's files");
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("radicale"), {QStringLiteral("--config"), root + QStringLiteral("/config")});
        if (!m_process.waitForStarted(10000))
            return QStringLiteral("radicale does not start: ") + m_process.errorString();
        for (int attempt = 0; attempt < 200; ++attempt) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_port));
            if (probe.waitForConnected(100))
                return {};
            if (m_process.state() != QProcess::Running)
                return QStringLiteral("radicale ended");
            QThread::msleep(50);
        }
        return QStringLiteral("radicale does not listen");
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_port); }
    QUrl book(const QString &name) const
    {
        return QUrl(QStringLiteral("http://anna@127.0.0.1:%1/anna/%2/").arg(m_port).arg(name));
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

struct Fixture
{
    Languages languages;
    RecordingMessenger messenger;
    QNetworkAccessManager network;
    SecretStore secrets;
    AddressBookDialog dialog{{languages, messenger, network, secrets, {}}};

    template <typename Widget>
    Widget *widget(const char *name) const
    {
        return dialog.findChild<Widget *>(QLatin1StringView(name));
    }
    void fill(const QString &server, const QString &user, const QString &password)
    {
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
    Radicale m_server;

private slots:
    void initTestCase()
    {
        QString failure = m_bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = m_server.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void serverAddressIsMadeWhole_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QUrl>("address");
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
        QVERIFY(!remember->isEnabled());
        QVERIFY(!remember->isChecked());
        auto *note = f.widget<QLabel>("lblNoSecretStore");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().startsWith(QStringLiteral("No secret store")));

        f.fill(m_server.address(), Anna, AnnasPassword);
        QVERIFY(f.find());
        QCOMPARE(f.books().size(), 2);
        QTest::keyClick(f.widget<QListWidget>("lbBooks"), Qt::Key_Return);
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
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
        const QString failure = m_bus.startKeyring();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        Fixture f;
        f.dialog.show();
        auto *rememberBox = f.widget<QCheckBox>("cbRemember");
        QVERIFY(rememberBox->isEnabled());
        QVERIFY(rememberBox->isChecked());
        QVERIFY(!f.widget<QLabel>("lblNoSecretStore")->isVisible());
        if (!remember)
            rememberBox->click();

        f.fill(m_server.address(), Anna, AnnasPassword);
        QVERIFY(!f.widget<QPushButton>("pbOk")->isEnabled());
        QVERIFY(f.find());
        QCOMPARE(f.books(), (QStringList{QStringLiteral("Contacts  (/anna/contacts/)"),
                                         QStringLiteral("Family  (/anna/family/)")}));
        QCOMPARE(f.dialog.statusText(), QStringLiteral("2 address books found on 127.0.0.1."));
        QTest::keyClick(f.widget<QListWidget>("lbBooks"), Qt::Key_Down);
        QVERIFY(f.widget<QPushButton>("pbOk")->isDefault());
        f.widget<QPushButton>("pbOk")->click();
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog.chosenBook(), m_server.book(QStringLiteral("family")));
        QCOMPARE(f.dialog.password(), AnnasPassword);

        const SecretStore::Result kept = f.secrets.readPassword(m_server.book(QStringLiteral("family")));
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
        QTest::newRow("wrong password") << QString() << QStringLiteral("wrong")
                                        << QStringLiteral("The server did not accept the user name or the password.")
                                        << QStringLiteral("dfsPassword");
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
        QApplication::setActiveWindow(&f.dialog);
        f.fill(server.isEmpty() ? m_server.address() : server, Anna, password);
        QVERIFY(f.find());
        QCOMPARE(f.dialog.statusText(), status);
        QVERIFY(f.books().isEmpty());
        QVERIFY(!f.widget<QPushButton>("pbOk")->isEnabled());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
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
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        }
        QCOMPARE(AcceleratorCheck::windowClashes(&f.dialog), QStringList());
    }
};

QTEST_MAIN(tst_AddressBookDialog)
#include "tst_AddressBookDialog.moc"

// Address-book passwords in the desktop's real secret store (gnome-keyring-daemon) on a session bus
// of the test's own, and on the same bus before any store is there.
#include "platform/SecretStore.h"
#include "support/SecretStoreBus.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

class tst_SecretStore : public QObject
{
    Q_OBJECT

private:
    SecretStoreBus m_bus;
    bool m_keyringStarted = false;

    void startKeyring()
    {
        if (m_keyringStarted)
            return;
        const QString failure = m_bus.startKeyring();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_keyringStarted = true;
    }

private slots:
    void initTestCase()
    {
        const QString failure = m_bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Runs first, while nothing on the bus keeps secrets.
    void noSecretStoreIsSaid_data()
    {
        QTest::addColumn<int>("action");
        QTest::newRow("read") << 0;
        QTest::newRow("write") << 1;
        QTest::newRow("delete") << 2;
    }
    void noSecretStoreIsSaid()
    {
        QFETCH(int, action);
        const SecretStore store;
        QVERIFY(!store.isAvailable());
        const QUrl book(QStringLiteral("https://anna@dav.example.org/anna/contacts/"));
        const SecretStore::Result result = action == 0   ? store.readPassword(book)
                                           : action == 1 ? store.writePassword(book, QStringLiteral("pw"))
                                                         : store.deletePassword(book);
        QCOMPARE(result.outcome, SecretStore::Outcome::NoSecretStore);
        QVERIFY(result.password.isEmpty());
    }

    void keyIsTheAddressWithItsUserAndNoPassword_data()
    {
        QTest::addColumn<QUrl>("book");
        QTest::addColumn<QString>("key");
        QTest::newRow("user") << QUrl(QStringLiteral("https://anna@dav.example.org/anna/contacts/"))
                              << QStringLiteral("https://anna@dav.example.org/anna/contacts/");
        QTest::newRow("password dropped") << QUrl(QStringLiteral("https://anna:secret@dav.example.org/c/"))
                                          << QStringLiteral("https://anna@dav.example.org/c/");
        QTest::newRow("port, encoded user") << QUrl(QStringLiteral("http://bo%40home@127.0.0.1:5232/bo/"))
                                            << QStringLiteral("http://bo%40home@127.0.0.1:5232/bo/");
    }
    void keyIsTheAddressWithItsUserAndNoPassword()
    {
        QFETCH(QUrl, book);
        QFETCH(QString, key);
        QCOMPARE(SecretStore::keyOf(book), key);
    }

    void passwordIsWrittenReadAndDeleted_data()
    {
        QTest::addColumn<QUrl>("book");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QUrl(QStringLiteral("https://anna@dav.example.org/anna/contacts/"))
                               << QStringLiteral("correct horse battery staple");
        QTest::newRow("non-ASCII") << QUrl(QStringLiteral("http://björn@127.0.0.1:5232/björn/kontakter/"))
                                   << QStringLiteral("lösenord ÅÄÖ €");
        QTest::newRow("quotes, tabs, long") << QUrl(QStringLiteral("https://c@dav.example.org/c/"))
                                            << QStringLiteral("\"'\t\\;") + QString(300, QLatin1Char('x'));
    }
    void passwordIsWrittenReadAndDeleted()
    {
        startKeyring();
        QFETCH(QUrl, book);
        QFETCH(QString, password);
        const SecretStore store;
        QVERIFY(store.isAvailable());
        QCOMPARE(store.readPassword(book).outcome, SecretStore::Outcome::NoPasswordStored);

        const SecretStore::Result written = store.writePassword(book, password);
        QVERIFY2(written.outcome == SecretStore::Outcome::Done, qPrintable(written.errorText));
        const SecretStore::Result read = store.readPassword(book);
        QVERIFY2(read.outcome == SecretStore::Outcome::Done, qPrintable(read.errorText));
        QCOMPARE(read.password, password);

        QCOMPARE(store.deletePassword(book).outcome, SecretStore::Outcome::Done);
        const SecretStore::Result gone = store.readPassword(book);
        QCOMPARE(gone.outcome, SecretStore::Outcome::NoPasswordStored);
        QVERIFY(gone.password.isEmpty());
    }

    // Two accounts on one server, and a new password over an old one.
    void eachUserHasAPasswordOfHisOwn()
    {
        startKeyring();
        const SecretStore store;
        const QUrl anna(QStringLiteral("https://anna@dav.example.org/shared/"));
        const QUrl bo(QStringLiteral("https://bo@dav.example.org/shared/"));
        QCOMPARE(store.writePassword(anna, QStringLiteral("anna-1")).outcome, SecretStore::Outcome::Done);
        QCOMPARE(store.writePassword(bo, QStringLiteral("bo-1")).outcome, SecretStore::Outcome::Done);
        QCOMPARE(store.writePassword(anna, QStringLiteral("anna-2")).outcome, SecretStore::Outcome::Done);
        QCOMPARE(store.readPassword(anna).password, QStringLiteral("anna-2"));
        QCOMPARE(store.readPassword(bo).password, QStringLiteral("bo-1"));
        QCOMPARE(store.deletePassword(anna).outcome, SecretStore::Outcome::Done);
        QCOMPARE(store.readPassword(bo).password, QStringLiteral("bo-1"));
        QCOMPARE(store.deletePassword(bo).outcome, SecretStore::Outcome::Done);
    }

    // Nothing falls back to a file of its own: no file in the private home holds the password.
    void noFileHoldsThePassword()
    {
        startKeyring();
        const SecretStore store;
        const QString password = QStringLiteral("Zq7-never-in-a-file");
        const QUrl book(QStringLiteral("https://anna@dav.example.org/anna/contacts/"));
        QCOMPARE(store.writePassword(book, password).outcome, SecretStore::Outcome::Done);
        QCOMPARE(store.readPassword(book).password, password);
        int files = 0;
        QDirIterator it(m_bus.home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++files;
            const QByteArray bytes = file.readAll();
            QVERIFY2(!bytes.contains(password.toUtf8()), qPrintable(file.fileName()));
            QVERIFY2(!bytes.contains(QByteArray(reinterpret_cast<const char *>(password.utf16()),
                                                password.size() * 2)),
                     qPrintable(file.fileName()));
        }
        // The keyring itself was written there, so the look went where the store keeps its data.
        QVERIFY(QFile::exists(m_bus.home() + QStringLiteral("/data/keyrings/login.keyring")));
        QVERIFY(files > 0);
        QCOMPARE(store.deletePassword(book).outcome, SecretStore::Outcome::Done);
    }
};

QTEST_GUILESS_MAIN(tst_SecretStore)
#include "tst_SecretStore.moc"

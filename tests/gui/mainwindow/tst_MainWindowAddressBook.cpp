// An address book on a real CardDAV server (Radicale on 127.0.0.1, started here) opened as the main
// window's document, its password from the secret store (gnome-keyring-daemon on a bus of the
// test's own) or typed, and from its copy when the server is gone.
#include "MainWindowFixture.h"
#include "gui/listview/SortableListModel.h"
#include "gui/listview/SortableListView.h"
#include "platform/SecretStore.h"
#include "support/RadicaleServer.h"
#include "support/SecretStoreBus.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QTest>

namespace {
const QString Anna = QStringLiteral("anna");
const QString AnnasPassword = QStringLiteral("birthdays-2026");

QByteArray card(const QByteArray &name, const QByteArray &birthday)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + name.toLower().replace(' ', '-') + "\r\nFN:" + name + "\r\nBDAY:"
           + birthday + "\r\nEND:VCARD\r\n";
}

// The rows as "name|birthday", sorted.
QStringList rows(const MainWindow &window)
{
    QStringList texts;
    const SortableListModel *items = window.list()->items();
    for (int row = 0; row < window.rowCount(); ++row)
        texts << items->text(row, 0) + QLatin1Char('|') + items->text(row, 1);
    texts.sort();
    return texts;
}

struct Fixture : MainWindowFixture
{
    QNetworkAccessManager network;
    SecretStore secrets;
    MainWindow window{services()};
    Fixture() { window.setAddressBookServices(&network, &secrets); }
};
} // namespace

class tst_MainWindowAddressBook : public QObject
{
    Q_OBJECT

private:
    SecretStoreBus m_bus;
    RadicaleServer m_server{RadicaleServer::Transport::PlainHttp};
    QUrl m_book;

private slots:
    void initTestCase()
    {
        QString failure = m_bus.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        failure = m_bus.startKeyring();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(m_server.addUser(Anna, AnnasPassword) && m_server.start(), qPrintable(m_server.errorString()));
        QVERIFY(m_server.createAddressBook(Anna, AnnasPassword, QStringLiteral("contacts"), QStringLiteral("Contacts")));
        m_book = m_server.bookUrl(Anna, QStringLiteral("contacts"));
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, m_book, QStringLiteral("anna.vcf"), card("Anna Berg", "1980-05-13")), 201);
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, m_book, QStringLiteral("olle.vcf"), card("Olle Ek", "1955-12-01")), 201);
    }

    void typedPasswordOpensTheBook()
    {
        Fixture f;
        QVERIFY(f.window.openAddressBook(m_book, AnnasPassword));
        QCOMPARE(rows(f.window), (QStringList{QStringLiteral("Anna Berg|1980-05-13"), QStringLiteral("Olle Ek|1955-12-01")}));
        QCOMPARE(f.window.currentFileName(), m_book.toString());
        // Read, never saved over: the window writes no card back yet.
        QVERIFY(f.window.isReadOnly());
        QVERIFY2(f.window.windowTitle().contains(m_book.toString()), qPrintable(f.window.windowTitle()));
        // The recently used list names the book by its address.
        QCOMPARE(f.window.historyFiles().value(0), m_book.toString());
        QVERIFY(f.messenger.records.isEmpty());
    }

    // A new run: the password comes from the secret store, and the server's news with it.
    void storedPasswordReadsTheNews()
    {
        QCOMPARE(SecretStore().writePassword(m_book, AnnasPassword).outcome, SecretStore::Outcome::Done);
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, m_book, QStringLiteral("per.vcf"), card("Per Holm", "2001-02-28")), 201);
        Fixture f;
        QVERIFY(f.window.openAddressBook(m_book, QString()));
        QCOMPARE(rows(f.window), (QStringList{QStringLiteral("Anna Berg|1980-05-13"), QStringLiteral("Olle Ek|1955-12-01"),
                                             QStringLiteral("Per Holm|2001-02-28")}));
        QVERIFY(f.messenger.records.isEmpty());
    }

    // Nothing typed in this session and nothing stored: asked once, then known for the session.
    void passwordIsAskedOncePerSession()
    {
        QCOMPARE(SecretStore().deletePassword(m_book).outcome, SecretStore::Outcome::Done);
        Fixture f;
        int asked = 0;
        QString question;
        // Looks for the question while the window waits: the secret store's answer comes first.
        QTimer answering;
        answering.setInterval(20);
        const auto answer = [&] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answering.stop();
            ++asked;
            question = dialog->labelText();
            QCOMPARE(dialog->textEchoMode(), QLineEdit::Password);
            QTest::keyClicks(dialog->findChild<QLineEdit *>(), AnnasPassword);
            QTest::keyClick(dialog->findChild<QLineEdit *>(), Qt::Key_Return);
        };
        connect(&answering, &QTimer::timeout, &f.window, answer);
        answering.start();
        QVERIFY(f.window.openFile(m_book.toString()));
        QCOMPARE(asked, 1);
        QCOMPARE(question, QStringLiteral("The password of anna on http://127.0.0.1:%1/anna/contacts/:").arg(m_server.root().port()));
        QCOMPARE(f.window.rowCount(), 3);

        answering.start();
        QVERIFY(f.window.openFile(m_book.toString()));
        answering.stop();
        QCOMPARE(asked, 1);
        // Typed, not stored: the secret store keeps what the user chose to keep only.
        QCOMPARE(SecretStore().readPassword(m_book).outcome, SecretStore::Outcome::NoPasswordStored);
        QVERIFY(f.messenger.records.isEmpty());
    }

    // Without the server the copy of the last read is the list.
    void withoutTheServerTheCopyOpens()
    {
        m_server.stop();
        Fixture f;
        QVERIFY(f.window.openAddressBook(m_book, AnnasPassword));
        QCOMPARE(rows(f.window), (QStringList{QStringLiteral("Anna Berg|1980-05-13"), QStringLiteral("Olle Ek|1955-12-01"),
                                             QStringLiteral("Per Holm|2001-02-28")}));
        QVERIFY(f.messenger.records.isEmpty());
    }
};

QTEST_MAIN(tst_MainWindowAddressBook)
#include "tst_MainWindowAddressBook.moc"

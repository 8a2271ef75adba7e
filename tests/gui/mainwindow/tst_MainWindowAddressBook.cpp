// An address book on a real CardDAV server (Radicale on 127.0.0.1, started here) opened as the main
// window's document, its password from the secret store (gnome-keyring-daemon on a bus of the
// test's own) or typed, and from its copy when the server is gone; the window's edits written
// back to the server card by card, a second client's change never written over.
#include "MainWindowFixture.h"
#include "core/DateText.h"
#include "core/DateValue.h"
#include "files/VcardReader.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/listview/SortableListModel.h"
#include "gui/listview/SortableListView.h"
#include "platform/SecretStore.h"
#include "reminders/BookkeepingMarks.h"
#include "reminders/PersonProperties.h"
#include "reminders/ReminderBookkeeping.h"
#include "support/RadicaleServer.h"
#include "support/SecretStoreBus.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QStatusBar>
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
    bool showCalendarWarning = false;
    DateText dateText{regional.current(), clock, languages, messenger, showCalendarWarning};
    ReminderBookkeeping reminders{*store, settings, clock, languages, messenger};
    BookkeepingMarks marks{reminders};
    PersonPropertiesServices properties{languages, regional, clock, messenger, reminders, dateText};
    MainWindow window{services(&marks, &properties, &reminders)};
    Fixture() { window.setAddressBookServices(&network, &secrets); }

    int rowOf(const QString &name) const
    {
        for (int row = 0; row < window.rowCount(); ++row) {
            if (window.list()->items()->text(row, MainWindow::NameColumn) == name)
                return row;
        }
        return -1;
    }
    void select(const QString &name)
    {
        QItemSelectionModel *selection = window.list()->selectionModel();
        selection->clearSelection();
        selection->select(window.list()->items()->index(rowOf(name), 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The properties of the person called `name`, one field typed over, then OK.
    void editInDialog(const QString &name, const QString &field, const QString &text)
    {
        select(name);
        QTimer::singleShot(0, &window, [field, text] {
            auto *dialog = qobject_cast<PersonPropertiesDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            auto *edit = dialog->findChild<QLineEdit *>(field);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        window.findChild<QAction *>(QStringLiteral("menuEditProperties"))->trigger();
    }
};

// A card as a phone keeps it: far more than a name and a birthday, a folded line among them.
QByteArray richCard(const QByteArray &uid)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid
           + "\r\nFN:Karin Lind\r\nN:Lind;Karin;;;\r\nBDAY:1972-08-19\r\n"
             "EMAIL;TYPE=INTERNET:karin@example.se\r\nTEL;TYPE=CELL:+46 70 123 45 67\r\n"
             "ADR;TYPE=HOME:;;Storgatan 1;Uppsala;;752 20;Sverige\r\nCATEGORIES:Familj,Kören\r\n"
             "NOTE:Tycker om kanelbullar\\, och te. Ring efter sex på kvällen\\, inte före\r\n"
             " \\, aldrig på söndagar.\r\nX-VORNELLE-OTHER;X-KIND=test:kept as it is\r\n"
             "PHOTO;ENCODING=b;TYPE=PNG:iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA\r\n"
             " 60e6kgAAAABJRU5ErkJggg==\r\nEND:VCARD\r\n";
}

// The card's logical lines (folds undone), but those of the named properties.
QList<QByteArray> linesBut(QByteArray card, const QStringList &properties)
{
    card.replace("\r\n ", "").replace("\r\n\t", "");
    QList<QByteArray> lines;
    for (const QByteArray &line : card.split('\n')) {
        const QByteArray name = line.left(line.indexOf(':')).split(';').first().split('.').last().trimmed().toUpper();
        if (!properties.contains(QString::fromLatin1(name)))
            lines << line;
    }
    return lines;
}

// The one person a card gives.
Person personOf(const QByteArray &card)
{
    const VcardReader::Result read = VcardReader::read(card);
    return read.people.size() == 1 ? read.people[0] : Person();
}

Person person(const char *name, const char *email, int year, int month, int day)
{
    return Person(QString::fromUtf8(name), QString::fromUtf8(email), DateValues::fromDate(QDate(year, month, day)));
}
} // namespace

Q_DECLARE_METATYPE(Person)

class tst_MainWindowAddressBook : public QObject
{
    Q_OBJECT

private:
    SecretStoreBus m_bus;
    RadicaleServer m_server{RadicaleServer::Transport::PlainHttp};
    QUrl m_book;
    int m_books = 0;

    QUrl newBook(const QString &name)
    {
        if (!m_server.createAddressBook(Anna, AnnasPassword, name, name))
            return {};
        return m_server.bookUrl(Anna, name);
    }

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
        // Editable: each change goes to the server, so the list is never left modified.
        QVERIFY(!f.window.isReadOnly());
        QVERIFY(!f.window.isModified());
        QVERIFY2(f.window.windowTitle().contains(m_book.toString()), qPrintable(f.window.windowTitle()));
        // The recently used list names the book by its address.
        QCOMPARE(f.window.historyFiles().value(0), m_book.toString());
        QVERIFY(f.messenger.records.isEmpty());
        QVERIFY2(!f.window.statusBar()->currentMessage().contains(QStringLiteral("cannot be reached")),
                 qPrintable(f.window.statusBar()->currentMessage()));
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

    // A field changed in the properties dialog is on the server at once, every other line of the
    // card as it was there.
    void editIsWrittenBack_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("changed");
        QTest::addColumn<Person>("expected");
        QTest::addColumn<QString>("shownName");

        QTest::newRow("name") << "dfsName" << "Karin Berg" << QStringList{"FN", "N"}
                              << person("Karin Berg", "karin@example.se", 1972, 8, 19) << "Karin Berg";
        QTest::newRow("birth date") << "dfdBirthday" << "1973-09-20" << QStringList{"BDAY"}
                                    << person("Karin Lind", "karin@example.se", 1973, 9, 20) << "Karin Lind";
        // The year that stands for "no year".
        QTest::newRow("birthday without a year") << "dfdBirthday" << "1604-09-20" << QStringList{"BDAY"}
                                                 << person("Karin Lind", "karin@example.se", 1604, 9, 20)
                                                 << "Karin Lind";
        QTest::newRow("e-mail") << "dfsEmail" << "karin.lind@example.org" << QStringList{"EMAIL"}
                                << person("Karin Lind", "karin.lind@example.org", 1972, 8, 19) << "Karin Lind";
    }

    void editIsWrittenBack()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QStringList, changed);
        QFETCH(Person, expected);
        QFETCH(QString, shownName);

        const QUrl book = newBook(QStringLiteral("edit-%1").arg(++m_books));
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, book, QStringLiteral("karin.vcf"), richCard("karin-lind")), 201);
        const QUrl card = book.resolved(QUrl(QStringLiteral("karin.vcf")));
        QByteArray etagBefore;
        const QByteArray before = m_server.getCard(Anna, AnnasPassword, card, &etagBefore);
        QVERIFY(!before.isEmpty());

        Fixture f;
        QVERIFY(f.window.openAddressBook(book, AnnasPassword));
        f.editInDialog(QStringLiteral("Karin Lind"), field, typed);
        QVERIFY2(f.messenger.records.isEmpty(), qPrintable(f.messenger.lastText()));

        QByteArray etagAfter;
        const QByteArray after = m_server.getCard(Anna, AnnasPassword, card, &etagAfter);
        QVERIFY(etagAfter != etagBefore);
        const Person written = personOf(after);
        QCOMPARE(written.name, expected.name);
        QCOMPARE(written.email, expected.email);
        QCOMPARE(DateValues::toDate(written.birthdate), DateValues::toDate(expected.birthdate));
        QCOMPARE(linesBut(after, changed), linesBut(before, changed));
        // The list shows the change and has nothing left to save.
        QVERIFY(f.rowOf(shownName) >= 0);
        QCOMPARE(f.window.rowCount(), 1);
        QVERIFY(!f.window.isModified());

        // The next change goes over the new version, not into a conflict.
        f.editInDialog(shownName, QStringLiteral("dfsName"), QStringLiteral("Karin Ny"));
        QVERIFY2(f.messenger.records.isEmpty(), qPrintable(f.messenger.lastText()));
        QCOMPARE(personOf(m_server.getCard(Anna, AnnasPassword, card)).name, QStringLiteral("Karin Ny"));
    }

    // A person added in the window is a new card on the server with a UID of its own; deleting
    // it there takes the card away.
    void addAndDelete()
    {
        const QUrl book = newBook(QStringLiteral("add"));
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, book, QStringLiteral("olle.vcf"), card("Olle Ek", "1955-12-01")),
                 201);
        Fixture f;
        QVERIFY(f.window.openAddressBook(book, AnnasPassword));
        QTimer::singleShot(0, &f.window, [] {
            auto *dialog = qobject_cast<PersonPropertiesDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            for (const auto &[field, text] : {std::pair{"dfsName", "Dag Holm"}, std::pair{"dfdBirthday", "1980-02-29"},
                                              std::pair{"dfsEmail", "dag@example.se"}}) {
                auto *edit = dialog->findChild<QLineEdit *>(QLatin1StringView(field));
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromLatin1(text));
            }
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        f.window.findChild<QAction *>(QStringLiteral("menuEditAdd"))->trigger();
        QVERIFY2(f.messenger.records.isEmpty(), qPrintable(f.messenger.lastText()));
        QVERIFY(!f.window.isModified());

        const QByteArray query = "<C:addressbook-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:carddav\">"
                                 "<D:prop><D:getetag/><C:address-data/></D:prop></C:addressbook-query>";
        QByteArray answer = m_server.report(Anna, AnnasPassword, book, query);
        QCOMPARE(answer.count("BEGIN:VCARD"), 2);
        QVERIFY2(answer.contains("FN:Dag Holm"), answer.constData());
        QVERIFY2(answer.contains("BDAY:1980-02-29") || answer.contains("BDAY:19800229"), answer.constData());
        QVERIFY2(answer.contains("EMAIL:dag@example.se") || answer.contains("EMAIL;"), answer.constData());
        const qsizetype uid = answer.indexOf("UID:", answer.indexOf("FN:Dag Holm") - 200);
        QVERIFY(uid >= 0);
        // The row carries the new card's UID (the key text after the card's), as one read from the
        // book does.
        const QString rowUid =
            f.window.list()->items()->text(f.rowOf(QStringLiteral("Dag Holm")), MainWindow::ColumnCount + 1);
        QVERIFY(!rowUid.isEmpty());
        QCOMPARE(answer.mid(uid + 4, rowUid.toUtf8().size()), rowUid.toUtf8());

        // Delete the new person again: the card the add made goes, Olle's stays.
        f.select(QStringLiteral("Dag Holm"));
        f.messenger.answers << MessageResult::Yes;
        f.window.findChild<QAction *>(QStringLiteral("menuEditDelete"))->trigger();
        QCOMPARE(f.messenger.records.size(), 1);
        QCOMPARE(f.window.rowCount(), 1);
        QVERIFY(!f.window.isModified());
        answer = m_server.report(Anna, AnnasPassword, book, query);
        QCOMPARE(answer.count("BEGIN:VCARD"), 1);
        QVERIFY(answer.contains("FN:Olle Ek"));

        // And a card that was there when the book was read.
        f.select(QStringLiteral("Olle Ek"));
        f.messenger.answers << MessageResult::Yes;
        f.window.findChild<QAction *>(QStringLiteral("menuEditDelete"))->trigger();
        QCOMPARE(f.window.rowCount(), 0);
        QVERIFY(m_server.getCard(Anna, AnnasPassword, book.resolved(QUrl(QStringLiteral("olle.vcf")))).isEmpty());
        QCOMPARE(m_server.report(Anna, AnnasPassword, book, query).count("BEGIN:VCARD"), 0);
    }

    // A second client changed the card between the read and the edit: the window asks and
    // never writes over it unasked.
    void conflictAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("shownBirthday");

        // Yes keeps the server's version, and the list shows it.
        QTest::newRow("keep the server's") << int(MessageResult::Yes) << "Karin Lind" << "Karin Lind" << "1999-01-02";
        // No applies the change again over the server's version: its other change stays.
        QTest::newRow("apply mine again") << int(MessageResult::No) << "Karin Berg" << "Karin Berg" << "1999-01-02";
        // Cancel writes nothing; the list stays as it was.
        QTest::newRow("cancel") << int(MessageResult::Cancel) << "Karin Lind" << "Karin Lind" << "1972-08-19";
    }

    void conflictAsks()
    {
        QFETCH(int, answer);
        QFETCH(QString, serverName);
        QFETCH(QString, shownName);
        QFETCH(QString, shownBirthday);

        const QUrl book = newBook(QStringLiteral("conflict-%1").arg(++m_books));
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, book, QStringLiteral("karin.vcf"), richCard("karin-lind")), 201);
        const QUrl card = book.resolved(QUrl(QStringLiteral("karin.vcf")));
        Fixture f;
        QVERIFY(f.window.openAddressBook(book, AnnasPassword));

        // The phone moves the birthday meanwhile.
        QByteArray etag;
        QByteArray theirs = m_server.getCard(Anna, AnnasPassword, card, &etag);
        theirs.replace("BDAY:1972-08-19", "BDAY:1999-01-02");
        QVERIFY(m_server.putCard(Anna, AnnasPassword, book, QStringLiteral("karin.vcf"), theirs, etag) / 100 == 2);
        const QByteArray serverBefore = m_server.getCard(Anna, AnnasPassword, card);

        f.messenger.answers << answer;
        f.editInDialog(QStringLiteral("Karin Lind"), QStringLiteral("dfsName"), QStringLiteral("Karin Berg"));
        QCOMPARE(f.messenger.records.size(), 1);
        QCOMPARE(f.messenger.records.first().buttons, unsigned(MessageButton::YesNoCancel));
        QVERIFY2(f.messenger.records.first().text.startsWith(
                     QStringLiteral("The card of Karin Lind was changed or deleted on the server")),
                 qPrintable(f.messenger.records.first().text));

        const QByteArray serverAfter = m_server.getCard(Anna, AnnasPassword, card);
        const Person onServer = personOf(serverAfter);
        QCOMPARE(onServer.name, serverName);
        // The other client's birthday is never lost.
        QCOMPARE(DateValues::toDate(onServer.birthdate), QDate(1999, 1, 2));
        if (answer != MessageResult::No)
            QCOMPARE(serverAfter, serverBefore);
        const int row = f.rowOf(shownName);
        QVERIFY(row >= 0);
        QCOMPARE(f.window.list()->items()->text(row, MainWindow::BirthdayColumn), shownBirthday);
        QVERIFY(!f.window.isModified());
    }

    // A card changed by another client since the read is deleted only when the user says so.
    void deleteConflictAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<int>("rows");

        QTest::newRow("keep the server's") << int(MessageResult::Yes) << true << 1;
        QTest::newRow("delete anyway") << int(MessageResult::No) << false << 0;
        QTest::newRow("cancel") << int(MessageResult::Cancel) << true << 1;
    }

    void deleteConflictAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, onServer);
        QFETCH(int, rows);

        const QUrl book = newBook(QStringLiteral("delete-conflict-%1").arg(++m_books));
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, book, QStringLiteral("karin.vcf"), richCard("karin-lind")), 201);
        const QUrl card = book.resolved(QUrl(QStringLiteral("karin.vcf")));
        Fixture f;
        QVERIFY(f.window.openAddressBook(book, AnnasPassword));
        QByteArray etag;
        QByteArray theirs = m_server.getCard(Anna, AnnasPassword, card, &etag);
        theirs.replace("TEL;TYPE=CELL:+46 70 123 45 67", "TEL;TYPE=CELL:+46 70 765 43 21");
        QVERIFY(m_server.putCard(Anna, AnnasPassword, book, QStringLiteral("karin.vcf"), theirs, etag) / 100 == 2);

        f.select(QStringLiteral("Karin Lind"));
        f.messenger.answers << MessageResult::Yes << answer;
        f.window.findChild<QAction *>(QStringLiteral("menuEditDelete"))->trigger();
        QCOMPARE(f.messenger.records.size(), 2);
        QVERIFY2(f.messenger.records.last().text.startsWith(
                     QStringLiteral("The card of Karin Lind was changed or deleted on the server")),
                 qPrintable(f.messenger.records.last().text));
        const QByteArray after = m_server.getCard(Anna, AnnasPassword, card);
        QCOMPARE(!after.isEmpty(), onServer);
        if (onServer)
            QVERIFY(after.contains("+46 70 765 43 21"));
        QCOMPARE(f.window.rowCount(), rows);
    }

    // A name edited in place (F2) goes to the card as well.
    void renameInPlaceIsWrittenBack()
    {
        const QUrl book = newBook(QStringLiteral("rename"));
        QCOMPARE(m_server.putCard(Anna, AnnasPassword, book, QStringLiteral("karin.vcf"), richCard("karin-lind")), 201);
        const QUrl card = book.resolved(QUrl(QStringLiteral("karin.vcf")));
        const QByteArray before = m_server.getCard(Anna, AnnasPassword, card);
        Fixture f;
        QVERIFY(f.window.openAddressBook(book, AnnasPassword));
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.window.list()->setFocus();
        f.select(QStringLiteral("Karin Lind"));
        QTest::keyRelease(f.window.list(), Qt::Key_F2);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->setText(QStringLiteral("Karin Lindqvist"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!editor || !editor->isVisible());
        QCoreApplication::processEvents();
        QVERIFY2(f.messenger.records.isEmpty(), qPrintable(f.messenger.lastText()));
        const QByteArray after = m_server.getCard(Anna, AnnasPassword, card);
        QCOMPARE(personOf(after).name, QStringLiteral("Karin Lindqvist"));
        QCOMPARE(linesBut(after, {"FN", "N"}), linesBut(before, {"FN", "N"}));
        QVERIFY(f.rowOf(QStringLiteral("Karin Lindqvist")) >= 0);
        QVERIFY(!f.window.isModified());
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
        // ... and the status bar says so, with the time of that read.
        const QString status = f.window.statusBar()->currentMessage();
        QVERIFY2(status.contains(m_book.adjusted(QUrl::RemoveUserInfo).toDisplayString()
                                 + QStringLiteral(" cannot be reached: the list is the copy read on ")),
                 qPrintable(status));
    }

    // Without a network to write through, the copy is shown read-only: no edit can go astray.
    void withoutANetworkTheCopyIsReadOnly()
    {
        MainWindowFixture f;
        MainWindow window{f.services()};
        QVERIFY(window.openAddressBook(m_book, QString()));
        QCOMPARE(window.rowCount(), 3);
        QVERIFY(window.isReadOnly());
    }

    // An edit while the server is gone is not lost unsaid: the user is told, the list stays.
    void offlineEditIsTold()
    {
        Fixture f;
        QVERIFY(f.window.openAddressBook(m_book, AnnasPassword));
        f.editInDialog(QStringLiteral("Olle Ek"), QStringLiteral("dfdBirthday"), QStringLiteral("1956-01-02"));
        QCOMPARE(f.messenger.records.size(), 1);
        QCOMPARE(f.messenger.records.first().kind, MessageKind::Warning);
        QVERIFY2(f.messenger.records.first().text.startsWith(
                     QStringLiteral("The address book %1 is offline: your change to Olle Ek is not saved to the server")
                         .arg(m_book.toDisplayString())),
                 qPrintable(f.messenger.records.first().text));
        QCOMPARE(rows(f.window), (QStringList{QStringLiteral("Anna Berg|1980-05-13"), QStringLiteral("Olle Ek|1955-12-01"),
                                             QStringLiteral("Per Holm|2001-02-28")}));
        QVERIFY(!f.window.isModified());
    }
};

QTEST_MAIN(tst_MainWindowAddressBook)
#include "tst_MainWindowAddressBook.moc"

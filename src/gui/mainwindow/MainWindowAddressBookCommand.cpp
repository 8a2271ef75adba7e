// The main window's address-book command: a book on a CardDAV server opened as the document.
#include "gui/mainwindow/MainWindow.h"

#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "files/VcardReader.h"
#include "gui/BusyCursor.h"
#include "gui/internet/AddressBookDialog.h"
#include "gui/listview/SortableListModel.h"
#include "gui/listview/SortableListView.h"
#include "internet/AcceptedCertificates.h"
#include "internet/AddressBookSync.h"
#include "internet/AddressBookWriter.h"
#include "internet/CardDavClient.h"
#include "languages/Languages.h"
#include "platform/SecretStore.h"
#include "settings/Settings.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>

// Both services are needed before the command is enabled. Hints show only while an item is
// enabled, so they are set again after the enabled state changes.
void MainWindow::setAddressBookServices(QNetworkAccessManager *network, const SecretStore *secrets)
{
    m_network = network;
    m_secrets = secrets;
    m_fileOpenAddressBook->setEnabled(network && secrets);
    setHints();
}

void MainWindow::openAddressBookCommand(const QString &server, const QString &user)
{
    // Without the network or the secret store the command does nothing, so no dialog opens.
    if (!m_network || !m_secrets)
        return;
    AddressBookDialog dialog(
        {m_languages, m_messenger, *m_network, *m_secrets,
         AcceptedCertificates::fromText(m_settings.value<Setting::AcceptedCertificates>())},
        this);
    // Empty strings leave the dialog's fields blank for the user to fill.
    dialog.setServer(server);
    dialog.setUser(user);
    const int answer = dialog.exec();
    // A certificate accepted in the dialog holds also when no book was chosen.
    m_settings.setValue<Setting::AcceptedCertificates>(dialog.acceptedCertificates().toText());
    // The question about a modified list comes only after a book was chosen. Cancelling the dialog
    // or that question keeps the open list. A failed open has already warned the user, so its
    // result is not used here.
    if (answer != QDialog::Accepted || !askSaveChanges(true))
        return;
    openAddressBook(dialog.chosenBook(), dialog.password());
}

bool MainWindow::openAddressBook(const QUrl &address, QString password)
{
    // The book's address is normalised first, so that the session's password table, the secret
    // store and the cache all use the same key.
    const QUrl book = AddressBookCache::bookAddress(address);
    const QString key = SecretStore::keyOf(book);
    if (password.isEmpty())
        password = bookPassword(book);
    AddressBookCache cache(book);
    cache.load();
    bool upToDate = false;
    // The password is remembered before the sync, so later writes in this session do not ask
    // again. It is dropped on a wrong password, so the next attempt asks anew.
    if (!password.isEmpty() && m_network) {
        m_bookPasswords.insert(key, password);
        const BusyCursor busy;
        CardDavClient client(*m_network, book.userName(), password);
        client.setAcceptedCertificates(AcceptedCertificates::fromText(m_settings.value<Setting::AcceptedCertificates>()));
        const AddressBookSync::Result synced = AddressBookSync(client, cache).runAndWait();
        // Without the server, the copy of an earlier read stands in for it.
        if (!synced.outcome.ok() && !(synced.offline && cache.exists())) {
            if (synced.outcome.error == CardDavClient::Error::WrongPassword)
                m_bookPasswords.remove(key);
            m_messenger.showWarning(Languages::formatText(langText("DAVBOOK_ErrorOther"),
                                                          {escapeAmpersands(synced.outcome.errorString)}));
            return false;
        }
        // Only a completed sync counts as up to date. If the server is offline and a cached copy
        // exists, the code goes on with false, and the status text below then names when the copy
        // was read.
        upToDate = synced.outcome.ok();
    } else if (!cache.exists()) {
        return false;
    }
    const QString name = book.toString();
    // The document's file name is the book's address, which is what isAddressBookOpen and
    // writeToAddressBook later read back from the file name.
    if (!openDocument(name, ListFileModule::listFileKindOfFile(name)))
        return false;
    // The list is the copy of an earlier read: the user must know of when.
    if (!upToDate)
        showStatusText(Languages::formatText(
            langText("DAVBOOK_OfflineAsOf"),
            {book.adjusted(QUrl::RemoveUserInfo).toDisplayString(),
             QLocale::system().toString(cache.lastRead().toLocalTime(), QLocale::ShortFormat)}));
    return true;
}

QString MainWindow::bookPassword(const QUrl &book)
{
    // The lookup order is the password typed in this session, then the secret store, then the
    // user. storeAnswers is false when the secret store is missing or reports no store. The
    // question then adds a note that the answer is not kept.
    QString password = m_bookPasswords.value(SecretStore::keyOf(book));
    bool storeAnswers = false;
    if (password.isEmpty() && m_secrets) {
        const SecretStore::Result stored = m_secrets->readPassword(book);
        storeAnswers = stored.outcome != SecretStore::Outcome::NoSecretStore;
        if (stored.outcome == SecretStore::Outcome::Done)
            password = stored.password;
    }
    // Where no store keeps it, the password is asked once in each session.
    if (password.isEmpty() && m_network)
        password = askBookPassword(book, storeAnswers);
    return password;
}

QString MainWindow::askBookPassword(const QUrl &book, bool storeAnswers)
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgBookPassword"));
    // The caption's '&' is removed because a window title shows no shortcut marker.
    dialog.setWindowTitle(QString(langText("DAVBOOK_Caption")).remove(QLatin1Char('&')));
    QString question = Languages::formatText(langText("DAVBOOK_PasswordQuestion"),
                                             {book.userName(), book.adjusted(QUrl::RemoveUserInfo).toDisplayString()});
    if (!storeAnswers)
        question += QStringLiteral("\n\n") + langText("DAVBOOK_NoSecretStore");
    dialog.setLabelText(question);
    // The reason is a sentence: wrapped, so that the dialog stays on the screen at any scale.
    if (auto *label = dialog.findChild<QLabel *>()) {
        label->setWordWrap(true);
        // The minimum width of 60 average characters gives the wrapped question a readable line
        // length.
        dialog.setMinimumWidth(dialog.fontMetrics().averageCharWidth() * 60);
    }
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setOkButtonText(langText("BUTTON_OK"));
    dialog.setCancelButtonText(langText("BUTTON_Cancel"));
    // A cancelled dialog returns an empty string, which callers read as no password.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

bool MainWindow::isAddressBookOpen() const
{
    return AddressBookCache::isAddressBookName(m_fileName);
}

QString MainWindow::cardOfRow(int row) const
{
    // The card's href is kept in an extra text column past the visible ones. It is empty for a row
    // that no card gave.
    return m_list->items()->text(row, CardKeyText);
}

void MainWindow::setCardsOfRows(const QStringList &hrefs)
{
    SortableListModel *items = m_list->items();
    // Only as many rows as both counts allow are set. For example, with 5 rows and 3 hrefs, rows 0
    // to 2 get a card and rows 3 and 4 keep their text.
    for (int row = 0; row < rowCount() && row < hrefs.size(); ++row)
        items->setText(row, CardKeyText, hrefs.at(row));
}

bool MainWindow::writeToAddressBook(BookChange change, const QString &href, const Person &before,
                                    const Person &after, QString *writtenHref, QString *writtenUid)
{
    const QUrl book = AddressBookCache::bookAddress(QUrl(m_fileName));
    const QString shownName = escapeAmpersands(change == BookChange::Add ? after.name : before.name);
    const QString shownBook = escapeAmpersands(book.toDisplayString());
    // A row that no card of the copy gave is not on the server: it is made there when changed.
    if (href.isEmpty() && change == BookChange::Remove)
        return true;
    if (href.isEmpty())
        change = BookChange::Add;
    const QString password = m_network ? bookPassword(book) : QString();
    // The empty last argument fills the reason placeholder of the message, since no server was
    // asked.
    if (!m_network || password.isEmpty()) {
        m_messenger.showWarning(
            Languages::formatText(langText(m_network ? "DAVBOOK_NotSaved" : "DAVBOOK_OfflineNotSaved"),
                                  m_network ? QStringList{shownName, QString()}
                                            : QStringList{shownBook, shownName, QString()}));
        return false;
    }
    m_bookPasswords.insert(SecretStore::keyOf(book), password);
    const BusyCursor busy;
    CardDavClient client(*m_network, book.userName(), password);
    client.setAcceptedCertificates(AcceptedCertificates::fromText(m_settings.value<Setting::AcceptedCertificates>()));
    AddressBookCache cache(book);
    cache.load();
    AddressBookWriter writer(client, cache);
    bool conflicted = false;
    // The loop ends only through a return. Each time the user answers No to a conflict, the write
    // is tried again against the server's version now held in the cache.
    for (;;) {
        // Applied again after a conflict, only the user's own change goes over the server's version.
        const AddressBookWriter::Result result = change == BookChange::Add      ? writer.add(after)
                                                 : change == BookChange::Remove ? writer.remove(href)
                                                                                : writer.change(href, before, after);
        if (result.outcome.ok()) {
            if (writtenHref)
                *writtenHref = result.href;
            if (writtenUid) {
                const AddressBookCache::Card *written = cache.card(result.href);
                *writtenUid = written ? VcardReader::read(written->data).uids.uid(0) : QString();
            }
            // Written over someone else's change: the card holds both now, and the list shows it.
            if (conflicted && change == BookChange::Change) {
                openDocument(m_fileName, m_fileType);
                return false;
            }
            return true;
        }
        const QString reason = AddressBookDialog::failureText(m_languages, result.outcome, book);
        // An offline failure is reported with the book's name, as with no network at all, and is
        // not retried.
        if (result.offline) {
            m_messenger.showWarning(
                Languages::formatText(langText("DAVBOOK_OfflineNotSaved"), {shownBook, shownName, reason}));
            return false;
        }
        if (result.outcome.error != CardDavClient::Error::Conflict) {
            if (result.outcome.error == CardDavClient::Error::WrongPassword)
                m_bookPasswords.remove(SecretStore::keyOf(book));
            m_messenger.showWarning(Languages::formatText(langText("DAVBOOK_NotSaved"), {shownName, reason}));
            return false;
        }
        // Someone else changed the card: never written over without asking. The copy holds
        // the server's version now.
        const int answer = m_messenger.showMessageForm(
            Languages::formatText(
                langText(change == BookChange::Remove ? "DAVBOOK_ConflictDeleteQuestion" : "DAVBOOK_ConflictQuestion"),
                {shownName}),
            MessageKind::Confirmation, MessageButton::YesNoCancel);
        // Yes keeps the server's version. The list is read anew from the cache, and false tells
        // the caller not to apply its own change to the rows.
        if (answer == MessageResult::Yes) {
            openDocument(m_fileName, m_fileType);
            return false;
        }
        // Cancel, or any answer other than Yes or No, leaves both the server and the list
        // unchanged.
        if (answer != MessageResult::No)
            return false;
        conflicted = true;
    }
}

QStringList MainWindow::cardsOfPeople(const QString &path, const PeopleList &people) const
{
    // The hrefs come from the cached copy of the book at path, matched to each person by
    // AddressBookWriter::hrefsOfPeople, so they are only as current as the last read.
    AddressBookCache cache{QUrl(path)};
    cache.load();
    return AddressBookWriter::hrefsOfPeople(cache, people);
}

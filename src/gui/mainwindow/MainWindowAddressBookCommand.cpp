// The main window's address-book command: a book on a CardDAV server opened as the document.
#include "gui/mainwindow/MainWindow.h"

#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "gui/BusyCursor.h"
#include "gui/internet/AddressBookDialog.h"
#include "internet/AcceptedCertificates.h"
#include "internet/AddressBookSync.h"
#include "internet/CardDavClient.h"
#include "languages/Languages.h"
#include "platform/SecretStore.h"
#include "settings/Settings.h"

#include <QAction>

void MainWindow::setAddressBookServices(QNetworkAccessManager *network, const SecretStore *secrets)
{
    m_network = network;
    m_secrets = secrets;
    m_fileOpenAddressBook->setEnabled(network && secrets);
    setHints();
}

void MainWindow::openAddressBookCommand(const QString &server, const QString &user)
{
    if (!m_network || !m_secrets)
        return;
    AddressBookDialog dialog(
        {m_languages, m_messenger, *m_network, *m_secrets,
         AcceptedCertificates::fromText(m_settings.value<Setting::AcceptedCertificates>())},
        this);
    dialog.setServer(server);
    dialog.setUser(user);
    const int answer = dialog.exec();
    // A certificate accepted in the dialog holds also when no book was chosen.
    m_settings.setValue<Setting::AcceptedCertificates>(dialog.acceptedCertificates().toText());
    if (answer != QDialog::Accepted || !askSaveChanges(true))
        return;
    openAddressBook(dialog.chosenBook(), dialog.password());
}

bool MainWindow::openAddressBook(const QUrl &address, QString password)
{
    if (!m_network || !m_secrets)
        return false;
    const QUrl book = AddressBookCache::bookAddress(address);
    const QString key = SecretStore::keyOf(book);
    if (password.isEmpty())
        password = m_bookPasswords.value(key);
    if (password.isEmpty()) {
        const SecretStore::Result stored = m_secrets->readPassword(book);
        if (stored.outcome == SecretStore::Outcome::Done)
            password = stored.password;
    }
    AddressBookCache cache(book);
    cache.load();
    if (password.isEmpty() && !cache.exists()) {
        const QUrl server = book.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath);
        openAddressBookCommand(server.toString(), book.userName());
        return false;
    }
    if (!password.isEmpty()) {
        m_bookPasswords.insert(key, password);
        const BusyCursor busy;
        CardDavClient client(*m_network, book.userName(), password);
        client.setAcceptedCertificates(AcceptedCertificates::fromText(m_settings.value<Setting::AcceptedCertificates>()));
        const AddressBookSync::Result synced = AddressBookSync(client, cache).runAndWait();
        // Without the server, the copy of an earlier read stands in for it.
        if (!synced.outcome.ok() && !(synced.offline && cache.exists())) {
            m_messenger.showWarning(Languages::formatText(langText("DAVBOOK_ErrorOther"),
                                                          {escapeAmpersands(synced.outcome.errorString)}));
            return false;
        }
    }
    const QString name = book.toString();
    return openDocument(name, ListFileModule::listFileKindOfFile(name));
}

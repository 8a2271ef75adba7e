// The main window's address-book command: a book on a CardDAV server opened as the document.
#include "gui/mainwindow/MainWindow.h"

#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "gui/BusyCursor.h"
#include "gui/internet/AddressBookDialog.h"
#include "internet/AddressBookSync.h"
#include "internet/CardDavClient.h"
#include "languages/Languages.h"
#include "platform/SecretStore.h"

#include <QAction>

void MainWindow::setAddressBookServices(QNetworkAccessManager *network, const SecretStore *secrets)
{
    m_network = network;
    m_secrets = secrets;
    m_fileOpenAddressBook->setEnabled(network && secrets);
    setHints();
}

void MainWindow::openAddressBookCommand()
{
    if (!m_network || !m_secrets)
        return;
    AddressBookDialog dialog({m_languages, m_messenger, *m_network, *m_secrets, m_bookCertificates}, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_bookCertificates = dialog.acceptedCertificates();
    const QUrl book = AddressBookCache::bookAddress(dialog.chosenBook());
    m_bookPasswords.insert(SecretStore::keyOf(book), dialog.password());
    if (!askSaveChanges(true))
        return;
    {
        const BusyCursor busy;
        CardDavClient client(*m_network, book.userName(), dialog.password());
        client.setAcceptedCertificates(m_bookCertificates);
        AddressBookCache cache(book);
        cache.load();
        const AddressBookSync::Result synced = AddressBookSync(client, cache).runAndWait();
        // Without the server, the copy of an earlier read stands in for it.
        if (!synced.outcome.ok() && !(synced.offline && cache.exists())) {
            m_messenger.showWarning(Languages::formatText(langText("DAVBOOK_ErrorOther"),
                                                          {escapeAmpersands(synced.outcome.errorString)}));
            return;
        }
    }
    const QString name = book.toString();
    openDocument(name, ListFileModule::listFileKindOfFile(name));
}

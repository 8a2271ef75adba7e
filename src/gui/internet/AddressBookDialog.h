#pragma once

#include "internet/AcceptedCertificates.h"
#include "internet/CardDavClient.h"

#include <QDialog>
#include <QPointer>
#include <QUrl>

class Languages;
class Messenger;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QNetworkAccessManager;
class QPushButton;
class SecretStore;

// What the address-book dialog works with; all of it outlives the dialog.
struct AddressBookDialogServices
{
    const Languages &languages;
    Messenger &messenger;
    QNetworkAccessManager &network;
    const SecretStore &secrets;
    // The certificates the user accepted before; the dialog adds the ones accepted in it.
    AcceptedCertificates certificates;
};

// File > Open Address Book: the server's address, the user name and the password; "Find" looks
// for the user's address books on the server and lists them to choose one. The password is kept
// in the desktop's secret store when the user leaves "remember" ticked; where no secret store
// answers the dialog says so, and the password is only kept for the session.
class AddressBookDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AddressBookDialog(const AddressBookDialogServices &services, QWidget *parent = nullptr);
    ~AddressBookDialog() override;

    // The server's address as typed, made whole: https unless another scheme is written, a
    // trailing '/'. Invalid for an address that names no server or another scheme.
    static QUrl serverAddress(const QString &typed);

    // The chosen address book, with the user name in it, after OK.
    QUrl chosenBook() const { return m_chosenBook; }
    QString password() const;
    const AcceptedCertificates &acceptedCertificates() const { return m_services.certificates; }
    // The status line under the fields: what the search found or why it failed.
    QString statusText() const;

    void setServer(const QString &server);
    void setUser(const QString &user);

    // What went wrong, in the user's language, for a call to `server` that failed.
    static QString failureText(const Languages &languages, const CardDavClient::Outcome &outcome, const QUrl &server);

public slots:
    // Looks for the address books; the list shows them when the server answers.
    void find();
    void accept() override;
    void reject() override;

private:
    void found(const CardDavClient::Outcome &outcome, const QList<CardDavClient::AddressBook> &books);
    void setBusy(bool busy);
    void updateButtons();
    QString text(const char *key) const;

    AddressBookDialogServices m_services;
    bool m_storeAvailable = false;
    QLineEdit *m_server;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QCheckBox *m_remember;
    QLabel *m_noStore;
    QPushButton *m_find;
    QLabel *m_booksLabel;
    QListWidget *m_books;
    QLabel *m_status;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPointer<CardDavClient> m_client;
    QUrl m_chosenBook;
};

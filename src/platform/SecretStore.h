#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>

// The password of an address book, kept in the desktop's secret store (the Secret Service of GNOME
// and KDE, or KWallet) and nowhere else: never in the settings, never in a log. Each call waits for
// the store's answer in a local event loop, up to a deadline, so callers get a plain result.
class SecretStore
{
public:
    enum class Outcome {
        Done,             // read, written or deleted
        NoPasswordStored, // the store answered, and holds nothing for this address book
        NoSecretStore,    // no secret store on the session bus (or no session bus at all)
        Failed,           // the store answered with an error, refused, or did not answer in time
    };

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        QString password;  // only after a successful read
        QString errorText; // the store's own words, for Failed
    };

    // The names a secret store answers to on the session bus; one of them must be there or be
    // startable by the bus before anything is asked.
    static const QStringList &serviceNames();
    // The service name under which every entry of this program is kept.
    static QString serviceName();
    // The entry of an address book: its URL with the user name and without a password.
    static QString keyOf(const QUrl &addressBook);

    // The deadline covers the user typing the password that unlocks the store, when it asks.
    explicit SecretStore(std::chrono::milliseconds deadline = std::chrono::minutes(2));

    // Whether a secret store is there to ask (running, or startable by the session bus).
    bool isAvailable() const;

    Result readPassword(const QUrl &addressBook) const;
    Result writePassword(const QUrl &addressBook, const QString &password) const;
    Result deletePassword(const QUrl &addressBook) const;

private:
    std::chrono::milliseconds m_deadline;
};

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// Debian's Radicale, started by a test on 127.0.0.1 and a free port, with its storage, users and
// (with TLS) a certificate of its own made by openssl, all in a temporary folder; stopped with
// the fixture. Its users' passwords are kept in htpasswd's MD5 form only.
class RadicaleServer
{
public:
    enum class Transport { Tls, PlainHttp };

    explicit RadicaleServer(Transport transport = Transport::Tls);
    ~RadicaleServer();

    // Adds a user before start().
    bool addUser(const QString &user, const QString &password);
    // Starts the server and waits until it takes connections; false with why in errorString().
    bool start();
    // Stops the server; its storage stays for a later start().
    void stop();
    bool isRunning() const;
    QString errorString() const { return m_error; }

    // "https://127.0.0.1:PORT/" (or http), without user.
    QUrl root() const;
    // The address of a user's book: root + user + "/" + book + "/", with the user name in it.
    QUrl bookUrl(const QString &user, const QString &book) const;
    // The SHA-256 of the server's certificate, as openssl gives it.
    QByteArray certificateSha256() const { return m_certificateSha256; }
    QString certificateFile() const;

    // The requests below go through curl, the password handed over on its standard input.
    // Makes an address book (extended MKCOL).
    bool createAddressBook(const QString &user, const QString &password, const QString &book,
                           const QString &displayName);
    // Stores a card at book/name; the server's status code, or 0 when curl failed.
    int putCard(const QString &user, const QString &password, const QUrl &book, const QString &name,
                const QByteArray &card, const QByteArray &ifMatch = {});
    // The card's bytes as the server serves them to GET, with the ETag.
    QByteArray getCard(const QString &user, const QString &password, const QUrl &card, QByteArray *etag = nullptr);
    // The answer body of a REPORT the way curl fetches it.
    QByteArray report(const QString &user, const QString &password, const QUrl &book, const QByteArray &body);

private:
    bool run(const QString &program, const QStringList &arguments, const QByteArray &input = {},
             QByteArray *output = nullptr);
    int curl(const QString &user, const QString &password, const QStringList &arguments, const QByteArray &body,
             QByteArray *answer, QByteArray *headers = nullptr);

    Transport m_transport;
    QTemporaryDir m_folder;
    quint16 m_port = 0;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_certificateSha256;
    QString m_error;
};

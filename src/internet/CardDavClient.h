#pragma once

#include "internet/AcceptedCertificates.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The bounds of every request of the CardDAV client.
struct CardDavLimits
{
    // The most one answer may hold: 10,000 cards of a few KB each fit with room to spare.
    qint64 answerBytes = 256LL * 1024 * 1024;
    // From the request to its last byte.
    std::chrono::milliseconds deadline = std::chrono::seconds(60);
};

// A client of one CardDAV server (RFC 6352) for one user: finds the address books, reads their
// cards and writes cards back. Every call runs on the event loop of the calling thread and ends
// in its `done` function, exactly once, also when it failed.
//
// Only https is used, plain http to this computer (127.0.0.1, ::1, localhost) or, for another
// host, after the plain-http question said yes. A certificate that does not verify is refused and
// reported with its SHA-256 fingerprint; it is taken only when that exact fingerprint was accepted
// for its host and port. Each answer is read up to `Limits::answerBytes` and each request ends at
// `Limits::deadline` however slowly its bytes come.
class CardDavClient : public QObject
{
    Q_OBJECT
public:
    enum class Error {
        None,
        WrongPassword,   // 401: the server refused the name and password
        Forbidden,       // 403 on a request other than a sync
        NotFound,        // 404: no address book (or card) at the address
        NotCardDav,      // the server does not answer as a CardDAV server
        MalformedAnswer, // the answer's XML could not be read
        TooLarge,        // the answer exceeded Limits::answerBytes
        Timeout,         // no whole answer before Limits::deadline
        Unreachable,     // no connection: host unknown, refused, network down
        Certificate,     // the server's certificate was refused (see Outcome::certificate)
        PlainHttpRefused, // http to another computer, not permitted
        Conflict,        // 412: the card was changed or made by someone else meanwhile
        ServerError,     // any other answer the request cannot use
        Cancelled,
    };
    Q_ENUM(Error)

    using Limits = CardDavLimits;

    // The certificate a request refused: where, and its fingerprint to show and to accept.
    struct RefusedCertificate
    {
        QString hostPort;
        QByteArray sha256; // raw bytes; AcceptedCertificates::fingerprintText() shows them
        QString reasons;   // the verification errors, one per line
    };

    // How a call ended.
    struct Outcome
    {
        Error error = Error::None;
        int httpStatus = 0;
        QString errorString; // in English, naming the address and the reason
        std::optional<RefusedCertificate> certificate;
        bool ok() const { return error == Error::None; }
    };

    struct AddressBook
    {
        QUrl url; // with the user name, never a password
        QString displayName;
    };

    struct Card
    {
        QString href; // the path on the server, as the server names it
        QByteArray etag;
        QByteArray data; // the card's bytes exactly as the server sent them
    };

    // What a read brought: with `complete` the cards are the whole book, else the changes since
    // the token given (changed or new cards, and the hrefs of cards that are gone).
    struct ReadResult
    {
        Outcome outcome;
        bool complete = false;
        QList<Card> cards;
        QStringList removed;
        QByteArray syncToken; // empty when the server has none
    };

    struct WriteResult
    {
        Outcome outcome;
        QByteArray etag; // the new ETag when the server gave one
    };

    // Asked before a request goes by plain http to another computer; true lets it go.
    using PlainHttpQuestion = std::function<bool(const QUrl &url)>;

    CardDavClient(QNetworkAccessManager &manager, QString user, QString password, Limits limits = {},
                  QObject *parent = nullptr);
    ~CardDavClient() override;

    void setAcceptedCertificates(const AcceptedCertificates &accepted) { m_accepted = accepted; }
    const AcceptedCertificates &acceptedCertificates() const { return m_accepted; }
    void setPlainHttpQuestion(PlainHttpQuestion question) { m_askPlainHttp = std::move(question); }
    // Counts the requests sent, for those that watch the traffic.
    int requestCount() const { return m_requestCount; }

    // The address books of the user on the server at `server` (any address on it: the well-known
    // one is tried first, then the address itself).
    void discover(const QUrl &server, std::function<void(const Outcome &, const QList<AddressBook> &)> done);
    // The changes since `syncToken` (sync-collection), or the whole book when the token is empty,
    // unknown to the server, or the server keeps no tokens (then through addressbook-query).
    void read(const QUrl &book, const QByteArray &syncToken, std::function<void(const ReadResult &)> done);
    // Writes a card: with an ETag only over that version of it (If-Match), without one only as a
    // new card (If-None-Match: *). A 412 is a Conflict and never retried.
    void putCard(const QUrl &card, const QByteArray &data, const QByteArray &etag,
                 std::function<void(const WriteResult &)> done);
    // Deletes a card, only the version with that ETag.
    void deleteCard(const QUrl &card, const QByteArray &etag, std::function<void(const Outcome &)> done);
    // Stops whatever runs; its done function follows with Cancelled.
    void abort();

    // The address of a card of `book` by its href (an absolute path on the same server).
    static QUrl cardUrl(const QUrl &book, const QString &href);
    // The address without its password, with the user name in it.
    static QUrl withUser(const QUrl &url, const QString &user);
    // http to this computer.
    static bool isLocal(const QUrl &url);

private:
    struct Answer;
    using AnswerHandler = std::function<void(const Answer &)>;
    void send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
              const QList<std::pair<QByteArray, QByteArray>> &headers, AnswerHandler handler, int redirects = 0);
    QNetworkRequest requestFor(const QUrl &url, const QList<std::pair<QByteArray, QByteArray>> &headers) const;
    std::optional<Outcome> refusalOf(const QUrl &url);
    void finishReply(QNetworkReply *reply);

    void findPrincipal(const QUrl &start, std::function<void(const Outcome &, const QList<AddressBook> &)> done);
    void findHome(const QUrl &principal, std::function<void(const Outcome &, const QList<AddressBook> &)> done);
    void listBooks(const QUrl &home, std::function<void(const Outcome &, const QList<AddressBook> &)> done);
    void readWhole(const QUrl &book, std::function<void(const ReadResult &)> done);

    QNetworkAccessManager &m_manager;
    QString m_user;
    QString m_password;
    Limits m_limits;
    AcceptedCertificates m_accepted;
    PlainHttpQuestion m_askPlainHttp;
    int m_requestCount = 0;
    struct Pending;
    QList<Pending *> m_pending;
};

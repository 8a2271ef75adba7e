/*
 * Speaks CardDAV over a QNetworkAccessManager. Every request goes through send(), which refuses
 * unfit addresses, attaches Basic credentials, keeps a deadline and an answer size limit and
 * records refused certificates; finishReply() turns the finished reply into an Answer, following
 * same-server redirects, and passes it to the operation's handler. discover() walks from a server
 * address to its address books through the well-known address, the principal and the home set;
 * read() fetches changes by sync token and falls back to a fresh sync or a full query; putCard()
 * and deleteCard() write with ETag preconditions. Each request stays in m_pending until its reply
 * finishes or the client is destroyed.
 */
#include "internet/CardDavClient.h"

#include "internet/DavMultistatus.h"
#include "internet/UpdateAddress.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

namespace {
// A chain of redirects longer than this leads nowhere.
constexpr int MaxRedirects = 5;
// What the network layer keeps for us before we read it.
constexpr qint64 ReadBufferBytes = 256 * 1024;

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// The content type of every PROPFIND and REPORT body built below.
const QByteArray XmlType = "application/xml; charset=utf-8";

QByteArray propfindBody(const QByteArray &properties)
{
    // The properties are inserted as they are, so callers pass ready XML elements.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<d:propfind xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\"><d:prop>"
           + properties + "</d:prop></d:propfind>";
}

QByteArray syncBody(const QByteArray &token)
{
    // The token comes from the server and is escaped before it goes into XML text.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<d:sync-collection xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\">"
           "<d:sync-token>"
           + QString::fromUtf8(token).toHtmlEscaped().toUtf8()
           + "</d:sync-token><d:sync-level>1</d:sync-level>"
             "<d:prop><d:getetag/><card:address-data/></d:prop></d:sync-collection>";
}

QByteArray queryBody()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<card:addressbook-query xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\">"
           "<d:prop><d:getetag/><card:address-data/></d:prop></card:addressbook-query>";
}

QByteArray multigetBody(const QStringList &hrefs)
{
    // Asks for the ETag and vCard data of each named card; each href is escaped as XML text.
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<card:addressbook-multiget xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\">"
                      "<d:prop><d:getetag/><card:address-data/></d:prop>";
    for (const QString &href : hrefs)
        body += "<d:href>" + href.toHtmlEscaped().toUtf8() + "</d:href>";
    return body + "</card:addressbook-multiget>";
}

bool samePath(const QString &a, const QString &b)
{
    // Paths are compared percent-decoded and with a trailing slash, so "/books/a%20b" and
    // "/books/a b/" are the same; read() uses this to pass over the response for the book
    // collection itself.
    const auto normal = [](QString path) {
        path = QUrl::fromPercentEncoding(path.toUtf8());
        if (!path.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
        return path;
    };
    return normal(QUrl(a).path()) == normal(QUrl(b).path());
}
} // namespace

// An answer as the operations read it.
struct CardDavClient::Answer
{
    CardDavClient::Outcome outcome; // the transport's failure, if any
    int status = 0;
    QByteArray body;
    QByteArray etag;
    QUrl url; // where it came from, after redirects
};

// One request in flight: what is needed to send it again after a redirect, the bytes read so far,
// and the early stop reason that finishReply reports in place of the reply's own error.
struct CardDavClient::Pending
{
    QNetworkReply *reply = nullptr;
    QTimer deadline;
    QByteArray verb;
    QByteArray body;
    Headers headers;
    QUrl url;
    int redirects = 0;
    // The answer collects here from readyRead and from finishReply's last read; its size is
    // checked against Limits::answerBytes.
    QByteArray data;
    CardDavClient::AnswerHandler handler;
    // Set before the reply is aborted (timeout, size, abort()), so finishReply reports that reason
    // rather than a plain cancellation.
    std::optional<CardDavClient::Error> stopError;
    QString stopText;
    // Set by the sslErrors handler when the certificate is not accepted; the handshake then fails
    // and finishReply reports it with its fingerprint.
    std::optional<CardDavClient::RefusedCertificate> certificate;
};

CardDavClient::CardDavClient(QNetworkAccessManager &manager, QString user, QString password, Limits limits,
                             QObject *parent)
    : QObject(parent), m_manager(manager), m_user(std::move(user)), m_password(std::move(password)), m_limits(limits)
{
}

CardDavClient::~CardDavClient()
{
    // Disconnecting first keeps the aborted replies' finished signals from reaching finishReply,
    // so no handler of a pending request runs.
    for (Pending *pending : std::as_const(m_pending)) {
        pending->reply->disconnect(this);
        pending->reply->abort();
        pending->reply->deleteLater();
        delete pending;
    }
}

bool CardDavClient::isLocal(const QUrl &url)
{
    // Plain http counts as local only where UpdateAddress::isAllowed accepts the address;
    // refusalOf lets such addresses through without asking.
    return url.scheme() == QLatin1StringView("http") && UpdateAddress::isAllowed(url);
}

QUrl CardDavClient::withUser(const QUrl &url, const QString &user)
{
    // The password is always dropped; an empty user leaves the address's own user name as it is.
    QUrl result = url.adjusted(QUrl::RemovePassword);
    if (!user.isEmpty())
        result.setUserName(user);
    return result;
}

QUrl CardDavClient::cardUrl(const QUrl &book, const QString &href)
{
    // The href is resolved against the book, so an absolute path such as "/dav/x.vcf" replaces the
    // book's path; the book's user name goes along and no password is kept.
    QUrl card = book.resolved(QUrl(href));
    card.setUserName(book.userName());
    card.setPassword(QString());
    return card;
}

std::optional<CardDavClient::Outcome> CardDavClient::refusalOf(const QUrl &url)
{
    const QString scheme = url.scheme();
    // Checks run in order: no host or a scheme other than http(s) is refused outright, https and
    // local http pass, and any other http passes only if the askPlainHttp callback agrees.
    if (url.host().isEmpty() || (scheme != QLatin1StringView("https") && scheme != QLatin1StringView("http")))
        return Outcome{Error::NotCardDav, 0,
                       QStringLiteral("%1 is no address of a server (https://...)").arg(url.toDisplayString()), {}};
    if (scheme == QLatin1StringView("https") || isLocal(url))
        return std::nullopt;
    if (m_askPlainHttp && m_askPlainHttp(url))
        return std::nullopt;
    return Outcome{Error::PlainHttpRefused, 0,
                   QStringLiteral("%1: plain http sends the password unprotected; only https is used, and http to "
                                  "this computer")
                       .arg(url.adjusted(QUrl::RemoveUserInfo).toDisplayString()),
                   {}};
}

QNetworkRequest CardDavClient::requestFor(const QUrl &url, const Headers &headers) const
{
    // User info never goes into the request line; the credentials travel only in the Authorization
    // header below.
    QNetworkRequest request(url.adjusted(QUrl::RemoveUserInfo));
    // Redirects are handled by finishReply, so the same-server and redirect-count rules apply to
    // each hop.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Every answer comes from the server and none is stored, so a sync never reads a cached
    // answer.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // The password goes with the request itself: a refused one comes back as 401 at once, never
    // as a loop of asking.
    if (!m_user.isEmpty())
        request.setRawHeader("Authorization", "Basic " + (m_user + QLatin1Char(':') + m_password).toUtf8().toBase64());
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Vornelle"));
    // The caller's headers are set after the defaults, so they can replace them.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    return request;
}

void CardDavClient::send(const QByteArray &verb, const QUrl &url, const QByteArray &body, const Headers &headers,
                         AnswerHandler handler, int redirects)
{
    // A refused address never reaches the network; the handler still gets an Answer carrying the
    // address.
    if (const std::optional<Outcome> refusal = refusalOf(url)) {
        // Reported from the event loop, as every other outcome is.
        QMetaObject::invokeMethod(
            this,
            [handler, refusal, url]() {
                Answer answer;
                answer.outcome = *refusal;
                answer.url = url;
                handler(answer);
            },
            Qt::QueuedConnection);
        return;
    }
    // The Pending is owned through m_pending until finishReply hands it to a unique_ptr or the
    // destructor deletes it.
    auto *pending = new Pending;
    pending->verb = verb;
    pending->body = body;
    pending->headers = headers;
    pending->url = url;
    pending->redirects = redirects;
    pending->handler = std::move(handler);
    ++m_requestCount;
    QNetworkReply *reply = m_manager.sendCustomRequest(requestFor(url, headers), verb, body);
    pending->reply = reply;
    m_pending.append(pending);
    // Caps what the reply buffers; readyRead moves it into pending->data, where the real limit is
    // checked.
    reply->setReadBufferSize(ReadBufferBytes);

    pending->deadline.setSingleShot(true);
    // A timeout marks the stop reason and aborts; the abort ends in finished and so in
    // finishReply.
    connect(&pending->deadline, &QTimer::timeout, this, [this, pending]() {
        pending->stopError = Error::Timeout;
        pending->stopText = QStringLiteral("%1: no whole answer within %2 seconds")
                                .arg(pending->url.adjusted(QUrl::RemoveUserInfo).toDisplayString())
                                .arg(std::chrono::duration_cast<std::chrono::seconds>(m_limits.deadline).count());
        pending->reply->abort();
    });
    // Each request gets a fresh deadline, redirected ones too, since a redirect is a new send().
    pending->deadline.start(m_limits.deadline);

    connect(reply, &QNetworkReply::readyRead, this, [this, pending]() {
        // After a stop, further data is ignored while the abort completes.
        if (pending->stopError)
            return;
        pending->data += pending->reply->readAll();
        // The limit is checked on every chunk, so reading stops soon after it is passed and the
        // bytes read so far are dropped.
        if (pending->data.size() > m_limits.answerBytes) {
            pending->stopError = Error::TooLarge;
            pending->stopText = QStringLiteral("%1: the answer is larger than %2 MB")
                                    .arg(pending->url.adjusted(QUrl::RemoveUserInfo).toDisplayString())
                                    .arg(m_limits.answerBytes / (1024 * 1024));
            pending->data.clear();
            pending->reply->abort();
        }
    });
    connect(reply, &QNetworkReply::sslErrors, this, [this, pending](const QList<QSslError> &errors) {
        QSslCertificate certificate = pending->reply->sslConfiguration().peerCertificate();
        // The peer certificate is used when there is one; otherwise the first certificate any
        // error carries.
        for (qsizetype i = 0; certificate.isNull() && i < errors.size(); ++i)
            certificate = errors.at(i).certificate();
        const QByteArray sha256 = certificate.isNull() ? QByteArray() : certificate.digest(QCryptographicHash::Sha256);
        const QString hostPort = AcceptedCertificates::hostPortOf(pending->url);
        // A matching fingerprint ignores exactly these errors and the request carries on; anything
        // else is recorded as refused and the handshake fails.
        if (m_accepted.accepts(hostPort, sha256)) {
            pending->reply->ignoreSslErrors(errors);
            return;
        }
        QStringList reasons;
        for (const QSslError &error : errors)
            reasons.append(error.errorString());
        pending->certificate = RefusedCertificate{hostPort, sha256, reasons.join(QLatin1Char('\n'))};
    });
    // The reply is passed on and finishReply finds its Pending by it.
    connect(reply, &QNetworkReply::finished, this, [this, pending]() { finishReply(pending->reply); });
}

void CardDavClient::finishReply(QNetworkReply *reply)
{
    Pending *pending = nullptr;
    for (Pending *candidate : std::as_const(m_pending)) {
        if (candidate->reply == reply)
            pending = candidate;
    }
    // A reply with no Pending left (already handled or never registered) is ignored.
    if (!pending)
        return;
    m_pending.removeOne(pending);
    pending->deadline.stop();
    reply->deleteLater();
    // Frees the Pending on every return path below, including after the handler ran or a redirect
    // was sent.
    std::unique_ptr<Pending> owner(pending);

    // Bytes that arrived after the last readyRead are collected here.
    if (!pending->stopError && reply->bytesAvailable() > 0)
        pending->data += reply->readAll();
    Answer answer;
    answer.url = pending->url;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString where = pending->url.adjusted(QUrl::RemoveUserInfo).toDisplayString();
    // The last read may carry the answer past the limit, so it is checked once more.
    if (!pending->stopError && pending->data.size() > m_limits.answerBytes) {
        pending->stopError = Error::TooLarge;
        pending->stopText = QStringLiteral("%1: the answer is larger than %2 MB").arg(where).arg(m_limits.answerBytes / (1024 * 1024));
    }
    // Checks run in order: an early stop, then a refused certificate, then a missing HTTP status,
    // then a redirect, then the status itself.
    if (pending->stopError) {
        answer.outcome = {*pending->stopError, answer.status, pending->stopText, {}};
        return pending->handler(answer);
    }
    if (pending->certificate) {
        const RefusedCertificate &refused = *pending->certificate;
        answer.outcome = {Error::Certificate, 0,
                          QStringLiteral("%1: the server's certificate was refused (%2); SHA-256 fingerprint %3")
                              .arg(where, QString(refused.reasons).replace(QLatin1Char('\n'), QStringLiteral("; ")),
                                   AcceptedCertificates::fingerprintText(refused.sha256)),
                          refused};
        return pending->handler(answer);
    }
    // No HTTP status means no answer came; the network error decides the kind, and everything not
    // listed counts as unreachable, which AddressBookSync treats as offline.
    if (answer.status == 0) {
        const QNetworkReply::NetworkError error = reply->error();
        const Error kind = error == QNetworkReply::OperationCanceledError ? Error::Cancelled
                           : error == QNetworkReply::SslHandshakeFailedError ? Error::Certificate
                           : error == QNetworkReply::TimeoutError             ? Error::Timeout
                                                                             : Error::Unreachable;
        answer.outcome = {kind, 0, QStringLiteral("%1: %2").arg(where, reply->errorString()), {}};
        return pending->handler(answer);
    }
    if (answer.status / 100 == 3) {
        // The Location header may be relative and is resolved against the address just asked.
        const QUrl target = pending->url.resolved(QUrl::fromEncoded(reply->rawHeader("Location").trimmed()));
        // The password goes along only to the same server.
        const bool sameServer = target.host().compare(pending->url.host(), Qt::CaseInsensitive) == 0;
        // At most MaxRedirects hops are followed: the first send has redirects 0, so the sixth
        // redirect in a row is refused.
        if (pending->redirects < MaxRedirects && sameServer && target.isValid()
            && UpdateAddress::isAllowedRedirect(pending->url, target)) {
            QUrl next = target;
            // Only the user name goes along; the new address passes refusalOf again in send(), so
            // a redirect from https to plain http is checked again.
            next.setUserName(pending->url.userName());
            return send(pending->verb, next, pending->body, pending->headers, std::move(pending->handler),
                        pending->redirects + 1);
        }
        answer.outcome = {Error::ServerError, answer.status,
                          QStringLiteral("%1: refused to follow the redirect to %2")
                              .arg(where, target.adjusted(QUrl::RemoveUserInfo).toDisplayString()),
                          {}};
        return pending->handler(answer);
    }
    answer.body = pending->data;
    answer.etag = reply->rawHeader("ETag");
    const auto failed = [&](Error error, const QString &text) {
        answer.outcome = {error, answer.status, QStringLiteral("%1: %2").arg(where, text), {}};
    };
    // Only 401, 404 and 412 become errors here; any other status, 403 and 500 included, leaves the
    // outcome ok with the status recorded, and each operation judges it.
    switch (answer.status) {
    case 401: failed(Error::WrongPassword, QStringLiteral("the server refused the user name or password (401)")); break;
    case 404: failed(Error::NotFound, QStringLiteral("no address book or card at this address (404)")); break;
    case 412:
        failed(Error::Conflict, QStringLiteral("the card was changed on the server meanwhile (412)"));
        break;
    default: answer.outcome.httpStatus = answer.status; break;
    }
    pending->handler(answer);
}

void CardDavClient::abort()
{
    // A copy is walked because an aborted reply can finish at once and finishReply then removes
    // its entry from m_pending.
    const QList<Pending *> running = m_pending;
    for (Pending *pending : running) {
        pending->stopError = Error::Cancelled;
        pending->stopText = QStringLiteral("Cancelled");
        pending->reply->abort();
    }
}

namespace {
// The outcome of an answer that should have been a multistatus, and its parse.
CardDavClient::Outcome multistatusOf(const CardDavClient::Outcome &transport, int status, const QByteArray &body,
                                     const QUrl &url, DavMultistatus &parsed)
{
    // A transport failure passes through unchanged; 403 becomes Forbidden, any other status than
    // 207 NotCardDav, and a body that does not parse MalformedAnswer.
    if (!transport.ok())
        return transport;
    const QString where = url.adjusted(QUrl::RemoveUserInfo).toDisplayString();
    if (status != 207)
        return {status == 403 ? CardDavClient::Error::Forbidden : CardDavClient::Error::NotCardDav, status,
                QStringLiteral("%1: not a CardDAV server (it answered %2 where a WebDAV server answers 207)")
                    .arg(where)
                    .arg(status),
                {}};
    QString error;
    if (!DavMultistatus::parse(body, parsed, error))
        return {CardDavClient::Error::MalformedAnswer, status,
                QStringLiteral("%1: the server's answer could not be read: %2").arg(where, error), {}};
    return {CardDavClient::Error::None, status, {}, {}};
}
} // namespace

void CardDavClient::discover(const QUrl &server, std::function<void(const Outcome &, const QList<AddressBook> &)> done)
{
    // The client's own user name, when set, wins over one in the address.
    const QUrl start = withUser(server, m_user.isEmpty() ? server.userName() : m_user);
    const QString path = start.path();
    // With no path the well-known address is tried first, and the address given is the fallback.
    if (path.isEmpty() || path == QLatin1StringView("/")) {
        QUrl wellKnown = start;
        wellKnown.setPath(QStringLiteral("/.well-known/carddav"));
        return findPrincipal(wellKnown, [this, start, done](const Outcome &outcome, const QList<AddressBook> &books) {
            // A server without the well-known address is asked at the address given.
            if (outcome.error == Error::NotFound || outcome.error == Error::NotCardDav)
                return findPrincipal(start, done);
            done(outcome, books);
        });
    }
    findPrincipal(start, done);
}

void CardDavClient::findPrincipal(const QUrl &start, std::function<void(const Outcome &, const QList<AddressBook> &)> done)
{
    send("PROPFIND", start,
         propfindBody("<d:current-user-principal/><d:resourcetype/><d:displayname/><card:addressbook-home-set/>"),
         {{"Depth", "0"}, {"Content-Type", XmlType}}, [this, done](const Answer &answer) {
             DavMultistatus parsed;
             const Outcome outcome = multistatusOf(answer.outcome, answer.status, answer.body, answer.url, parsed);
             if (!outcome.ok())
                 return done(outcome, {});
             // The first response that decides anything wins: an address book itself, else a home
             // set, else a principal to ask next.
             for (const DavMultistatus::Response &response : std::as_const(parsed.responses)) {
                 if (response.isAddressBook) {
                     // The answering address's user name goes along, so later requests and the
                     // stored book keep it.
                     const QUrl book = withUser(answer.url.resolved(QUrl(response.href)), answer.url.userName());
                     return done(outcome, {AddressBook{book, response.displayName}});
                 }
                 if (!response.homeSets.isEmpty())
                     return listBooks(withUser(answer.url.resolved(QUrl(response.homeSets.first())), answer.url.userName()),
                                      done);
                 if (!response.principal.isEmpty())
                     return findHome(withUser(answer.url.resolved(QUrl(response.principal)), answer.url.userName()),
                                     done);
             }
             done({Error::NotCardDav, answer.status,
                   QStringLiteral("%1: not a CardDAV server (it names no user and no address books)")
                       .arg(answer.url.adjusted(QUrl::RemoveUserInfo).toDisplayString()),
                   {}},
                  {});
         });
}

void CardDavClient::findHome(const QUrl &principal, std::function<void(const Outcome &, const QList<AddressBook> &)> done)
{
    // Depth 0 asks about the principal alone, not what lies below it.
    send("PROPFIND", principal, propfindBody("<card:addressbook-home-set/>"), {{"Depth", "0"}, {"Content-Type", XmlType}},
         [this, done](const Answer &answer) {
             DavMultistatus parsed;
             const Outcome outcome = multistatusOf(answer.outcome, answer.status, answer.body, answer.url, parsed);
             if (!outcome.ok())
                 return done(outcome, {});
             for (const DavMultistatus::Response &response : std::as_const(parsed.responses)) {
                 if (!response.homeSets.isEmpty())
                     return listBooks(withUser(answer.url.resolved(QUrl(response.homeSets.first())), answer.url.userName()),
                                      done);
             }
             done({Error::NotCardDav, answer.status,
                   QStringLiteral("%1: not a CardDAV server (the user has no address-book home)")
                       .arg(answer.url.adjusted(QUrl::RemoveUserInfo).toDisplayString()),
                   {}},
                  {});
         });
}

void CardDavClient::listBooks(const QUrl &home, std::function<void(const Outcome &, const QList<AddressBook> &)> done)
{
    // Depth 1 lists the home's children; only address books are kept, and an empty list is still
    // an ok outcome.
    send("PROPFIND", home, propfindBody("<d:resourcetype/><d:displayname/>"), {{"Depth", "1"}, {"Content-Type", XmlType}},
         [done](const Answer &answer) {
             DavMultistatus parsed;
             const Outcome outcome = multistatusOf(answer.outcome, answer.status, answer.body, answer.url, parsed);
             if (!outcome.ok())
                 return done(outcome, {});
             QList<AddressBook> books;
             for (const DavMultistatus::Response &response : std::as_const(parsed.responses)) {
                 if (response.isAddressBook)
                     books.append({withUser(answer.url.resolved(QUrl(response.href)), answer.url.userName()),
                                   response.displayName});
             }
             done(outcome, books);
         });
}

void CardDavClient::read(const QUrl &book, const QByteArray &syncToken, std::function<void(const ReadResult &)> done)
{
    send("REPORT", book, syncBody(syncToken), {{"Depth", "1"}, {"Content-Type", XmlType}},
         [this, book, syncToken, done](const Answer &answer) {
             // A token the server no longer knows, or no tokens at all: the whole book.
             const bool tokenRefused = !syncToken.isEmpty() && (answer.status == 403 || answer.status == 409);
             const bool noSync = syncToken.isEmpty()
                                 && (answer.status == 400 || answer.status == 403 || answer.status == 405
                                     || answer.status == 415 || answer.status == 501);
             if (answer.outcome.ok() && tokenRefused)
                 return read(book, {}, done);
             if (answer.outcome.ok() && noSync)
                 return readWhole(book, done);
             ReadResult result;
             DavMultistatus parsed;
             result.outcome = multistatusOf(answer.outcome, answer.status, answer.body, answer.url, parsed);
             if (!result.outcome.ok())
                 return done(result);
             // Only a read without a token is complete, the retry above included; AddressBookSync
             // then replaces every card.
             result.complete = syncToken.isEmpty();
             result.syncToken = parsed.syncToken;
             QStringList withoutData;
             for (const DavMultistatus::Response &response : std::as_const(parsed.responses)) {
                 if (samePath(response.href, book.path()))
                     continue;
                 // Sync reports list a deleted card with 404 or 410 status.
                 if (response.status == 404 || response.status == 410)
                     result.removed.append(response.href);
                 else if (response.hasAddressData)
                     result.cards.append({response.href, response.etag, response.addressData});
                 else
                     withoutData.append(response.href);
             }
             if (withoutData.isEmpty())
                 return done(result);
             // Some servers name the changed cards without their data.
             send("REPORT", book, multigetBody(withoutData), {{"Depth", "1"}, {"Content-Type", XmlType}},
                  [result, done](const Answer &fetched) mutable {
                      // The result is a captured copy, so the multiget's cards are added to what
                      // the sync already found.
                      DavMultistatus cards;
                      const Outcome outcome =
                          multistatusOf(fetched.outcome, fetched.status, fetched.body, fetched.url, cards);
                      if (!outcome.ok()) {
                          result.outcome = outcome;
                          return done(result);
                      }
                      for (const DavMultistatus::Response &response : std::as_const(cards.responses)) {
                          if (response.hasAddressData)
                              result.cards.append({response.href, response.etag, response.addressData});
                      }
                      done(result);
                  });
         });
}

void CardDavClient::readWhole(const QUrl &book, std::function<void(const ReadResult &)> done)
{
    // The result has no sync token, so the next read() again sends none and, on such a server,
    // ends up here again.
    send("REPORT", book, queryBody(), {{"Depth", "1"}, {"Content-Type", XmlType}}, [book, done](const Answer &answer) {
        ReadResult result;
        DavMultistatus parsed;
        result.outcome = multistatusOf(answer.outcome, answer.status, answer.body, answer.url, parsed);
        if (!result.outcome.ok())
            return done(result);
        result.complete = true;
        // Responses without data and the collection itself are passed over.
        for (const DavMultistatus::Response &response : std::as_const(parsed.responses)) {
            if (response.hasAddressData && !samePath(response.href, book.path()))
                result.cards.append({response.href, response.etag, response.addressData});
        }
        done(result);
    });
}

void CardDavClient::putCard(const QUrl &card, const QByteArray &data, const QByteArray &etag,
                            std::function<void(const WriteResult &)> done)
{
    Headers headers{{"Content-Type", "text/vcard; charset=utf-8"}};
    // Without an ETag the card must be new, so If-None-Match "*" keeps an existing card from being
    // written over; with one, a changed card answers 412, which finishReply makes a Conflict.
    headers.append(etag.isEmpty() ? std::pair<QByteArray, QByteArray>("If-None-Match", "*")
                                  : std::pair<QByteArray, QByteArray>("If-Match", etag));
    send("PUT", card, data, headers, [done](const Answer &answer) {
        WriteResult result;
        result.outcome = answer.outcome;
        // A 412 is already a Conflict from finishReply; any other status outside 2xx becomes a
        // ServerError.
        if (result.outcome.ok() && answer.status / 100 != 2)
            result.outcome = {Error::ServerError, answer.status,
                              QStringLiteral("%1: the server did not take the card (%2)")
                                  .arg(answer.url.adjusted(QUrl::RemoveUserInfo).toDisplayString())
                                  .arg(answer.status),
                              {}};
        // The server need not send an ETag; AddressBookWriter reads the card back when it is
        // empty.
        result.etag = answer.etag;
        done(result);
    });
}

void CardDavClient::deleteCard(const QUrl &card, const QByteArray &etag, std::function<void(const Outcome &)> done)
{
    Headers headers;
    // Without an ETag the delete is unconditional.
    if (!etag.isEmpty())
        headers.append({"If-Match", etag});
    send("DELETE", card, {}, headers, [done](const Answer &answer) {
        Outcome outcome = answer.outcome;
        if (outcome.ok() && answer.status / 100 != 2)
            outcome = {Error::ServerError, answer.status,
                       QStringLiteral("%1: the server did not delete the card (%2)")
                           .arg(answer.url.adjusted(QUrl::RemoveUserInfo).toDisplayString())
                           .arg(answer.status),
                       {}};
        done(outcome);
    });
}

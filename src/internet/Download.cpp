/*
 * Runs one HTTP GET and reports its end through finished() or failed(). start resets the state and
 * refuses a disallowed address or an unopenable file by a queued signal; otherwise it sends the
 * request and starts the deadline. The reply's redirected, readyRead and finished signals drive
 * the rest: each redirect is checked, readData enforces the size limits as bytes arrive, and
 * replyFinished judges the outcome. stop records a reason and aborts the reply; replyFinished then
 * reports that reason rather than the reply's own error.
 */
#include "internet/Download.h"

#include "internet/UpdateAddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {
// A loop of redirects ends here, before Qt's own limit, at which Qt hands over the last redirect
// as if it were the answer.
constexpr int MaxRedirects = 5;
// What the network layer keeps for us before we read it.
constexpr qint64 ReadBufferBytes = 64 * 1024;
} // namespace

Download::Download(QNetworkAccessManager &manager, Limits limits, QObject *parent)
    : QObject(parent), m_manager(manager), m_limits(limits)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this]() {
        stop(QNetworkReply::TimeoutError, Failure::TooSlow,
             QStringLiteral("No whole answer within %1 seconds")
                 .arg(std::chrono::duration_cast<std::chrono::seconds>(m_limits.deadline).count()));
    });
}

Download::~Download()
{
    // Disconnected first, so the finished() that abort() emits cannot reach replyFinished on an
    // object being destroyed; the reply is then deleted through the event loop.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Download::start(const QUrl &url, const QString &targetFile, qint64 expectedSize)
{
    // The state of an earlier download is reset; m_stopCode must be 0 again, or stop() and
    // readData() would ignore the new download.
    m_data.clear();
    m_received = 0;
    m_expectedSize = expectedSize;
    m_stopCode = 0;
    m_stopFailure = Failure::Other;
    m_stopText.clear();
    m_file.reset();
    m_url = url;
    m_redirects = 0;
    if (!UpdateAddress::isAllowed(url)) {
        // Reported from the event loop, as every other outcome is.
        QMetaObject::invokeMethod(
            this,
            [this, url]() {
                emit failed(QNetworkReply::ProtocolUnknownError,
                            QStringLiteral("Refused to fetch %1: only https is allowed, and http to this computer")
                                .arg(url.toDisplayString()),
                            Failure::Other);
            },
            Qt::QueuedConnection);
        return;
    }
    if (!targetFile.isEmpty()) {
        m_file = std::make_unique<QSaveFile>(targetFile);
        if (!m_file->open(QIODevice::WriteOnly)) {
            const QString text = m_file->errorString();
            m_file.reset();
            QMetaObject::invokeMethod(
                this, [this, text]() { emit failed(QNetworkReply::UnknownContentError, text, Failure::Other); },
                Qt::QueuedConnection);
            return;
        }
    }

    QNetworkRequest request(url);
    // With the user-verified policy, Qt follows a redirect only after redirectAllowed() is
    // emitted, which lets the redirected handler below check each hop first.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Accept", "*/*");
    // A server that stops sending ends the download before the deadline does.
    request.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    m_reply = m_manager.get(request);
    m_reply->setReadBufferSize(ReadBufferBytes);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        // The counter is raised before the check: the sixth redirect gives 6 > 5 and stops the
        // download.
        if (++m_redirects > MaxRedirects)
            return stop(QNetworkReply::TooManyRedirectsError, Failure::TooManyRedirects,
                        QStringLiteral("More than %1 redirects").arg(MaxRedirects));
        // Checked against the current hop, not the first address, and m_url then moves on so the
        // next redirect is judged from there.
        if (UpdateAddress::isAllowedRedirect(m_url, target)) {
            m_url = target;
            emit m_reply->redirectAllowed();
            return;
        }
        stop(QNetworkReply::InsecureRedirectError, Failure::Other,
             QStringLiteral("Refused to follow a redirect to %1: only https is allowed").arg(target.toDisplayString()));
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::readData);
    connect(m_reply, &QNetworkReply::finished, this, &Download::replyFinished);
    m_deadline.start(m_limits.deadline);
}

bool Download::isRunning() const
{
    return !m_reply.isNull();
}

void Download::abort()
{
    stop(QNetworkReply::OperationCanceledError, Failure::Cancelled, QStringLiteral("Operation canceled"));
}

void Download::stop(int code, Failure failure, const QString &text)
{
    // Only the first reason is kept; with no reply, or with a reason already recorded, nothing
    // happens. The reply's finished signal then brings replyFinished, which reports this reason.
    if (!m_reply || m_stopCode != 0)
        return;
    m_stopCode = code;
    m_stopFailure = failure;
    m_stopText = text;
    m_reply->abort();
}

void Download::readData()
{
    // Bytes arriving after a stop are left unread.
    if (m_stopCode != 0)
        return;
    const QByteArray bytes = m_reply->readAll();
    // The count grows before any check, so each check judges the total including this piece. With
    // 1000 bytes announced, pieces of 600 and 500 make 1100 and stop the download before the
    // second piece is written.
    m_received += bytes.size();
    // More than announced can only be the wrong file; it is not taken further.
    if (m_expectedSize >= 0 && m_received > m_expectedSize)
        return stop(QNetworkReply::UnknownContentError, Failure::TooLarge,
                    QStringLiteral("The file is larger than the announced %1 bytes").arg(m_expectedSize));
    if (!m_file) {
        // The memory limit applies only without a file; a file is bounded only by its announced
        // size, when one is given.
        if (m_received > m_limits.memoryBytes)
            return stop(QNetworkReply::UnknownContentError, Failure::TooLarge,
                        QStringLiteral("The answer is larger than %1 bytes").arg(m_limits.memoryBytes));
        m_data += bytes;
    } else if (m_file->write(bytes) != bytes.size()) {
        return stop(QNetworkReply::UnknownContentError, Failure::Other, m_file->errorString());
    }
    // Reported for every piece: the reply's own progress signal is held back for a tenth of a second.
    const QVariant total = m_reply->header(QNetworkRequest::ContentLengthHeader);
    emit progress(total.isValid() ? total.toLongLong() : -1, m_received);
}

void Download::replyFinished()
{
    m_deadline.stop();
    // Bytes still buffered when the reply ends are read first, so the size checks below see the
    // whole answer.
    if (m_stopCode == 0 && m_reply->error() == QNetworkReply::NoError && m_reply->bytesAvailable() > 0)
        readData();
    QNetworkReply *reply = m_reply;
    // Cleared before any signal is emitted, so isRunning() is already false in a handler of
    // finished() or failed(). deleteLater keeps the reply usable for the checks below.
    m_reply = nullptr;
    reply->deleteLater();
    if (m_stopCode != 0)
        return fail(m_stopCode, m_stopText, m_stopFailure);
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->error(), reply->errorString(), failureOf(reply->error()));
    // Only an answer of its own counts: not a redirect left over, nor none at all (Qt can end a
    // chain of redirects that way).
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // An absent status reads as 0. After 2 followed redirects, a leftover 302 or a 0 status both
    // give "2 redirects led to no answer".
    if (status / 100 == 3 || (status < 200 && m_redirects > 0))
        return fail(QNetworkReply::TooManyRedirectsError,
                    QStringLiteral("%1 redirects led to no answer").arg(m_redirects), Failure::TooManyRedirects);
    if (status < 200)
        return fail(QNetworkReply::ProtocolFailure, QStringLiteral("The server gave no answer"), Failure::Other);
    // Too few bytes fail here too: 900 of an announced 1000 is refused.
    if (m_expectedSize >= 0 && m_received != m_expectedSize)
        return fail(QNetworkReply::UnknownContentError,
                    QStringLiteral("The file has %1 bytes instead of the announced %2").arg(m_received).arg(m_expectedSize),
                    Failure::Other);
    // commit() moves the temporary file onto the target name; if it fails, the target is left as
    // it was.
    if (m_file && !m_file->commit()) {
        const QString text = m_file->errorString();
        m_file.reset();
        return fail(QNetworkReply::UnknownContentError, text, Failure::Other);
    }
    m_file.reset();
    emit finished();
}

Download::Failure Download::failureOf(int code)
{
    // Sorts the reply's own network errors into the kinds failed() names; any code not listed
    // becomes Other.
    switch (code) {
    // Not cancelled by us: the network layer's transfer timeout.
    case QNetworkReply::OperationCanceledError: return Failure::TooSlow;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::BackgroundRequestNotAllowedError: return Failure::NoNetwork;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError: return Failure::Unreachable;
    case QNetworkReply::TooManyRedirectsError: return Failure::TooManyRedirects;
    default: return Failure::Other;
    }
}

void Download::fail(int code, const QString &text, Failure failure)
{
    // A file still open here has its temporary content discarded before failed() is emitted.
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    emit failed(code, text, failure);
}

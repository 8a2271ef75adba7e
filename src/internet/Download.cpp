#include "internet/Download.h"

#include "internet/UpdateAddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

Download::Download(QNetworkAccessManager &manager, QObject *parent) : QObject(parent), m_manager(manager) {}

Download::~Download()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void Download::start(const QUrl &url, const QString &targetFile, qint64 expectedSize)
{
    m_data.clear();
    m_received = 0;
    m_expectedSize = expectedSize;
    m_stopCode = 0;
    m_stopText.clear();
    m_file.reset();
    if (!UpdateAddress::isAllowed(url)) {
        // Reported from the event loop, as every other outcome is.
        QMetaObject::invokeMethod(
            this,
            [this, url]() {
                emit failed(QNetworkReply::ProtocolUnknownError,
                            QStringLiteral("Refused to fetch %1: only https is allowed, and http to this computer")
                                .arg(url.toDisplayString()));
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
                this, [this, text]() { emit failed(QNetworkReply::UnknownContentError, text); }, Qt::QueuedConnection);
            return;
        }
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setRawHeader("Accept", "*/*");
    // A server that stops sending ends the download instead of leaving the dialog waiting.
    request.setTransferTimeout(QNetworkRequest::DefaultTransferTimeoutConstant);
    if (!m_userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    m_reply = m_manager.get(request);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        if (UpdateAddress::isAllowedRedirect(target)) {
            emit m_reply->redirectAllowed();
            return;
        }
        m_stopCode = QNetworkReply::InsecureRedirectError;
        m_stopText = QStringLiteral("Refused to follow a redirect to %1: only https is allowed").arg(target.toDisplayString());
        m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::readyRead, this, &Download::readData);
    connect(m_reply, &QNetworkReply::finished, this, &Download::replyFinished);
}

bool Download::isRunning() const
{
    return !m_reply.isNull();
}

void Download::abort()
{
    if (m_reply)
        m_reply->abort();
}

void Download::readData()
{
    const QByteArray bytes = m_reply->readAll();
    m_received += bytes.size();
    // More than announced can only be the wrong file; it is not taken further.
    if (m_expectedSize >= 0 && m_received > m_expectedSize && m_stopCode == 0) {
        m_stopCode = QNetworkReply::UnknownContentError;
        m_stopText = QStringLiteral("The file is larger than the announced %1 bytes").arg(m_expectedSize);
        m_reply->abort();
        return;
    }
    if (!m_file) {
        m_data += bytes;
    } else if (m_file->write(bytes) != bytes.size() && m_stopCode == 0) {
        m_stopCode = QNetworkReply::UnknownContentError;
        m_stopText = m_file->errorString();
        m_reply->abort();
        return;
    }
    // Reported for every piece: the reply's own progress signal is held back for a tenth of a second.
    const QVariant total = m_reply->header(QNetworkRequest::ContentLengthHeader);
    emit progress(total.isValid() ? total.toLongLong() : -1, m_received);
}

void Download::replyFinished()
{
    if (m_stopCode == 0 && m_reply->error() == QNetworkReply::NoError && m_reply->bytesAvailable() > 0)
        readData();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (m_stopCode != 0)
        return fail(m_stopCode, m_stopText);
    if (reply->error() != QNetworkReply::NoError)
        return fail(reply->error(), reply->errorString());
    if (m_expectedSize >= 0 && m_received != m_expectedSize)
        return fail(QNetworkReply::UnknownContentError,
                    QStringLiteral("The file has %1 bytes instead of the announced %2").arg(m_received).arg(m_expectedSize));
    if (m_file && !m_file->commit()) {
        const QString text = m_file->errorString();
        m_file.reset();
        return fail(QNetworkReply::UnknownContentError, text);
    }
    m_file.reset();
    emit finished();
}

void Download::fail(int code, const QString &text)
{
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    emit failed(code, text);
}

#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// One HTTP download on the event loop of the calling thread, into memory or into a file. A file is
// written through QSaveFile: it appears under its name only when the whole download arrived, so a
// cut or refused download leaves nothing behind. Only https is fetched (http to a loopback address
// only), redirects only to https, and a file must have exactly the size announced for it.
class Download : public QObject
{
    Q_OBJECT
public:
    explicit Download(QNetworkAccessManager &manager, QObject *parent = nullptr);
    ~Download() override;

    void setUserAgent(const QString &agent) { m_userAgent = agent; }
    // Starts the download; `expectedSize` of -1 means no size was announced.
    void start(const QUrl &url, const QString &targetFile = QString(), qint64 expectedSize = -1);
    // Stops a running download; failed() follows with the code of a cancelled operation.
    void abort();
    bool isRunning() const;

    // What arrived, for a download into memory.
    const QByteArray &data() const { return m_data; }

signals:
    // The announced total (-1 when unknown) and the bytes received so far.
    void progress(qint64 total, qint64 received);
    void finished();
    // `code` is the network error's number, `text` its description.
    void failed(int code, const QString &text);

private:
    void readData();
    void replyFinished();
    void fail(int code, const QString &text);

    QNetworkAccessManager &m_manager;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_data;
    QString m_userAgent;
    qint64 m_expectedSize = -1;
    qint64 m_received = 0;
    // Why the download was stopped by us, when it was.
    int m_stopCode = 0;
    QString m_stopText;
};

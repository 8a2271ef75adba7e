#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

// One HTTP download on the event loop of the calling thread, into memory or into a file. A file is
// written through QSaveFile: it appears under its name only when the whole download arrived, so a
// cut or refused download leaves nothing behind. Only https is fetched (http to a loopback address
// only), redirects only to https (or from a server on this computer to itself), and a file must
// have exactly the size announced for it.
class Download : public QObject
{
    Q_OBJECT
public:
    // What ended a download, for a message that names it.
    enum class Failure { Cancelled, NoNetwork, Unreachable, TooManyRedirects, TooLarge, TooSlow, Other };
    Q_ENUM(Failure)

    // The most a download takes: the bytes it keeps in memory (a file takes what was announced
    // for it) and the time from its start to its last byte, however slowly the bytes come.
    struct Limits
    {
        qint64 memoryBytes;
        std::chrono::milliseconds deadline;
    };

    Download(QNetworkAccessManager &manager, Limits limits, QObject *parent = nullptr);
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
    void failed(int code, const QString &text, Download::Failure failure);

private:
    void readData();
    void replyFinished();
    void stop(int code, Failure failure, const QString &text);
    void fail(int code, const QString &text, Failure failure);
    static Failure failureOf(int code);

    QNetworkAccessManager &m_manager;
    const Limits m_limits;
    QTimer m_deadline;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_data;
    QString m_userAgent;
    // Where the request is, after the redirects followed so far.
    QUrl m_url;
    int m_redirects = 0;
    qint64 m_expectedSize = -1;
    qint64 m_received = 0;
    // Why the download was stopped by us, when it was.
    int m_stopCode = 0;
    Failure m_stopFailure = Failure::Other;
    QString m_stopText;
};

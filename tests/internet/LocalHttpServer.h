#pragma once

#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP server of the tests, on 127.0.0.1 only, that answers each path as scripted.
class LocalHttpServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Response
    {
        // `contentLength` as announced: -1 the body's size, -2 none (the end is the closed
        // connection). Only `sendBytes` body bytes are sent (-1 all); then the connection closes,
        // or stays open with `hold`. `headers` are extra lines, e.g. "Location: ...".
        Response(int status = 200, QByteArray body = {}, qint64 contentLength = -1, qint64 sendBytes = -1,
                 bool hold = false, QList<QByteArray> headers = {})
            : status(status), body(std::move(body)), contentLength(contentLength), sendBytes(sendBytes), hold(hold),
              headers(std::move(headers))
        {
        }
        int status;
        QByteArray body;
        qint64 contentLength;
        qint64 sendBytes;
        bool hold;
        QList<QByteArray> headers;
        // With a pause, the body goes out one byte after each pause, over and over, and the
        // connection stays open.
        int dripMs = 0;
        // A body of this many bytes, made as it is sent, instead of `body`.
        qint64 streamBytes = 0;
        // Nothing is sent at all: the connection stays open without an answer.
        bool silent = false;
    };

    explicit LocalHttpServer(QObject *parent = nullptr);

    void serve(const QString &path, const Response &response) { m_responses.insert(path, response); }
    QUrl url(const QString &path) const;
    // The requests' paths in order, and their User-Agent headers.
    QStringList requests;
    QList<QByteArray> userAgents;

private:
    void answer(QTcpSocket *socket);
    void drip(QTcpSocket *socket, const QByteArray &body, int pauseMs, qsizetype at);
    void stream(QTcpSocket *socket, qint64 bytes);

    QHash<QString, Response> m_responses;
};

Q_DECLARE_METATYPE(LocalHttpServer::Response)

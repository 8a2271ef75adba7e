/*
 * A scripted HTTP/1.1 server for tests. It reads each request's header, records the request's path
 * and User-Agent in order, and answers from the Response registered for that path by serve. A
 * Response can be sent whole, cut short, announced with a false length, dripped one byte at a
 * time, streamed as a large generated body, or withheld. Each socket keeps its own receive buffer
 * until the socket is destroyed, and a socket is deleted once it disconnects.
 */
#include "LocalHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

LocalHttpServer::LocalHttpServer(QObject *parent) : QTcpServer(parent)
{
    // Listens on the loopback address only, on a free port that the system picks; url reads that
    // port back.
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket *socket = nextPendingConnection()) {
            // One buffer per socket, freed by the socket's destroyed signal, so bytes of a header
            // that arrive in pieces are collected until the header is complete.
            auto *buffer = new QByteArray;
            connect(socket, &QObject::destroyed, this, [buffer]() { delete buffer; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer]() {
                *buffer += socket->readAll();
                // Waits for the blank line that ends the header; any request body is never read.
                if (!buffer->contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> lines = buffer->split('\n');
                // The path is the second word of the request line, for example "GET /book/
                // HTTP/1.1" gives "/book/"; a malformed line gives an empty string.
                requests << QString::fromLatin1(lines.value(0).split(' ').value(1));
                QByteArray agent;
                for (const QByteArray &line : lines) {
                    if (line.toLower().startsWith("user-agent:"))
                        agent = line.mid(11).trimmed();
                }
                userAgents << agent;
                // Clearing the buffer lets a connection kept open after a redirect carry the next
                // request, which is then parsed on its own.
                buffer->clear();
                answer(socket);
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void LocalHttpServer::answer(QTcpSocket *socket)
{
    // A path with no scripted answer gets a 404 with the body "not here".
    const Response response = m_responses.value(requests.constLast(), Response(404, "not here"));
    if (response.silent)
        return;
    // A redirect keeps the connection for the next request, as servers do; Qt may send it there.
    const bool redirect = response.status / 100 == 3;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    if (!redirect)
        head += "Connection: close\r\n";
    // The value -2 leaves out Content-Length, so only the closed connection marks the end of the
    // body; -1 announces the real body size.
    if (response.contentLength != -2)
        head += "Content-Length: "
                + QByteArray::number(response.contentLength == -1 ? response.body.size() : response.contentLength) + "\r\n";
    for (const QByteArray &header : response.headers)
        head += header + "\r\n";
    socket->write(head + "\r\n");
    if (response.dripMs > 0)
        return drip(socket, response.body, response.dripMs, 0);
    if (response.streamBytes > 0)
        return stream(socket, response.streamBytes);
    // A non-negative sendBytes sends only that many bytes of the body, for example 10 of an
    // announced 100.
    socket->write(response.sendBytes < 0 ? response.body : response.body.left(response.sendBytes));
    socket->flush();
    // With hold, or after a redirect, the connection stays open after the answer.
    if (!response.hold && !redirect)
        socket->disconnectFromHost();
}

void LocalHttpServer::drip(QTcpSocket *socket, const QByteArray &body, int pauseMs, qsizetype at)
{
    // A QPointer keeps the timer from writing to a socket that has already been deleted; the drip
    // stops once the socket is no longer connected.
    QTimer::singleShot(pauseMs, this, [this, socket = QPointer<QTcpSocket>(socket), body, pauseMs, at]() {
        if (!socket || socket->state() != QAbstractSocket::ConnectedState)
            return;
        // The position wraps around, so the body repeats for as long as the connection stays open.
        socket->write(body.mid(at % body.size(), 1));
        drip(socket, body, pauseMs, at + 1);
    });
}

void LocalHttpServer::stream(QTcpSocket *socket, qint64 bytes)
{
    // One 64 KiB block, shared by every stream, carries the generated body.
    static const QByteArray block(64 * 1024, 'x');
    // The next block goes out when the last has been taken, so the server never holds more.
    const auto left = std::make_shared<qint64>(bytes);
    const auto sendNext = [socket, left]() {
        // Nothing more is written while earlier bytes are still waiting to be sent; the
        // bytesWritten signal calls this again once they have gone.
        if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
            return;
        // Once all the bytes have been sent, the server closes the connection to mark the end of
        // the body.
        if (*left <= 0) {
            socket->disconnectFromHost();
            return;
        }
        // The last block is cut to what is left, for example 10 bytes when 10 remain.
        const qint64 size = std::min<qint64>(*left, block.size());
        socket->write(block.constData(), size);
        *left -= size;
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, sendNext);
    sendNext();
}

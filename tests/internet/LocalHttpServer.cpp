#include "LocalHttpServer.h"

#include <QTcpSocket>

LocalHttpServer::LocalHttpServer(QObject *parent) : QTcpServer(parent)
{
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this]() {
        while (QTcpSocket *socket = nextPendingConnection()) {
            auto *buffer = new QByteArray;
            connect(socket, &QObject::destroyed, this, [buffer]() { delete buffer; });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer]() {
                *buffer += socket->readAll();
                if (!buffer->contains("\r\n\r\n"))
                    return;
                const QList<QByteArray> lines = buffer->split('\n');
                requests << QString::fromLatin1(lines.value(0).split(' ').value(1));
                QByteArray agent;
                for (const QByteArray &line : lines) {
                    if (line.toLower().startsWith("user-agent:"))
                        agent = line.mid(11).trimmed();
                }
                userAgents << agent;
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
    const Response response = m_responses.value(requests.constLast(), Response(404, "not here"));
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\nConnection: close\r\n";
    if (response.contentLength != -2)
        head += "Content-Length: "
                + QByteArray::number(response.contentLength == -1 ? response.body.size() : response.contentLength) + "\r\n";
    for (const QByteArray &header : response.headers)
        head += header + "\r\n";
    socket->write(head + "\r\n");
    socket->write(response.sendBytes < 0 ? response.body : response.body.left(response.sendBytes));
    socket->flush();
    if (!response.hold)
        socket->disconnectFromHost();
}

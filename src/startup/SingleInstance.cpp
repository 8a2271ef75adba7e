#include "startup/SingleInstance.h"

#include "core/DebugLog.h"

#include "settings/RegistryStore.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <sys/socket.h>
#include <unistd.h>

namespace {
// $XDG_RUNTIME_DIR, else a private folder of the user's that Qt makes.
QString runtimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

// The base name, the user and the settings folder: two sessions of one user with different
// settings never meet.
QString instanceName(const QString &baseName, const QString &settingsFolder)
{
    const QByteArray folder = QDir::cleanPath(QDir(settingsFolder).absolutePath()).toUtf8();
    const QByteArray key = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("%1-%2-%3").arg(baseName).arg(::getuid()).arg(QString::fromLatin1(key));
}

// Only the user who runs this instance may hand anything over.
bool peerIsSameUser(QLocalSocket *socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto fd = static_cast<int>(socket->socketDescriptor());
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}
} // namespace

SingleInstance::SingleInstance(const QString &baseName, const QString &settingsFolder, QObject *parent)
    : QObject(parent),
      m_serverName(QDir(runtimeFolder()).filePath(instanceName(baseName, settingsFolder) + QStringLiteral(".socket"))),
      m_lockPath(QDir(runtimeFolder()).filePath(instanceName(baseName, settingsFolder) + QStringLiteral(".lock")))
{
}

QString SingleInstance::defaultSettingsFolder()
{
    return QFileInfo(RegistryStore::defaultHivePath()).absolutePath();
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryBecomeFirst()
{
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    m_lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(m_serverName); // a socket left by a process that died
    if (!m_server->listen(m_serverName))
        DEBUG_LOG(QStringLiteral("Could not listen for hand-overs: ") + m_server->errorString());
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    DEBUG_LOG(QStringLiteral("First instance: listening as '%1'").arg(m_serverName));
    return true;
}

QString SingleInstance::handOverText(bool onlyDialog, const QString &fileName)
{
    if (onlyDialog)
        return QStringLiteral("onlydialog()");
    if (!fileName.isEmpty())
        return QStringLiteral("open(") + fileName + QLatin1Char(')');
    return {};
}

QByteArray SingleInstance::frame(const QString &text)
{
    const QByteArray payload = text.toUtf8();
    QByteArray bytes(4, '\0');
    qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), bytes.data());
    return bytes + payload;
}

std::optional<QString> SingleInstance::validHandOver(const QByteArray &payload)
{
    if (payload.size() > MaxHandOverBytes || payload.contains('\0'))
        return std::nullopt;
    const QString text = QString::fromUtf8(payload);
    if (text.toUtf8() != payload)
        return std::nullopt; // not UTF-8
    if (text.isEmpty() || text == QLatin1StringView("onlydialog()"))
        return text;
    if (text.startsWith(QLatin1StringView("open(")) && text.endsWith(QLatin1Char(')')) && text.size() > 6)
        return text;
    return std::nullopt;
}

bool SingleInstance::sendHandOver(const QString &text, int reachMs, int answerMs) const
{
    DEBUG_LOG(QStringLiteral("Sending a message with the data '%1'").arg(text));
    const QDeadlineTimer reach(reachMs);
    QLocalSocket socket;
    // The first instance may still be starting its server: try again until the deadline.
    while (true) {
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(static_cast<int>(qMax<qint64>(1, reach.remainingTime()))))
            break;
        if (reach.hasExpired()) {
            DEBUG_LOG(QStringLiteral("The first instance could not be reached"));
            return false;
        }
        QThread::msleep(50);
    }
    // Connected: the first may still be busy starting before it reads the text.
    const QDeadlineTimer deadline(answerMs);
    socket.write(frame(text));
    if (!socket.waitForBytesWritten(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
        return false;
    // The answer comes once the first instance has taken the text.
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.read(1) == QByteArray(1, '\1');
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsSameUser(socket)) {
            DEBUG_LOG(QStringLiteral("Hand-over refused: the peer is another user"));
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket *socket)
{
    if (socket->bytesAvailable() < 4)
        return;
    char header[4];
    socket->peek(header, 4);
    const quint32 length = qFromLittleEndian<quint32>(header);
    if (length > MaxHandOverBytes) {
        DEBUG_LOG(QStringLiteral("Hand-over ignored: %1 bytes is too long").arg(length));
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < 4 + static_cast<qint64>(length))
        return;
    socket->read(4);
    const std::optional<QString> text = validHandOver(socket->read(length));
    if (!text) {
        DEBUG_LOG(QStringLiteral("Hand-over ignored: malformed text"));
        socket->abort();
        return;
    }
    // The sender hears at once that its text arrived; what the text asks for runs later from the
    // event loop, never inside this socket's signal (it may show windows and wait for the user).
    socket->write(QByteArray(1, '\1'));
    socket->flush();
    socket->disconnectFromServer();
    QMetaObject::invokeMethod(this, [this, received = *text] { emit handOverReceived(received); }, Qt::QueuedConnection);
}

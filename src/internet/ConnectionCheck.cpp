/*
 * Decides whether the update host can be reached in two steps: an injected system check that may
 * answer online, offline or nothing, then, unless it answered offline, an injected connection
 * attempt whose code 0 means success. connectTo and networkInformationOnline are ready-made forms
 * of these two steps, built on a blocking socket and on the reachability backend that
 * loadNetworkInformation loads. Each step is logged.
 */
#include "internet/ConnectionCheck.h"

#include "core/DebugLog.h"
#include "internet/UpdateAddress.h"

#include <QNetworkInformation>
#include <QTcpSocket>

namespace {
// How long a connection to the update host may take.
constexpr int ConnectTimeoutMs = 10000;

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

ConnectionCheck::ConnectionCheck(SystemOnline systemOnline, AttemptConnect attemptConnect)
    : m_systemOnline(std::move(systemOnline)), m_attemptConnect(std::move(attemptConnect))
{
}

void ConnectionCheck::loadNetworkInformation()
{
    // The backend is loaded at most once per object; a later call only logs.
    if (m_loaded) {
        DEBUG_LOG(QStringLiteral("wininet.dll already loaded"));
        return;
    }
    m_loaded = true;
    DEBUG_LOG(QStringLiteral("Fetching wininet methods"));
    const bool backend = QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    DEBUG_LOG(QStringLiteral("InternetQueryOption found: ") + trueFalse(backend));
    DEBUG_LOG(QStringLiteral("InternetAttemptConnect found: ") + trueFalse(true));
    DEBUG_LOG(QStringLiteral("InternetGetConnectedState found: ") + trueFalse(backend));
}

// Returns nullopt when no backend is loaded, when it cannot report reachability, or when
// reachability is Unknown; Disconnected gives false, and any other level, even local-network only,
// gives true.
std::optional<bool> ConnectionCheck::networkInformationOnline()
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (!information || !information->supports(QNetworkInformation::Feature::Reachability))
        return std::nullopt;
    switch (information->reachability()) {
    case QNetworkInformation::Reachability::Unknown: return std::nullopt;
    case QNetworkInformation::Reachability::Disconnected: return false;
    default: return true;
    }
}

ConnectionCheck::Attempt ConnectionCheck::connectTo(const QUrl &url)
{
    // Blocks the calling thread for up to ConnectTimeoutMs (10 s).
    QTcpSocket socket;
    socket.connectToHost(url.host(), UpdateAddress::portOf(url));
    if (socket.waitForConnected(ConnectTimeoutMs)) {
        socket.disconnectFromHost();
        return {0, QStringLiteral("The operation completed successfully.")};
    }
    // Shifted by one so that a refused connection, socket error 0, gives code 1 and is not read as
    // success.
    return {static_cast<int>(socket.error()) + 1, socket.errorString()};
}

bool ConnectionCheck::isConnectedToInternet(const QUrl &updateUrl)
{
    bool result = false;
    const std::optional<bool> online = m_systemOnline();
    // A system that says it is offline is not asked to connect.
    const bool mayBeOnline = online.value_or(true);
    if (online)
        DEBUG_LOG(QStringLiteral("InternetQueryOption = %1, Globally %2")
                      .arg(*online ? 1 : 0)
                      .arg(*online ? QStringLiteral("Online!") : QStringLiteral("Offline!")));
    else
        DEBUG_LOG(QStringLiteral("InternetQueryOption is not available"));

    // An unknown system state (nullopt) still leads to a connection attempt; only an explicit
    // false skips it.
    if (mayBeOnline) {
        const Attempt attempt = m_attemptConnect(updateUrl);
        result = attempt.code == 0;
        DEBUG_LOG(QStringLiteral("InternetAttemptConnect = %1 (%2)").arg(attempt.code).arg(attempt.text));
        DEBUG_LOG(result ? QStringLiteral("Online") : QStringLiteral("Still Offline..."));
    } else {
        DEBUG_LOG(QStringLiteral("Offline - or InternetAttemptConnect is not available"));
    }
    DEBUG_LOG(QStringLiteral("Connected to the web? ") + trueFalse(result));
    return result;
}

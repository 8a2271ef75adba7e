/*
 * Acts as the desktop notification service on its own session-bus connection, so the program under
 * test talks to it instead of a real one. start exports this object and claims the service name;
 * stop undoes both and drops the connection. Notify records each call in `received` and hands back
 * an id. The test can then send back actions and closings through the declared signals.
 */
#include "support/FakeNotificationService.h"

#include <QDBusConnectionInterface>

bool FakeNotificationService::start()
{
    // The object's address goes into the name, so two services alive at once get separate
    // connections.
    m_connectionName = QStringLiteral("fake-notifications-%1").arg(quintptr(this));
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_connectionName);
    // The object is exported before the name is claimed, so a caller that finds the name also
    // finds the object.
    return bus.isConnected()
           && bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                 QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
           && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

void FakeNotificationService::stop()
{
    // Looks the connection up by the name given in start.
    QDBusConnection bus(m_connectionName);
    bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(m_connectionName);
}

uint FakeNotificationService::Notify(const QString &appName, uint, const QString &appIcon, const QString &summary,
                                     const QString &body, const QStringList &actions, const QVariantMap &hints, int)
{
    received.append({appName, appIcon, summary, body, actions, hints});
    // The id counts the notifications received, so the first gets 41 and the second 42; replacesId
    // is ignored.
    return uint(received.size()) + 40;
}

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification service of the test's own, on a bus connection of its own, that keeps what it
// is sent.
class FakeNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Notification
    {
        QString appName;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    // Registers the service on a new connection to the session bus; false when that fails.
    bool start();
    void stop();
    // The connection the service sends on.
    QDBusConnection connection() const { return QDBusConnection(m_connectionName); }
    // The service tells that the user clicked a notification.
    void invokeAction(uint id, const QString &action) { emit ActionInvoked(id, action); }

    QList<Notification> received;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int timeout);
    QStringList GetCapabilities() const { return {QStringLiteral("body"), QStringLiteral("actions")}; }
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QString m_connectionName;
};

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>

// Desktop notifications (org.freedesktop.Notifications on the session bus), where a notification
// service answers; where none does, nothing is shown and nothing fails. Clicking a notification
// sent here reports `activated`, but only when the notification service itself says so.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    // On the session bus.
    explicit DesktopNotifier(QObject *parent = nullptr);
    DesktopNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    // The name of the icon and of the desktop entry the service shows beside the text.
    static QString applicationId();

    // Sends one notification with the default action `openText` (the service's label for a
    // click). False when there is no bus to send it on; a service that does not answer is only
    // logged.
    bool notify(const QString &summary, const QString &body, const QString &openText);

signals:
    void activated();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    // The notifications of this run that are still shown.
    QSet<uint> m_sent;
};

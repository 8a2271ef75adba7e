/*
 * Sends desktop notifications through the freedesktop notification service on a D-Bus connection
 * and turns clicks on them into the activated signal. notify makes an asynchronous Notify call,
 * and the id the service replies with goes into m_sent. ActionInvoked emits activated only for an
 * id in that set, and NotificationClosed takes the id out again. Without a connected bus the
 * constructor connects nothing and notify returns false.
 */
#include "platform/DesktopNotifier.h"

#include "core/DebugLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString DefaultAction = QStringLiteral("default");
} // namespace

DesktopNotifier::DesktopNotifier(QObject *parent) : DesktopNotifier(QDBusConnection::sessionBus(), parent) {}

DesktopNotifier::DesktopNotifier(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus)
{
    // With no bus, no signals are connected and every later notify returns false.
    if (!m_bus.isConnected())
        return;
    // Connected by the service's name: QtDBus passes on only what the name's owner sends.
    m_bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
}

QString DesktopNotifier::applicationId()
{
    return QStringLiteral("org.tarnwick.Vornelle");
}

bool DesktopNotifier::notify(const QString &summary, const QString &body, const QString &openText)
{
    if (!m_bus.isConnected())
        return false;
    // The Notify arguments follow the specification's order: application name, replaced id 0 for a
    // new notification, icon, summary, body, actions as key and label pairs, hints, and timeout -1
    // for the service's default.
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), applicationId()},
                            {QStringLiteral("category"), QStringLiteral("x-vornelle.birthday")}};
    // The body may hold markup for some services: names are text.
    call << QStringLiteral("Vornelle") << uint(0) << applicationId() << summary << body.toHtmlEscaped()
         << QStringList{DefaultAction, openText} << hints << qint32(-1);
    // asyncCall keeps notify from blocking on a slow or missing service; the watcher is parented
    // to this notifier.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        // The id the service returns is kept until the service reports the notification closed, so
        // only a click on one of these ids counts.
        const QDBusPendingReply<uint> reply = *finished;
        if (reply.isError())
            DEBUG_LOG(QStringLiteral("No desktop notification: ") + reply.error().message());
        else
            m_sent.insert(reply.value());
        // deleteLater, because the watcher is still inside its own finished signal here.
        finished->deleteLater();
    });
    return true;
}

void DesktopNotifier::actionInvoked(uint id, const QString &action)
{
    // Another program's notifications are none of ours.
    if (action == DefaultAction && m_sent.contains(id))
        emit activated();
}

void DesktopNotifier::notificationClosed(uint id, uint)
{
    // The close reason is ignored; removing an id that was never stored does nothing.
    m_sent.remove(id);
}

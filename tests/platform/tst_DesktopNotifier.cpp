// Desktop notifications in a private D-Bus session (the test runs under dbus-run-session) with a
// notification service of the test's own.
#include "platform/DesktopNotifier.h"
#include "support/BusMarker.h"
#include "support/FakeNotificationService.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

class tst_DesktopNotifier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
    }

    void oneNotificationReachesTheService()
    {
        FakeNotificationService service;
        QVERIFY(service.start());
        DesktopNotifier notifier;
        QVERIFY(notifier.notify(QStringLiteral("Birthdays today"), QStringLiteral("Anna <A&B>, 40\nBo, 7"),
                                QStringLiteral("Open Vornelle")));
        QTRY_COMPARE(service.received.size(), 1);
        const FakeNotificationService::Notification &sent = service.received.first();
        QCOMPARE(sent.appName, QStringLiteral("Vornelle"));
        QCOMPARE(sent.appIcon, QStringLiteral("org.tarnwick.Vornelle"));
        QCOMPARE(sent.summary, QStringLiteral("Birthdays today"));
        // Names are text, even for a service that reads markup.
        QCOMPARE(sent.body, QStringLiteral("Anna &lt;A&amp;B&gt;, 40\nBo, 7"));
        QCOMPARE(sent.actions, (QStringList{QStringLiteral("default"), QStringLiteral("Open Vornelle")}));
        QCOMPARE(sent.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("org.tarnwick.Vornelle"));
        QVERIFY(BusMarker::passed(QDBusConnection::sessionBus(), service.connection()));
        QCOMPARE(service.received.size(), 1);
        service.stop();
    }

    // A click on the notification opens the window; a look-alike signal from another program
    // or for another notification does not.
    void onlyTheServiceOpensTheWindow()
    {
        FakeNotificationService service;
        QVERIFY(service.start());
        DesktopNotifier notifier;
        QSignalSpy activated(&notifier, &DesktopNotifier::activated);
        QVERIFY(notifier.notify(QStringLiteral("Coming birthdays"), QStringLiteral("Anna"), QStringLiteral("Open")));
        QTRY_COMPARE(service.received.size(), 1);
        const uint id = 41;
        // The service's answer has reached the notifier: a click on the notification counts.
        service.invokeAction(id, QStringLiteral("default"));
        QTRY_COMPARE(activated.size(), 1);

        QDBusConnection forger = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("forger"));
        QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        forged << id << QStringLiteral("default");
        QVERIFY(forger.send(forged));
        service.invokeAction(id + 1, QStringLiteral("default"));
        service.invokeAction(id, QStringLiteral("other"));
        QVERIFY(BusMarker::passed(forger, QDBusConnection::sessionBus()));
        QVERIFY(BusMarker::passed(service.connection(), QDBusConnection::sessionBus()));
        QCOMPARE(activated.size(), 1);

        // A closed notification is forgotten.
        service.CloseNotification(id);
        service.invokeAction(id, QStringLiteral("default"));
        QVERIFY(BusMarker::passed(service.connection(), QDBusConnection::sessionBus()));
        QCOMPARE(activated.size(), 1);
        QDBusConnection::disconnectFromBus(QStringLiteral("forger"));
        service.stop();
    }

    // No service on the bus, or no bus at all: nothing is shown and nothing fails.
    void withoutServiceNothingFails()
    {
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.Notifications")));
        DesktopNotifier notifier;
        QSignalSpy activated(&notifier, &DesktopNotifier::activated);
        QVERIFY(notifier.notify(QStringLiteral("Birthdays today"), QStringLiteral("Anna"), QStringLiteral("Open")));
        // The bus's refusal of the call has been handled once a marker from another connection is.
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
        QVERIFY(BusMarker::passed(other, QDBusConnection::sessionBus()));
        QDBusConnection::disconnectFromBus(QStringLiteral("other"));
        QCOMPARE(activated.size(), 0);

        DesktopNotifier withoutBus(QDBusConnection(QStringLiteral("no such connection")));
        QVERIFY(!withoutBus.notify(QStringLiteral("Birthdays today"), QStringLiteral("Anna"), QStringLiteral("Open")));
    }
};

QTEST_GUILESS_MAIN(tst_DesktopNotifier)
#include "tst_DesktopNotifier.moc"

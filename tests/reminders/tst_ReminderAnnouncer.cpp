// What is announced as a desktop notification beside the reminder window (run in a private
// D-Bus session with the test's own notification service).
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "platform/DesktopNotifier.h"
#include "reminders/ReminderAnnouncer.h"
#include "reminders/ReminderHit.h"
#include "reminders/TodaysBirthdays.h"
#include "settings/Settings.h"
#include "support/BusMarker.h"
#include "support/FakeNotificationService.h"
#include "support/RecordingReminderWindow.h"

#include <QTest>

namespace {
ReminderHit hit(const QString &name, const QDate &occurrence)
{
    return {DateValues::fromDate(occurrence), name, DateValues::fromDate(QDate(1990, 1, 1)), QString(),
            QStringLiteral("/tmp/a.vrn")};
}
} // namespace

class tst_ReminderAnnouncer : public QObject
{
    Q_OBJECT
    FakeNotificationService m_service;

private slots:
    // Starts the fake notification service once for all test functions; if it cannot start,
    // initTestCase fails and Qt Test runs none of the tests.
    void initTestCase() { QVERIFY(m_service.start()); }
    // The service lives as long as the test object, so its received list is emptied before each
    // row and each function, and each count sees only that test's notifications.
    void init() { m_service.received.clear(); }

    // Only the first row expects an announcement: the window hidden, the setting on and an
    // automatic scan. Each other row changes one of these three conditions and expects nothing.
    void announcedOnlyWhileHidden_data()
    {
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<bool>("announced");
        QTest::newRow("hidden, automatic") << true << true << false << true;
        QTest::newRow("window shown") << false << true << false << false;
        QTest::newRow("setting off") << true << false << false << false;
        QTest::newRow("user's own scan") << true << true << true << false;
    }
    void announcedOnlyWhileHidden()
    {
        QFETCH(bool, hidden);
        QFETCH(bool, setting);
        QFETCH(bool, manual);
        QFETCH(bool, announced);
        RecordingReminderWindow window;
        DesktopNotifier notifier;
        Settings settings{QString()};
        settings.setValue<Setting::DesktopNotifications>(setting);
        Languages languages;
        const Clock clock(QDate(2026, 12, 15));
        // The lambda captures hidden by reference, and the announcer asks it whether the window is
        // hidden.
        ReminderAnnouncer announcer({window, notifier, settings, languages, clock}, [&] { return hidden; });

        // With the clock at 15 December, these three hits fall one day before, on and five days
        // after that date. The expected body lists only the second and third, so a hit dated
        // before today is left out of the notification while the window still gets all three.
        const ReminderHits hits{hit(QStringLiteral("Passed Per"), QDate(2026, 12, 14)),
                               hit(QStringLiteral("Today Tea"), QDate(2026, 12, 15)),
                               hit(QStringLiteral("Coming Cai"), QDate(2026, 12, 20))};
        announcer.showReminderDialog(hits, manual);
        // The window shows everything, whatever is announced.
        QCOMPARE(window.shown.size(), 1);
        QCOMPARE(window.shown.first().hits, hits);
        QCOMPARE(window.shown.first().manual, manual);
        if (announced) {
            // QTRY_COMPARE waits because the notification arrives over D-Bus and is not there yet
            // when showReminderDialog returns.
            QTRY_COMPARE(m_service.received.size(), 1);
            QCOMPARE(m_service.received.first().summary, QStringLiteral("Coming birthdays"));
            QCOMPARE(m_service.received.first().body, QStringLiteral("Today Tea\nComing Cai"));
            // Index 1 of the received actions is the text of the action that offers to open the
            // program.
            QCOMPARE(m_service.received.first().actions.value(1), QStringLiteral("Open Vornelle"));
        }
        // The count below is read only after BusMarker::passed succeeds for the session bus and
        // the service's connection. The rows that expect no notification rely on this step, not on
        // a timeout.
        QVERIFY(BusMarker::passed(QDBusConnection::sessionBus(), m_service.connection()));
        QCOMPARE(m_service.received.size(), announced ? 1 : 0);

        // Closing and restoring go to the window once each in every row, whatever was announced.
        announcer.closeReminderDialog();
        announcer.restoreReminderDialog();
        QCOMPARE(window.closed, 1);
        QCOMPARE(window.restored, 1);
    }

    // After setLanguage(1), the summary and the action label are expected in that language. Hidden
    // is always true here, yet three calls give one notification. The empty announceToday sends
    // nothing, and so does a dialog whose only hit lies before today.
    void todaysBirthdaysInTheLanguage()
    {
        RecordingReminderWindow window;
        DesktopNotifier notifier;
        Settings settings{QString()};
        Languages languages;
        RecordingMessenger messenger;
        languages.setLanguage(1, messenger);
        const Clock clock(QDate(2026, 12, 15));
        ReminderAnnouncer announcer({window, notifier, settings, languages, clock}, [] { return true; });
        announcer.announceToday({});
        announcer.showReminderDialog({hit(QStringLiteral("Passed Per"), QDate(2026, 12, 14))}, false);
        // Only the first text of each entry appears in the body, one line per entry.
        announcer.announceToday({{QStringLiteral("Anna, 36"), QString(), QString()}, {QStringLiteral("Bo, 7"), QString(), QString()}});
        // Nothing to announce sends nothing.
        QTRY_COMPARE(m_service.received.size(), 1);
        QCOMPARE(m_service.received.first().summary, QStringLiteral("Födelsedagar i dag"));
        QCOMPARE(m_service.received.first().body, QStringLiteral("Anna, 36\nBo, 7"));
        QCOMPARE(m_service.received.first().actions.value(1), QStringLiteral("Öppna Vornelle"));
    }
};

QTEST_GUILESS_MAIN(tst_ReminderAnnouncer)
#include "tst_ReminderAnnouncer.moc"

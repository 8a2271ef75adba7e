// The clock of days through simulated time: a year of days in a zone with summer time, clocks
// that are set, a machine that sleeps, and the dismissals that expire on the change of day.
#include "platform/DayClock.h"
#include "ReminderTestSupport.h"
#include "settings/Settings.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {
constexpr int Minute830 = 8 * 60 + 30;

// A program's clock of days whose time the test moves. Each wake comes as the timer would bring
// it, a little late.
struct Simulation
{
    Settings settings{QString()};
    QDateTime now;
    DayClock clock;
    QList<QDateTime> dayChanges, runs, dateSets;

    Simulation(const QDateTime &start, int executionMinute, bool daily = true)
        : now(start), clock(settings, [this] { return now; })
    {
        settings.setValue<Setting::ExecuteDaily>(daily);
        settings.setValue<Setting::ExecuteTime>(executionMinute / 1440.0);
        QObject::connect(&clock, &DayClock::dayChanged, [this](const QDate &day) {
            QCOMPARE(day, now.date());
            dayChanges << now;
        });
        QObject::connect(&clock, &DayClock::executionTimeReached, [this] { runs << now; });
        QObject::connect(&clock, &DayClock::systemDateChanged, [this](const QDate &day) {
            QCOMPARE(day, now.date());
            dateSets << now;
        });
    }

    void runUntil(const QDateTime &until)
    {
        int late = 0;
        for (QDateTime wake = clock.nextWake(now); wake <= until; wake = clock.nextWake(now)) {
            QVERIFY(wake > now);
            late = (late + 370) % 1000;
            now = wake.addMSecs(late);
            clock.check();
        }
        now = until;
    }
    // The user or the time service sets the system clock.
    void setClock(const QDateTime &to)
    {
        now = to;
        clock.clockWasSet();
    }
    // The machine sleeps; its timer fires when it wakes.
    void sleepUntil(const QDateTime &to)
    {
        now = to;
        clock.check();
    }
    QList<QDate> runDays() const
    {
        QList<QDate> days;
        for (const QDateTime &run : runs)
            days << run.date();
        return days;
    }
};

QDateTime at(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// Takes every file descriptor the process may still open, so that the system has no wall-clock
// timer to give; all is given back at the end.
class DescriptorsUsedUp
{
public:
    DescriptorsUsedUp()
    {
        getrlimit(RLIMIT_NOFILE, &m_limit);
        rlimit lowered = m_limit;
        lowered.rlim_cur = std::min<rlim_t>(m_limit.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC); fd >= 0; fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC))
            m_taken << fd;
    }
    ~DescriptorsUsedUp()
    {
        for (const int fd : std::as_const(m_taken))
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &m_limit);
    }
    bool noTimerLeft() const
    {
        const int fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        return fd < 0 && errno == EMFILE;
    }

private:
    rlimit m_limit{};
    QList<int> m_taken;
};
} // namespace

class tst_DayClock : public QObject
{
    Q_OBJECT

private slots:
    void aYearOfDays_data()
    {
        QTest::addColumn<int>("executionMinute");
        QTest::addColumn<QList<QDate>>("daysWithoutRun");
        QTest::newRow("08:30") << Minute830 << QList<QDate>{};
        QTest::newRow("midnight") << 0 << QList<QDate>{};
        QTest::newRow("23:59") << 23 * 60 + 59 << QList<QDate>{};
        // Stockholm skips 02:00-03:00 on 29 March 2026 and has 02:00-03:00 twice on 25 October.
        QTest::newRow("02:30, summer time") << 2 * 60 + 30 << QList<QDate>{QDate(2026, 3, 29)};
    }
    void aYearOfDays()
    {
        QFETCH(int, executionMinute);
        QFETCH(QList<QDate>, daysWithoutRun);
        Simulation sim(at(2025, 12, 31, 12), executionMinute);
        sim.runUntil(at(2026, 12, 31, 23, 59).addSecs(59));

        // Every day of 2026 begins once, at midnight, in order.
        QCOMPARE(sim.dayChanges.size(), 365);
        for (int i = 0; i < sim.dayChanges.size(); ++i) {
            QCOMPARE(sim.dayChanges.at(i).date(), QDate(2026, 1, 1).addDays(i));
            QCOMPARE(sim.dayChanges.at(i).time().hour(), 0);
            QCOMPARE(sim.dayChanges.at(i).time().minute(), 0);
        }
        // The daily check once a day, in its minute.
        QList<QDate> expected;
        for (QDate day(2026, 1, 1); day.year() == 2026; day = day.addDays(1)) {
            if (!daysWithoutRun.contains(day))
                expected << day;
        }
        QList<QDate> runDays = sim.runDays();
        runDays.removeIf([](const QDate &day) { return day.year() != 2026; });
        QCOMPARE(runDays, expected);
        for (const QDateTime &run : std::as_const(sim.runs))
            QCOMPARE(run.time().hour() * 60 + run.time().minute(), executionMinute);
        QVERIFY(sim.dateSets.isEmpty());
    }

    void noRunWhenDailyIsOff()
    {
        Simulation sim(at(2026, 5, 1, 12), Minute830, false);
        sim.runUntil(at(2026, 5, 20, 12));
        QVERIFY(sim.runs.isEmpty());
        QCOMPARE(sim.dayChanges.size(), 19);
        // Turned on, the next day has its check.
        sim.settings.setValue<Setting::ExecuteDaily>(true);
        sim.runUntil(at(2026, 5, 22, 12));
        QCOMPARE(sim.runDays(), (QList<QDate>{QDate(2026, 5, 21), QDate(2026, 5, 22)}));
    }

    // The clock set within the day: the check runs only if the clock lands in its minute.
    void clockSetWithinTheDay_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<bool>("runsThatDay");
        QTest::newRow("past the minute") << at(2026, 5, 4, 8) << at(2026, 5, 4, 9) << false;
        QTest::newRow("into the minute") << at(2026, 5, 4, 8) << at(2026, 5, 4, 8, 30).addSecs(20) << true;
        QTest::newRow("back before the minute") << at(2026, 5, 4, 10) << at(2026, 5, 4, 7) << true;
        QTest::newRow("back after a run") << at(2026, 5, 4, 8, 45) << at(2026, 5, 4, 8, 15) << true;
    }
    void clockSetWithinTheDay()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(bool, runsThatDay);
        Simulation sim(at(2026, 5, 3, 12), Minute830);
        sim.runUntil(from);
        sim.setClock(to);
        sim.runUntil(at(2026, 5, 5, 12));
        QList<QDate> expected{QDate(2026, 5, 4), QDate(2026, 5, 5)};
        if (!runsThatDay)
            expected.removeFirst();
        // Never twice a day, even when the minute comes round again.
        QCOMPARE(sim.runDays(), expected);
        QVERIFY(sim.dateSets.isEmpty());
        QCOMPARE(sim.dayChanges.size(), 2);
    }

    // The clock set to another day announces it at once, whether the daily check is on or not.
    void clockSetToAnotherDay_data()
    {
        QTest::addColumn<bool>("daily");
        QTest::newRow("daily check on") << true;
        QTest::newRow("daily check off") << false;
    }
    void clockSetToAnotherDay()
    {
        QFETCH(bool, daily);
        Simulation sim(at(2026, 5, 4, 10), Minute830, daily);
        sim.setClock(at(2026, 8, 1, 10));
        QCOMPARE(sim.dateSets, QList<QDateTime>{at(2026, 8, 1, 10)});
        QCOMPARE(sim.clock.today(), QDate(2026, 8, 1));
        sim.setClock(at(2026, 5, 4, 10, 5));
        QCOMPARE(sim.dateSets.size(), 2);
        QCOMPARE(sim.clock.today(), QDate(2026, 5, 4));
        // Set to the day, the check of the day has run: its minute does not run it again.
        sim.setClock(at(2026, 5, 5, 7));
        sim.runUntil(at(2026, 5, 6, 12));
        QCOMPARE(sim.dateSets.size(), 3);
        QCOMPARE(sim.runDays(), daily ? QList<QDate>{QDate(2026, 5, 6)} : QList<QDate>{});
        QCOMPARE(sim.dayChanges.size(), 1);
        // Seconds set by the time service change nothing.
        sim.setClock(sim.now.addSecs(3));
        QCOMPARE(sim.dateSets.size(), 3);
    }

    // A machine that slept finds the new day and the check whose minute it slept through.
    void wakingAfterSleep_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<int>("dayChanges");
        QTest::addColumn<QList<QDate>>("runDays");
        QTest::newRow("over the night, past the minute")
            << at(2026, 5, 4, 22) << at(2026, 5, 5, 9) << 1 << QList<QDate>{QDate(2026, 5, 5)};
        QTest::newRow("over the night, before the minute")
            << at(2026, 5, 4, 22) << at(2026, 5, 5, 7) << 1 << QList<QDate>{QDate(2026, 5, 5)};
        QTest::newRow("three nights") << at(2026, 5, 4, 22) << at(2026, 5, 7, 9) << 1 << QList<QDate>{QDate(2026, 5, 7)};
        QTest::newRow("the morning, after a run") << at(2026, 5, 4, 9) << at(2026, 5, 4, 11) << 0 << QList<QDate>{};
    }
    void wakingAfterSleep()
    {
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(int, dayChanges);
        QFETCH(QList<QDate>, runDays);
        Simulation sim(at(2026, 5, 4, 6), Minute830);
        sim.runUntil(from);
        const qsizetype daysBefore = sim.dayChanges.size();
        const qsizetype runsBefore = sim.runs.size();
        sim.sleepUntil(to);
        sim.runUntil(to.addSecs(3 * 3600));
        QCOMPARE(sim.dayChanges.size() - daysBefore, dayChanges);
        QCOMPARE(sim.runDays().mid(runsBefore), runDays);
        QCOMPARE(sim.clock.today(), to.date());
    }

    // The change of day drops the dismissals whose birthday has left the days of reminding.
    void dismissalsExpireOnTheChangeOfDay()
    {
        using namespace ReminderTestSupport;
        QTemporaryDir dir;
        Clock today(QDate(2026, 3, 1));
        Languages languages;
        RecordingMessenger messenger;
        Session session(dir.filePath(QStringLiteral("Vornelle.reg")), today, languages, messenger);
        session.reminders.loadReminder();
        session.settings.setValue<Setting::ShowReminderFileQuestion>(false);
        session.settings.setValue<Setting::ReminderFileAnswer>(true);
        const QString file = dir.filePath(QStringLiteral("a.vrn"));
        QVERIFY(writeListFile(file, {}));
        QVERIFY(session.reminders.addReminderFile(file));
        const Person eva = person(QStringLiteral("Eva"), 1990, 3, 10);
        const Person bo = person(QStringLiteral("Bo"), 1985, 12, 31);
        session.reminders.addAlreadyShownPerson(file, eva);
        session.reminders.addAlreadyShownPerson(file, bo);

        Simulation sim(at(2026, 3, 5, 12), Minute830);
        QDate evaLastSeen, boLastSeen;
        QObject::connect(&sim.clock, &DayClock::dayChanged, [&](const QDate &day) {
            today.fixToday(day);
            session.reminders.deleteExpiredPersons();
            if (session.reminders.isAlreadyShownPerson(file, eva))
                evaLastSeen = day;
            if (session.reminders.isAlreadyShownPerson(file, bo))
                boLastSeen = day;
        });
        sim.runUntil(at(2027, 1, 10, 12));
        // Two days overdue by default: 10 March is in the days of 12 March, not of 13 March.
        QCOMPARE(evaLastSeen, QDate(2026, 3, 12));
        // A birthday far from the days of reminding goes at the first change of day.
        QVERIFY(!boLastSeen.isValid());
        QVERIFY(!session.reminders.isAlreadyShownPerson(file, bo));
    }

    // What the timer's wake means, from the kernel's cancel and the wall clock's move against the
    // boot clock.
    void wakeOf_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<qint64>("offsetMoved");
        QTest::addColumn<DayClock::Wake>("wake");
        QTest::newRow("the moment came") << false << qint64(0) << DayClock::Wake::Check;
        QTest::newRow("came late, clock moved") << false << qint64(3600000) << DayClock::Wake::Check;
        QTest::newRow("after a suspend") << true << qint64(0) << DayClock::Wake::Check;
        QTest::newRow("a suspend, corrected by two seconds") << true << qint64(2000) << DayClock::Wake::Check;
        QTest::newRow("corrected back by two seconds") << true << qint64(-2000) << DayClock::Wake::Check;
        QTest::newRow("set on just over two seconds") << true << qint64(2001) << DayClock::Wake::ClockSet;
        QTest::newRow("set back an hour") << true << qint64(-3600000) << DayClock::Wake::ClockSet;
        QTest::newRow("set on a day") << true << qint64(86400000) << DayClock::Wake::ClockSet;
    }
    void wakeOf()
    {
        QFETCH(bool, cancelled);
        QFETCH(qint64, offsetMoved);
        QTEST(DayClock::wakeOf(cancelled, offsetMoved), "wake");
    }

    // The real timer: aimed at a midnight a fifth of a second away, it fires and the day changes;
    // also where the system gives no wall-clock timer (here: no file descriptor is left for one)
    // and a plain timer stands in.
    void theTimerFiresAtMidnight_data()
    {
        QTest::addColumn<bool>("wallClockTimer");
        QTest::newRow("wall-clock timer") << true;
        QTest::newRow("plain timer") << false;
    }
    void theTimerFiresAtMidnight()
    {
        QFETCH(bool, wallClockTimer);
        Settings settings{QString()};
        settings.setValue<Setting::ExecuteDaily>(false);
        const QDateTime start = at(2026, 5, 4, 23, 59).addMSecs(59800);
        QElapsedTimer elapsed;
        elapsed.start();
        DayClock clock(settings, [&] { return start.addMSecs(elapsed.elapsed()); });
        QSignalSpy days(&clock, &DayClock::dayChanged);
        if (wallClockTimer) {
            clock.start();
        } else {
            DescriptorsUsedUp usedUp;
            QVERIFY(usedUp.noTimerLeft());
            clock.start();
        }
        QVERIFY(days.wait(10000));
        QCOMPARE(days.size(), 1);
        QCOMPARE(days.first().first().toDate(), QDate(2026, 5, 5));
    }

    // A running clock is aimed again when the daily check's settings change: the timer, aimed
    // at midnight before, now wakes for the check in a moment.
    void theTimerFollowsTheDailySettings_data()
    {
        QTest::addColumn<bool>("dailyBefore");
        QTest::addColumn<int>("minuteBefore");
        QTest::newRow("daily check turned on") << false << Minute830;
        QTest::newRow("time moved") << true << 10 * 60;
    }
    void theTimerFollowsTheDailySettings()
    {
        QFETCH(bool, dailyBefore);
        QFETCH(int, minuteBefore);
        Settings settings{QString()};
        settings.setValue<Setting::ExecuteDaily>(dailyBefore);
        settings.setValue<Setting::ExecuteTime>(minuteBefore / 1440.0);
        const QDateTime start = at(2026, 5, 4, 8, 29).addMSecs(59500);
        QElapsedTimer elapsed;
        elapsed.start();
        DayClock clock(settings, [&] { return start.addMSecs(elapsed.elapsed()); });
        QSignalSpy runs(&clock, &DayClock::executionTimeReached);
        clock.start();
        settings.setValue<Setting::ExecuteDaily>(true);
        settings.setValue<Setting::ExecuteTime>(Minute830 / 1440.0);
        QVERIFY(runs.wait(10000));
        QCOMPARE(runs.size(), 1);
    }
};

int main(int argc, char *argv[])
{
    // A zone with summer time, whatever the machine's.
    qputenv("TZ", "Europe/Stockholm");
    tzset();
    QCoreApplication app(argc, argv);
    tst_DayClock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DayClock.moc"

#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <functional>

class QSocketNotifier;
class QTimer;
class Settings;

// The program's clock of days: it notices the change of day, the minute of the daily birthday
// check (ExecuteTime, when ExecuteDaily is on) and a system clock set to another day. It does not
// tick: one timer is aimed at the next of those moments, on the wall clock, so that a suspended
// machine finds the new day when it wakes, and a clock that is set is noticed at once. Dates are
// compared, never counted.
class DayClock : public QObject
{
    Q_OBJECT
public:
    using TimeSource = std::function<QDateTime()>;
    // What a wake of the wall-clock timer means.
    enum class Wake { Check, ClockSet };
    Q_ENUM(Wake)

    // `now` gives the current local date and time (the program's clock; tests simulate one).
    DayClock(const Settings &settings, TimeSource now, QObject *parent = nullptr);
    ~DayClock() override;

    // The date last seen; set at construction and at every change of day.
    QDate today() const { return m_today; }
    // Arms the timer; until then nothing happens by itself.
    void start();
    // The next moment worth a look after `now`: the next local midnight or the start of the
    // minute of the daily check, whichever comes first.
    QDateTime nextWake(const QDateTime &now) const;
    // The kernel cancels the timer when the clock is set, and after a suspend too; only a wall
    // clock that moved against the boot clock (`offsetMoved` milliseconds) was set.
    static Wake wakeOf(bool cancelled, qint64 offsetMoved);

public slots:
    // A look at the time, as the timer takes it: the change of day, then the daily check, also
    // when its minute passed while the machine slept.
    void check();
    // The system clock was set: a new date runs everything at once.
    void clockWasSet();

signals:
    // The date moved on (midnight, or a wake-up after a suspend).
    void dayChanged(const QDate &today);
    // The minute of the daily check has come and ExecuteDaily is on.
    void executionTimeReached();
    // The system clock was set to another day.
    void systemDateChanged(const QDate &today);

private:
    // Aims the timer at the next wake; also when the daily check's settings change.
    void reschedule();
    int executionMinute() const;
    // The change of day and the daily check; `catchUp` also runs a check whose minute passed
    // since the last look.
    void look(bool catchUp);
    void timerFired();
    // The wall clock's distance from the boot clock; it stays over a suspend and moves when the
    // clock is set.
    static qint64 wallClockOffset();

    const Settings &m_settings;
    TimeSource m_now;
    QDate m_today;
    QDateTime m_lastLook;
    // The day and minute of the last daily check, so that a minute seen twice runs it once.
    QDate m_lastRunDate;
    int m_lastRunMinute = -1;
    int m_timerFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    // Only where the system has no wall-clock timer.
    QTimer *m_fallback = nullptr;
    qint64 m_offset = 0;
    bool m_started = false;
};

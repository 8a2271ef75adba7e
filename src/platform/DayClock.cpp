#include "platform/DayClock.h"

#include "settings/Settings.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {
constexpr int MinutesPerDay = 24 * 60;

qint64 milliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
} // namespace

DayClock::DayClock(const Settings &settings, TimeSource now, QObject *parent)
    : QObject(parent), m_settings(settings), m_now(std::move(now)), m_today(m_now().date()),
      m_lastLook(m_now())
{
    // The moment of the daily check moves with its settings.
    connect(&settings.notifier(), &SettingsNotifier::changed, this, [this](Setting key) {
        if (key == Setting::ExecuteDaily || key == Setting::ExecuteTime)
            reschedule();
    });
}

DayClock::~DayClock()
{
    if (m_timerFd >= 0)
        ::close(m_timerFd);
}

void DayClock::start()
{
    if (m_started)
        return;
    m_started = true;
    // A wall-clock timer fires after a suspend as soon as its moment has passed, and one that is
    // cancelled when the clock is set tells of that too.
    m_timerFd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (m_timerFd >= 0) {
        m_notifier = new QSocketNotifier(m_timerFd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &DayClock::timerFired);
    } else {
        m_fallback = new QTimer(this);
        m_fallback->setSingleShot(true);
        m_fallback->setTimerType(Qt::PreciseTimer);
        connect(m_fallback, &QTimer::timeout, this, &DayClock::check);
    }
    reschedule();
}

int DayClock::executionMinute() const
{
    const double fraction = m_settings.value<Setting::ExecuteTime>() - std::floor(m_settings.value<Setting::ExecuteTime>());
    return int(std::llround(fraction * 86400.0) / 60) % MinutesPerDay;
}

QDateTime DayClock::nextWake(const QDateTime &now) const
{
    QDateTime wake(now.date().addDays(1), QTime(0, 0));
    if (m_settings.value<Setting::ExecuteDaily>()) {
        const int minute = executionMinute();
        const QTime at(minute / 60, minute % 60);
        QDateTime execution(now.date(), at);
        if (!(execution > now))
            execution = QDateTime(now.date().addDays(1), at);
        // A minute that the change to summer time skips gives no moment that day.
        if (execution.isValid() && execution.time() == at)
            wake = std::min(wake, execution);
    }
    return wake;
}

void DayClock::check()
{
    look(true);
}

void DayClock::look(bool catchUp)
{
    const QDateTime now = m_now();
    const QDate date = now.date();
    const int minute = now.time().hour() * 60 + now.time().minute();
    const bool dayChanged = date != m_today;
    bool timeMatch = false;
    if (m_settings.value<Setting::ExecuteDaily>()) {
        const int execution = executionMinute();
        const QDateTime moment(date, QTime(execution / 60, execution % 60));
        // A timer that comes late (the machine slept) still finds the minute it slept through;
        // a clock that is set finds only the minute it lands in.
        timeMatch = minute == execution
                    || (catchUp && moment.isValid() && m_lastLook < moment && moment <= now);
        if (m_lastRunDate == date && m_lastRunMinute == execution)
            timeMatch = false;
        if (timeMatch) {
            m_lastRunDate = date;
            m_lastRunMinute = execution;
        }
    }
    m_today = date;
    m_lastLook = now;
    // Aimed before anyone is told: a handler may open a window and wait in it.
    reschedule();
    if (dayChanged)
        emit this->dayChanged(date);
    if (timeMatch)
        emit executionTimeReached();
}

void DayClock::clockWasSet()
{
    const QDateTime now = m_now();
    if (now.date() == m_today) {
        // The same day: the daily check runs only if the clock landed in its minute.
        look(false);
        return;
    }
    m_today = now.date();
    m_lastLook = now;
    // The check runs now; the minute it may have landed in does not run it again.
    m_lastRunDate = m_today;
    m_lastRunMinute = executionMinute();
    reschedule();
    emit systemDateChanged(m_today);
}

void DayClock::reschedule()
{
    if (!m_started)
        return;
    const QDateTime now = m_now();
    // The distance is what counts: a program whose date is fixed for testing keeps the system's
    // time of day.
    const qint64 delay = std::max<qint64>(1, now.msecsTo(nextWake(now)));
    m_offset = wallClockOffset();
    if (m_timerFd >= 0) {
        const qint64 at = milliseconds(CLOCK_REALTIME) + delay;
        itimerspec spec{};
        spec.it_value.tv_sec = time_t(at / 1000);
        spec.it_value.tv_nsec = long(at % 1000) * 1000000;
        timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
    } else {
        // Without a wall-clock timer a minute at most passes before a suspend or a set clock is seen.
        m_fallback->start(int(std::min<qint64>(delay, 60000)));
    }
}

void DayClock::timerFired()
{
    std::uint64_t expirations = 0;
    const bool cancelled = ::read(m_timerFd, &expirations, sizeof expirations) < 0 && errno == ECANCELED;
    if (wakeOf(cancelled, wallClockOffset() - m_offset) == Wake::ClockSet)
        clockWasSet();
    else
        check();
}

DayClock::Wake DayClock::wakeOf(bool cancelled, qint64 offsetMoved)
{
    // A time service's corrections of a second or two are no setting of the clock.
    return cancelled && std::abs(offsetMoved) > 2000 ? Wake::ClockSet : Wake::Check;
}

qint64 DayClock::wallClockOffset()
{
    return milliseconds(CLOCK_REALTIME) - milliseconds(CLOCK_BOOTTIME);
}

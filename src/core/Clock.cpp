#include "core/Clock.h"

#include <QtGlobal>

Clock Clock::fromEnvironment()
{
    const QString text = qEnvironmentVariable("VORNELLE_TODAY");
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? Clock(date) : Clock();
}

QDate Clock::today() const
{
    if (m_fixedToday)
        return *m_fixedToday;
    const qint64 nowMs = m_now();
    // Kept until the next second, but never past midnight (the day changes on the dot) and never
    // once the clock is set back.
    if (!m_today.isValid() || nowMs < m_todayReadAt || nowMs - m_todayReadAt >= 1000 || nowMs >= m_todayEndsAt) {
        m_today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
        m_todayReadAt = nowMs;
        m_todayEndsAt = m_today.addDays(1).startOfDay().toMSecsSinceEpoch();
    }
    return m_today;
}

QDateTime Clock::now() const
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(m_now());
    return m_fixedToday ? QDateTime(*m_fixedToday, time.time()) : time;
}

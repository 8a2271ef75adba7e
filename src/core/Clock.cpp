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
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (!m_today.isValid() || nowMs < m_todayReadAt || nowMs - m_todayReadAt >= 1000) {
        m_today = QDate::currentDate();
        m_todayReadAt = nowMs;
    }
    return m_today;
}

QDateTime Clock::now() const
{
    const QDateTime system = QDateTime::currentDateTime();
    return m_fixedToday ? QDateTime(*m_fixedToday, system.time()) : system;
}

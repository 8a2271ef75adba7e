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
    return m_fixedToday ? *m_fixedToday : QDate::currentDate();
}

QDateTime Clock::now() const
{
    const QDateTime system = QDateTime::currentDateTime();
    return m_fixedToday ? QDateTime(*m_fixedToday, system.time()) : system;
}

#pragma once

#include <QDate>
#include <QDateTime>
#include <functional>
#include <optional>

// Today's date and the time come from here, so that tests, the command line's --today and the
// environment variable VORNELLE_TODAY can fix them.
class Clock
{
public:
    // Milliseconds since the epoch: the system's wall clock, or one a test moves.
    using TimeSource = std::function<qint64()>;

    Clock() = default;
    explicit Clock(const QDate &fixedToday) : m_fixedToday(fixedToday) {}
    explicit Clock(TimeSource now) : m_now(std::move(now)) {}

    // A clock fixed by VORNELLE_TODAY (YYYY-MM-DD) when that is set to a valid date, else the system's.
    static Clock fromEnvironment();

    void fixToday(const QDate &today) { m_fixedToday = today; }
    bool isFixed() const { return m_fixedToday.has_value(); }

    // The local date.
    QDate today() const;
    // With a fixed day, the time of day is the time source's, on that day.
    QDateTime now() const;

private:
    std::optional<QDate> m_fixedToday;
    TimeSource m_now = &QDateTime::currentMSecsSinceEpoch;
    // The local date costs a look at the time zone; readers that ask for today once a line take
    // it from here for up to a second.
    mutable qint64 m_todayReadAt = 0;
    mutable qint64 m_todayEndsAt = 0;
    mutable QDate m_today;
};

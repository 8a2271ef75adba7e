/*
 * A helper thread waits up to the given seconds for the destructor to set a flag; on timeout it
 * prints a failure and ends the process with _Exit, skipping destructors.
 */
#include "support/Watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

Watchdog::Watchdog(const QString &what, int seconds)
{
    const QByteArray name = what.toUtf8();
    m_thread = std::thread([this, name, seconds]() {
        std::unique_lock lock(m_mutex);
        // The predicate covers a spurious wakeup and a flag set before the wait began.
        if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this]() { return m_finished; })) {
            std::fprintf(stderr, "FAIL! %s did not end within %d s\n", name.constData(), seconds);
            std::fflush(stderr);
            std::_Exit(1);
        }
    });
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
}

#pragma once

#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

// Ends the test program with a message when the guarded stretch has not ended within `seconds`: a
// reader waiting on a FIFO or reading a device without end fails the test instead of hanging it.
class Watchdog
{
public:
    Watchdog(const QString &what, int seconds);
    ~Watchdog();

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

/*
 * Catches termination signals through a pipe whose two ends live in file-scope storage shared by
 * the handler and the object. A socket notifier on the read end wakes the event loop, and
 * readSignal drains the pipe, emitting terminationRequested once per byte.
 */
#include "platform/TerminationSignals.h"

#include "core/DebugLog.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
int pipeFds[2] = {-1, -1};

extern "C" void onSignal(int signalNumber)
{
    // errno is saved and restored, since write may change it under the interrupted code.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request; nothing more to say.
    [[maybe_unused]] const ssize_t written = ::write(pipeFds[1], &number, 1);
    errno = saved;
}
} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // A second object finds the pipe already open and gives up, leaving the first object's
    // handlers in place.
    if (pipeFds[0] >= 0 || ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        DEBUG_LOG(QStringLiteral("The termination signals cannot be caught."));
        return;
    }
    m_notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by one of these signals resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : Signals)
        sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    for (int signalNumber : Signals)
        std::signal(signalNumber, SIG_DFL);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    pipeFds[0] = pipeFds[1] = -1;
}

void TerminationSignals::readSignal()
{
    unsigned char number = 0;
    // The read end is non-blocking, so the loop ends once the pipe is empty; signals that arrived
    // together each emit once.
    while (::read(pipeFds[0], &number, 1) == 1) {
        DEBUG_LOG(QStringLiteral("Signal %1 received - end the program").arg(number));
        emit terminationRequested(number);
    }
}

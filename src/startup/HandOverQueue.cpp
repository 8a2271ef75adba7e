/*
 * Parses hand-over texts into requests and holds those the running program cannot serve yet, first
 * in, first out. The queue holds at most Capacity requests. Overflowing requests are counted
 * instead of stored, and takeDroppedCount reports and resets that count.
 */
#include "startup/HandOverQueue.h"

#include <utility>

HandOverQueue::Request HandOverQueue::parse(const QString &text)
{
    // "open(" is searched anywhere and before "onlydialog()", case-sensitively; "open(/a/b.vrn)"
    // yields "/a/b.vrn".
    if (const qsizetype open = text.indexOf(QLatin1StringView("open(")); open >= 0) {
        QString fileName = text.mid(open + 5);
        if (fileName.endsWith(QLatin1Char(')')))
            fileName.chop(1);
        return {Kind::Open, fileName};
    }
    if (text.contains(QLatin1StringView("onlydialog()"), Qt::CaseInsensitive))
        return {Kind::OnlyDialog, {}};
    return {};
}

bool HandOverQueue::append(const Request &request)
{
    // A full queue keeps its older requests and drops the new one.
    if (size() >= Capacity) {
        ++m_dropped;
        return false;
    }
    m_requests.push_back(request);
    return true;
}

HandOverQueue::Request HandOverQueue::takeFirst()
{
    Request first = std::move(m_requests.front());
    m_requests.pop_front();
    return first;
}

int HandOverQueue::takeDroppedCount()
{
    return std::exchange(m_dropped, 0);
}

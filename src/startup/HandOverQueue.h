#pragma once

#include <QString>
#include <deque>

// What second starts handed over while the running program could not carry it out yet (a dialog
// was open, or the program was still starting): kept in the order it arrived, up to a bound.
class HandOverQueue
{
public:
    enum class Kind { Restore, OnlyDialog, Open };
    struct Request
    {
        Kind kind = Kind::Restore;
        QString fileName; // for Open
        bool operator==(const Request &) const = default;
    };
    // More than a user starts by hand while one dialog is open.
    static constexpr qsizetype Capacity = 64;

    // The request of a hand-over text: "open(FILE)", "onlydialog()" in any case, or anything else,
    // which only brings the window back.
    static Request parse(const QString &text);

    // False when the queue is full; the request is then counted as dropped.
    bool append(const Request &request);
    bool isEmpty() const { return m_requests.empty(); }
    qsizetype size() const { return qsizetype(m_requests.size()); }
    Request takeFirst();
    void clear() { m_requests.clear(); }
    // How many requests were dropped since the last call.
    int takeDroppedCount();

private:
    std::deque<Request> m_requests;
    int m_dropped = 0;
};

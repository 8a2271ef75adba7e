/*
 * Forwards each of the main list's three questions unchanged to the reminder bookkeeping it was
 * built with.
 */
#pragma once

#include "mainwindow/ReminderMarks.h"
#include "reminders/ReminderBookkeeping.h"

// The reminder bookkeeping answering the main list's questions about reminder marks.
class BookkeepingMarks : public ReminderMarks
{
public:
    explicit BookkeepingMarks(const ReminderBookkeeping &bookkeeping) : m_bookkeeping(bookkeeping) {}

    bool IsReminderFile(const QString &path) const override { return m_bookkeeping.IsReminderFile(path); }
    bool IsReminderPerson(const QString &path, const TPerson &person) const override
    {
        return m_bookkeeping.IsReminderPerson(path, person);
    }
    qsizetype CountReminderPersons() const override { return m_bookkeeping.CountReminderPersons(); }

private:
    // Only a reference is held, so the bookkeeping must outlive this object.
    const ReminderBookkeeping &m_bookkeeping;
};

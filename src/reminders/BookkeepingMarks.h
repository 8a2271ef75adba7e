/*
 * Adapts the reminder bookkeeping to the ReminderMarks interface by passing each question on
 * unchanged.
 */
#pragma once

#include "listview/ReminderMarks.h"
#include "reminders/ReminderBookkeeping.h"

// The reminder bookkeeping answering the main list's questions about reminder marks.
class BookkeepingMarks : public ReminderMarks
{
public:
    explicit BookkeepingMarks(const ReminderBookkeeping &bookkeeping) : m_bookkeeping(bookkeeping) {}

    bool isReminderFile(const QString &path) const override { return m_bookkeeping.isReminderFile(path); }
    bool isReminderPerson(const QString &path, const Person &person) const override
    {
        return m_bookkeeping.isReminderPerson(path, person);
    }
    qsizetype countReminderPersons() const override { return m_bookkeeping.countReminderPersons(); }

private:
    // Held by reference: the bookkeeping must outlive this object, and its later changes show
    // through at once.
    const ReminderBookkeeping &m_bookkeeping;
};

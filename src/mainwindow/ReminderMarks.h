#pragma once

#include "core/TPerson.h"

#include <QString>

// What the main list asks the reminder bookkeeping: which files are reminder files, who is marked
// in them, and how many are marked in all.
class ReminderMarks
{
public:
    virtual ~ReminderMarks() = default;
    virtual bool IsReminderFile(const QString &path) const = 0;
    virtual bool IsReminderPerson(const QString &path, const TPerson &person) const = 0;
    virtual qsizetype CountReminderPersons() const = 0;
};

#pragma once

#include "core/Person.h"

#include <QString>

// What the main list asks the reminder bookkeeping: which files are reminder files, who is marked
// in them, and how many are marked in all.
class ReminderMarks
{
public:
    virtual ~ReminderMarks() = default;
    virtual bool isReminderFile(const QString &path) const = 0;
    virtual bool isReminderPerson(const QString &path, const Person &person) const = 0;
    virtual qsizetype countReminderPersons() const = 0;
};

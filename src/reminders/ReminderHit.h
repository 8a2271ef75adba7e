#pragma once

#include "core/DateValue.h"

#include <QList>
#include <QString>

// A hit of the reminder scan: a person whose birthday falls on a day of the window, with the
// reminder file the person was found in (its path as registered). Name and birth date together
// are the person's nameDate.
struct ReminderHit
{
    DateValue occurrence = 0;
    QString name;
    DateValue birthdate = 0;
    QString email;
    QString fileName;

    QString nameDate() const;

    bool operator==(const ReminderHit &) const = default;
};

using ReminderHits = QList<ReminderHit>;

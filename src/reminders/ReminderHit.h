#pragma once

#include "core/DateValue.h"

#include <QString>
#include <optional>

// A hit of the reminder scan: a person whose birthday falls on a day of the window. The scan
// hands hits to the reminder window as text lines, the five fields joined by the character 31:
// occurrence day and birth date as day numbers ("%.0f"), name, e-mail and the reminder file's
// path as registered. Name and birth date together are the person's nameDate.
struct ReminderHit
{
    DateValue occurrence = 0;
    QString name;
    DateValue birthdate = 0;
    QString email;
    QString fileName;

    QString line() const;
    QString nameDate() const;
    // The hit of a line; nothing when the line has not five fields or a day number is no number.
    static std::optional<ReminderHit> fromLine(const QString &line);

    bool operator==(const ReminderHit &) const = default;
};

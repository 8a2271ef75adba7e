/*
 * Builds the hit's nameDate from its name and birth date.
 */
#include "reminders/ReminderHit.h"

#include "core/Person.h"

QString ReminderHit::nameDate() const
{
    return nameDateOf(name, birthdate);
}

/*
 * Stores and compares persons with their name and address trimmed of end blanks, and builds the
 * key that identifies a person by joining the name, character 31 and the birth date written as a
 * whole number.
 */
#include "core/Person.h"

#include "core/Blanks.h"

#include <cstdio>

void Person::assign(const QString &newName, const QString &newEmail, DateValue newBirthdate)
{
    birthdate = newBirthdate;
    email = trimBlanks(newEmail);
    name = trimBlanks(newName);
}

bool Person::sameAs(const QString &otherName, const QString &otherEmail, DateValue otherBirthdate) const
{
    return name == trimBlanks(otherName) && birthdate == otherBirthdate && email == trimBlanks(otherEmail);
}

QString Person::nameDate() const
{
    return nameDateOf(name, birthdate);
}

QString nameDateOf(const QString &name, DateValue birthdate)
{
    char serial[64];
    std::snprintf(serial, sizeof serial, "%.0f", birthdate);
    return name + QChar(31) + QLatin1StringView(serial);
}

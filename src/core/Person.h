#pragma once

#include "core/DateValue.h"

#include <QString>

// A person: the program's unit of data.
class Person
{
public:
    Person() = default;
    Person(const QString &newName, const QString &newEmail, DateValue newBirthdate)
    {
        assign(newName, newEmail, newBirthdate);
    }

    QString name;
    QString email;
    DateValue birthdate = 0;

    // Stores the fields, name and e-mail without leading and trailing blanks.
    void assign(const QString &name, const QString &email, DateValue birthdate);
    // Exact comparison with the given fields, the texts trimmed first.
    bool sameAs(const QString &name, const QString &email, DateValue birthdate) const;
    // Identifies the person across files and runs: name, character 31, the day serial ("%.0f").
    QString nameDate() const;

    bool operator==(const Person &other) const = default;
};

// The nameDate key of any name and date, for callers that hold no Person.
QString nameDateOf(const QString &name, DateValue birthdate);

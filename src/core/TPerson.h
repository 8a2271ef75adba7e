#pragma once

#include "core/DateValue.h"

#include <QString>

// A person: the program's unit of data.
class TPerson
{
public:
    TPerson() = default;
    TPerson(const QString &name, const QString &email, DateValue birthdate) { Assign(name, email, birthdate); }

    QString Name;
    QString Email;
    DateValue Birthdate = 0;

    // Stores the fields, name and e-mail without leading and trailing blanks.
    void Assign(const QString &name, const QString &email, DateValue birthdate);
    // Exact comparison with the given fields, the texts trimmed first.
    bool SameAs(const QString &name, const QString &email, DateValue birthdate) const;
    // Identifies the person across files and runs: name, character 31, the day serial ("%.0f").
    QString NameDate() const;

    bool operator==(const TPerson &other) const = default;
};

// The NameDate key of any name and date, for callers that hold no TPerson.
QString NameDateOf(const QString &name, DateValue birthdate);

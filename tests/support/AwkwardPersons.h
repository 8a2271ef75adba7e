#pragma once

#include "core/PeopleList.h"

#include <QDate>

// Persons that list files find hard to carry: separators, quotes, apostrophes and formula signs,
// line breaks, blanks, control characters, letters beyond ASCII and emoji, long names, 29
// February, the earliest and latest birth dates a person can have, birthdays without a year, and
// odd e-mail addresses. The same seed gives the same persons.
namespace AwkwardPersons {
struct Options
{
    int count = 300;
    quint32 seed = 20261215;
    QDate today;
};

PeopleList generate(const Options &options);
} // namespace AwkwardPersons

#pragma once

#include "core/DateValue.h"
#include "core/Person.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

// The persons of one list file while it is read or written, in file (or row) order; never sorted.
using PeopleList = std::vector<Person>;

// The largest count a list file can hold: the native file's signed 32-bit count field.
constexpr qsizetype MaxPeopleCount = 2147483647;

// A row of the main list as the user sees it: name, birth date text, e-mail text.
struct PersonRow
{
    QString caption;
    QString birthdateText;
    QString emailText;
};

// Empties `people` and copies the rows into it, parsing each date text with `parseDate` (which
// gives NoDate when the text is not a date). A row whose date cannot be parsed is skipped and the
// result becomes false; the copy goes on with the next row.
bool storePeopleFromList(PeopleList &people, const QList<PersonRow> &rows,
                         const std::function<DateValue(const QString &)> &parseDate);

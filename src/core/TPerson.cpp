/*
 * Stores a person's name and e-mail trimmed of blanks and builds the NameDate key. Assign trims
 * when storing and SameAs trims the texts it compares in the same way, so both sides match.
 */
#include "core/TPerson.h"

#include <cstdio>

namespace {
// Blanks in the sense of the program: spaces and control characters at the ends.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit up to 32 counts as a blank, space included, so a text made only of blanks
    // becomes empty.
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    // A text with nothing to trim is returned as it is, without building a substring.
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}
} // namespace

void TPerson::Assign(const QString &name, const QString &email, DateValue birthdate)
{
    Birthdate = birthdate;
    Email = trimBlanks(email);
    Name = trimBlanks(name);
}

bool TPerson::SameAs(const QString &name, const QString &email, DateValue birthdate) const
{
    return Name == trimBlanks(name) && Birthdate == birthdate && Email == trimBlanks(email);
}

QString TPerson::NameDate() const
{
    return NameDateOf(Name, Birthdate);
}

QString NameDateOf(const QString &name, DateValue birthdate)
{
    char serial[64];
    std::snprintf(serial, sizeof serial, "%.0f", birthdate);
    // Character 31 separates the name from the rounded serial: name "Ann" with serial 45000.6
    // gives "Ann", char 31, "45001".
    return name + QChar(31) + QLatin1StringView(serial);
}

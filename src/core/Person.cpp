#include "core/Person.h"

#include <cstdio>

namespace {
// Blanks in the sense of the program: spaces and control characters at the ends.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}
} // namespace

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

#pragma once

#include <QString>

class Clock;

// The names of the day, from a name-day file: an INI file with the section "Names" and one key
// per day, "mmdd", whose value is shown as it stands.
namespace NameDays {
// The names of today: a space followed by the file's text, or empty when the option is off, the
// file is missing or unreadable, or the day has no names. The file is read on every call.
QString todaysNames(const Clock &clock, bool showNameDays, const QString &nameDayFile);

// The default name-day file: "NamesSv.ini" in the program's folder when it exists there, else
// "Names.ini" when that exists, else empty.
QString defaultNameDayFile(const QString &programFolder);
} // namespace NameDays

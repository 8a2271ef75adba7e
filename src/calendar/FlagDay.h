#pragma once

#include <QDate>
#include <QString>

class Clock;
class Languages;

// The countries whose flag days the program knows: the values of the setting Country.
namespace Country {
enum : int {
    None = 0,
    Sweden = 1,
    Norway = 2,
    Denmark = 3,
    Finland = 4,
    UnitedStates = 5,
    UnitedKingdom = 6,
    Germany = 7,
    France = 8,
    BelgiumFrench = 9,
    BelgiumFlemish = 10,
};
}

// The hint of today's flag day: whether there is one, and "Official flag day (...)" followed by "|".
struct FlagDayHint
{
    bool shown = false;
    QString text;
};

// Official flag days of nine countries, with the feasts that move with Easter. The names of the
// days are in each country's own language and are not translated.
namespace FlagDay {
// Western Easter Sunday of `year`; 1 January 2000 for a year outside 1583 to 4099, a date that
// never falls in such a year.
QDate easterSunday(quint16 year);

// Whether day `day` of `month` in `year` is the n-th weekday `weekday` (Monday 1 to Sunday 7).
bool isNthWeekday(int year, int month, int day, int weekday, int n);
// Whether `date` is the last weekday `weekday` of its month.
bool isLastWeekday(int weekday, const QDate &date);

// The name of the flag day `date` in the table of `country`, or empty. A name of two lines holds
// a CR LF between them.
QString flagDayOf(int country, const QDate &date);

// The hint for today's flag day of `country`.
FlagDayHint flagDayText(const Clock &clock, int country, const Languages &languages);

// The name of the flag picture of `country` ("FLAGSE" ...), empty for none.
QString flagPictureName(int country);
} // namespace FlagDay

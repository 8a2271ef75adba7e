/*
 * Finds the official flag day, if any, that a date falls on for each country the program knows,
 * and builds the hint text and the flag picture name for it. flagDayOf rejects invalid dates and
 * passes each valid one to a private function for the chosen country. Each function tests fixed
 * dates, the n-th weekday of a month or the midsummer Saturday. The Swedish, Norwegian, Danish and
 * US tables then test the day's distance from Easter Sunday, and a match there replaces any
 * fixed-date name found first. flagDayText runs flagDayOf on the clock's today and wraps any
 * non-empty name in the language's hint format; empty text means no flag day all the way through.
 */
#include "calendar/FlagDay.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "languages/Languages.h"

#include <QLocale>

namespace FlagDay {
namespace {
// Separates the two lines of the long names in the France and Belgium tables, so callers get CR LF
// inside such a name.
const QString LineBreak = QStringLiteral("\r\n");

// Matches month and day in any year, so a fixed flag day recurs every year unless a year test sits
// beside the call.
bool isOn(const QDate &date, int month, int day)
{
    return date.month() == month && date.day() == day;
}

// The month test is needed because isNthWeekday rebuilds the date from `month` and the given day.
// Without it, 12 October would pass as the second Monday of September whenever 12 September was
// one.
bool isNth(const QDate &date, int month, int weekday, int n)
{
    return date.month() == month && isNthWeekday(date.year(), month, date.day(), weekday, n);
}

// The Saturday from 20 to 26 June: midsummer in Sweden and Finland.
bool isMidsummerSaturday(const QDate &date)
{
    // Any seven days in a row hold exactly one Saturday, so exactly one day of each year matches.
    // Sweden and Finland share this test.
    return date.month() == 6 && date.day() >= 20 && date.day() <= 26 && date.dayOfWeek() == Qt::Saturday;
}

// Days counted from Easter Sunday of the date's year (any value when Easter is unknown).
qint64 daysFromEaster(const QDate &date)
{
    // The year is clamped to 0 to 65535 before the narrowing cast, so it cannot wrap. A year
    // outside 1583 to 4099 gets the 1 January 2000 fallback, which lies centuries from the date.
    // The callers' tests for -2, 0, 39 or 49 days therefore never match in such a year.
    return easterSunday(static_cast<quint16>(qBound(0, date.year(), 65535))).daysTo(date);
}

// The else-if chain gives each date at most one fixed name. The Easter test after it may then
// overwrite that name. For example, an Easter on 18 April puts day 49 on 6 June, and the national
// day's name gives way to the Whit Sunday name that year.
QString sweden(const QDate &date)
{
    QString text;
    // Election day is the third Sunday of September every fourth year counted from 1998: 2022
    // gives (2022 - 1998) % 4 == 0. Years before 1998, such as 1994, match too, because -4 % 4 is
    // 0 in C++.
    if (isOn(date, 1, 1))
        text = QStringLiteral("nyårsdagen");
    else if (isOn(date, 1, 28))
        text = QStringLiteral("H.M. Konungens namnsdag");
    else if (isOn(date, 3, 12))
        text = QStringLiteral("H.K.H. Kronprinsessans namnsdag");
    else if (isOn(date, 4, 30))
        text = QStringLiteral("H.M. Konungens födelsedag");
    else if (isOn(date, 5, 1))
        text = QStringLiteral("1:a maj");
    else if (isOn(date, 6, 6))
        text = QStringLiteral("Sveriges nationaldag");
    else if (isMidsummerSaturday(date))
        text = QStringLiteral("midsommardagen");
    else if (isOn(date, 7, 14))
        text = QStringLiteral("H.K.H. Kronprinsessans födelsedag");
    else if (isOn(date, 8, 8))
        text = QStringLiteral("H.M. Drottningens namnsdag");
    else if (isNth(date, 9, Qt::Sunday, 3) && (date.year() - 1998) % 4 == 0)
        text = QStringLiteral("valdagen");
    else if (isOn(date, 10, 24))
        text = QStringLiteral("FN-dagen");
    else if (isOn(date, 11, 6))
        text = QStringLiteral("Gustaf Adolf-dagen");
    else if (isOn(date, 12, 10))
        text = QStringLiteral("Nobeldagen");
    else if (isOn(date, 12, 23))
        text = QStringLiteral("H.M. Drottningens födelsedag");
    else if (isOn(date, 12, 25))
        text = QStringLiteral("juldagen");

    // Offset 0 is Easter Sunday and 49 is seven weeks later. The else keeps a single offset from
    // being tested twice.
    const qint64 easter = daysFromEaster(date);
    if (easter == 0)
        text = QStringLiteral("påskdagen");
    else if (easter == 49)
        text = QStringLiteral("pingstdagen");
    return text;
}

QString norway(const QDate &date)
{
    const int year = date.year();
    QString text;
    // Days tied to an event or a birth carry a year test, so they are named only from that year
    // on: 8 May 1944 gives no name, 8 May 1945 does.
    if (isOn(date, 1, 1))
        text = QStringLiteral("nyttårsdagen");
    else if (isOn(date, 2, 21))
        text = QStringLiteral("H.M. Kong Harald Vs fødselsdag");
    else if (isOn(date, 5, 1))
        text = QStringLiteral("1. mai");
    else if (isOn(date, 5, 8) && year >= 1945)
        text = QStringLiteral("Frigjøringsdagen 1945");
    else if (isOn(date, 5, 17))
        text = QStringLiteral("Grunnlovsdagen");
    else if (isOn(date, 6, 7) && year >= 1905)
        text = QStringLiteral("Unionsoppløsningen 1905");
    else if (isOn(date, 7, 4))
        text = QStringLiteral("H.M. Dronning Sonjas fødselsdag");
    else if (isOn(date, 7, 20))
        text = QStringLiteral("H.K.H. Kronprins Haakon Magnus' fødselsdag");
    else if (isOn(date, 7, 29))
        text = QStringLiteral("Olsok");
    else if (isOn(date, 8, 19) && year >= 2002)
        text = QStringLiteral("H.K.H. Kronprinsesse Mette-Marits fødselsdag");
    else if (isOn(date, 9, 22) && year >= 2001)
        text = QStringLiteral("H.H. Prinsesse Märtha Louises fødselsdag");
    else if (isOn(date, 12, 25))
        text = QStringLiteral("1. juledag");

    // An Easter on 29 March puts day 49 on 17 May, so the constitution day's name is replaced by
    // the Whit Sunday name that year.
    const qint64 easter = daysFromEaster(date);
    if (easter == 0)
        text = QStringLiteral("1. påskedag");
    else if (easter == 49)
        text = QStringLiteral("1. pinsedag");
    return text;
}

QString denmark(const QDate &date)
{
    const int year = date.year();
    QString text;
    if (isOn(date, 1, 1))
        text = QStringLiteral("nytårsdagen");
    else if (isOn(date, 2, 10) && year >= 1920)
        text = QStringLiteral("afstemningen i Sønderjylland 1920");
    else if (isOn(date, 4, 9) && year >= 1940)
        text = QStringLiteral("Danmarks besættelse 1940");
    else if (isOn(date, 4, 16))
        text = QStringLiteral("H.M. Dronning Margrethe IIs fødselsdag");
    else if (isOn(date, 4, 29))
        text = QStringLiteral("H.K.H. Prinsesse Benediktes fødselsdag");
    else if (isOn(date, 5, 5) && year >= 1945)
        text = QStringLiteral("Danmarks befrielse 1945");
    else if (isOn(date, 5, 26))
        text = QStringLiteral("H.K.H. Kronprins Frederiks fødselsdag");
    else if (isOn(date, 6, 5) && year >= 1849)
        text = QStringLiteral("Grundlovsdag");
    else if (isOn(date, 6, 7))
        text = QStringLiteral("H.K.H. Prins Joachims fødselsdag");
    else if (isOn(date, 6, 11))
        text = QStringLiteral("H.K.H. Prinsgemal Henriks fødselsdag");
    else if (isOn(date, 6, 15))
        text = QStringLiteral("Valdemarsdag / Genforeningsdag");
    else if (isOn(date, 6, 30))
        text = QStringLiteral("H.K.H. Prinsesse Alexandras fødselsdag");
    else if (isOn(date, 8, 28) && year >= 2001)
        text = QStringLiteral("H.H. Prins Nikolais fødselsdag");
    else if (isOn(date, 12, 25))
        text = QStringLiteral("juledag");

    const qint64 easter = daysFromEaster(date);
    // Denmark also marks Good Friday, two days before Easter. Ascension, day 39, falls between 30
    // April and 3 June, so it can take the place of the 5 May or 26 May names.
    if (easter == -2)
        text = QStringLiteral("langfredag");
    else if (easter == 0)
        text = QStringLiteral("påskedag");
    else if (easter == 39) // Ascension Thursday
        text = QStringLiteral("Kristi Himmelfartsdag");
    else if (easter == 49)
        text = QStringLiteral("pinsedag");
    return text;
}

// Returns at the first match and has no Easter-based day, so nothing later can replace a name.
QString finland(const QDate &date)
{
    if (isOn(date, 2, 28))
        return QStringLiteral("Kalevalan päivä");
    if (isNth(date, 5, Qt::Sunday, 2))
        return QStringLiteral("äitienpäivä");
    if (isOn(date, 5, 1))
        return QStringLiteral("vappu");
    if (isOn(date, 6, 4))
        return QStringLiteral("puolustusvoimain lippujuhlan päivä");
    if (isMidsummerSaturday(date))
        return QStringLiteral("juhannus");
    if (isOn(date, 12, 6))
        return QStringLiteral("itsenäisyyspäivä");
    return QString();
}

QString unitedStates(const QDate &date)
{
    QString text;
    // Flag Day's text counts years from 1777: 14 June 2024 gives "Flag Day (247 years)". Memorial
    // Day tests the month itself, because isLastWeekday accepts a date of any month.
    if (isOn(date, 1, 1))
        text = QStringLiteral("New Year's Day");
    else if (isOn(date, 1, 20))
        text = QStringLiteral("Inauguration Day");
    else if (isOn(date, 2, 12))
        text = QStringLiteral("Lincoln's Birthday");
    else if (isNth(date, 2, Qt::Monday, 3))
        text = QStringLiteral("Washington's Birthday");
    else if (isNth(date, 5, Qt::Sunday, 2))
        text = QStringLiteral("Mother's Day");
    else if (isNth(date, 5, Qt::Saturday, 3))
        text = QStringLiteral("Armed Forces Day");
    else if (date.month() == 5 && isLastWeekday(Qt::Monday, date))
        text = QStringLiteral("Memorial Day");
    else if (isOn(date, 6, 14))
        text = QStringLiteral("Flag Day (%1 years)").arg(date.year() - 1777);
    else if (isOn(date, 7, 4))
        text = QStringLiteral("Independence Day");
    else if (isNth(date, 9, Qt::Monday, 1))
        text = QStringLiteral("Labor Day");
    else if (isNth(date, 10, Qt::Monday, 2))
        text = QStringLiteral("Columbus Day");
    else if (isOn(date, 10, 27))
        text = QStringLiteral("Navy Day");
    else if (isOn(date, 11, 11))
        text = QStringLiteral("Veterans Day");
    else if (isNth(date, 11, Qt::Thursday, 4))
        text = QStringLiteral("Thanksgiving Day");
    else if (isOn(date, 12, 25))
        text = QStringLiteral("Christmas Day");

    // Easter falls between 22 March and 25 April, a span that holds no other day of this table, so
    // this step only adds a name and never overwrites one.
    if (daysFromEaster(date) == 0)
        text = QStringLiteral("Easter Sunday");
    return text;
}

// March and November are each handled in one block, because there a weekday-based day can share
// its date with a fixed one and both names are joined into one text.
QString unitedKingdom(const QDate &date)
{
    if (isOn(date, 2, 6))
        return QStringLiteral("Anniversary of the Queen's Accession");
    if (isOn(date, 2, 19))
        return QStringLiteral("Birthday of the Duke of York");
    if (date.month() == 3) {
        // The second Monday falls on the 8th to the 14th, so it can meet the 10th but never the
        // 1st. When it meets the 10th, the text reads "Commonwealth Day / " followed by the
        // birthday.
        const bool commonwealthDay = isNth(date, 3, Qt::Monday, 2);
        if (date.day() == 1)
            return QStringLiteral("St David's Day - Wales only");
        if (date.day() == 10) {
            const QString birthday = QStringLiteral("Birthday of the Earl of Wessex");
            return commonwealthDay ? QStringLiteral("Commonwealth Day / ") + birthday : birthday;
        }
        return commonwealthDay ? QStringLiteral("Commonwealth Day") : QString();
    }
    if (isOn(date, 4, 21))
        return QStringLiteral("The Queen's birthday");
    if (isOn(date, 4, 23))
        return QStringLiteral("St George's Day - England only");
    if (isOn(date, 6, 2))
        return QStringLiteral("Coronation Day");
    if (isOn(date, 6, 10))
        return QStringLiteral("Birthday of the Duke of Edinburgh");
    if (isOn(date, 8, 4))
        return QStringLiteral("Birthday of the Queen Mother");
    if (isOn(date, 8, 15))
        return QStringLiteral("Birthday of the Princess Royal, Princess Anne");
    if (isOn(date, 8, 21))
        return QStringLiteral("Birthday of Princess Margaret");
    if (date.month() == 11) {
        QString text;
        // Remembrance Sunday, the second Sunday on the 8th to the 14th, can share only the 14th.
        // That day reads "Remembrance Sunday/Birthday of the Prince of Wales", joined without the
        // blanks used in March.
        if (isNth(date, 11, Qt::Sunday, 2))
            text = QStringLiteral("Remembrance Sunday");
        QString dayText;
        if (date.day() == 14)
            dayText = QStringLiteral("Birthday of the Prince of Wales");
        else if (date.day() == 20)
            dayText = QStringLiteral("The Queen's Wedding Day");
        else if (date.day() == 30)
            dayText = QStringLiteral("St Andrew's Day - Scotland only");
        if (!dayText.isEmpty())
            text = text.isEmpty() ? dayText : text + QLatin1Char('/') + dayText;
        return text;
    }
    return QString();
}

QString germany(const QDate &date)
{
    if (isOn(date, 5, 1))
        return QStringLiteral("Tag der Arbeit");
    if (isOn(date, 10, 3))
        return QStringLiteral("Tag der Deutschen Einheit");
    if (isOn(date, 11, 9))
        return QStringLiteral("Reichsprogrom Nacht");
    // The Sunday 35 days before the last Sunday on or before 24 December.
    QDate lastAdventSunday(date.year(), 12, 24);
    // dayOfWeek runs from Monday 1 to Sunday 7, so % 7 is 0 on a Sunday and 24 December stays put;
    // on any other day it steps back to the Sunday before. If 24 December is a Wednesday (3), this
    // gives 21 December, and 35 days earlier is 16 November.
    lastAdventSunday = lastAdventSunday.addDays(-(lastAdventSunday.dayOfWeek() % 7));
    if (date == lastAdventSunday.addDays(-35))
        return QStringLiteral("Volkstrauertag");
    return QString();
}

QString france(const QDate &date)
{
    // Returns at the first match. The 18 June name is two lines joined by LineBreak.
    if (isOn(date, 4, 28))
        return QStringLiteral("Journée de la Déportation");
    if (isOn(date, 5, 8))
        return QStringLiteral("Victoire des Alliés en 1945 et fin du génocide");
    if (isOn(date, 6, 18))
        return QStringLiteral("Naissance de la résistance avec l'appel lancé") + LineBreak
               + QStringLiteral("sur la BBC par le général de Gaulle");
    if (isOn(date, 7, 14))
        return QStringLiteral("Fête nationale / Prise de la Bastille");
    if (isOn(date, 11, 11))
        return QStringLiteral("La signature de l'Armistice de 1918");
    return QString();
}

QString belgium(const QDate &date, bool flemish)
{
    // Picks the Dutch text for the Flemish setting and the French one otherwise. Both texts are
    // built on every matching call.
    const auto pick = [flemish](const QString &french, const QString &dutch) { return flemish ? dutch : french; };
    if (isOn(date, 2, 17))
        return pick(QStringLiteral("Commémoration de tous les membres défunts") + LineBreak
                        + QStringLiteral("de la famille royale"),
                    QStringLiteral("Nagedachtenis van de gestorven leden") + LineBreak
                        + QStringLiteral("van de Koninklijke familie"));
    if (isOn(date, 4, 7))
        return pick(QStringLiteral("Hommage aux militaires belges décédés") + LineBreak
                        + QStringLiteral("lors de missions de paix"),
                    QStringLiteral("Hulde aan de belgische soldaten gestorven") + LineBreak
                        + QStringLiteral("tijdens vrede-bewaring missies"));
    if (isOn(date, 5, 1))
        return pick(QStringLiteral("Fête du Travail"), QStringLiteral("Feest van de Arbeid"));
    if (isOn(date, 5, 5))
        return pick(QStringLiteral("Journée du Conseil de l'Europe"), QStringLiteral("Dag van de Raad van Europa"));
    if (isOn(date, 5, 8))
        return pick(QStringLiteral("Victoire des Alliés en 1945 et fin du génocide"),
                    QStringLiteral("Verjaardag van de geallieerde overwinning") + LineBreak
                        + QStringLiteral("in 1945 en einde van de genocid"));
    if (isOn(date, 5, 9))
        return pick(QStringLiteral("Journée de l'Europe"), QStringLiteral("Dag van Europa"));
    if (isOn(date, 6, 6))
        return pick(QStringLiteral("Anniversaire du Roi Albert II"), QStringLiteral("Verjaardag van Koning Albert II"));
    if (isOn(date, 6, 11))
        return pick(QStringLiteral("Anniversaire de la Reine Fabiola"), QStringLiteral("Verjaardag van Koningin Fabiola"));
    if (isOn(date, 7, 2))
        return pick(QStringLiteral("Anniversaire de mariage du Roi Albert II") + LineBreak
                        + QStringLiteral("et de la Reine Paola"),
                    QStringLiteral("Huwelijksverjaardag van Koning Albert II") + LineBreak
                        + QStringLiteral("en Koningin Paola"));
    if (isOn(date, 7, 21))
        return pick(QStringLiteral("Fête nationale"), QStringLiteral("Nationale Feestdag"));
    if (isOn(date, 9, 11))
        return pick(QStringLiteral("Anniversaire de la Reine Paola"), QStringLiteral("Verjaardag van Koningin Paola"));
    if (isOn(date, 10, 24))
        return pick(QStringLiteral("Journée des Nations Unies"), QStringLiteral("Dag van de Verenigde Naties"));
    if (isOn(date, 11, 11))
        return pick(QStringLiteral("Armistice de 1918"), QStringLiteral("Wapenstilstand in 1918"));
    if (isOn(date, 11, 15))
        return pick(QStringLiteral("Fête du Roi"), QStringLiteral("Koningsfeest"));
    return QString();
}
} // namespace

QDate easterSunday(quint16 year)
{
    // The fallback for years outside 1583 to 4099. It is still logged below.
    QDate easter(2000, 1, 1);
    if (year >= 1583 && year <= 4099) {
        // c is the century and g is the year's place in a 19-year cycle. Within the accepted range
        // every dividend stays non-negative: x before % 30 is at least 2, and 20 - f - e - h is at
        // least 3. C++'s % therefore never yields a negative remainder here.
        const int c = year / 100;
        const int g = year % 19;
        int x = (c - 15) / 2 + 202 - 11 * g;
        if (c >= 21 && c <= 40) {
            switch (c) {
            case 22: case 23: case 26:
                break;
            case 33: case 36: case 37: case 39: case 40:
                x -= 2;
                break;
            default:
                x -= 1;
            }
        }
        x %= 30;
        int d = x + 21; // the paschal full moon, counted from 1 March
        // Two corrections pull the full moon back one day: always when x is 29, and when x is 28
        // with g above 10.
        if (x == 29)
            --d;
        if (x == 28 && g > 10)
            --d;
        const int f = (d - 19) % 7;
        static constexpr int eValues[4] = {0, 1, 3, 5};
        // c runs from 15 to 40 for accepted years, so (40 - c) % 4 is always an index from 0 to 3.
        const int e = eValues[(40 - c) % 4];
        const int yc = year % 100;
        const int h = (yc + yc / 4) % 7;
        // Worked for 2024: c 20, g 10, x 94 % 30 = 4, d 25, f 6, e 0, h 2, so n = 25 + 5 + 1 = 31,
        // which gives 31 March. An n above 31 rolls into April, so 33 gives 2 April.
        const int n = d + ((20 - f - e - h) % 7) + 1;
        easter = n > 31 ? QDate(year, 4, n - 31) : QDate(year, 3, n);
    }
    // Logs every call, the fallback included, in the system's short date format.
    DEBUG_LOG(QStringLiteral("Easter = %1").arg(QLocale::system().toString(easter, QLocale::ShortFormat)));
    return easter;
}

// Steps from the 1st to the month's first `weekday`, then n - 1 weeks on. If the 1st is a Thursday
// (4) and a Monday (1) is wanted, (1 - 4 + 7) % 7 = 4 gives the 5th, and n = 2 gives the 12th. An
// n past the month's end lands in the next month and matches nothing. An invalid year or month
// gives false.
bool isNthWeekday(int year, int month, int day, int weekday, int n)
{
    QDate first(year, month, 1);
    if (!first.isValid())
        return false;
    first = first.addDays((weekday - first.dayOfWeek() + 7) % 7);
    return first.addDays(7 * (n - 1)) == QDate(year, month, day);
}

bool isLastWeekday(int weekday, const QDate &date)
{
    if (!date.isValid())
        return false;
    // Walks back at most six days from the month's last day to reach the last `weekday`.
    QDate last(date.year(), date.month(), date.daysInMonth());
    while (last.dayOfWeek() != weekday)
        last = last.addDays(-1);
    return last == date;
}

QString flagDayOf(int country, const QDate &date)
{
    // An invalid date or an unknown country, None included, yields empty text. The two Belgian
    // settings share one table and differ only in language.
    if (!date.isValid())
        return QString();
    switch (country) {
    case Country::Sweden:
        return sweden(date);
    case Country::Norway:
        return norway(date);
    case Country::Denmark:
        return denmark(date);
    case Country::Finland:
        return finland(date);
    case Country::UnitedStates:
        return unitedStates(date);
    case Country::UnitedKingdom:
        return unitedKingdom(date);
    case Country::Germany:
        return germany(date);
    case Country::France:
        return france(date);
    case Country::BelgiumFrench:
    case Country::BelgiumFlemish:
        return belgium(date, country == Country::BelgiumFlemish);
    default:
        return QString();
    }
}

FlagDayHint flagDayText(const Clock &clock, int country, const Languages &languages)
{
    // Only the values Sweden to BelgiumFlemish, 1 to 10, have tables. Any other value is logged
    // and leaves the hint hidden.
    if (country < Country::Sweden || country > Country::BelgiumFlemish) {
        DEBUG_LOG(QStringLiteral("No country or wrong country chosen"));
        return {};
    }
    const QString dayText = flagDayOf(country, clock.today());
    if (dayText.isEmpty())
        return {};
    // Only the short part of the hint text: a "|" in the day's text would end it early.
    const QString format = languages.langText(QStringLiteral("TEXT_FlagDay")).section(QLatin1Char('|'), 0, 0);
    // The day's name fills the format's placeholder, and the "|" that the hint needs is added back
    // at the end.
    return {true, Languages::formatText(format, {dayText}) + QLatin1Char('|')};
}

QString flagPictureName(int country)
{
    // Both Belgian settings show the same flag. Any other country, None included, gets no name.
    switch (country) {
    case Country::Sweden:
        return QStringLiteral("FLAGSE");
    case Country::Norway:
        return QStringLiteral("FLAGNO");
    case Country::Denmark:
        return QStringLiteral("FLAGDK");
    case Country::Finland:
        return QStringLiteral("FLAGFI");
    case Country::UnitedStates:
        return QStringLiteral("FLAGUS");
    case Country::UnitedKingdom:
        return QStringLiteral("FLAGUK");
    case Country::Germany:
        return QStringLiteral("FLAGDE");
    case Country::France:
        return QStringLiteral("FLAGFR");
    case Country::BelgiumFrench:
    case Country::BelgiumFlemish:
        return QStringLiteral("FLAGBE");
    default:
        return QString();
    }
}
} // namespace FlagDay

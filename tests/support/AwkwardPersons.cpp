/*
 * Builds a repeatable list of people with names, e-mail values and birth dates that are hard to
 * store. A QRandomGenerator seeded from the options draws each choice in a fixed order, so the
 * same seed and day give the same list. The first people get the fixed days in order and the rest
 * get random ones. Names are built from pieces, with occasional line breaks, repeated letters or
 * very long runs.
 */
#include "support/AwkwardPersons.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>

namespace AwkwardPersons {
namespace {
const QStringList &namePieces()
{
    // Built once on first use; generate joins one to three of these into a name.
    static const QStringList pieces{
        QStringLiteral("Anna"),        QStringLiteral("Berg, Anna"),   QStringLiteral("Ek; Per"),
        QStringLiteral("O'Brien"),     QStringLiteral("\"Nisse\""),    QStringLiteral("Tab\there"),
        QStringLiteral("Åsa Öberg"),   QStringLiteral("Ærø Ødegård"),  QStringLiteral("José Muñoz"),
        QStringLiteral("Straße"),      QStringLiteral("Юлия"),         QStringLiteral("李小龍"),
        QStringLiteral("\U0001F382"),  QStringLiteral("Zoë 👩‍👩‍👧"),      QStringLiteral("a & b"),
        QStringLiteral("<tag>"),       QStringLiteral("&quot;"),       QStringLiteral("=SUM(A1)"),
        QStringLiteral("+46 70"),      QStringLiteral("-minus"),       QStringLiteral("@at"),
        QStringLiteral("  blanks  "),  QStringLiteral("back\\slash"),  QStringLiteral("semi;colon,comma"),
        QStringLiteral("Bell\x07"),    QStringLiteral("\x1b[31mred"),  QStringLiteral("x"),
        QStringLiteral("'"),           QStringLiteral("\"\""),         QStringLiteral("\t"),
        QStringLiteral(";"),           QStringLiteral(","),            QStringLiteral("\x01"),
        QString(QChar(0)),             QStringLiteral("\u00a0"),       QStringLiteral("1980-03-07"),
        QStringLiteral("07.03.1980"),  QStringLiteral("Ελένη"),        QStringLiteral("€ &<>"),
    };
    return pieces;
}

const QStringList &emails()
{
    // One of these is picked for each person, sometimes replaced by a value holding a line break.
    static const QStringList addresses{
        QString(),
        QStringLiteral("anna@example.se"),
        QStringLiteral("first.last+tag@sub.example.org"),
        QStringLiteral("\"quoted name\"@example.com"),
        QStringLiteral("o'brien@example.ie"),
        QStringLiteral("a&b@example.com"),
        QStringLiteral("åsa@exempel.se"),
        QStringLiteral("no address"),
        QStringLiteral("two@@at.se"),
        QStringLiteral("trailing.@dot."),
        QStringLiteral("semi;colon@example.com"),
        QStringLiteral("tab\t@example.com"),
        QStringLiteral("=cmd|' /C calc'!A0"),
        QStringLiteral("-@-"),
        QStringLiteral("'@'"),
        QStringLiteral("a b@c d"),
        QStringLiteral("@home"),
        QStringLiteral("+46 8 123 45"),
        QStringLiteral("\"\"@\"\""),
        QStringLiteral("\t@\t"),
    };
    return addresses;
}

// The days every list starts with: the first and last a person can be born on, 29 February,
// both sides of the Gregorian reform, the day numbered 0, years of fewer than four digits, and
// birthdays without a year (kept in 1604), 29 February among them.
QList<QDate> fixedDays(const QDate &today)
{
    return {QDate(1, 1, 1),     today,           QDate(2000, 2, 29), QDate(1904, 2, 29), QDate(1582, 10, 4),
            QDate(1582, 10, 15), QDate(1899, 12, 30), QDate(99, 12, 31), QDate(1000, 1, 1),
            QDate(1604, 2, 29), QDate(1604, 1, 1),   QDate(1604, 12, 31)};
}

QDate randomDate(QRandomGenerator &random, const QDate &today)
{
    // Cases 0 to 4 each draw a special kind of day, and cases 5 to 8 fall to the default, so about
    // four draws in nine give a plain day anywhere from year 1 to today.
    switch (random.bounded(9)) {
    case 0:
        return QDate(1, 1, 1);
    case 1:
        return today;
    case 2: {
        // 29 February of a leap year
        int year = random.bounded(1, today.year());
        // Steps back to the nearest earlier leap year. When that search falls below year 1, the
        // date 29 February 2000 is used instead.
        while (!QDate::isLeapYear(year))
            --year;
        return year > 0 ? QDate(year, 2, 29) : QDate(2000, 2, 29);
    }
    case 3:
        // Days stop at 28, so every month gives a valid date in or before the reform year.
        return QDate(random.bounded(1, 1583), random.bounded(1, 13), random.bounded(1, 29));
    case 4: // a birthday without a year
        // 1604 is a leap year, so offsets 0 to 365 reach every day of it, 29 February included.
        return QDate(1604, 1, 1).addDays(random.bounded(366));
    default:
        // The bound is the day count plus one, so today itself can be drawn.
        return QDate(1, 1, 1).addDays(random.bounded(QDate(1, 1, 1).daysTo(today) + 1));
    }
}
} // namespace

PeopleList generate(const Options &options)
{
    QRandomGenerator random(options.seed);
    const QStringList &pieces = namePieces();
    PeopleList people;
    for (int i = 0; i < options.count; ++i) {
        QString name;
        // One to three pieces. A piece after the first is preceded by a blank or, one time in
        // four, by CR LF.
        const int parts = random.bounded(1, 4);
        for (int part = 0; part < parts; ++part) {
            if (part > 0)
                name += random.bounded(4) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
            name += pieces.at(random.bounded(pieces.size()));
        }
        // Static, so the list is built once for all calls.
        static const QStringList breaks{QStringLiteral("\nline"), QStringLiteral("\rline"), QStringLiteral("\r\n")};
        if (random.bounded(10) == 0)
            name += breaks.at(random.bounded(breaks.size()));
        if (random.bounded(15) == 0)
            name = QString(random.bounded(70, 200), QChar(0x00E5 + random.bounded(3)));
        if (i % 50 == 49)
            name = QString(1000 + i, QLatin1Char('n'));
        QString email = emails().at(random.bounded(emails().size()));
        if (random.bounded(20) == 0)
            email = QStringLiteral("x\r\ny@z");
        const QList<QDate> days = fixedDays(options.today);
        // The fixed days draw nothing from the generator, so the first people use fewer draws than
        // the rest; the sequence still stays the same for a given seed.
        const QDate born = i < days.size() ? days.at(i) : randomDate(random, options.today);
        people.emplace_back(name, email, DateValues::fromDate(born));
    }
    return people;
}
} // namespace AwkwardPersons

#include "support/AwkwardPersons.h"

#include <QRandomGenerator>
#include <QStringList>

namespace AwkwardPersons {
namespace {
const QStringList &namePieces()
{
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
    };
    return pieces;
}

const QStringList &emails()
{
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
    };
    return addresses;
}

QDate randomDate(QRandomGenerator &random, const QDate &today)
{
    switch (random.bounded(8)) {
    case 0:
        return QDate(1, 1, 1);
    case 1:
        return today;
    case 2: {
        // 29 February of a leap year
        int year = random.bounded(1, today.year());
        while (!QDate::isLeapYear(year))
            --year;
        return year > 0 ? QDate(year, 2, 29) : QDate(2000, 2, 29);
    }
    case 3:
        return QDate(random.bounded(1, 1583), random.bounded(1, 13), random.bounded(1, 29));
    default:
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
        const int parts = random.bounded(1, 4);
        for (int part = 0; part < parts; ++part) {
            if (part > 0)
                name += random.bounded(4) == 0 && options.lineBreaks ? QStringLiteral("\r\n") : QStringLiteral(" ");
            name += pieces.at(random.bounded(pieces.size()));
        }
        if (options.lineBreaks && random.bounded(10) == 0)
            name += QStringLiteral("\nline");
        if (random.bounded(15) == 0)
            name = QString(random.bounded(70, 200), QChar(0x00E5 + random.bounded(3)));
        const QString email = emails().at(random.bounded(emails().size()));
        people.emplace_back(name, email, DateValues::fromDate(randomDate(random, options.today)));
    }
    return people;
}
} // namespace AwkwardPersons

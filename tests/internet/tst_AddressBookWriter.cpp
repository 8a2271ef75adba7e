// Which card of an address book's copy each listed person came from: the window writes a change
// of a row to exactly that card.
#include "core/DateValue.h"
#include "core/PeopleList.h"
#include "files/AddressBookCache.h"
#include "internet/AddressBookWriter.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Wraps the given property lines in a vCard 3.0 frame with CRLF line ends.
QByteArray card(const QByteArray &fields)
{
    return "BEGIN:VCARD\r\nVERSION:3.0\r\n" + fields + "END:VCARD\r\n";
}

// The birthday is turned into the list's date value; the email is empty unless one is given.
Person person(const char *name, int year, int month, int day, const char *email = "")
{
    return Person(QString::fromUtf8(name), QString::fromUtf8(email), DateValues::fromDate(QDate(year, month, day)));
}
} // namespace

Q_DECLARE_METATYPE(Person)

class tst_AddressBookWriter : public QObject
{
    Q_OBJECT

private slots:
    void hrefsOfPeople_data()
    {
        QTest::addColumn<QList<QByteArray>>("cards");
        QTest::addColumn<QList<Person>>("people");
        QTest::addColumn<QStringList>("expected");

        // The same cards feed several rows, so each row varies only which cards the cache holds
        // and which people the list has.
        const QByteArray anna = card("FN:Anna Berg\r\nBDAY:1980-05-13\r\n");
        const QByteArray olle = card("FN:Olle Ek\r\nBDAY:1955-12-01\r\nEMAIL:olle@example.se\r\n");
        // A card without a birthday gives no person, so its href must never show up in the result.
        const QByteArray noBirthday = card("FN:Per Holm\r\nTEL:+46 8 123\r\n");
        const QByteArray yearless = card("FN:Saga Lund\r\nBDAY:--0229\r\n");

        QTest::newRow("one card each")
            << QList<QByteArray>{anna, olle} << QList<Person>{person("Anna Berg", 1980, 5, 13),
                                                              person("Olle Ek", 1955, 12, 1, "olle@example.se")}
            << QStringList{"/b/0.vcf", "/b/1.vcf"};
        // The list has no row for the middle card, so the second person matches the card at index
        // 2.
        QTest::newRow("a card the list leaves out")
            << QList<QByteArray>{anna, noBirthday, olle}
            << QList<Person>{person("Anna Berg", 1980, 5, 13), person("Olle Ek", 1955, 12, 1, "olle@example.se")}
            << QStringList{"/b/0.vcf", "/b/2.vcf"};
        // A birthday written without a year appears in the list with the year 1604, and must still
        // match its card.
        QTest::newRow("a birthday without a year")
            << QList<QByteArray>{yearless, anna}
            << QList<Person>{person("Saga Lund", 1604, 2, 29), person("Anna Berg", 1980, 5, 13)}
            << QStringList{"/b/0.vcf", "/b/1.vcf"};
        // Two cards of the same person: each row keeps a card of its own.
        QTest::newRow("the same person twice")
            << QList<QByteArray>{anna, anna}
            << QList<Person>{person("Anna Berg", 1980, 5, 13), person("Anna Berg", 1980, 5, 13)}
            << QStringList{"/b/0.vcf", "/b/1.vcf"};
        // A person the list did not take (a date it refused) passes over its card.
        QTest::newRow("a person the list did not take")
            << QList<QByteArray>{anna, olle} << QList<Person>{person("Olle Ek", 1955, 12, 1, "olle@example.se")}
            << QStringList{"/b/1.vcf"};
        // A person whom no card matches gets an empty string, so the result stays one entry per
        // person.
        QTest::newRow("a listed person no card gives")
            << QList<QByteArray>{anna}
            << QList<Person>{person("Anna Berg", 1980, 5, 13), person("Ny Person", 2000, 1, 1)}
            << QStringList{"/b/0.vcf", QString()};
    }

    void hrefsOfPeople()
    {
        QFETCH(QList<QByteArray>, cards);
        QFETCH(QList<Person>, people);
        QFETCH(QStringList, expected);

        QTemporaryDir root;
        // The cache is rooted in a temporary folder so each row starts empty.
        AddressBookCache cache(QUrl(QStringLiteral("https://anna@dav.example.org/b/")), root.path());
        for (qsizetype i = 0; i < cards.size(); ++i)
            cache.putCard({QStringLiteral("/b/%1.vcf").arg(i), "\"1\"", cards.at(i)});
        // The hrefs must come back in the list's order, one for each person.
        QCOMPARE(AddressBookWriter::hrefsOfPeople(cache, PeopleList(people.begin(), people.end())), expected);
    }
};

QTEST_MAIN(tst_AddressBookWriter)
#include "tst_AddressBookWriter.moc"

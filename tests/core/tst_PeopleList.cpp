/*
 * Holds PeopleList, whose name and email texts live in a shared arena, against a plain
 * std::vector<Person> with the same data. Each test changes both the same way, and compareWith
 * checks the size, each element and the name and email views. The tests cover growth, trimming on
 * insert, replacing fields, assignment from the same list, std::reverse, copy and move, and
 * removal by birthdate. They also cover the textRoom and appendFromRoom path used by readers.
 */
#include "core/PeopleList.h"

#include <QTest>
#include <algorithm>
#include <vector>

namespace {
// Helper that builds a Person from its three fields.
Person person(const QString &name, const QString &email, DateValue birthdate)
{
    Person p;
    p.name = name;
    p.email = email;
    p.birthdate = birthdate;
    return p;
}

// The same persons as plain objects, to hold the list against.
std::vector<Person> numbered(int count)
{
    std::vector<Person> people;
    // Every index divisible by 3 gets an empty email, the rest a numbered one. The Ł keeps the
    // texts outside Latin-1, and the birthdate is the index, so every person differs.
    for (int i = 0; i < count; ++i)
        people.push_back(person(QStringLiteral("Person %1 Ł").arg(i), i % 3 ? QStringLiteral("p%1@example.se").arg(i) : QString(), i));
    return people;
}

void compareWith(const PeopleList &list, const std::vector<Person> &expected)
{
    // Sizes first, so the loop below never indexes past the list.
    QCOMPARE(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Checks each element as a whole, then through the name and email accessors, which return
        // views of the stored text.
        QCOMPARE(list[i], expected[i]);
        QCOMPARE(list.name(i), QStringView(expected[i].name));
        QCOMPARE(list.email(i), QStringView(expected[i].email));
    }
}
} // namespace

class tst_PeopleList : public QObject
{
    Q_OBJECT
private slots:
    void growingKeepsEveryPerson()
    {
        // 20000 persons make the storage grow many times, so texts stored early must survive each
        // growth.
        const std::vector<Person> expected = numbered(20000);
        PeopleList list;
        for (const Person &p : expected)
            list.emplace_back(p.name, p.email, p.birthdate);
        compareWith(list, expected);
    }

    void storedTextsAreTrimmedAsPersonDoes()
    {
        PeopleList list;
        list.emplace_back(u"  Anna Berg \t", u"\n a@b.se ", 5);
        // A text of blanks only is stored empty; QString compares null and empty as equal, so the
        // expected null strings match.
        list.emplace_back(u"   ", u"", 6);
        QCOMPARE(list[0], Person(QStringLiteral("Anna Berg"), QStringLiteral("a@b.se"), 5));
        QCOMPARE(list[1], Person(QString(), QString(), 6));
    }

    // Replaced texts leave unused room behind; once it is most of the arena the texts move, and
    // every other person must still read as before.
    void replacingFieldsKeepsTheOthers()
    {
        std::vector<Person> expected = numbered(300);
        // Built from an iterator range of Person values.
        PeopleList list(expected.begin(), expected.end());
        for (int round = 0; round < 5; ++round) {
            // Even indices change their email and every third index from 1 changes its name and
            // birthdate each round. Over five rounds this leaves a mix of persons changed twice,
            // once or never.
            for (std::size_t i = 0; i < expected.size(); i += 2) {
                expected[i].email = QStringLiteral("round%1.%2@example.se").arg(round).arg(i);
                list[i].email = expected[i].email;
            }
            for (std::size_t i = 1; i < expected.size(); i += 3) {
                expected[i].name = QStringLiteral("Renamed %1 %2").arg(round).arg(i);
                list[i].name = expected[i].name;
                expected[i].birthdate += 1;
                list[i].birthdate = expected[i].birthdate;
            }
        }
        compareWith(list, expected);
    }

    // The new texts come from the same arena they are stored into.
    void assigningAPersonOfTheSameList()
    {
        std::vector<Person> expected = numbered(40);
        PeopleList list(expected.begin(), expected.end());
        for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
            // Each step copies a whole person, then writes that person's email into the next one's
            // name, so emails are carried forward through the list.
            list[i] = list[i + 1];
            expected[i] = expected[i + 1];
            list[i + 1].name = list[i].email;
            expected[i + 1].name = expected[i].email;
        }
        compareWith(list, expected);
    }

    void reversingAndSwapping()
    {
        std::vector<Person> expected = numbered(101);
        PeopleList list(expected.begin(), expected.end());
        // std::reverse works through the list's iterators and swaps, so each person's texts must
        // move with it.
        std::reverse(list.begin(), list.end());
        std::reverse(expected.begin(), expected.end());
        compareWith(list, expected);
        // Assignment from a temporary Person after the swaps.
        list[3] = person(QStringLiteral("Changed"), QString(), 1);
        expected[3] = person(QStringLiteral("Changed"), QString(), 1);
        compareWith(list, expected);
    }

    void copiesAreIndependent()
    {
        const std::vector<Person> expected = numbered(50);
        PeopleList original(expected.begin(), expected.end());
        // The copy gets its own texts: changing and growing it leaves the original exactly as
        // numbered(50) built it.
        PeopleList copy = original;
        copy[0].name = QStringLiteral("Copy");
        copy.emplace_back(u"Extra", u"", 1);
        compareWith(original, expected);
        QCOMPARE(copy.size(), expected.size() + 1);
        QVERIFY(copy != original);

        PeopleList moved = std::move(copy);
        // The test relies on a moved-from list being empty.
        QVERIFY(copy.empty());
        QCOMPARE(moved[0].name, QStringLiteral("Copy"));
        // Assigning into the moved-from list makes it a full copy again.
        copy = moved;
        QVERIFY(copy == moved);
    }

    void removingKeepsTheOrderOfTheRest()
    {
        const std::vector<Person> all = numbered(1000);
        PeopleList list(all.begin(), all.end());
        // The predicate marks birthdates to remove: all but those equal to 1 modulo 4 go, leaving
        // 1, 5, …, 997, which is 250 persons in their old order.
        list.removeBornOn([](DateValue birthdate) { return static_cast<int>(birthdate) % 4 != 1; });
        std::vector<Person> expected;
        std::copy_if(all.begin(), all.end(), std::back_inserter(expected),
                     [](const Person &p) { return static_cast<int>(p.birthdate) % 4 == 1; });
        compareWith(list, expected);
        // An append after removal must land after the 250 survivors.
        list.emplace_back(u"After", u"after@example.se", 7);
        expected.push_back(person(QStringLiteral("After"), QStringLiteral("after@example.se"), 7));
        compareWith(list, expected);
    }

    // Readers decode into the room and hand over the lengths; blanks at the ends go.
    void decodedIntoTheRoom()
    {
        PeopleList list;
        list.emplace_back(u"First", u"f@example.se", 1);
        const QString name = QStringLiteral("  Åsa Ek ");
        const QString email = QStringLiteral(" asa@example.se");
        // textRoom hands out writable space where name and email are laid end to end;
        // appendFromRoom then takes the name length, email length and birthdate.
        QChar *room = list.textRoom(name.size() + email.size());
        std::copy(name.begin(), name.end(), room);
        std::copy(email.begin(), email.end(), room + name.size());
        list.appendFromRoom(name.size(), email.size(), 2);
        // Room asked for but appended with zero lengths yields a person with two empty texts.
        list.textRoom(3);
        list.appendFromRoom(0, 0, 3);
        compareWith(list, {person(QStringLiteral("First"), QStringLiteral("f@example.se"), 1),
                           person(QStringLiteral("Åsa Ek"), QStringLiteral("asa@example.se"), 2),
                           person(QString(), QString(), 3)});
    }
};

QTEST_GUILESS_MAIN(tst_PeopleList)
#include "tst_PeopleList.moc"

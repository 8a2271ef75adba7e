/*
 * Tests Person and its day-number dates. The constructor and assign store a trimmed name and
 * email. sameAs trims the texts it is given but keeps case, and nameDate joins the name and day
 * number with character 31. DateValues converts between QDate and day numbers counted from day
 * zero, with NoDate standing for no date. storePeopleFromList replaces a PeopleList with the rows
 * a parser accepts.
 */
#include "core/PeopleList.h"
#include "core/Person.h"

#include <QTest>

class tst_Person : public QObject
{
    Q_OBJECT
private slots:
    void assignTrimsNameAndEmail()
    {
        Person person;
        person.assign(QStringLiteral("  Anna Berg  "), QStringLiteral(" anna@example.org "), 29221);
        QCOMPARE(person.name, QStringLiteral("Anna Berg"));
        QCOMPARE(person.email, QStringLiteral("anna@example.org"));
        // The birthdate is held as a double day number, so it is compared against a double.
        QCOMPARE(person.birthdate, 29221.0);
    }

    void sameAs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<double>("birthdate");
        QTest::addColumn<bool>("same");
        QTest::newRow("identical") << "Anna" << "a@b.se" << 29221.0 << true;
        // Blanks on the given name or email do not matter, but case and the day number do.
        QTest::newRow("trailing blank on name") << "Anna " << "a@b.se" << 29221.0 << true;
        QTest::newRow("blanks around e-mail") << "Anna" << "  a@b.se " << 29221.0 << true;
        QTest::newRow("lower-case name") << "anna" << "a@b.se" << 29221.0 << false;
        QTest::newRow("other date") << "Anna" << "a@b.se" << 29222.0 << false;
        // One upper-case letter in the email makes it differ, so email case counts too.
        QTest::newRow("other e-mail") << "Anna" << "A@b.se" << 29221.0 << false;
    }
    void sameAs()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(double, birthdate);
        QFETCH(bool, same);
        const Person person(QStringLiteral("Anna"), QStringLiteral("a@b.se"), 29221);
        QCOMPARE(person.sameAs(name, email, birthdate), same);
    }

    void nameDate_data()
    {
        QTest::addColumn<double>("birthdate");
        QTest::addColumn<QString>("serial");
        QTest::newRow("1 January 1980") << 29221.0 << "29221";
        QTest::newRow("day zero") << 0.0 << "0";
        QTest::newRow("before 1899") << -365.0 << "-365";
    }
    void nameDate()
    {
        QFETCH(double, birthdate);
        QFETCH(QString, serial);
        const Person person(QStringLiteral("Anna"), QString(), birthdate);
        // Character 31 separates the name from the day number, which is written as a plain
        // integer, negatives included.
        QCOMPARE(person.nameDate(), QStringLiteral("Anna") + QChar(31) + serial);
    }

    void dateValueOfFirstJanuary1980()
    {
        // The epoch maps to 0 and earlier days to negative numbers, so a negative day number is an
        // ordinary date.
        QCOMPARE(DateValues::fromDate(QDate(1980, 1, 1)), 29221.0);
        QCOMPARE(DateValues::fromDate(QDate(1899, 12, 30)), 0.0);
        QCOMPARE(DateValues::fromDate(QDate(1, 1, 1)), -693593.0);
        // A fractional day number keeps only its whole day: 29221.75 maps to the same date as
        // 29221.
        QCOMPARE(DateValues::toDate(29221.75), QDate(1980, 1, 1));
    }

    // "No date" is no day a person can be born on: 1 January of year 1 is a date like any other.
    void noDateIsNotTheFirstDay()
    {
        QVERIFY(DateValues::fromDate(QDate(1, 1, 1)) != NoDate);
        QCOMPARE(DateValues::toDate(-693593.0), QDate(1, 1, 1));
        QVERIFY(!DateValues::toDate(NoDate).isValid());
        // An invalid QDate maps to NoDate and NoDate back to an invalid QDate, so "no date"
        // survives the round trip.
        QCOMPARE(DateValues::fromDate(QDate()), NoDate);
    }

    void storePeopleFromListSkipsUnparsableRows()
    {
        PeopleList people{Person(QStringLiteral("Old"), QString(), 1)};
        const QList<PersonRow> rows{{QStringLiteral("Anna"), QStringLiteral("1980-01-01"), QStringLiteral("a@b.se")},
                                    {QStringLiteral("Bad"), QStringLiteral("not a date"), QString()},
                                    {QStringLiteral("Carl"), QStringLiteral("1990-05-17"), QString()}};
        const auto parse = [](const QString &text) {
            const QDate date = QDate::fromString(text, Qt::ISODate);
            return date.isValid() ? DateValues::fromDate(date) : NoDate;
        };
        // The row the parser turns into NoDate is skipped and the call returns false. The old
        // person is dropped anyway, leaving the two parsed rows in order.
        QVERIFY(!storePeopleFromList(people, rows, parse));
        QCOMPARE(people.size(), size_t(2));
        QCOMPARE(people[0].name, QStringLiteral("Anna"));
        QCOMPARE(people[1].name, QStringLiteral("Carl"));
        // An empty row list succeeds and leaves the list empty.
        QVERIFY(storePeopleFromList(people, {}, parse));
        QVERIFY(people.empty());
    }
};

QTEST_GUILESS_MAIN(tst_Person)
#include "tst_Person.moc"

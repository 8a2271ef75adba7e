/*
 * Checks that PeopleRows shows each person as a row of column texts and supports the list's other
 * queries: stored day values, the row mark and the birthday flag. A PeopleList of three persons, a
 * PersonUids table and two callbacks are handed to the constructor. One callback makes the texts
 * of a birth day, and the other decides whether a row is marked. The test counts the day
 * callback's calls, reads every column of every row, and then checks the day values, the marks and
 * the birthday flags.
 */
#include "listview/PeopleRows.h"

#include <QTest>

class tst_PeopleRows : public QObject
{
    Q_OBJECT
private slots:
    // Every column of every row, read from the list, and the UIDs the persons carry; the texts of
    // a day are made once.
    void textsOfEveryColumn()
    {
        const DateValue march7 = DateValues::encode(1980, 3, 7);
        const DateValue may1 = DateValues::encode(2001, 5, 1);
        PeopleList people{{QStringLiteral("Åsa Öberg"), QStringLiteral("asa@example.se"), march7},
                          {QStringLiteral("Bo Ek"), QStringLiteral("björn@example.org"), may1},
                          {QStringLiteral("Cecilia"), QString(), march7 + 0.25}};
        // Counts the calls of the day callback, so the test can check that texts are made once per
        // day and not once per person.
        int daysMade = 0;
        PersonUids uids;
        uids.setUid(1, QStringLiteral("card-bo"));
        const PeopleRows rows(
            std::move(people), uids,
            [&](DateValue birthdate) {
                ++daysMade;
                const QDate date = DateValues::toDate(birthdate);
                // The Day holds the shown date, the year text, the whole day number without its
                // time part, and a flag that is true only for the year 2001, which is Bo's.
                return PeopleRows::Day{date.toString(QStringLiteral("d/M yyyy")), QString::number(date.year()),
                                       std::floor(birthdate), date.year() == 2001};
            },
            [](const PeopleList &list, std::size_t row) { return list.name(row).startsWith(u'B'); });

        // Three persons but two calls: Cecilia's value is march7 plus a quarter day, the same day
        // as Åsa's, so those texts are made only once.
        QCOMPARE(daysMade, 2);
        const QStringList expected[] = {
            {QStringLiteral("Åsa Öberg"), QStringLiteral("7/3 1980"), QStringLiteral("asa@example.se"), QStringLiteral("1980"), QString()},
            // An address that fails the check is not shown.
            {QStringLiteral("Bo Ek"), QStringLiteral("1/5 2001"), QString(), QStringLiteral("2001"), QStringLiteral("X")},
            {QStringLiteral("Cecilia"), QStringLiteral("7/3 1980"), QString(), QStringLiteral("1980"), QString()},
        };
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < PeopleRows::ColumnCount; ++column)
                QCOMPARE(rows.text(row, column).toString(), expected[row][column]);
            // No card key is set for any row, and only row 1 gets a UID through setUid(1, …).
            QCOMPARE(rows.text(row, PeopleRows::CardKeyText), QStringView());
            QCOMPARE(rows.text(row, PeopleRows::UidKeyText).toString(), row == 1 ? QStringLiteral("card-bo") : QString());
        }
        // Cecilia's birthday reads as march7 and not march7 + 0.25, which is the floored value
        // from her Day. The age column has no date value.
        QCOMPARE(rows.dateValue(2, PeopleRows::BirthdayColumn), std::optional<DateValue>(march7));
        QCOMPARE(rows.dateValue(1, PeopleRows::AgeColumn), std::nullopt);
        QVERIFY(rows.isMarked(1) && !rows.isMarked(0));
        QVERIFY(rows.isBirthdayToday(1) && !rows.isBirthdayToday(2));
    }
};

QTEST_GUILESS_MAIN(tst_PeopleRows)
#include "tst_PeopleRows.moc"

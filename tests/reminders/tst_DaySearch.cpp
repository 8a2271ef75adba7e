#include "core/DateValue.h"
#include "reminders/DaySearch.h"

#include <QTest>

using namespace DaySearch;

Q_DECLARE_METATYPE(std::optional<int>)

namespace {
Person born(const char *name, int y, int m, int d)
{
    return Person(QString::fromLatin1(name), QString(), DateValues::fromDate(QDate(y, m, d)));
}

QStringList namesFound(const PeopleList &people, const QString &from, const QString &to, std::optional<int> age,
                       const QDate &today)
{
    const MonthDayForm slash{QLatin1Char('/'), false};
    const auto fromDay = parseDateText(from, slash);
    const auto toDay = to.isEmpty() ? std::nullopt : parseDateText(to, slash);
    const auto days = searchDays(*fromDay, toDay);
    QStringList names;
    for (const Hit &hit : search({&people}, days, age, today))
        names << hit.person.name;
    return names;
}
} // namespace

class tst_DaySearch : public QObject
{
    Q_OBJECT
private slots:
    void completeDateText_data()
    {
        QTest::addColumn<bool>("dayFirst");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("completed");
        QTest::newRow("separator") << false << "3/5" << "03/05";
        QTest::newRow("three digits, two-digit month") << false << "123" << "12/03";
        QTest::newRow("three digits, one-digit month") << false << "315" << "03/15";
        QTest::newRow("four digits") << false << "1225" << "12/25";
        QTest::newRow("two digits") << false << "35" << "03/05";
        QTest::newRow("leading separator unchanged") << false << "/35" << "/35";
        QTest::newRow("complete unchanged") << false << "12/25" << "12/25";
        QTest::newRow("day first, separator") << true << "24/1" << "24/01";
        QTest::newRow("day first, three digits, two-digit day") << true << "241" << "24/01";
        QTest::newRow("day first, three digits, one-digit day") << true << "412" << "04/12";
        QTest::newRow("day first, four digits") << true << "2412" << "24/12";
    }
    void completeDateText()
    {
        QFETCH(bool, dayFirst);
        QFETCH(QString, text);
        QFETCH(QString, completed);
        QCOMPARE(DaySearch::completeDateText(text, {QLatin1Char('/'), dayFirst}), completed);
    }

    void parseDateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("13/01") << "13/01" << false;
        QTest::newRow("02/30") << "02/30" << false;
        QTest::newRow("02/29") << "02/29" << true;
        QTest::newRow("04/31") << "04/31" << false;
        QTest::newRow("12/31") << "12/31" << true;
        QTest::newRow("00/10") << "00/10" << false;
        QTest::newRow("other separator") << "02-10" << false;
        QTest::newRow("too short") << "2/10" << false;
    }
    void parseDateText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(DaySearch::parseDateText(text, {QLatin1Char('/'), false}).has_value(), valid);
    }

    // What a user types, in the regional form of month and day or in ISO 8601.
    void readMonthDay_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("dayFirst");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("month"); // 0: refused
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("day first") << "/" << true << "24/12" << 12 << 24 << "24/12";
        QTest::newRow("day first, short") << "/" << true << "2412" << 12 << 24 << "24/12";
        QTest::newRow("day first, month 24") << "/" << true << "12/24" << 0 << 0 << "12/24";
        QTest::newRow("day first, ISO") << "/" << true << "12-24" << 12 << 24 << "24/12";
        QTest::newRow("day first, ISO with year") << "." << true << "2026-12-24" << 12 << 24 << "24.12";
        QTest::newRow("day first, ISO without year") << "." << true << "--12-24" << 12 << 24 << "24.12";
        QTest::newRow("day first by hyphens: own form") << "-" << true << "12-01" << 1 << 12 << "12-01";
        QTest::newRow("day first by hyphens: ISO with year") << "-" << true << "2026-01-12" << 1 << 12 << "12-01";
        QTest::newRow("month first") << "/" << false << "12/24" << 12 << 24 << "12/24";
        QTest::newRow("month first, ISO") << "/" << false << "02-29" << 2 << 29 << "02/29";
        QTest::newRow("month first, ISO 30 February") << "/" << false << "02-30" << 0 << 0 << "02-30";
        QTest::newRow("ISO form") << "-" << false << "1224" << 12 << 24 << "12-24";
        QTest::newRow("blanks") << "/" << true << " 24 / 12 " << 12 << 24 << "24/12";
        QTest::newRow("ISO with one-digit month") << "/" << false << "2026-1-12" << 0 << 0 << "2026-1-12";
    }
    void readMonthDay()
    {
        QFETCH(QString, separator);
        QFETCH(bool, dayFirst);
        QFETCH(QString, typed);
        QFETCH(int, month);
        QFETCH(int, day);
        QString text = typed;
        const auto read = DaySearch::readMonthDay(text, {separator.at(0), dayFirst});
        QCOMPARE(read.has_value(), month != 0);
        if (read)
            QCOMPARE(*read, (MonthDay{month, day}));
        QTEST(text, "textAfter");
    }

    void pattern_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("dayFirst");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("month first") << "/" << false << "MM/dd";
        QTest::newRow("day first") << "." << true << "dd.MM";
    }
    void pattern()
    {
        QFETCH(QString, separator);
        QFETCH(bool, dayFirst);
        QTEST((MonthDayForm{separator.at(0), dayFirst}).pattern(), "pattern");
    }

    void search_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<std::optional<int>>("age");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("found");
        const QDate today(2026, 5, 10);
        QTest::newRow("year end, age in the next year")
            << "12/20" << "01/10" << std::optional<int>(50) << QDate(2025, 6, 1) << QStringList{"Jan76"};
        QTest::newRow("year end, age in this year")
            << "12/20" << "01/10" << std::optional<int>(50) << QDate(2026, 6, 1) << QStringList{"Dec76"};
        QTest::newRow("leap day in a period") << "02/27" << "03/02" << std::optional<int>() << today
                                              << QStringList{"Leap80", "Mar01"};
        QTest::newRow("leap day over the year end") << "02/10" << "02/05" << std::optional<int>() << today
                                                    << QStringList{"May10", "Dec76", "Jan76", "Leap80", "Mar01"};
        QTest::newRow("28 February alone") << "02/28" << "" << std::optional<int>() << today << QStringList{};
        QTest::newRow("29 February alone") << "02/29" << "" << std::optional<int>() << today << QStringList{"Leap80"};
        QTest::newRow("one day given twice") << "03/01" << "03/01" << std::optional<int>() << today
                                             << QStringList{"Mar01"};
        QTest::newRow("almost a whole year") << "03/15" << "03/10" << std::optional<int>() << today
                                             << QStringList{"May10", "Dec76", "Jan76", "Leap80", "Mar01"};
        // The first reference year has no 29 February: the period starts on the 28th.
        QTest::newRow("over the year end from 29 February")
            << "02/29" << "01/10" << std::optional<int>() << today
            << QStringList{"May10", "Dec76", "Jan76", "Leap80", "Mar01"};
        QTest::newRow("age of a leap-day person in a common year")
            << "02/27" << "03/02" << std::optional<int>(46) << QDate(2026, 1, 1) << QStringList{"Leap80"};
    }
    void search()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(std::optional<int>, age);
        QFETCH(QDate, today);
        QFETCH(QStringList, found);
        const PeopleList people{born("Jan76", 1976, 1, 5), born("Dec76", 1976, 12, 24), born("Leap80", 1980, 2, 29),
                                born("Mar01", 2001, 3, 1), born("May10", 1990, 5, 10)};
        QCOMPARE(namesFound(people, from, to, age, today), found);
    }

    // Birthdays without a year are found by their day, never by an age (the year they are kept
    // in, 1604, would give 422 years in 2026).
    void searchWithoutAYear_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<std::optional<int>>("age");
        QTest::addColumn<QStringList>("found");
        // On the same day the dated person comes first, as in the list's order by birth date.
        QTest::newRow("by day") << "06/01" << "" << std::optional<int>() << QStringList{"Jun80", "Jun"};
        QTest::newRow("by age") << "06/01" << "" << std::optional<int>(46) << QStringList{"Jun80"};
        QTest::newRow("by the age of the year kept") << "06/01" << "" << std::optional<int>(422) << QStringList{};
        QTest::newRow("leap day") << "02/29" << "" << std::optional<int>() << QStringList{"Leap"};
        QTest::newRow("leap day in a period") << "02/27" << "03/02" << std::optional<int>() << QStringList{"Leap"};
        QTest::newRow("leap day in a period, by age") << "02/27" << "03/02" << std::optional<int>(46) << QStringList{};
    }
    void searchWithoutAYear()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(std::optional<int>, age);
        QFETCH(QStringList, found);
        const PeopleList people{born("Jun80", 1980, 6, 1), born("Jun", 1604, 6, 1), born("Leap", 1604, 2, 29)};
        QCOMPARE(namesFound(people, from, to, age, QDate(2026, 5, 10)), found);
    }

    // A period over the year end from 29 February begins on 28 February of the first year.
    void yearEndFromLeapDay()
    {
        const QList<SearchDay> days = searchDays({2, 29}, MonthDay{1, 10});
        QCOMPARE(days.first(), (SearchDay{{2, 28}, false}));
        QCOMPARE(days.at(1), (SearchDay{{2, 29}, false}));
        QCOMPARE(days.last(), (SearchDay{{1, 10}, true}));
        const PeopleList people{born("Feb27", 1970, 2, 27), born("Feb28", 1970, 2, 28), born("Jan11", 1970, 1, 11)};
        QCOMPARE(namesFound(people, "02/29", "01/10", std::nullopt, QDate(2026, 5, 10)), QStringList{"Feb28"});
    }

    // The filter of the readers keeps exactly the persons born on a searched month-day.
    void bornOnDays()
    {
        const BirthdateFilter keep = DaySearch::bornOnDays(searchDays({2, 27}, MonthDay{3, 1}));
        QVERIFY(keep(DateValues::fromDate(QDate(1980, 2, 29))));
        QVERIFY(keep(DateValues::fromDate(QDate(1970, 3, 1))));
        QVERIFY(!keep(DateValues::fromDate(QDate(1970, 3, 2))));
        QVERIFY(!keep(DateValues::fromDate(QDate(1970, 2, 26))));
        QVERIFY(!keep(NoDate));
    }

    void hitsCarryFileAndAge()
    {
        const PeopleList first{born("A", 2000, 6, 1)};
        const PeopleList second{born("B", 1999, 6, 1), born("C", 2000, 6, 2)};
        const auto days = searchDays({6, 1}, MonthDay{6, 2});
        const QList<Hit> hits = DaySearch::search({&first, &second}, days, std::nullopt, QDate(2026, 5, 1));
        QCOMPARE(hits.size(), 3);
        // Same birthday: the older person first; then the next day.
        QCOMPARE(hits[0].person.name, QStringLiteral("B"));
        QCOMPARE(hits[0].fileIndex, 1);
        QCOMPARE(hits[0].age, 27);
        QCOMPARE(hits[1].person.name, QStringLiteral("A"));
        QCOMPARE(hits[1].fileIndex, 0);
        QCOMPARE(hits[1].age, 26);
        QCOMPARE(hits[2].person.name, QStringLiteral("C"));
    }
};

QTEST_GUILESS_MAIN(tst_DaySearch)
#include "tst_DaySearch.moc"

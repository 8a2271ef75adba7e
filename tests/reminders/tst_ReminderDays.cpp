/*
 * Checks ReminderDays, the set of calendar days that a reminder window covers, against a
 * brute-force reference. For many todays and window shapes, the occurrences of each 1980 birthday
 * must equal the days found by walking the window one day at a time with the plain 29 February
 * rule. Smaller tests cover windows longer than a year, the excluded-day constructor argument,
 * empty or invalid windows, birth values that are no finite dates, and fractional day values.
 * Birth dates reach ReminderDays as day numbers from DateValues::fromDate or DateValues::encode.
 */
#include "reminders/ReminderDays.h"

#include <QTest>
#include <limits>
#include <vector>

namespace {
// A walked day split into year, month and day once, so the reference check does not ask the QDate
// for them again for each of the 366 birthdays.
struct Day
{
    int year, month, day;
    QDate date;
};

// The birthday of someone born on month/day in `year`, counted the plain way: 29 February is
// kept on 28 February in a year without it.
bool isBirthdayOn(int birthMonth, int birthDay, const Day &d)
{
    // In a common year a 29 February birthday lands only on 28 February; 1 March stays an ordinary
    // day for other birthdays.
    if (birthMonth == 2 && birthDay == 29 && !QDate::isLeapYear(d.year))
        return d.month == 2 && d.day == 28;
    return d.month == birthMonth && d.day == birthDay;
}

// Copies the span into a vector so results can be compared with == and printed by size.
std::vector<QDate> toVector(std::span<const QDate> days)
{
    return std::vector<QDate>(days.begin(), days.end());
}
} // namespace

class tst_ReminderDays : public QObject
{
    Q_OBJECT

private slots:
    // Every birthday of the year against a walk over every day of the window, for windows of 1
    // to 60 days each way around days at month ends, year ends and in leap and other years.
    void matchesAWalkOverEveryDay()
    {
        // The todays sit at month ends, year ends and leap days, and include 2100 (not a leap
        // year) and 2000 (a leap year).
        const QList<QDate> todays = {
            {2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1},   {2023, 2, 28}, {2023, 3, 1},  {2025, 12, 31},
            {2026, 1, 1},  {2027, 12, 28}, {2028, 1, 5},  {2028, 12, 31}, {2029, 1, 1}, {2024, 4, 30},
            {2100, 2, 28}, {2100, 3, 1},  {2000, 2, 29},  {2026, 6, 15}, {2025, 10, 31}, {2026, 4, 20},
        };
        struct Shape
        {
            bool passed, coming;
            int passedDays, comingDays;
        };
        std::vector<Shape> shapes;
        // For each n: a symmetric window, a passed-only window (its 7 coming days must be
        // ignored), a coming-only window (its 2 passed days ignored), and a 61-day span split
        // unevenly.
        for (int n = 1; n <= 60; ++n) {
            shapes.push_back({true, true, n, n});
            shapes.push_back({true, false, n, 7});
            shapes.push_back({false, true, 2, n});
            shapes.push_back({true, true, n, 61 - n});
        }
        // Both sides off: first is after last, so the walk is empty and no birthday may match.
        shapes.push_back({false, false, 5, 5});

        int compared = 0;
        for (const QDate &today : todays) {
            for (const Shape &shape : shapes) {
                // A side that is off adds nothing: first starts the day after today, or last ends
                // the day before it.
                const QDate first = shape.passed ? today.addDays(-shape.passedDays) : today.addDays(1);
                const QDate last = shape.coming ? today.addDays(shape.comingDays) : today.addDays(-1);
                std::vector<Day> walk;
                for (QDate d = first; d <= last; d = d.addDays(1)) {
                    // Today is left out of the walk, so the window must never report today itself.
                    if (d != today)
                        walk.push_back({d.year(), d.month(), d.day(), d});
                }
                const ReminderDays window =
                    ReminderDays::scanWindow(today, shape.passed, shape.coming, shape.passedDays, shape.comingDays);
                // 1980 is a leap year, so the 366 birth dates include 29 February.
                for (QDate birth(1980, 1, 1); birth.year() == 1980; birth = birth.addDays(1)) {
                    std::vector<QDate> expected;
                    for (const Day &d : walk) {
                        if (isBirthdayOn(birth.month(), birth.day(), d))
                            expected.push_back(d.date);
                    }
                    // The walk collects days earliest first, so occurrencesOf must return them in
                    // date order as well.
                    const std::vector<QDate> found = toVector(window.occurrencesOf(DateValues::fromDate(birth)));
                    if (found != expected)
                        QFAIL(qPrintable(QStringLiteral("today %1, passed %2/%3, coming %4/%5, born %6: %7 hits, expected %8")
                                             .arg(today.toString(Qt::ISODate))
                                             .arg(shape.passed)
                                             .arg(shape.passedDays)
                                             .arg(shape.coming)
                                             .arg(shape.comingDays)
                                             .arg(birth.toString(Qt::ISODate))
                                             .arg(found.size())
                                             .arg(expected.size())));
                    ++compared;
                }
            }
        }
        // 18 todays times 241 shapes times 366 birthdays; the count proves that no loop ended
        // early.
        QCOMPARE(compared, todays.size() * static_cast<int>(shapes.size()) * 366);
    }

    // Windows longer than a year: each occurrence, earliest first.
    void longWindowGivesEveryOccurrence()
    {
        const ReminderDays days(QDate(2027, 1, 1), QDate(2029, 12, 31));
        const std::vector<QDate> leapling = toVector(days.occurrencesOf(DateValues::encode(2000, 2, 29)));
        // In the common years 2027 and 2029 the leapling's day falls on 28 February.
        QCOMPARE(leapling, (std::vector<QDate>{{2027, 2, 28}, {2028, 2, 29}, {2029, 2, 28}}));
        const std::vector<QDate> march = toVector(days.occurrencesOf(DateValues::encode(1999, 3, 1)));
        QCOMPARE(march, (std::vector<QDate>{{2027, 3, 1}, {2028, 3, 1}, {2029, 3, 1}}));
    }

    void excludedDayAndEmptyWindows()
    {
        const QDate today(2026, 5, 10);
        QVERIFY(ReminderDays(today, today).contains(DateValues::encode(1970, 5, 10)));
        // The third constructor argument excludes today, even though it is the window's only day.
        QVERIFY(!ReminderDays(today, today, today).contains(DateValues::encode(1970, 5, 10)));
        // A first day after the last, or an invalid first day, gives an empty window.
        QVERIFY(!ReminderDays(today.addDays(1), today).contains(DateValues::encode(1970, 5, 10)));
        QVERIFY(!ReminderDays(QDate(), today).contains(DateValues::encode(1970, 5, 10)));
    }

    // Birth dates come from files and may be any number.
    void valuesThatAreNoDatesHaveNoBirthday_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
        QTest::newRow("huge") << 1.0e300;
        // -9.0e18 is far outside any date range, yet it is still a finite double.
        QTest::newRow("hugely negative") << -9.0e18;
    }
    void valuesThatAreNoDatesHaveNoBirthday()
    {
        QFETCH(double, value);
        const ReminderDays wholeYear(QDate(2026, 1, 1), QDate(2026, 12, 31));
        QVERIFY(!wholeYear.contains(value));
    }

    // The time of day of a value does not move the birthday.
    void fractionOfADayIsTheSameDay()
    {
        const ReminderDays day(QDate(2026, 7, 4), QDate(2026, 7, 4));
        // The 0.75 fraction must neither push the value onto 5 July nor be rejected.
        QVERIFY(day.contains(DateValues::encode(1990, 7, 4) + 0.75));
    }
};

QTEST_GUILESS_MAIN(tst_ReminderDays)
#include "tst_ReminderDays.moc"

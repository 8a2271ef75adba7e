/*
 * Tests Clock, which gives today's date and the current time from a callback that returns
 * milliseconds since the epoch. Its day can be pinned by an environment variable read in
 * fromEnvironment, or later by fixToday. Each test passes a lambda that captures a local variable
 * by reference, so assigning that variable moves the clock. main sets a fixed time zone before
 * anything reads it, so the local-day rows give the same days on every machine.
 */
#include "core/Clock.h"

#include <QTest>
#include <ctime>

namespace {
// Builds a local date and time, so its epoch value depends on the zone that main sets.
QDateTime local(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}
} // namespace

class tst_Clock : public QObject
{
    Q_OBJECT
private slots:
    void environment_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QDate>("fixed"); // invalid: the system's day
        QTest::newRow("a date") << QByteArray("2026-12-14") << QDate(2026, 12, 14);
        QTest::newRow("leap day") << QByteArray("2028-02-29") << QDate(2028, 2, 29);
        // 2027 is no leap year, so this text names no day and the clock stays unfixed, as it does
        // for the dotted form and for an empty value.
        QTest::newRow("no leap day") << QByteArray("2027-02-29") << QDate();
        QTest::newRow("other form") << QByteArray("14.12.2026") << QDate();
        QTest::newRow("empty") << QByteArray() << QDate();
    }
    void environment()
    {
        QFETCH(QByteArray, value);
        QFETCH(QDate, fixed);
        qputenv("VORNELLE_TODAY", value);
        const Clock clock = Clock::fromEnvironment();
        // The variable is removed right after the clock is built, so it cannot leak into later
        // rows.
        qunsetenv("VORNELLE_TODAY");
        QCOMPARE(clock.isFixed(), fixed.isValid());
        if (fixed.isValid()) {
            QCOMPARE(clock.today(), fixed);
            QCOMPARE(clock.now().date(), fixed);
        }
    }

    void fixedByTheCaller()
    {
        qint64 now = local(2026, 5, 4, 13, 45, 10).toMSecsSinceEpoch();
        // The lambda reads now by reference, so each later assignment changes what the clock sees.
        Clock clock([&now] { return now; });
        QVERIFY(!clock.isFixed());
        QCOMPARE(clock.today(), QDate(2026, 5, 4));
        // After fixToday the clock reports itself fixed by value only through today and now; the
        // time source is still consulted for the time of day.
        clock.fixToday(QDate(1999, 12, 31));
        QCOMPARE(clock.today(), QDate(1999, 12, 31));
        // The time of day goes on; the day stays.
        QCOMPARE(clock.now(), local(1999, 12, 31, 13, 45, 10));
        // The real time passes midnight into 5 May, yet today stays 1999-12-31, and now gives that
        // day with the new time, 00:00:02.
        now = local(2026, 5, 5, 0, 0, 2).toMSecsSinceEpoch();
        QCOMPARE(clock.today(), QDate(1999, 12, 31));
        QCOMPARE(clock.now(), local(1999, 12, 31, 0, 0, 2));
    }

    // Successive readings of the time source and the day each of them gives.
    void todayFollowsTheTime_data()
    {
        QTest::addColumn<QList<QDateTime>>("readings");
        QTest::addColumn<QList<QDate>>("days");
        QTest::newRow("midnight within a second")
            << QList<QDateTime>{local(2026, 12, 14, 23, 59, 59, 500), local(2026, 12, 14, 23, 59, 59, 900),
                                local(2026, 12, 15, 0, 0, 0, 100)}
            << QList<QDate>{QDate(2026, 12, 14), QDate(2026, 12, 14), QDate(2026, 12, 15)};
        QTest::newRow("new year's night")
            << QList<QDateTime>{local(2026, 12, 31, 23, 59, 59, 999), local(2027, 1, 1, 0, 0, 0)}
            << QList<QDate>{QDate(2026, 12, 31), QDate(2027, 1, 1)};
        // Setting the time back must give the earlier day again, so the day is worked out from
        // every reading and not kept from an earlier one.
        QTest::newRow("set back over midnight within a second")
            << QList<QDateTime>{local(2026, 12, 15, 0, 0, 0, 200), local(2026, 12, 14, 23, 59, 59, 900)}
            << QList<QDate>{QDate(2026, 12, 15), QDate(2026, 12, 14)};
        QTest::newRow("set back a day")
            << QList<QDateTime>{local(2026, 12, 15, 10, 0, 0, 500), local(2026, 12, 14, 10, 0, 0, 600),
                                local(2026, 12, 14, 10, 0, 0, 700)}
            << QList<QDate>{QDate(2026, 12, 15), QDate(2026, 12, 14), QDate(2026, 12, 14)};
        QTest::newRow("set on a month")
            << QList<QDateTime>{local(2026, 5, 4, 10, 0, 0), local(2026, 6, 4, 10, 0, 0, 300)}
            << QList<QDate>{QDate(2026, 5, 4), QDate(2026, 6, 4)};
        // The second reading lies after the summer-time change, and the day must still follow the
        // local date.
        QTest::newRow("the summer-time night")
            << QList<QDateTime>{local(2026, 3, 28, 23, 59, 59, 800), local(2026, 3, 29, 3, 0, 0)}
            << QList<QDate>{QDate(2026, 3, 28), QDate(2026, 3, 29)};
        // 23:30 in UTC is half past midnight in Stockholm.
        QTest::newRow("the local day, not UTC's")
            << QList<QDateTime>{QDateTime(QDate(2026, 12, 14), QTime(23, 30), Qt::UTC)}
            << QList<QDate>{QDate(2026, 12, 15)};
    }
    void todayFollowsTheTime()
    {
        QFETCH(QList<QDateTime>, readings);
        QFETCH(QList<QDate>, days);
        qint64 now = 0;
        const Clock clock([&now] { return now; });
        QList<QDate> seen;
        for (const QDateTime &reading : std::as_const(readings)) {
            now = reading.toMSecsSinceEpoch();
            seen << clock.today();
            // now must give back exactly the reading, to the millisecond, whichever day it falls
            // on.
            QCOMPARE(clock.now().toMSecsSinceEpoch(), now);
        }
        QCOMPARE(seen, days);
    }
};

int main(int argc, char *argv[])
{
    // A zone with summer time and an hour off UTC, whatever the machine's.
    qputenv("TZ", "Europe/Stockholm");
    // tzset makes the C library read the new TZ before QCoreApplication or any test asks for local
    // time.
    tzset();
    QCoreApplication app(argc, argv);
    tst_Clock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Clock.moc"

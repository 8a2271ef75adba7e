/*
 * Checks that DateValues::toYearMonthDay turns a day count, measured from
 * DateValues::EpochJulianDay, into year, month and day. Every day from year 1 to 9999 is compared
 * with QDate. Values outside that span, NaN and infinity must be refused with the outputs left
 * untouched.
 */
#include "core/DateValue.h"

#include <QTest>

class tst_DateValue : public QObject
{
    Q_OBJECT
private slots:
    // Every day of the years 1 to 9999 against QDate, a time of day included.
    void yearMonthDayAgreesWithQDate()
    {
        // A value is a Julian day minus the epoch, so adding the epoch back gives the Julian day
        // QDate uses.
        const qint64 first = QDate(1, 1, 1).toJulianDay() - DateValues::EpochJulianDay;
        const qint64 last = QDate(9999, 12, 31).toJulianDay() - DateValues::EpochJulianDay;
        int year = 0;
        int month = 0;
        int day = 0;
        for (qint64 value = first; value <= last; ++value) {
            const QDate date = QDate::fromJulianDay(value + DateValues::EpochJulianDay);
            // Adding 0.75, a time of day, checks that the fractional part never moves the result
            // to another date.
            QVERIFY(DateValues::toYearMonthDay(double(value) + 0.75, year, month, day));
            // QFAIL reports the date and the wrong fields in one message, so a failure among
            // millions of days is easy to find.
            if (year != date.year() || month != date.month() || day != date.day())
                QFAIL(qPrintable(QStringLiteral("%1: %2-%3-%4").arg(date.toString(Qt::ISODate)).arg(year).arg(month).arg(day)));
        }
    }

    void outsideTheYearsIsRefused_data()
    {
        QTest::addColumn<double>("value");
        // Half a day before 1 January of year 1, and the start of the day after 31 December 9999,
        // lie just outside the accepted span.
        QTest::newRow("before year 1") << double(QDate(1, 1, 1).toJulianDay() - DateValues::EpochJulianDay) - 0.5;
        QTest::newRow("after year 9999") << double(QDate(9999, 12, 31).toJulianDay() - DateValues::EpochJulianDay) + 1;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
    }
    void outsideTheYearsIsRefused()
    {
        QFETCH(double, value);
        int year = -1;
        int month = -1;
        int day = -1;
        QVERIFY(!DateValues::toYearMonthDay(value, year, month, day));
        // Still -1 shows that a refused value leaves the outputs unwritten.
        QCOMPARE(year, -1);
    }
};

QTEST_GUILESS_MAIN(tst_DateValue)
#include "tst_DateValue.moc"

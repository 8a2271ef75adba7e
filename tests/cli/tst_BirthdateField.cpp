/*
 * Checks BirthdateField::write, which turns a day number (day 0 is 30 Dec 1899) into an ISO date.
 * Days of the year 1604 are written year-less as "--MM-DD". Nothing is written outside the years 1
 * to 9999, or for NaN and infinity. The rows sit on the edges of months, leap years and centuries.
 */
#include "cli/BirthdateField.h"

#include <QTest>
#include <limits>

// Birth dates as vornelle-cli prints them, written from the day number.
class tst_BirthdateField : public QObject
{
    Q_OBJECT

    static QByteArray written(double value)
    {
        // The buffer is zero-filled and one byte longer than the longest text. write returns the
        // end of what it wrote, so the length is the end minus the start, and an empty result
        // means nothing was written.
        char text[BirthdateField::MaxBytes + 1] = {};
        const char *end = BirthdateField::write(value, text);
        return QByteArray(text, end - text);
    }

private slots:
    void writesTheDay_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("text");
        // -693593 is 1 Jan of year 1, counted back from day 0 in the proleptic Gregorian calendar.
        QTest::newRow("the first day") << -693593.0 << QByteArray("0001-01-01");
        QTest::newRow("0001-02-28") << -693535.0 << QByteArray("0001-02-28");
        QTest::newRow("0001-03-01") << -693534.0 << QByteArray("0001-03-01");
        QTest::newRow("29 February of year 4") << -692439.0 << QByteArray("0004-02-29");
        QTest::newRow("0099-12-31") << -657435.0 << QByteArray("0099-12-31");
        QTest::newRow("0100-03-01") << -657375.0 << QByteArray("0100-03-01");
        QTest::newRow("0999-12-31") << -328717.0 << QByteArray("0999-12-31");
        QTest::newRow("1000-01-01") << -328716.0 << QByteArray("1000-01-01");
        QTest::newRow("the first Gregorian day") << -115858.0 << QByteArray("1582-10-15");
        // Dates before the 1582 reform still count as Gregorian, so 4 Oct 1582 lies 11 days before
        // the 15th.
        QTest::newRow("a day the reform skipped, proleptic") << -115869.0 << QByteArray("1582-10-04");
        QTest::newRow("1600-02-29") << -109512.0 << QByteArray("1600-02-29");
        // -108110 is 1 Jan 1604. The 366 days from there up to -107745 are written year-less, and
        // -107744 is 1 Jan 1605.
        QTest::newRow("the day before a year-less one") << -108111.0 << QByteArray("1603-12-31");
        QTest::newRow("year-less 1 January") << -108110.0 << QByteArray("--01-01");
        QTest::newRow("year-less 29 February") << -108051.0 << QByteArray("--02-29");
        QTest::newRow("year-less 1 March") << -108050.0 << QByteArray("--03-01");
        QTest::newRow("year-less 31 December") << -107745.0 << QByteArray("--12-31");
        QTest::newRow("the day after a year-less one") << -107744.0 << QByteArray("1605-01-01");
        QTest::newRow("1700 is no leap year") << -72988.0 << QByteArray("1700-02-28");
        QTest::newRow("1700-03-01") << -72987.0 << QByteArray("1700-03-01");
        QTest::newRow("the day before day 0") << -1.0 << QByteArray("1899-12-29");
        QTest::newRow("day 0") << 0.0 << QByteArray("1899-12-30");
        QTest::newRow("1899-12-31") << 1.0 << QByteArray("1899-12-31");
        QTest::newRow("1900 is no leap year") << 60.0 << QByteArray("1900-02-28");
        QTest::newRow("1900-03-01") << 61.0 << QByteArray("1900-03-01");
        QTest::newRow("1970-01-01") << 25569.0 << QByteArray("1970-01-01");
        QTest::newRow("1999-12-31") << 36525.0 << QByteArray("1999-12-31");
        QTest::newRow("29 February 2000") << 36585.0 << QByteArray("2000-02-29");
        QTest::newRow("2000-03-01") << 36586.0 << QByteArray("2000-03-01");
        QTest::newRow("2024-02-29") << 45351.0 << QByteArray("2024-02-29");
        QTest::newRow("2026-12-16") << 46372.0 << QByteArray("2026-12-16");
        QTest::newRow("2100-02-28") << 73109.0 << QByteArray("2100-02-28");
        QTest::newRow("2100-03-01") << 73110.0 << QByteArray("2100-03-01");
        QTest::newRow("4000-02-29") << 767070.0 << QByteArray("4000-02-29");
        QTest::newRow("the last day") << 2958465.0 << QByteArray("9999-12-31");
        // A time of day belongs to its day, before day 0 too.
        QTest::newRow("evening of day 0") << 0.75 << QByteArray("1899-12-30");
        // The fraction is dropped by flooring, not by truncation: -0.25 lies in day -1, and
        // -108051.5 lies in the day before 29 Feb.
        QTest::newRow("evening before day 0") << -0.25 << QByteArray("1899-12-29");
        QTest::newRow("evening of a year-less day") << -108051.5 << QByteArray("--02-28");
        QTest::newRow("evening of the last day") << 2958465.99 << QByteArray("9999-12-31");
        // Outside the years 1 to 9999 nothing is written.
        QTest::newRow("before the first day") << -693593.5 << QByteArray();
        // 2958466 is the day after 31 Dec 9999.
        QTest::newRow("after the last day") << 2958466.0 << QByteArray();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QByteArray();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QByteArray();
    }

    void writesTheDay()
    {
        QFETCH(double, value);
        QFETCH(QByteArray, text);
        QCOMPARE(written(value), text);
    }
};

QTEST_GUILESS_MAIN(tst_BirthdateField)
#include "tst_BirthdateField.moc"

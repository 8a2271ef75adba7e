/*
 * Checks BirthdateRule in two parts. The first is which birthdates are accepted against a given
 * today, with the QDate and DateValue overloads giving the same answer. The second is how the
 * year-less text "--MM-DD" or "--MMDD" is read into a value and written back. Each test slot has a
 * _data slot whose rows QTest feeds to it through QFETCH.
 */
#include "core/BirthdateRule.h"

#include <QTest>

class tst_BirthdateRule : public QObject
{
    Q_OBJECT

private slots:
    void accepts_data();
    void accepts();
    void yearlessText_data();
    void yearlessText();
    void notYearlessText_data();
    void notYearlessText();
};

void tst_BirthdateRule::accepts_data()
{
    QTest::addColumn<QDate>("birthdate");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("first day") << QDate(1, 1, 1) << true;
    // Today itself is accepted but the next day is not, so a birthdate may not lie after the date
    // passed as today.
    QTest::newRow("today") << QDate(2026, 12, 16) << true;
    QTest::newRow("tomorrow") << QDate(2026, 12, 17) << false;
    // A year-less birthdate is kept as a date in 1604, long before today, so it passes the same
    // check.
    QTest::newRow("year-less") << QDate(1604, 2, 29) << true;
}

void tst_BirthdateRule::accepts()
{
    QFETCH(QDate, birthdate);
    QFETCH(bool, accepted);
    const QDate today(2026, 12, 16);
    QCOMPARE(BirthdateRule::accepts(birthdate, today), accepted);
    // The DateValue overload must give the same answer as the QDate one for every row.
    QCOMPARE(BirthdateRule::accepts(DateValues::fromDate(birthdate), today), accepted);
}

void tst_BirthdateRule::yearlessText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("kept");
    QTest::addColumn<QString>("written");
    QTest::newRow("separated") << "--04-12" << QDate(1604, 4, 12) << "--04-12";
    // The basic form without the inner hyphen is read the same way, but writing always gives the
    // separated form.
    QTest::newRow("basic") << "--0412" << QDate(1604, 4, 12) << "--04-12";
    QTest::newRow("29 February") << "--0229" << QDate(1604, 2, 29) << "--02-29";
    QTest::newRow("31 December") << "--12-31" << QDate(1604, 12, 31) << "--12-31";
}

void tst_BirthdateRule::yearlessText()
{
    QFETCH(QString, text);
    QFETCH(QDate, kept);
    QFETCH(QString, written);
    const DateValue value = BirthdateRule::fromYearlessText(text);
    QCOMPARE(DateValues::toDate(value), kept);
    QVERIFY(BirthdateRule::isYearless(value));
    QCOMPARE(BirthdateRule::yearlessText(value), written);
}

void tst_BirthdateRule::notYearlessText_data()
{
    QTest::addColumn<QString>("text");
    // Even with no year given, a day no year has, such as 30 February, is refused.
    QTest::newRow("no day of any year") << "--02-30";
    QTest::newRow("month 13") << "--13-01";
    QTest::newRow("day 0") << "--04-00";
    QTest::newRow("full date") << "2000-04-12";
    QTest::newRow("one dash") << "-04-12";
    QTest::newRow("short") << "--041";
    QTest::newRow("letters") << "--ab-cd";
    QTest::newRow("sign") << "--+4-12";
    QTest::newRow("empty") << "";
}

void tst_BirthdateRule::notYearlessText()
{
    QFETCH(QString, text);
    QCOMPARE(BirthdateRule::fromYearlessText(text), NoDate);
}

// Runs the tests without creating any application object.
QTEST_APPLESS_MAIN(tst_BirthdateRule)
#include "tst_BirthdateRule.moc"

#include "core/Clock.h"

#include <QTest>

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
        qunsetenv("VORNELLE_TODAY");
        QCOMPARE(clock.isFixed(), fixed.isValid());
        if (fixed.isValid()) {
            QCOMPARE(clock.today(), fixed);
            QCOMPARE(clock.now().date(), fixed);
        }
    }

    void fixedByTheCaller()
    {
        Clock clock;
        QVERIFY(!clock.isFixed());
        clock.fixToday(QDate(1999, 12, 31));
        QCOMPARE(clock.today(), QDate(1999, 12, 31));
        QCOMPARE(clock.now().date(), QDate(1999, 12, 31));
    }
};

QTEST_GUILESS_MAIN(tst_Clock)
#include "tst_Clock.moc"

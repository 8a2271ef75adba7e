/*
 * Checks the two tab-separated lines that the command-line program prints for a birth date: the
 * zodiac sign, then the Chinese animal, element and polarity.
 */
#include "cli/AstrologyInfoLines.h"
#include "languages/Languages.h"

#include <QTest>

class tst_AstrologyInfoLines : public QObject
{
    Q_OBJECT
private slots:
    void lines_data()
    {
        QTest::addColumn<QDate>("birthDate");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("new year 2000") << QDate(2000, 1, 1)
                                       << QStringList{"zodiac:\tCapricorn", "chinese:\tRabbit\tEarth\tYin"};
        QTest::newRow("dragon 2000") << QDate(2000, 2, 5)
                                     << QStringList{"zodiac:\tAquarius", "chinese:\tDragon\tMetal\tYang"};
        QTest::newRow("leap day") << QDate(1996, 2, 29) << QStringList{"zodiac:\tPisces", "chinese:\tRat\tFire\tYang"};
        // A date the Chinese table does not cover keeps the label but leaves the rest of the line
        // empty.
        QTest::newRow("before the table") << QDate(1500, 7, 1) << QStringList{"zodiac:\tCancer", "chinese:\t"};
        // 1604 lies within the table, but a birthday kept there has no year of its own.
        QTest::newRow("without a year") << QDate(1604, 2, 29) << QStringList{"zodiac:\tPisces", "chinese:\t"};
    }
    void lines()
    {
        QFETCH(QDate, birthDate);
        QFETCH(QStringList, lines);
        const Languages languages;
        QCOMPARE(astrologyInfoLines(birthDate, languages), lines);
    }
};

QTEST_GUILESS_MAIN(tst_AstrologyInfoLines)
#include "tst_AstrologyInfoLines.moc"

/*
 * Tests how ColumnLayout turns stored comma-separated settings for a five-column list into column
 * order and widths, and how join writes widths back. Both parsers always return five numbers,
 * filling places they cannot take from the text with per-column defaults, and clampSortColumn
 * holds a sort column inside 0..4.
 */
#include "listview/ColumnLayout.h"

#include <QTest>

class tst_ColumnLayout : public QObject
{
    Q_OBJECT
private slots:
    void columnOrder_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("default") << "0,1,2,3,4" << QList<int>{0, 1, 2, 3, 4};
        // 9 is out of range, so position 1 keeps its default 1, but x reads as 0, which is in
        // range. The order is not checked for duplicates, so 4 appears twice.
        QTest::newRow("out of range and no number") << "4,9,x" << QList<int>{4, 1, 0, 3, 4};
        QTest::newRow("negative") << "-1,0" << QList<int>{0, 0, 2, 3, 4};
        QTest::newRow("empty") << "" << QList<int>{0, 1, 2, 3, 4};
        // Pieces after the fifth are ignored.
        QTest::newRow("only five pieces read") << "4,3,2,1,0,2" << QList<int>{4, 3, 2, 1, 0};
        QTest::newRow("blanks around numbers") << " 2 , 1" << QList<int>{2, 1, 2, 3, 4};
    }
    void columnOrder()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, order);
        QCOMPARE(ColumnLayout::parseColumnOrder(stored), order);
    }

    void columnWidths_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("default") << "150,100,120,60,0" << QList<int>{150, 100, 120, 60, 0};
        // The first, name column is raised to at least 60.
        QTest::newRow("narrow name") << "30,100,120,60,0" << QList<int>{60, 100, 120, 60, 0};
        QTest::newRow("name of exactly 60") << "60" << QList<int>{60, 100, 120, 60, 60};
        QTest::newRow("name just wider") << "61" << QList<int>{61, 100, 120, 60, 60};
        // Unlike the order, here a non-number takes the column default: x gives 150, abc gives
        // 120, and -5 gives 0.
        QTest::newRow("no numbers and negative") << "x,-5,abc" << QList<int>{150, 0, 120, 60, 60};
        // A missing last width defaults to 60, while an explicit 0, as in the first row, is kept.
        QTest::newRow("empty") << "" << QList<int>{150, 100, 120, 60, 60};
    }
    void columnWidths()
    {
        QFETCH(QString, stored);
        QFETCH(QList<int>, widths);
        QCOMPARE(ColumnLayout::parseColumnWidths(stored), widths);
    }

    void sortColumnIsClamped()
    {
        // Anything above 4 becomes 4 and anything below 0 becomes 0.
        QCOMPARE(ColumnLayout::clampSortColumn(7), 4);
        QCOMPARE(ColumnLayout::clampSortColumn(5), 4);
        QCOMPARE(ColumnLayout::clampSortColumn(-2), 0);
        QCOMPARE(ColumnLayout::clampSortColumn(2), 2);
    }

    void joinWritesWhatParseReads()
    {
        QCOMPARE(ColumnLayout::join({150, 0, 120, 60, 60}), QStringLiteral("150,0,120,60,60"));
        QCOMPARE(ColumnLayout::parseColumnWidths(ColumnLayout::join({200, 0, 90, 60, 60})),
                 (QList<int>{200, 0, 90, 60, 60}));
    }
};

QTEST_APPLESS_MAIN(tst_ColumnLayout)
#include "tst_ColumnLayout.moc"

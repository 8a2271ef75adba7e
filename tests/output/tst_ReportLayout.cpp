/*
 * Checks how ReportLayout spreads a number of rows over pages and columns, and that its band
 * heights fit an A4 page. The cases fix the figures: a portrait page holds 86 rows in two columns
 * of 43, and a landscape page holds 84 rows in three columns of 28, filled down each column before
 * the next. Each slot ending in _data feeds its table, one run per row, to the slot of the same
 * name, which reads it with QFETCH.
 */
#include "output/ReportLayout.h"

#include <QTest>

class tst_ReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void pageCount_data();
    void pageCount();
    void columnsRunDownwardsThenAcross_data();
    void columnsRunDownwardsThenAcross();
    void columnsPastTheRowsAreEmpty();
    void bandsFitThePrintableHeight_data();
    void bandsFitThePrintableHeight();
};

using Orientation = ReportLayout::Orientation;

void tst_ReportLayout::pageCount_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<int>("pages");
    QTest::newRow("none") << 0 << Orientation::Portrait << 0;
    QTest::newRow("one") << 1 << Orientation::Portrait << 1;
    // 86 is 2 × 43, the last row that still fits the first portrait page; the 87th opens page 2.
    QTest::newRow("86 fill one page") << 86 << Orientation::Portrait << 1;
    QTest::newRow("87 need a second") << 87 << Orientation::Portrait << 2;
    // 1000 / 86 is 11.6, so the count rounds up to 12; in landscape 1000 / 84 is 11.9, also 12.
    QTest::newRow("1000 portrait") << 1000 << Orientation::Portrait << 12;
    QTest::newRow("84 landscape") << 84 << Orientation::Landscape << 1;
    QTest::newRow("85 landscape") << 85 << Orientation::Landscape << 2;
    QTest::newRow("1000 landscape") << 1000 << Orientation::Landscape << 12;
}

void tst_ReportLayout::pageCount()
{
    QFETCH(int, rows);
    QFETCH(Orientation, orientation);
    QFETCH(int, pages);
    QCOMPARE(ReportLayout(rows, orientation).pageCount(), pages);
}

void tst_ReportLayout::columnsRunDownwardsThenAcross_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("column");
    // first and end bound a half-open range, with end one past the last row index, so portrait
    // column 0 holds rows 0 to 42.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::newRow("portrait first column") << 100 << Orientation::Portrait << 0 << 0 << 0 << 43;
    QTest::newRow("portrait second column") << 100 << Orientation::Portrait << 0 << 1 << 43 << 86;
    // Page 1 starts at row 86 and ends at the row count, 100, short of a full column.
    QTest::newRow("portrait second page") << 100 << Orientation::Portrait << 1 << 0 << 86 << 100;
    QTest::newRow("87th row alone on page 2") << 87 << Orientation::Portrait << 1 << 0 << 86 << 87;
    // Landscape columns hold 28 rows: column 2 starts at 2 × 28 = 56 and ends at 84, the page's
    // last row.
    QTest::newRow("landscape third column") << 100 << Orientation::Landscape << 0 << 2 << 56 << 84;
    QTest::newRow("landscape second page") << 100 << Orientation::Landscape << 1 << 0 << 84 << 100;
}

void tst_ReportLayout::columnsRunDownwardsThenAcross()
{
    QFETCH(int, rows);
    QFETCH(Orientation, orientation);
    QFETCH(int, page);
    QFETCH(int, column);
    QFETCH(int, first);
    QFETCH(int, end);
    const ReportLayout::Range range = ReportLayout(rows, orientation).rowsOf(page, column);
    QCOMPARE(range.first, first);
    QCOMPARE(range.end, end);
}

void tst_ReportLayout::columnsPastTheRowsAreEmpty()
{
    // With 87 rows, page 1 holds only row 86 in column 0, so its column 1 is empty, and so are a
    // third page and a third portrait column.
    const ReportLayout layout(87, Orientation::Portrait);
    QVERIFY(layout.rowsOf(1, 1).isEmpty());
    QVERIFY(layout.rowsOf(2, 0).isEmpty());
    QVERIFY(layout.rowsOf(0, 2).isEmpty());
    QVERIFY(ReportLayout(0, Orientation::Portrait).rowsOf(0, 0).isEmpty());
}

void tst_ReportLayout::bandsFitThePrintableHeight_data()
{
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<double>("pageHeight");
    // A4 heights in millimetres: 297 upright, 210 on its side.
    QTest::newRow("portrait") << Orientation::Portrait << 297.0;
    QTest::newRow("landscape") << Orientation::Landscape << 210.0;
}

void tst_ReportLayout::bandsFitThePrintableHeight()
{
    // A full column with the header and footer bands must fit on A4 inside the margins.
    QFETCH(Orientation, orientation);
    QFETCH(double, pageHeight);
    const ReportLayout layout(1, orientation);
    const double used = ReportLayout::PageHeaderHeight + ReportLayout::ColumnHeaderHeight
                        + layout.rowsPerColumn() * ReportLayout::DetailHeight + ReportLayout::PageFooterHeight;
    QVERIFY(used <= pageHeight - ReportLayout::TopMargin - ReportLayout::BottomMargin);
}

QTEST_GUILESS_MAIN(tst_ReportLayout)
#include "tst_ReportLayout.moc"

/*
 * Checks RowFinder's search for a text through the column texts of a fixed four-row table. Each
 * data row gives the search text, whether case must match, the direction and the selected row to
 * start from. RowFinder::find reads the rows through a callback and returns the first matching
 * row, or -1. The cases check case folding of non-ASCII letters, matches in any column, starting
 * after or before the selection, and that the search does not wrap.
 */
#include "listview/RowFinder.h"

#include <QTest>

namespace {
// Name, birth date text, e-mail, age text.
const QList<QStringList> Rows = {
    {QStringLiteral("Åsa Öberg"), QStringLiteral("1975-03-07"), QStringLiteral("asa@example.se"), QStringLiteral("51")},
    {QStringLiteral("Bo Ek"), QStringLiteral("2007-12-31"), QString(), QStringLiteral("19")},
    {QStringLiteral("Straße Ann"), QStringLiteral("1990-01-02"), QStringLiteral("ann@example.de"), QStringLiteral("36")},
    {QStringLiteral("åsa lind"), QStringLiteral("1988-06-01"), QString(), QStringLiteral("38")},
};
} // namespace

class tst_RowFinder : public QObject
{
    Q_OBJECT
private slots:
    void find_data();
    void find();
};

void tst_RowFinder::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("firstSelected");
    QTest::addColumn<int>("expected");

    QTest::newRow("nothing selected starts at the top") << "ÅSA" << false << true << -1 << 0;
    QTest::newRow("non-ASCII letters without case") << "öBERG" << false << true << -1 << 0;
    // The search starts after the selected row 0, so it skips Åsa Öberg and finds "åsa lind" in
    // row 3.
    QTest::newRow("after the selected row") << "åsa" << false << true << 0 << 3;
    QTest::newRow("match case skips other cases") << "åsa" << true << true << -1 << 3;
    // Row 0 matches through "1975" before row 1's age text is reached.
    QTest::newRow("19 through the birth date text") << "19" << false << true << -1 << 0;
    // Starting after row 0, row 1 matches only through its age "19", because its birth date
    // 2007-12-31 holds no "19".
    QTest::newRow("19 through the age text") << "19" << false << true << 0 << 1;
    QTest::newRow("in the e-mail") << "@EXAMPLE.DE" << false << true << -1 << 2;
    // Without case matching, "ß" in row 2 compares equal to "SS".
    QTest::newRow("sharp s upper-cases to SS") << "STRASSE" << false << true << -1 << 2;
    QTest::newRow("up from the bottom") << "example" << false << false << -1 << 2;
    // Upward from the selected row 3, rows 2 and 1 hold no "åsa", so row 0 is found.
    QTest::newRow("up before the selected row") << "åsa" << false << false << 3 << 0;
    // Downward from row 1, neither row 2 nor row 3 contains "bo", and the search stops instead of
    // going back to row 0.
    QTest::newRow("no wrap past the last row") << "Bo" << false << true << 1 << -1;
    QTest::newRow("no wrap past the first row") << "lind" << false << false << 0 << -1;
    QTest::newRow("empty text finds nothing") << "" << false << true << -1 << -1;
    QTest::newRow("missing text") << "zebra" << false << true << -1 << -1;
}

void tst_RowFinder::find()
{
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, down);
    QFETCH(int, firstSelected);
    QFETCH(int, expected);
    const RowFinder finder{text, matchCase, down};
    // The row callback gives the four column texts of a row, and the row count bounds the search.
    QCOMPARE(finder.find(firstSelected, int(Rows.size()), [](int row) { return Rows[row]; }), expected);
}

QTEST_APPLESS_MAIN(tst_RowFinder)
#include "tst_RowFinder.moc"

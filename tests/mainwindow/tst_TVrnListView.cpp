/*
 * Tests TVrnListView's column sorting, both through header clicks and through ExecuteSort, SortBy
 * and Resort. The tests cover the toggle, sort and no-sort modes, the smart and default comparison
 * styles, and the OnSortItems handler that can choose how to compare or give the result itself.
 * Also checked are re-sorting when rows are added, deferred sorting under BeginUpdate/EndUpdate,
 * sort arrows, the selection and the cached keys following their rows, the column order, and a
 * handler that throws. Tests that click the header first show the list through prepare, and
 * sorting by dates uses the fixed format and clock fields.
 */
#include "core/Clock.h"
#include "core/FormatSettings.h"
#include "mainwindow/TVrnListView.h"

#include <QCollator>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

namespace {
// The captions of the rows from the first to the last.
QStringList column(const TVrnListView &list, int column = 0)
{
    // Reads the stored texts in row order, so after a sort it gives the sorted order of that
    // column.
    QStringList texts;
    for (int row = 0; row < list.Items()->Count(); ++row)
        texts << list.Items()->Text(row, column);
    return texts;
}

// Each caption becomes a new row with only its first cell set.
void addRows(TVrnListView &list, const QStringList &captions)
{
    for (const QString &caption : captions)
        list.Items()->AddRow({caption});
}

void clickHeader(TVrnListView &list, int column)
{
    QHeaderView *header = list.header();
    // The click lands in the middle of the section, in the header viewport's coordinates, so it
    // hits that column even if the header is scrolled.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

class tst_TVrnListView : public QObject
{
    Q_OBJECT
    FormatSettings m_format;
    // The clock is built with a set date, so results that depend on the current date do not change
    // from day to day.
    Clock m_clock{QDate(2026, 5, 10)};

    // A list of two columns shown on the screen, so that its header can be clicked.
    void prepare(TVrnListView &list)
    {
        list.SetRegionalContext(m_format, m_clock);
        list.Items()->SetColumnCaptions({QStringLiteral("A"), QStringLiteral("B")});
        list.resize(400, 300);
        list.show();
        // The header has real section positions only once the window is exposed, which clickHeader
        // needs.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }

private slots:
    void initTestCase()
    {
        // Qt Test runs initTestCase before every other test, so all of them see US English as the
        // default locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void constructionDefaults()
    {
        const TVrnListView list;
        QCOMPARE(list.AutoColumnSort(), TAutoColumnSort::acsNoSort);
        QCOMPARE(list.AutoSortStyle(), TAutoSortStyle::assSmart);
        QVERIFY(list.AutoResort());
        QVERIFY(list.AutoSortAscending());
        QVERIFY(!list.ShowSortArrows());
        QCOMPARE(list.CurrentSortColumn(), -1);
        QVERIFY(list.CurrentSortAscending());
    }

    void toggleModeReversesOnTheSortColumn()
    {
        TVrnListView list;
        prepare(list);
        list.SetAutoColumnSort(TAutoColumnSort::acsSortToggle);
        list.SetShowSortArrows(true);
        addRows(list, {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")});
        list.Items()->SetText(0, 1, QStringLiteral("2"));
        list.Items()->SetText(1, 1, QStringLiteral("1"));
        list.Items()->SetText(2, 1, QStringLiteral("3"));
        QSignalSpy clicks(&list, &TVrnListView::ColumnClick);

        // In toggle mode the first click sorts the column ascending, sets the header's sort
        // indicator and emits ColumnClick once.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"a", "b", "c"}));
        QCOMPARE(list.CurrentSortColumn(), 0);
        QCOMPARE(list.header()->sortIndicatorSection(), 0);
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(clicks.count(), 1);

        // A second click on the same column reverses the direction and the indicator.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"c", "b", "a"}));
        QVERIFY(!list.CurrentSortAscending());
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Another column sorts in the AutoSortAscending direction.
        clickHeader(list, 1);
        QCOMPARE(column(list, 1), (QStringList{"1", "2", "3"}));
        QCOMPARE(list.header()->sortIndicatorSection(), 1);
        QVERIFY(list.CurrentSortAscending());

        // Changing AutoSortAscending also sets the current direction, so the click on column 0,
        // which is not the current column, sorts descending.
        list.SetAutoSortAscending(false);
        QVERIFY(!list.CurrentSortAscending());
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"c", "b", "a"}));
    }

    void sortModeKeepsTheDirection()
    {
        TVrnListView list;
        prepare(list);
        list.SetAutoColumnSort(TAutoColumnSort::acsSort);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"a", "b", "c"}));
        // In plain sort mode a repeated click sorts again in the same direction instead of
        // reversing.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"a", "b", "c"}));
        QVERIFY(list.CurrentSortAscending());
    }

    void noSortModeSortsNothing()
    {
        TVrnListView list;
        prepare(list);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        // In no-sort mode the click leaves the rows as they were.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"b", "a"}));
        // The click still makes the column the sort column.
        QCOMPARE(list.CurrentSortColumn(), 0);
    }

    void smartComparison_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("numbers") << QStringList{"10", "9", "100"} << QStringList{"9", "10", "100"};
        QTest::newRow("numbers before blanks") << QStringList{"10 kg", "2 kg"} << QStringList{"2 kg", "10 kg"};
        QTest::newRow("dates") << QStringList{"2020-01-02", "2019-12-31", "2020-01-01"}
                               << QStringList{"2019-12-31", "2020-01-01", "2020-01-02"};
        QTest::newRow("words by locale") << QStringList{"beta", "Alpha", "alpha"} << QStringList{"alpha", "Alpha", "beta"};
    }
    void smartComparison()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, sorted);
        TVrnListView list;
        list.SetRegionalContext(m_format, m_clock);
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        addRows(list, texts);
        // The default style is smart, so numbers and dates sort by value.
        list.ExecuteSort(0, true);
        QCOMPARE(column(list), sorted);

        // The default style compares texts only.
        list.SetAutoSortStyle(TAutoSortStyle::assDefault);
        list.ExecuteSort(0, true);
        // The expected order comes from sorting the texts with a case-sensitive US English
        // collator. For the "numbers" row, for example, this gives "10", "100", "9".
        QStringList asText = texts;
        QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
        collator.setCaseSensitivity(Qt::CaseSensitive);
        std::sort(asText.begin(), asText.end(), collator);
        QCOMPARE(column(list), asText);
    }

    void handlerAsksForAComparison()
    {
        TVrnListView list;
        list.SetRegionalContext(m_format, m_clock);
        list.Items()->SetColumnCaptions({QStringLiteral("A"), QStringLiteral("B")});
        addRows(list, {QStringLiteral("p"), QStringLiteral("n"), QStringLiteral("w"), QStringLiteral("z")});
        const QStringList values{QStringLiteral("5"), QStringLiteral("-2"), QStringLiteral("word"), QStringLiteral("0.5")};
        for (int row = 0; row < 4; ++row)
            list.Items()->SetText(row, 1, values.at(row));
        QList<int> sortColumns;
        // The handler leaves the result alone and only sets the style to numeric, so the list
        // compares the two rows itself as numbers.
        list.OnSortItems = [&](TVrnListView *, int, int, int sortColumn, TSortAs &sortAs, int &) {
            sortColumns << sortColumn;
            sortAs = TSortAs::saNumeric;
        };
        list.ExecuteSort(1, true);
        // A text that is no number sorts as 0: between the negative and the positive numbers.
        QCOMPARE(column(list, 1), (QStringList{"-2", "word", "0.5", "5"}));
        QVERIFY(!sortColumns.isEmpty());
        // Sorting display column 1 passes 0 as the sort column, because sub-items are counted from
        // the first column after the caption.
        QVERIFY(std::all_of(sortColumns.begin(), sortColumns.end(), [](int c) { return c == 0; }));

        list.ExecuteSort(1, false);
        // Descending gives the exact reverse, with "word" still in the place of 0.
        QCOMPARE(column(list, 1), (QStringList{"5", "0.5", "word", "-2"}));
    }

    void handlerGivesTheResult()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("bb"), QStringLiteral("a"), QStringLiteral("ccc")});
        // By length, longest first, the handler's own rule; the caption column is -1.
        list.OnSortItems = [](TVrnListView *sender, int row1, int row2, int sortColumn, TSortAs &, int &result) {
            QCOMPARE(sortColumn, -1);
            const qsizetype a = sender->Items()->Text(row1, 0).size();
            const qsizetype b = sender->Items()->Text(row2, 0).size();
            result = a > b ? -1 : (a < b ? 1 : 0);
        };
        list.ExecuteSort(0, true);
        QCOMPARE(column(list), (QStringList{"ccc", "bb", "a"}));
    }

    void dateTimeComparisonCountsNonDatesAsDayZero()
    {
        TVrnListView list;
        list.SetRegionalContext(m_format, m_clock);
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("1900-01-01"), QStringLiteral("none"), QStringLiteral("1899-12-29")});
        list.OnSortItems = [](TVrnListView *, int, int, int, TSortAs &sortAs, int &) { sortAs = TSortAs::saDateTime; };
        list.ExecuteSort(0, true);
        // "none" counts as 30 December 1899, which falls between 29 December 1899 and 1 January
        // 1900.
        QCOMPARE(column(list), (QStringList{"1899-12-29", "none", "1900-01-01"}));
    }

    void insertionResortsUnlessSwitchedOff()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        list.SetAutoColumnSort(TAutoColumnSort::acsSort);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        list.ExecuteSort(0, true);
        // After a sort in acsSort mode, a new row is placed by the current sort at once.
        list.Items()->AddRow({QStringLiteral("0")});
        QCOMPARE(column(list), (QStringList{"0", "a", "b"}));

        // With AutoResort off the new row is appended at the end, and Resort applies the stored
        // column and direction again.
        list.SetAutoResort(false);
        list.Items()->AddRow({QStringLiteral("1")});
        QCOMPARE(column(list), (QStringList{"0", "a", "b", "1"}));
        list.SetAutoResort(true);
        list.Resort();
        QCOMPARE(column(list), (QStringList{"0", "1", "a", "b"}));
    }

    void updateLockDefersTheSort()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        list.SetAutoColumnSort(TAutoColumnSort::acsSort);
        addRows(list, {QStringLiteral("m")});
        list.ExecuteSort(0, true);
        int sorts = 0;
        list.OnSortBegin = [&](TVrnListView *, int, bool) { ++sorts; };

        // The locks nest: only the second, outermost EndUpdate runs the deferred sort.
        list.BeginUpdate();
        list.BeginUpdate();
        addRows(list, {QStringLiteral("z"), QStringLiteral("a")});
        list.Resort();
        QCOMPARE(sorts, 0);
        QCOMPARE(list.Items()->rowCount(), 1); // the views learn of the rows when the lock closes
        list.EndUpdate();
        // Closing the inner lock neither sorts nor reorders. The rows are there, still in the
        // order they were added.
        QCOMPARE(sorts, 0);
        QCOMPARE(column(list), (QStringList{"m", "z", "a"}));
        list.EndUpdate();
        // The Resort asked for under the lock runs once, and the model then reports all three
        // rows.
        QCOMPARE(sorts, 1);
        QCOMPARE(column(list), (QStringList{"a", "m", "z"}));
        QCOMPARE(list.Items()->rowCount(), 3);

        // An extra EndUpdate does nothing.
        list.EndUpdate();
        QCOMPARE(sorts, 1);
    }

    void resortNeedsASortColumn()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        list.SetAutoColumnSort(TAutoColumnSort::acsSort);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        // No column has been sorted yet, so Resort has no column to sort by and leaves the rows as
        // they are.
        QCOMPARE(list.CurrentSortColumn(), -1);
        list.Resort();
        QCOMPARE(column(list), (QStringList{"b", "a"}));
        // A column that does not exist sorts nothing either.
        list.ExecuteSort(3, true);
        QCOMPARE(column(list), (QStringList{"b", "a"}));
    }

    void sortArrowsFollowTheSwitch()
    {
        TVrnListView list;
        prepare(list);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        list.ExecuteSort(0, true);
        // Sort arrows are off by default, so a sort does not show the header's indicator.
        QVERIFY(!list.header()->isSortIndicatorShown());

        list.SetShowSortArrows(true);
        list.SetCurrentSortAscending(false);
        list.ExecuteSort(1, false);
        QVERIFY(list.header()->isSortIndicatorShown());
        QCOMPARE(list.header()->sortIndicatorSection(), 1);
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Switched off, the header stays as it is and no further mark is drawn.
        list.SetShowSortArrows(false);
        list.ExecuteSort(0, true);
        QCOMPARE(list.header()->sortIndicatorSection(), 1);
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void sortByStoresTheOppositeInToggleMode()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        list.SetAutoColumnSort(TAutoColumnSort::acsSortToggle);
        list.ExecuteSort(0, true);
        // In toggle mode SortBy sorts ascending and then stores the opposite direction, so the
        // next Resort sorts descending.
        list.SortBy(0, true);
        QCOMPARE(column(list), (QStringList{"a", "b"}));
        QVERIFY(!list.CurrentSortAscending());
        list.Resort();
        QCOMPARE(column(list), (QStringList{"b", "a"}));
    }

    void selectionFollowsItsRowsThroughASort()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
        // Row 0 ("c") is selected and made current. After the sort it lies elsewhere, but the
        // selection and the current index must still point at "c".
        list.selectionModel()->select(list.Items()->index(0, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list.selectionModel()->setCurrentIndex(list.Items()->index(0, 0), QItemSelectionModel::NoUpdate);
        list.ExecuteSort(0, true);
        const QModelIndexList selected = list.selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().data().toString(), QStringLiteral("c"));
        QCOMPARE(list.currentIndex().data().toString(), QStringLiteral("c"));
    }

    void keysFollowTextChanges()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
        list.ExecuteSort(0, true);
        QCOMPARE(column(list), (QStringList{"1", "2", "3"}));
        // The keys moved with their rows, and a changed text is read again.
        list.Items()->SetText(0, 0, QStringLiteral("9"));
        list.ExecuteSort(0, true);
        QCOMPARE(column(list), (QStringList{"2", "3", "9"}));
    }

    void columnOrderIsKept()
    {
        TVrnListView list;
        prepare(list);
        list.Items()->SetColumnCaptions({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        list.Items()->AddRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list.SetColumnOrder({2, 0, 1});
        QCOMPARE(list.GetColumnOrder(), (QList<int>{2, 0, 1}));
        // GetSubItemText reads by the column's own number, so the display order {2, 0, 1} does not
        // change what column 0 or 1 returns.
        QCOMPARE(list.GetSubItemText(0, 0), QStringLiteral("a"));
        QCOMPARE(list.GetSubItemText(0, 1), QStringLiteral("b"));
        // Beyond the display columns: the sub-item of that number.
        QCOMPARE(list.GetSubItemText(0, 5), QString());
        QCOMPARE(list.GetSubItemText(7, 0), QString());

        // Hidden and shown again (the window made anew), the order is back.
        list.hide();
        list.show();
        QCOMPARE(list.GetColumnOrder(), (QList<int>{2, 0, 1}));

        // An order with a repeated index places each column once.
        list.SetColumnOrder({1, 1, 0});
        // The repeated 1 is placed once, and the column left out, 2, ends up last.
        QCOMPARE(list.GetColumnOrder(), (QList<int>{1, 0, 2}));
    }

    void failingComparisonCountsAsEqual()
    {
        TVrnListView list;
        list.Items()->SetColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
        // The handler throws on every comparison. The sort still finishes with each pair counted
        // as equal, so the rows keep their order.
        list.OnSortItems = [](TVrnListView *, int, int, int, TSortAs &, int &) { throw std::runtime_error("broken"); };
        list.ExecuteSort(0, true);
        QCOMPARE(column(list), (QStringList{"b", "a", "c"}));
    }
};

QTEST_MAIN(tst_TVrnListView)
#include "tst_TVrnListView.moc"

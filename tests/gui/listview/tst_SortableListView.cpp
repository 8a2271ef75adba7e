/*
 * Drives SortableListView through its settings, clicks on its header, its sort handlers and its
 * update lock, and checks the order of the rows left in its model. Each test builds a fresh list;
 * prepare() gives it the fixed regional context, two columns and a window on screen when the
 * header has to be clicked. The handler tests share one table, rows p, n, w and z holding 5, -2,
 * word and 0.5 in their second column, so every expected order can be traced by hand. initTestCase
 * sets US English as the default locale, the same locale the tests use to build the orders they
 * expect from collation.
 */
#include "core/Clock.h"
#include "core/FormatSettings.h"
#include "gui/listview/SortableListView.h"

#include <QCollator>
#include <QHeaderView>
#include <QSignalSpy>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <numeric>

namespace {
// The captions of the rows from the first to the last.
QStringList column(const SortableListView &list, int column = 0)
{
    // Reads through items() row by row, so it reports the order the model holds after a sort.
    QStringList texts;
    for (int row = 0; row < list.items()->count(); ++row)
        texts << list.items()->text(row, column);
    return texts;
}

// Each row gets only its caption; its other columns stay empty until setText fills them.
void addRows(SortableListView &list, const QStringList &captions)
{
    for (const QString &caption : captions)
        list.items()->addRow({caption});
}

void clickHeader(SortableListView &list, int column)
{
    QHeaderView *header = list.header();
    // The point is the middle of the section in viewport coordinates, so the click hits that
    // column wherever the header has placed it.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

class tst_SortableListView : public QObject
{
    Q_OBJECT
    FormatSettings m_format;
    // One fixed day for every list, handed over with the format settings by setRegionalContext.
    Clock m_clock{QDate(2026, 5, 10)};

    // A list of two columns shown on the screen, so that its header can be clicked.
    void prepare(SortableListView &list)
    {
        list.setRegionalContext(m_format, m_clock);
        list.items()->setColumnCaptions({QStringLiteral("A"), QStringLiteral("B")});
        list.resize(400, 300);
        list.show();
        // The header has a size to click only once the window is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }

private slots:
    void initTestCase()
    {
        // Fixes the default locale to US English, the same locale the tests give their own
        // collators.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void constructionDefaults()
    {
        const SortableListView list;
        // Out of the box a header click sorts nothing, there is no sort column yet and the sort
        // direction is ascending.
        QCOMPARE(list.autoColumnSort(), AutoColumnSort::NoSort);
        QCOMPARE(list.autoSortStyle(), AutoSortStyle::Smart);
        QVERIFY(list.autoResort());
        QVERIFY(list.autoSortAscending());
        QVERIFY(!list.showSortArrows());
        QCOMPARE(list.currentSortColumn(), -1);
        QVERIFY(list.currentSortAscending());
    }

    void toggleModeReversesOnTheSortColumn()
    {
        SortableListView list;
        prepare(list);
        list.setAutoColumnSort(AutoColumnSort::SortToggle);
        list.setShowSortArrows(true);
        addRows(list, {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")});
        list.items()->setText(0, 1, QStringLiteral("2"));
        list.items()->setText(1, 1, QStringLiteral("1"));
        list.items()->setText(2, 1, QStringLiteral("3"));
        QSignalSpy clicks(&list, &SortableListView::columnClick);

        // The first click sorts ascending, as autoSortAscending is on by default, draws the arrow
        // because showSortArrows was set, and emits columnClick once.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"a", "b", "c"}));
        QCOMPARE(list.currentSortColumn(), 0);
        QCOMPARE(list.header()->sortIndicatorSection(), 0);
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(clicks.count(), 1);

        // A second click on the same column reverses the order in toggle mode.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"c", "b", "a"}));
        QVERIFY(!list.currentSortAscending());
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Another column sorts in the autoSortAscending direction.
        clickHeader(list, 1);
        // Column 1 was filled with 2, 1, 3, so its sorted texts are 1, 2, 3.
        QCOMPARE(column(list, 1), (QStringList{"1", "2", "3"}));
        QCOMPARE(list.header()->sortIndicatorSection(), 1);
        QVERIFY(list.currentSortAscending());

        // Changing autoSortAscending changes the current direction at once, so the click on the
        // other column 0 sorts descending.
        list.setAutoSortAscending(false);
        QVERIFY(!list.currentSortAscending());
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"c", "b", "a"}));
    }

    void sortModeKeepsTheDirection()
    {
        SortableListView list;
        prepare(list);
        list.setAutoColumnSort(AutoColumnSort::Sort);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"a", "b", "c"}));
        // In plain sort mode a second click on the same column sorts ascending again.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"a", "b", "c"}));
        QVERIFY(list.currentSortAscending());
    }

    void noSortModeSortsNothing()
    {
        SortableListView list;
        prepare(list);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        // With NoSort the click leaves the rows in their order.
        clickHeader(list, 0);
        QCOMPARE(column(list), (QStringList{"b", "a"}));
        // The click still makes the column the sort column.
        QCOMPARE(list.currentSortColumn(), 0);
    }

    void smartComparison_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("sorted");
        // The smart style compares numbers as numbers, including a number that leads a text, so
        // "9" comes before "10".
        QTest::newRow("numbers") << QStringList{"10", "9", "100"} << QStringList{"9", "10", "100"};
        QTest::newRow("numbers before blanks") << QStringList{"10 kg", "2 kg"} << QStringList{"2 kg", "10 kg"};
        QTest::newRow("dates") << QStringList{"2020-01-02", "2019-12-31", "2020-01-01"}
                               << QStringList{"2019-12-31", "2020-01-01", "2020-01-02"};
        // Case-sensitive collation in US English puts "alpha" before "Alpha".
        QTest::newRow("words by locale") << QStringList{"beta", "Alpha", "alpha"} << QStringList{"alpha", "Alpha", "beta"};
    }
    void smartComparison()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, sorted);
        SortableListView list;
        list.setRegionalContext(m_format, m_clock);
        list.items()->setColumnCaptions({QStringLiteral("A")});
        addRows(list, texts);
        // executeSort sorts directly by a column and direction, without a click.
        list.executeSort(0, true);
        QCOMPARE(column(list), sorted);

        // The default style compares texts only.
        list.setAutoSortStyle(AutoSortStyle::Default);
        list.executeSort(0, true);
        // The Default style must give exactly the order of a case-sensitive US English collator,
        // so "10", "100", "9" become "10", "100", "9".
        QStringList asText = texts;
        QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
        collator.setCaseSensitivity(Qt::CaseSensitive);
        std::sort(asText.begin(), asText.end(), collator);
        QCOMPARE(column(list), asText);
    }

    void handlerAsksForAComparison()
    {
        SortableListView list;
        list.setRegionalContext(m_format, m_clock);
        list.items()->setColumnCaptions({QStringLiteral("A"), QStringLiteral("B")});
        addRows(list, {QStringLiteral("p"), QStringLiteral("n"), QStringLiteral("w"), QStringLiteral("z")});
        const QStringList values{QStringLiteral("5"), QStringLiteral("-2"), QStringLiteral("word"), QStringLiteral("0.5")};
        for (int row = 0; row < 4; ++row)
            list.items()->setText(row, 1, values.at(row));
        QList<int> sortColumns;
        // The handler runs for each comparison; it only sets sortAs and leaves result alone, so
        // the list compares the two texts numerically itself.
        list.onSortItems = [&](SortableListView *, int, int, int sortColumn, SortAs &sortAs, int &) {
            sortColumns << sortColumn;
            sortAs = SortAs::Numeric;
        };
        list.executeSort(1, true);
        // A text that is no number sorts as 0: between the negative and the positive numbers.
        QCOMPARE(column(list, 1), (QStringList{"-2", "word", "0.5", "5"}));
        QVERIFY(!sortColumns.isEmpty());
        // The handler gets the column one lower than the list's: column 1 arrives as 0, as column
        // 0 arrives as -1 further down.
        QVERIFY(std::all_of(sortColumns.begin(), sortColumns.end(), [](int c) { return c == 0; }));

        list.executeSort(1, false);
        // The descending order is the ascending one reversed, "word" included as 0.
        QCOMPARE(column(list, 1), (QStringList{"5", "0.5", "word", "-2"}));
    }

    void handlerGivesKeys_data()
    {
        QTest::addColumn<std::vector<double>>("keys");
        QTest::addColumn<SortAs>("equalKeys");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("sorted");
        // Rows p, n, w, z; their second column holds 5, -2, word, 0.5.
        QTest::newRow("keys, equal keys as equal") << std::vector<double>{2, 1, 2, 1} << SortAs::None << true
                                                   << QStringList{"n", "z", "p", "w"};
        // Descending reverses only the keys: p and w still come before n and z inside each group.
        QTest::newRow("keys, equal keys as equal, descending")
            << std::vector<double>{2, 1, 2, 1} << SortAs::None << false << QStringList{"p", "w", "n", "z"};
        // Keys 1, 1, 0, 1 put w first; the tie among n, p and z is settled by their numbers -2,
        // 0.5 and 5, giving n, z, p.
        QTest::newRow("keys, then numbers") << std::vector<double>{1, 1, 0, 1} << SortAs::Numeric << true
                                            << QStringList{"w", "n", "z", "p"};
        // Descending reverses the numeric tie-break as well: p (5), z (0.5), n (-2), and w with
        // the lowest key last.
        QTest::newRow("keys, then numbers, descending")
            << std::vector<double>{1, 1, 0, 1} << SortAs::Numeric << false << QStringList{"p", "z", "n", "w"};
        // With no keys the texts of column 1 alone decide: -2, 0.5, 5, word, that is n, z, p, w.
        QTest::newRow("texts alone") << std::vector<double>{} << SortAs::String << true
                                     << QStringList{"n", "z", "p", "w"};
    }
    void handlerGivesKeys()
    {
        QFETCH(std::vector<double>, keys);
        QFETCH(SortAs, equalKeys);
        QFETCH(bool, ascending);
        QFETCH(QStringList, sorted);
        SortableListView list;
        list.setRegionalContext(m_format, m_clock);
        list.items()->setColumnCaptions({QStringLiteral("A"), QStringLiteral("B")});
        addRows(list, {QStringLiteral("p"), QStringLiteral("n"), QStringLiteral("w"), QStringLiteral("z")});
        const QStringList values{QStringLiteral("5"), QStringLiteral("-2"), QStringLiteral("word"), QStringLiteral("0.5")};
        for (int row = 0; row < 4; ++row)
            list.items()->setText(row, 1, values.at(row));
        QList<int> sortColumns;
        // The handler is asked once per sort rather than per comparison; it gives one key per row
        // and leaves the second member of SortKeys empty.
        list.onSortKeys = [&](SortableListView *, int sortColumn) {
            sortColumns << sortColumn;
            return std::optional<SortKeys>(SortKeys{keys, {}, equalKeys});
        };
        list.executeSort(1, ascending);
        QCOMPARE(column(list), sorted);
        QCOMPARE(sortColumns, QList<int>{0});
    }

    void handlerGivesTheResult()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("bb"), QStringLiteral("a"), QStringLiteral("ccc")});
        // By length, longest first, the handler's own rule; the caption column is -1.
        list.onSortItems = [](SortableListView *sender, int row1, int row2, int sortColumn, SortAs &, int &result) {
            QCOMPARE(sortColumn, -1);
            const qsizetype a = sender->items()->text(row1, 0).size();
            const qsizetype b = sender->items()->text(row2, 0).size();
            result = a > b ? -1 : (a < b ? 1 : 0);
        };
        list.executeSort(0, true);
        QCOMPARE(column(list), (QStringList{"ccc", "bb", "a"}));
    }

    void dateTimeComparisonCountsNonDatesAsDayZero()
    {
        SortableListView list;
        list.setRegionalContext(m_format, m_clock);
        list.items()->setColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("1900-01-01"), QStringLiteral("none"), QStringLiteral("1899-12-29")});
        // As a date, "none" counts as day zero, which falls between these two dates, so it sorts
        // between them.
        list.onSortItems = [](SortableListView *, int, int, int, SortAs &sortAs, int &) { sortAs = SortAs::DateTime; };
        list.executeSort(0, true);
        QCOMPARE(column(list), (QStringList{"1899-12-29", "none", "1900-01-01"}));
    }

    void insertionResortsUnlessSwitchedOff()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        list.setAutoColumnSort(AutoColumnSort::Sort);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        list.executeSort(0, true);
        // With a sort column set and autoResort on, addRow resorts the list at once, so "0" goes
        // to the top.
        list.items()->addRow({QStringLiteral("0")});
        QCOMPARE(column(list), (QStringList{"0", "a", "b"}));

        list.setAutoResort(false);
        // With autoResort off the new row stays at the end until resort() sorts again by the
        // stored column.
        list.items()->addRow({QStringLiteral("1")});
        QCOMPARE(column(list), (QStringList{"0", "a", "b", "1"}));
        list.setAutoResort(true);
        list.resort();
        QCOMPARE(column(list), (QStringList{"0", "1", "a", "b"}));
    }

    void updateLockDefersTheSort()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        list.setAutoColumnSort(AutoColumnSort::Sort);
        addRows(list, {QStringLiteral("m")});
        list.executeSort(0, true);
        int sorts = 0;
        // onSortBegin counts the sorts that actually start.
        list.onSortBegin = [&](SortableListView *, int, bool) { ++sorts; };

        // The locks nest: until the outer endUpdate the resort waits, and rowCount(), what the
        // views see, still shows one row while count() already holds three.
        list.beginUpdate();
        list.beginUpdate();
        addRows(list, {QStringLiteral("z"), QStringLiteral("a")});
        list.resort();
        QCOMPARE(sorts, 0);
        QCOMPARE(list.items()->rowCount(), 1); // the views learn of the rows when the lock closes
        list.endUpdate();
        // Closing the inner lock neither sorts nor reorders the new rows.
        QCOMPARE(sorts, 0);
        QCOMPARE(column(list), (QStringList{"m", "z", "a"}));
        list.endUpdate();
        // Closing the outer lock runs the waiting sort once and tells the views of all three rows.
        QCOMPARE(sorts, 1);
        QCOMPARE(column(list), (QStringList{"a", "m", "z"}));
        QCOMPARE(list.items()->rowCount(), 3);

        // An extra endUpdate does nothing.
        list.endUpdate();
        QCOMPARE(sorts, 1);
    }

    void resortNeedsASortColumn()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        list.setAutoColumnSort(AutoColumnSort::Sort);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        // No click or sort has chosen a column, so resort() has nothing to sort by.
        QCOMPARE(list.currentSortColumn(), -1);
        list.resort();
        QCOMPARE(column(list), (QStringList{"b", "a"}));
        // A column that does not exist sorts nothing either.
        list.executeSort(3, true);
        QCOMPARE(column(list), (QStringList{"b", "a"}));
    }

    void sortArrowsFollowTheSwitch()
    {
        SortableListView list;
        prepare(list);
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        list.executeSort(0, true);
        // The arrows are off by default, so a sort draws no indicator.
        QVERIFY(!list.header()->isSortIndicatorShown());

        list.setShowSortArrows(true);
        list.setCurrentSortAscending(false);
        // With arrows on, the indicator shows column 1 and the descending direction.
        list.executeSort(1, false);
        QVERIFY(list.header()->isSortIndicatorShown());
        QCOMPARE(list.header()->sortIndicatorSection(), 1);
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Switched off, the header stays as it is and no further mark is drawn.
        list.setShowSortArrows(false);
        list.executeSort(0, true);
        QCOMPARE(list.header()->sortIndicatorSection(), 1);
        // The indicator keeps column 1 and descending although the last sort was column 0
        // ascending.
        QCOMPARE(list.header()->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void sortByStoresTheOppositeInToggleMode()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("b"), QStringLiteral("a")});
        list.setAutoColumnSort(AutoColumnSort::SortToggle);
        list.executeSort(0, true);
        // In toggle mode sortBy sorts ascending as asked but stores the opposite direction, so the
        // next resort sorts descending.
        list.sortBy(0, true);
        QCOMPARE(column(list), (QStringList{"a", "b"}));
        QVERIFY(!list.currentSortAscending());
        list.resort();
        QCOMPARE(column(list), (QStringList{"b", "a"}));
    }

    void selectionFollowsItsRowsThroughASort()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")});
        // Row 0 ("c") is selected and current; after the sort it sits at row 2, and both selection
        // and current index must follow it there.
        list.selectionModel()->select(list.items()->index(0, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
        list.selectionModel()->setCurrentIndex(list.items()->index(0, 0), QItemSelectionModel::NoUpdate);
        list.executeSort(0, true);
        const QModelIndexList selected = list.selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().data().toString(), QStringLiteral("c"));
        QCOMPARE(list.currentIndex().data().toString(), QStringLiteral("c"));
    }

    void keysFollowTextChanges()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
        list.executeSort(0, true);
        QCOMPARE(column(list), (QStringList{"1", "2", "3"}));
        // The keys moved with their rows, and a changed text is read again.
        list.items()->setText(0, 0, QStringLiteral("9"));
        // The changed "9" must be compared by its new text, so it moves from first to last.
        list.executeSort(0, true);
        QCOMPARE(column(list), (QStringList{"2", "3", "9"}));
    }

    void columnOrderIsKept()
    {
        SortableListView list;
        prepare(list);
        list.items()->setColumnCaptions({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        list.items()->addRow({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The order places the visual sections; subItemText still reads by the model's column, so
        // column 0 gives "a".
        list.setColumnOrder({2, 0, 1});
        QCOMPARE(list.columnOrder(), (QList<int>{2, 0, 1}));
        QCOMPARE(list.subItemText(0, 0), QStringLiteral("a"));
        QCOMPARE(list.subItemText(0, 1), QStringLiteral("b"));
        // Beyond the display columns: the sub-item of that number.
        QCOMPARE(list.subItemText(0, 5), QString());
        // A row past the last reads as empty text.
        QCOMPARE(list.subItemText(7, 0), QString());

        // Hidden and shown again (the window made anew), the order is back.
        list.hide();
        list.show();
        // After the window is hidden and shown again the header keeps its order of sections.
        QCOMPARE(list.columnOrder(), (QList<int>{2, 0, 1}));

        // An order with a repeated index places each column once.
        list.setColumnOrder({1, 1, 0});
        // The repeated 1 is kept once, and column 2, which the list left out, is placed after the
        // others.
        QCOMPARE(list.columnOrder(), (QList<int>{1, 0, 2}));
    }

    void longListPaintsItsFirstScreenBeforeTheWholeSort_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ascending");
        QTest::newRow("shown, ascending") << true << true;
        QTest::newRow("shown, descending") << true << false;
        // Nothing paints a hidden list: the rest of the sort follows all the same.
        QTest::newRow("hidden") << false << true;
    }

    void longListPaintsItsFirstScreenBeforeTheWholeSort()
    {
        QFETCH(bool, shown);
        QFETCH(bool, ascending);
        SortableListView list;
        if (shown) {
            prepare(list);
        } else {
            list.setRegionalContext(m_format, m_clock);
            list.items()->setColumnCaptions({QStringLiteral("A"), QStringLiteral("B")});
        }
        // The Default style compares texts only, so the expected order can come from the test's
        // own collator.
        list.setAutoSortStyle(AutoSortStyle::Default);
        // Short names of few pieces, so that many are equal or differ in case or accent only; the
        // second column holds each row's number before the sort.
        static const QStringList pieces{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("å"),
                                        QStringLiteral("é"), QStringLiteral("e"), QStringLiteral("Z"),
                                        QStringLiteral("z"), QStringLiteral(" "), QStringLiteral("ö")};
        // A fixed seed gives the same names each run; 60000 rows are enough that executeSort
        // returns before the whole sort is done.
        QRandomGenerator random(5);
        const int rows = 60000;
        QStringList names;
        // All rows are added under one lock of the model.
        list.items()->beginUpdate();
        for (int row = 0; row < rows; ++row) {
            QString name;
            for (int piece = random.bounded(4); piece >= 0; --piece)
                name += pieces.at(random.bounded(static_cast<int>(pieces.size())));
            names << name;
            list.items()->addRow({name, QString::number(row)});
        }
        list.items()->endUpdate();
        QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
        collator.setCaseSensitivity(Qt::CaseSensitive);
        std::vector<int> order(rows);
        std::iota(order.begin(), order.end(), 0);
        // stable_sort keeps equal names in their first order; negating the result for descending
        // keeps ties in that order too, so the list's sort must treat equal texts the same way.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int result = collator.compare(names.at(a), names.at(b));
            return (ascending ? result : -result) < 0;
        });
        QStringList expected;
        for (const int row : order)
            expected << QString::number(row);

        list.executeSort(0, ascending);
        // Right after executeSort the sort is still going on, yet the first 512 rows must already
        // be in their final place.
        QVERIFY(list.sortUnfinished());
        const int screen = 512;
        QCOMPARE(column(list, 1).mid(0, screen), expected.mid(0, screen));
        // QTRY_VERIFY lets the event loop run until the rest of the sort is done, after which
        // every row must match.
        QTRY_VERIFY(!list.sortUnfinished());
        QCOMPARE(column(list, 1), expected);
    }

    // The rows are the items, as in a list of files: Home and End go to the first and last row.
    void homeAndEndGoToTheFirstAndLastRow()
    {
        SortableListView list;
        prepare(list);
        addRows(list, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The current cell is in column 1; End and Home must change the row, not the column.
        list.setCurrentIndex(list.items()->index(1, 1));
        QTest::keyClick(list.viewport(), Qt::Key_End);
        QCOMPARE(list.currentIndex().row(), 2);
        QTest::keyClick(list.viewport(), Qt::Key_Home);
        QCOMPARE(list.currentIndex().row(), 0);
    }

    void failingComparisonCountsAsEqual()
    {
        SortableListView list;
        list.items()->setColumnCaptions({QStringLiteral("A")});
        addRows(list, {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")});
        // Every comparison throws; each one counts as equal, so the rows keep their order and the
        // error does not leave executeSort.
        list.onSortItems = [](SortableListView *, int, int, int, SortAs &, int &) { throw std::runtime_error("broken"); };
        list.executeSort(0, true);
        QCOMPARE(column(list), (QStringList{"b", "a", "c"}));
    }
};

QTEST_MAIN(tst_SortableListView)
#include "tst_SortableListView.moc"

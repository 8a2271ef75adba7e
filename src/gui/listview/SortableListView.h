#pragma once

#include "listview/TextCollator.h"
#include "gui/listview/SortableListModel.h"
#include "listview/ListViewTypes.h"

#include <QTableView>
#include <functional>

class Clock;
class QTimer;
struct FormatSettings;

// The sortable list of every list of people: rows of a caption and sub-item texts under column
// headers, sorted by a column with a choice of comparisons, the direction toggled by a header
// click and shown by the header's sort mark, re-sorted after insertions unless an update lock
// defers it, and with a column display order that the list keeps.
//
// Columns are numbered from 0 (the caption column); sort handlers get the sub-item index, the
// column number minus one, so the caption column is -1 there. Rows are compared by the keys the
// model keeps, never by texts read again in each comparison.
//
// A text sort of a long list whose keys are not read yet first puts the rows of the first screen
// in their place, so that the list is painted at once, and sorts the rest once it has been painted.
//
// It is a table without grid or row header rather than a tree: a tree view keeps a layout item
// for every row, some 40 bytes each, where the rows of this list all have one height.
class SortableListView : public QTableView
{
    Q_OBJECT
public:
    // Compares the rows `row1` and `row2` (the rows' numbers before the sort began) in the
    // sub-item column `sortColumn`: either sets `compResult` (-1, 0, +1) and leaves `sortAs` at
    // saNone, or names the comparison that the list is to make in its place.
    using SortItemsEvent = std::function<void(SortableListView *sender, int row1, int row2, int sortColumn,
                                              SortAs &sortAs, int &compResult)>;
    // `column` is the column number (0 the caption column).
    using SortStatusEvent = std::function<void(SortableListView *sender, int column, bool ascending)>;

    explicit SortableListView(QWidget *parent = nullptr);

    SortableListModel *items() const { return m_items; }
    // The column headers.
    QHeaderView *header() const { return horizontalHeader(); }

    // Dates, times and numbers are read with these settings and today's year; by default with the
    // built-in formats and the system clock. Both must outlive the list.
    void setRegionalContext(const FormatSettings &format, const Clock &clock);

    AutoColumnSort autoColumnSort() const { return m_autoColumnSort; }
    void setAutoColumnSort(AutoColumnSort value);
    AutoSortStyle autoSortStyle() const { return m_autoSortStyle; }
    void setAutoSortStyle(AutoSortStyle value);
    bool autoResort() const { return m_autoResort; }
    void setAutoResort(bool value) { m_autoResort = value; }
    bool autoSortAscending() const { return m_autoSortAscending; }
    void setAutoSortAscending(bool value);
    bool showSortArrows() const { return m_showSortArrows; }
    void setShowSortArrows(bool value);

    SortItemsEvent onSortItems;
    // The fast form of a handler whose order of a column is one of keys read once per row; nothing:
    // the column is compared pair by pair through onSortItems.
    using SortKeysEvent = std::function<std::optional<SortKeys>(SortableListView *sender, int sortColumn)>;
    SortKeysEvent onSortKeys;
    // Sorts `birthdayColumn` in the birthday order `sortDate` (a SortDate value) as of the day
    // `today` gives, and every other column as text.
    void sortBirthdaysBy(int birthdayColumn, int sortDate, std::function<QDate()> today);
    SortStatusEvent onSortBegin;
    SortStatusEvent onSortFinished;

    // -1 while there is no sort column.
    int currentSortColumn() const { return m_currentSortColumn; }
    void setCurrentSortColumn(int column);
    bool currentSortAscending() const { return m_currentSortAscending; }
    void setCurrentSortAscending(bool ascending);

    virtual void executeSort(int column, bool ascending);
    // Sorts by a column in the given direction; in toggle mode the stored direction becomes the
    // opposite when the column is the sort column already, so that a later Resort reverses it.
    void sortBy(int column, bool ascending);
    // Sorts again by the sort column, unless there is none, nothing sorts, or an update lock is open;
    // then the sort waits for the last lock to close.
    void resort();
    void beginUpdate();
    void endUpdate();
    // Whether only the first screen's rows stand in the order of the last sort yet.
    bool sortUnfinished() const { return m_sortUnfinished; }
    // Sorts the rest of the rows now; onSortFinished follows once more.
    void finishSort();

    // The text shown at a display position (0 the first column right of the leftmost one).
    QString subItemText(int itemIndex, int position) const;
    void setColumnOrder(const QList<int> &order);
    QList<int> columnOrder() const;

    // The keys the comparisons use, for sort handlers: the text of a column or key text read as a
    // date-time value or as a number; none when it is not one.
    std::optional<DateValue> dateTimeKey(int row, int column) const;
    // What the keys are read with, for loops over many rows.
    SortContext keyContext() const;
    std::optional<double> numberKey(int row, int column) const;

    int ColumnCount() const { return m_items->ColumnCount(); }
    // The width the shown rows' texts of a column need.
    int contentWidth(int column) const { return sizeHintForColumn(column); }

signals:
    // A column header was clicked, after the direction changed and before the sort.
    void columnClick(int column);

protected:
    virtual void doSortBegin(int column, bool ascending);
    virtual void doSortFinished(int column, bool ascending);
    // `keys` are those of the sort column.
    virtual int doSortItems(const SortContext &context, ColumnSortKeys &keys, const ColumnSortKeys::RowText &text,
                            int row1, int row2, int subItemIndex);
    // The header's sort mark on `column` (the first column when it is not a valid one).
    void drawSortArrow(int column);
    void paintEvent(QPaintEvent *event) override;
    // The rows are the items: Home and End go to the first and last row, Left and Right scroll.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent *event) override;

private:
    void columnClicked(int column);
    void rowsWereInserted();
    // How the rows of a column are ordered by keys; nothing when they are compared pair by pair.
    std::optional<SortKeys> keyedSort(int column);
    void sortByKeys(SortKeys &&sort, int column, bool ascending);
    // Whether a sort puts the first screen's rows in place first.
    bool sortsFirstScreenFirst(const SortKeys &sort, int column);
    void sortFirstScreen(int column, bool ascending);
    int compareRows(const SortContext &context, ColumnSortKeys &keys, const ColumnSortKeys::RowText &text, int row1,
                    int row2);
    bool validColumn(int column) const { return column >= 0 && column < ColumnCount(); }
    // Every row as high as a row of text with a small image.
    void fitRowHeight();

    SortableListModel *m_items;
    TextCollator m_collator;
    const FormatSettings *m_format;
    const Clock *m_clock;
    AutoColumnSort m_autoColumnSort = AutoColumnSort::NoSort;
    AutoSortStyle m_autoSortStyle = AutoSortStyle::Smart;
    bool m_autoResort = true;
    bool m_autoSortAscending = true;
    bool m_showSortArrows = false;
    int m_currentSortColumn = -1;
    bool m_currentSortAscending = true;
    int m_updateDepth = 0;
    bool m_resortPending = false;
    // The rest of a first-screen sort waits for the first paint, or for a while when none comes.
    QTimer *m_finishTimer;
    bool m_sortUnfinished = false;
    bool m_paintedSinceFirstScreen = false;
    bool m_waitedForPaint = false;
    int m_unfinishedColumn = -1;
    bool m_unfinishedAscending = true;
    // Of the running sort.
    int m_direction = 1;
    int m_subItemIndex = -1;
};

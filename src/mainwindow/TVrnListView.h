#pragma once

#include "mainwindow/TextCollator.h"
#include "mainwindow/VrnListModel.h"
#include "mainwindow/VrnListTypes.h"

#include <QTreeView>
#include <functional>

class Clock;
struct FormatSettings;

// The sortable list of every list of people: rows of a caption and sub-item texts under column
// headers, sorted by a column with a choice of comparisons, the direction toggled by a header
// click and shown by the header's sort mark, re-sorted after insertions unless an update lock
// defers it, and with a column display order that the list keeps.
//
// Columns are numbered from 0 (the caption column); sort handlers get the sub-item index, the
// column number minus one, so the caption column is -1 there. Rows are compared by the keys the
// model keeps, never by texts read again in each comparison.
class TVrnListView : public QTreeView
{
    Q_OBJECT
public:
    // Compares the rows `row1` and `row2` (the rows' numbers before the sort began) in the
    // sub-item column `sortColumn`: either sets `compResult` (-1, 0, +1) and leaves `sortAs` at
    // saNone, or names the comparison that the list is to make in its place.
    using SortItemsEvent = std::function<void(TVrnListView *sender, int row1, int row2, int sortColumn,
                                              TSortAs &sortAs, int &compResult)>;
    // `column` is the column number (0 the caption column).
    using SortStatusEvent = std::function<void(TVrnListView *sender, int column, bool ascending)>;

    explicit TVrnListView(QWidget *parent = nullptr);

    VrnListModel *Items() const { return m_items; }

    // Dates, times and numbers are read with these settings and today's year; by default with the
    // built-in formats and the system clock. Both must outlive the list.
    void SetRegionalContext(const FormatSettings &format, const Clock &clock);

    TAutoColumnSort AutoColumnSort() const { return m_autoColumnSort; }
    void SetAutoColumnSort(TAutoColumnSort value);
    TAutoSortStyle AutoSortStyle() const { return m_autoSortStyle; }
    void SetAutoSortStyle(TAutoSortStyle value);
    bool AutoResort() const { return m_autoResort; }
    void SetAutoResort(bool value) { m_autoResort = value; }
    bool AutoSortAscending() const { return m_autoSortAscending; }
    void SetAutoSortAscending(bool value);
    bool ShowSortArrows() const { return m_showSortArrows; }
    void SetShowSortArrows(bool value);

    SortItemsEvent OnSortItems;
    SortStatusEvent OnSortBegin;
    SortStatusEvent OnSortFinished;

    // -1 while there is no sort column.
    int CurrentSortColumn() const { return m_currentSortColumn; }
    void SetCurrentSortColumn(int column);
    bool CurrentSortAscending() const { return m_currentSortAscending; }
    void SetCurrentSortAscending(bool ascending);

    virtual void ExecuteSort(int column, bool ascending);
    // Sorts by a column in the given direction; in toggle mode the stored direction becomes the
    // opposite when the column is the sort column already, so that a later Resort reverses it.
    void SortBy(int column, bool ascending);
    // Sorts again by the sort column, unless there is none, nothing sorts, or an update lock is open;
    // then the sort waits for the last lock to close.
    void Resort();
    void BeginUpdate();
    void EndUpdate();

    // The text shown at a display position (0 the first column right of the leftmost one).
    QString GetSubItemText(int itemIndex, int position) const;
    void SetColumnOrder(const QList<int> &order);
    QList<int> GetColumnOrder() const;

    // The keys the comparisons use, for sort handlers: the cell read as a date-time value or as
    // a number; none when it is not one.
    std::optional<DateValue> DateTimeKey(int row, int column) const;
    // What the keys are read with, for loops over many rows.
    SortContext KeyContext() const;
    std::optional<double> NumberKey(int row, int column) const;

    int ColumnCount() const { return m_items->ColumnCount(); }

signals:
    // A column header was clicked, after the direction changed and before the sort.
    void ColumnClick(int column);

protected:
    virtual void DoSortBegin(int column, bool ascending);
    virtual void DoSortFinished(int column, bool ascending);
    // `keys` are those of the sort column.
    virtual int DoSortItems(const SortContext &context, ColumnSortKeys &keys, int row1, int row2, int subItemIndex);
    // The header's sort mark on `column` (the first column when it is not a valid one).
    void DrawSortArrow(int column);

private:
    void columnClicked(int column);
    void rowsWereInserted();
    int compareRows(const SortContext &context, ColumnSortKeys &keys, int row1, int row2);
    bool validColumn(int column) const { return column >= 0 && column < ColumnCount(); }

    VrnListModel *m_items;
    TextCollator m_collator;
    const FormatSettings *m_format;
    const Clock *m_clock;
    TAutoColumnSort m_autoColumnSort = TAutoColumnSort::acsNoSort;
    TAutoSortStyle m_autoSortStyle = TAutoSortStyle::assSmart;
    bool m_autoResort = true;
    bool m_autoSortAscending = true;
    bool m_showSortArrows = false;
    int m_currentSortColumn = -1;
    bool m_currentSortAscending = true;
    int m_updateDepth = 0;
    bool m_resortPending = false;
    // Of the running sort.
    int m_direction = 1;
    int m_subItemIndex = -1;
};

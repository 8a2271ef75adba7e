/*
 * A tree view over its own VrnListModel that sorts rows itself instead of through Qt's sorting:
 * header clicks, setting changes and inserted rows lead to ExecuteSort, which compares rows
 * through per-column keys or an OnSortItems handler and then draws the sort indicator. Sorts asked
 * for between BeginUpdate and EndUpdate are held back by a pending flag and run at the outermost
 * EndUpdate.
 */
#include "mainwindow/TVrnListView.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/FormatSettings.h"

#include <QHeaderView>

namespace {
// Built on first use and kept for the program's run; used until SetRegionalContext supplies
// others.
const FormatSettings &builtInFormats()
{
    static const FormatSettings formats;
    return formats;
}

const Clock &systemClock()
{
    static const Clock clock;
    return clock;
}
} // namespace

TVrnListView::TVrnListView(QWidget *parent)
    : QTreeView(parent), m_items(new VrnListModel(this)), m_format(&builtInFormats()), m_clock(&systemClock())
{
    setModel(m_items);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &TVrnListView::columnClicked);
    connect(m_items, &QAbstractItemModel::rowsInserted, this, &TVrnListView::rowsWereInserted);
}

// Only pointers are kept, so both objects must outlive the view; the keys are dropped because they
// were read with the old settings, but no resort is started here.
void TVrnListView::SetRegionalContext(const FormatSettings &format, const Clock &clock)
{
    m_format = &format;
    m_clock = &clock;
    m_items->InvalidateKeys();
}

void TVrnListView::SetAutoColumnSort(TAutoColumnSort value)
{
    if (value == m_autoColumnSort)
        return;
    m_autoColumnSort = value;
    // Turning sorting off leaves the rows in their current order.
    if (value != TAutoColumnSort::acsNoSort)
        Resort();
}

void TVrnListView::SetAutoSortStyle(TAutoSortStyle value)
{
    if (value == m_autoSortStyle)
        return;
    m_autoSortStyle = value;
    Resort();
}

// Sets the default and the current direction alike without resorting, so the new direction applies
// from the next sort.
void TVrnListView::SetAutoSortAscending(bool value)
{
    if (value == m_autoSortAscending)
        return;
    m_autoSortAscending = value;
    m_currentSortAscending = value;
}

void TVrnListView::SetShowSortArrows(bool value)
{
    // The marks drawn so far stay; none is drawn while this is off.
    m_showSortArrows = value;
    header()->viewport()->update();
}

void TVrnListView::SetCurrentSortColumn(int column)
{
    if (column == m_currentSortColumn)
        return;
    m_currentSortColumn = column;
    if (validColumn(column))
        DrawSortArrow(column);
}

void TVrnListView::SetCurrentSortAscending(bool ascending)
{
    if (ascending == m_currentSortAscending)
        return;
    m_currentSortAscending = ascending;
    if (validColumn(m_currentSortColumn))
        DrawSortArrow(m_currentSortColumn);
    viewport()->update();
}

void TVrnListView::DrawSortArrow(int column)
{
    if (!m_showSortArrows || ColumnCount() == 0)
        return;
    // An invalid column shows the indicator on column 0.
    if (!validColumn(column))
        column = 0;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, m_currentSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

SortContext TVrnListView::KeyContext() const
{
    return {m_collator, *m_format, m_clock->today().year()};
}

void TVrnListView::ExecuteSort(int column, bool ascending)
{
    m_resortPending = false;
    SetCurrentSortColumn(column);
    DoSortBegin(column, ascending);
    m_direction = ascending ? 1 : -1;
    // Column 0 gives sub-item index -1; compareRows and the handlers work in sub-item indexes and
    // add 1 back.
    m_subItemIndex = column - 1;
    if (validColumn(column)) {
        const SortContext context = KeyContext();
        ColumnSortKeys &keys = m_items->Keys(column);
        m_items->BeginKeyUse();
        m_items->SortRows(
            [&](int row1, int row2) { return compareRows(context, keys, row1, row2) * m_direction < 0; });
        m_items->EndKeyUse();
    }
    // Runs for an invalid column too, so the begin and finished handlers come in pairs.
    DoSortFinished(column, ascending);
}

int TVrnListView::compareRows(const SortContext &context, ColumnSortKeys &keys, int row1, int row2)
{
    // Any exception from a handler or from reading keys makes the two rows count as equal.
    try {
        // A handler takes precedence over the sort style; every style other than assSmart compares
        // as text.
        if (OnSortItems)
            return DoSortItems(context, keys, row1, row2, m_subItemIndex);
        const int column = m_subItemIndex + 1;
        const QString &text1 = m_items->CellText(row1, column);
        const QString &text2 = m_items->CellText(row2, column);
        if (m_autoSortStyle == TAutoSortStyle::assSmart)
            return keys.CompareSmart(row1, text1, row2, text2, context);
        return keys.CompareString(row1, text1, row2, text2, context);
    } catch (...) {
        return 0;
    }
}

int TVrnListView::DoSortItems(const SortContext &context, ColumnSortKeys &keys, int row1, int row2, int subItemIndex)
{
    TSortAs sortAs = TSortAs::saNone;
    int result = 0;
    OnSortItems(this, row1, row2, subItemIndex, sortAs, result);
    // saNone means the handler's own `result` is the answer; any other choice replaces it with the
    // matching key comparison.
    if (sortAs == TSortAs::saNone)
        return result;
    const int column = subItemIndex + 1;
    const QString &text1 = m_items->CellText(row1, column);
    const QString &text2 = m_items->CellText(row2, column);
    switch (sortAs) {
    case TSortAs::saString:
        return keys.CompareString(row1, text1, row2, text2, context);
    case TSortAs::saNumeric:
        return keys.CompareNumeric(row1, text1, row2, text2, context);
    case TSortAs::saDateTime:
        return keys.CompareDateTime(row1, text1, row2, text2, context);
    case TSortAs::saNone:
        break;
    }
    return result;
}

void TVrnListView::DoSortBegin(int column, bool ascending)
{
    if (OnSortBegin)
        OnSortBegin(this, column, ascending);
}

void TVrnListView::DoSortFinished(int column, bool ascending)
{
    DrawSortArrow(column);
    if (OnSortFinished)
        OnSortFinished(this, column, ascending);
}

void TVrnListView::SortBy(int column, bool ascending)
{
    viewport()->update();
    const bool toggled = m_autoColumnSort == TAutoColumnSort::acsSortToggle && column == m_currentSortColumn;
    m_currentSortAscending = toggled ? !ascending : ascending;
    ExecuteSort(column, ascending);
}

void TVrnListView::Resort()
{
    // The flag stays set when the sort cannot run now (inside an update, no valid column, nothing
    // that sorts), so EndUpdate tries again; ExecuteSort clears it.
    m_resortPending = true;
    const bool sorts = m_autoColumnSort != TAutoColumnSort::acsNoSort || OnSortItems;
    if (validColumn(m_currentSortColumn) && sorts && m_updateDepth == 0)
        ExecuteSort(m_currentSortColumn, m_currentSortAscending);
}

void TVrnListView::BeginUpdate()
{
    // Nested calls are counted; the model gets one BeginUpdate per call and one EndUpdate per
    // matching call.
    m_items->BeginUpdate();
    ++m_updateDepth;
}

void TVrnListView::EndUpdate()
{
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth > 0) {
        m_items->EndUpdate();
        return;
    }
    // The views learn of the new rows first (which may sort them already), then a sort that
    // waited runs.
    m_items->EndUpdate();
    if (m_resortPending)
        Resort();
}

void TVrnListView::rowsWereInserted()
{
    if (m_autoResort)
        Resort();
}

void TVrnListView::columnClicked(int column)
{
    if (m_autoColumnSort == TAutoColumnSort::acsSortToggle)
        m_currentSortAscending = column == m_currentSortColumn ? !m_currentSortAscending : m_autoSortAscending;
    // ColumnClick is emitted before the sort; the indicator is drawn even when no sort runs.
    emit ColumnClick(column);
    if (m_autoColumnSort != TAutoColumnSort::acsNoSort && column < ColumnCount())
        ExecuteSort(column, m_currentSortAscending);
    DrawSortArrow(column);
    m_currentSortColumn = column;
}

QString TVrnListView::GetSubItemText(int itemIndex, int position) const
{
    if (itemIndex < 0 || itemIndex >= m_items->Count())
        return QString();
    // Positions from the last but one on are read by logical column, without the header's order;
    // e.g. with 3 columns, position 1 reads the column shown at place 2, position 2 reads column
    // 3.
    if (position + 2 > ColumnCount())
        return m_items->Text(itemIndex, position + 1);
    const int column = header()->logicalIndex(position + 1);
    return m_items->Text(itemIndex, column);
}

void TVrnListView::SetColumnOrder(const QList<int> &order)
{
    // An index already placed, or no column at all, is passed over; the columns not named keep
    // the remaining places in their present order.
    QList<bool> placed(ColumnCount(), false);
    int position = 0;
    // Example with 3 columns and order {2, 0}: column 2 moves to place 0, column 0 to place 1, and
    // column 1 stays last.
    for (const int column : order) {
        if (!validColumn(column) || placed[column] || position >= ColumnCount())
            continue;
        header()->moveSection(header()->visualIndex(column), position++);
        placed[column] = true;
    }
    viewport()->update();
}

QList<int> TVrnListView::GetColumnOrder() const
{
    QList<int> order;
    for (int position = 0; position < ColumnCount(); ++position)
        order << header()->logicalIndex(position);
    return order;
}

std::optional<DateValue> TVrnListView::DateTimeKey(int row, int column) const
{
    // An out-of-range row or column gives no value; otherwise the cell's key comes from the
    // column's keys, read from the cell text when needed.
    if (row < 0 || row >= m_items->Count() || !validColumn(column))
        return std::nullopt;
    return m_items->Keys(column).DateTime(row, m_items->CellText(row, column), KeyContext());
}

std::optional<double> TVrnListView::NumberKey(int row, int column) const
{
    if (row < 0 || row >= m_items->Count() || !validColumn(column))
        return std::nullopt;
    return m_items->Keys(column).Number(row, m_items->CellText(row, column), KeyContext());
}

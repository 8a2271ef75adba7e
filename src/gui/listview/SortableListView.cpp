/*
 * Shows a SortableListModel as a list of rows and sorts it by column. executeSort chooses between
 * a keyed sort, where keyedSort yields SortKeys and every key is read in one pass before
 * KeyedRowSort orders the rows, and a comparison sort through compareRows when an onSortItems
 * callback or the Smart style is in use. For 50,000 rows or more whose text keys are not read yet,
 * sortFirstScreen puts the first visible rows in place and a zero-delay timer finishes the whole
 * sort after the first paint. Sorts requested under beginUpdate wait for the outermost endUpdate,
 * and column clicks manage the direction and the header's sort arrow.
 */
#include "gui/listview/SortableListView.h"

#include "core/Age.h"
#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/FormatSettings.h"
#include "listview/KeyedRowSort.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <numeric>

namespace {
// From this many rows on, a text sort whose keys are still to be read puts the first screen's
// rows in place first: reading the keys of 50,000 names takes longer than a frame.
constexpr int FirstScreenSortRows = 50000;
// The rows that a first screen holds at least.
constexpr int FirstScreenRows = 512;
// How long the rest of a first-screen sort waits for the first paint of a shown list.
constexpr int PaintWaitMs = 250;

// Used until setRegionalContext gives other formats; the view keeps only pointers, so objects
// passed there must outlive it.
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

SortableListView::SortableListView(QWidget *parent)
    : QTableView(parent), m_items(new SortableListModel(this)), m_format(&builtInFormats()), m_clock(&systemClock()),
      m_finishTimer(new QTimer(this))
{
    m_finishTimer->setSingleShot(true);
    // The first timeout after a first-screen sort waits once more, up to PaintWaitMs, for a paint
    // of a visible list; paintEvent restarts the timer at zero when that paint comes, and a list
    // that is hidden or never painted is finished at once.
    connect(m_finishTimer, &QTimer::timeout, this, [this] {
        // A shown list that has not been painted yet is painted first, unless that does not come.
        if (isVisible() && !m_paintedSinceFirstScreen && !std::exchange(m_waitedForPaint, true)) {
            m_finishTimer->start(PaintWaitMs);
            return;
        }
        finishSort();
    });
    setModel(m_items);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list, as it leaves any other control.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeight();
    header()->setHighlightSections(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(true);
    // The caption column stays the leftmost.
    header()->setFirstSectionMovable(false);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &SortableListView::columnClicked);
    connect(m_items, &QAbstractItemModel::rowsInserted, this, &SortableListView::rowsWereInserted);
}

void SortableListView::setRegionalContext(const FormatSettings &format, const Clock &clock)
{
    m_format = &format;
    m_clock = &clock;
    // Keys depend on the formats and on today's year, so all of them are read again at the next
    // sort.
    m_items->invalidateKeys();
}

void SortableListView::setAutoColumnSort(AutoColumnSort value)
{
    if (value == m_autoColumnSort)
        return;
    m_autoColumnSort = value;
    // Turning automatic sorting on sorts again by the current column; turning it off leaves the
    // present order.
    if (value != AutoColumnSort::NoSort)
        resort();
}

void SortableListView::setAutoSortStyle(AutoSortStyle value)
{
    if (value == m_autoSortStyle)
        return;
    m_autoSortStyle = value;
    resort();
}

void SortableListView::setAutoSortAscending(bool value)
{
    if (value == m_autoSortAscending)
        return;
    m_autoSortAscending = value;
    // Also sets the direction of the current sort, but does not sort again.
    m_currentSortAscending = value;
}

void SortableListView::setShowSortArrows(bool value)
{
    // The marks drawn so far stay; none is drawn while this is off.
    m_showSortArrows = value;
    header()->viewport()->update();
}

void SortableListView::setCurrentSortColumn(int column)
{
    if (column == m_currentSortColumn)
        return;
    m_currentSortColumn = column;
    if (validColumn(column))
        drawSortArrow(column);
}

void SortableListView::setCurrentSortAscending(bool ascending)
{
    if (ascending == m_currentSortAscending)
        return;
    m_currentSortAscending = ascending;
    if (validColumn(m_currentSortColumn))
        drawSortArrow(m_currentSortColumn);
    viewport()->update();
}

void SortableListView::drawSortArrow(int column)
{
    if (!m_showSortArrows || ColumnCount() == 0)
        return;
    // A column that does not exist marks the caption column instead.
    if (!validColumn(column))
        column = 0;
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(column, m_currentSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void SortableListView::sortBirthdaysBy(int birthdayColumn, int sortDate, std::function<QDate()> today)
{
    // Installs a comparison callback, so keyedSort offers no keys unless onSortKeys is also set
    // and every sort compares rows pair by pair.
    onSortItems = [birthdayColumn, sortDate, today = std::move(today)](
                      SortableListView *list, int row1, int row2, int sortColumn, SortAs &sortAs, int &compResult) {
        // The callback receives the sub-item index, which is one less than the column number;
        // other columns sort as plain text.
        if (sortColumn + 1 != birthdayColumn) {
            sortAs = SortAs::String;
            return;
        }
        const auto first = list->dateTimeKey(row1, birthdayColumn);
        const auto second = list->dateTimeKey(row2, birthdayColumn);
        // A cell whose text has no date becomes an invalid QDate for compareBirthdays.
        const QDate date1 = first ? DateValues::toDate(*first) : QDate();
        const QDate date2 = second ? DateValues::toDate(*second) : QDate();
        switch (compareBirthdays(date1, date2, sortDate, today())) {
        case BirthdayOrder::Before: compResult = -1; break;
        case BirthdayOrder::After: compResult = 1; break;
        case BirthdayOrder::CompareAsFullDates:
            // Where the birthdays cannot be ordered without their years, the column's full
            // date-time keys decide.
            if (const std::optional<int> order = compareYearless(date1, date2))
                compResult = *order;
            else
                sortAs = SortAs::DateTime;
            break;
        }
    };
}

SortContext SortableListView::keyContext() const
{
    // The current year goes with the keys, so texts that depend on it read as dates of this year.
    return {m_collator, *m_format, m_clock->today().year()};
}

void SortableListView::executeSort(int column, bool ascending)
{
    // A new sort keeps equal rows in the order of the finished one before.
    finishSort();
    // Clears any waiting resort, as this sort covers it.
    m_resortPending = false;
    setCurrentSortColumn(column);
    doSortBegin(column, ascending);
    m_direction = ascending ? 1 : -1;
    m_subItemIndex = column - 1;
    if (validColumn(column)) {
        m_items->beginKeyUse();
        // SortKeys means every key can be read up front; without them rows are compared in pairs,
        // which reads keys as the comparisons need them.
        if (std::optional<SortKeys> sort = keyedSort(column)) {
            if (sortsFirstScreenFirst(*sort, column))
                sortFirstScreen(column, ascending);
            else
                sortByKeys(std::move(*sort), column, ascending);
        } else {
            const SortContext context = keyContext();
            ColumnSortKeys &keys = m_items->keys(column);
            const ColumnSortKeys::RowText text = [this, column](int row) { return m_items->cellText(row, column); };
            m_items->sortRows(
                [&](int row1, int row2) { return compareRows(context, keys, text, row1, row2) * m_direction < 0; });
        }
        m_items->endKeyUse();
    }
    // Runs even for a column that does not exist, so the sort arrow and onSortFinished are still
    // updated.
    doSortFinished(column, ascending);
}

bool SortableListView::sortsFirstScreenFirst(const SortKeys &sort, int column)
{
    // Only where the list shows its first rows: not while it is scrolled or has a current row.
    return sort.keys.empty() && sort.thenKeys.empty() && sort.equalKeys == SortAs::String
           && m_items->count() >= FirstScreenSortRows && !currentIndex().isValid() && verticalScrollBar()->value() == 0
           && !m_items->keys(column).collationReadForAll();
}

void SortableListView::sortFirstScreen(int column, bool ascending)
{
    // The rows that come first in the order of the whole sort (the texts' collation, equal ones in
    // their present order), found by comparing texts without building their keys; the others
    // follow in their present order until the rest of the sort puts them in place. As equal rows
    // of the first screen precede their equals among the others, the whole sort keeps them there.
    const int rows = m_items->count();
    const int rowHeight = std::max(1, fontMetrics().height());
    // Twice the rows that fit in the viewport, at least FirstScreenRows and at most the list.
    // Example: a 600-pixel viewport with 20-pixel text gives 60, so 512 rows are placed first.
    const int screen = std::min(rows, std::max(FirstScreenRows, 2 * viewport()->height() / rowHeight));
    const int direction = ascending ? 1 : -1;
    std::vector<int> order(static_cast<std::size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    std::partial_sort(order.begin(), order.begin() + screen, order.end(), [&](int a, int b) {
        const int result = m_collator.compare(m_items->cellText(a, column), m_items->cellText(b, column)) * direction;
        // Ties go to the lower row number, which keeps the partial sort stable like the full one.
        return result != 0 ? result < 0 : a < b;
    });
    std::vector<bool> placed(static_cast<std::size_t>(rows), false);
    for (int i = 0; i < screen; ++i)
        placed[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = true;
    // The rows not on the first screen follow in their present order.
    int next = screen;
    for (int row = 0; row < rows; ++row) {
        if (!placed[static_cast<std::size_t>(row)])
            order[static_cast<std::size_t>(next++)] = row;
    }
    m_items->setRowOrder(order);
    m_sortUnfinished = true;
    m_paintedSinceFirstScreen = false;
    m_waitedForPaint = false;
    m_unfinishedColumn = column;
    m_unfinishedAscending = ascending;
    // A zero-delay start lets the event loop paint the first screen before the rest of the sort
    // runs.
    m_finishTimer->start(0);
}

void SortableListView::finishSort()
{
    // Runs at most once per first-screen sort, whether called by the timer or by the next
    // executeSort.
    if (!std::exchange(m_sortUnfinished, false))
        return;
    m_finishTimer->stop();
    // The columns may have changed since the first screen was placed; then the list keeps its
    // partial order.
    if (!validColumn(m_unfinishedColumn))
        return;
    const int column = m_unfinishedColumn;
    const bool ascending = m_unfinishedAscending;
    m_direction = ascending ? 1 : -1;
    m_subItemIndex = column - 1;
    m_items->beginKeyUse();
    // If the sort callbacks have changed meanwhile and offer no keys, the first-screen order
    // stays.
    if (std::optional<SortKeys> sort = keyedSort(column))
        sortByKeys(std::move(*sort), column, ascending);
    m_items->endKeyUse();
    doSortFinished(column, ascending);
}

void SortableListView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // The first paint after a first-screen sort starts the rest of the sort at once instead of
    // waiting out PaintWaitMs.
    if (m_sortUnfinished && !std::exchange(m_paintedSinceFirstScreen, true))
        m_finishTimer->start(0);
}

void SortableListView::fitRowHeight()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Rows are sized for a text with ascender and descender plus a small icon, and kept fixed at
    // that height for every row.
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = QStringLiteral("Xg");
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    option.decorationSize = iconSize().isValid() ? iconSize() : QSize(icon, icon);
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void SortableListView::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    // Font and style changes alter the measured row height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowHeight();
}

QModelIndex SortableListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    switch (cursorAction) {
    case MoveHome:
    case MoveEnd:
        // With Control added, Home and End go to the first and last row rather than to the ends of
        // the current row.
        return QTableView::moveCursor(cursorAction, modifiers | Qt::ControlModifier);
    case MoveLeft:
    case MoveRight:
        // Left and Right scroll the columns sideways and keep the current row, as whole rows are
        // selected.
        horizontalScrollBar()->triggerAction(cursorAction == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                      : QAbstractSlider::SliderSingleStepAdd);
        return currentIndex();
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

std::optional<SortKeys> SortableListView::keyedSort(int column)
{
    // The callback gets the sub-item index, one less than the column number.
    if (onSortKeys)
        return onSortKeys(this, column - 1);
    // The default style without a comparison callback sorts by text collation keys; the Smart
    // style and callbacks use pairwise comparison.
    if (!onSortItems && m_autoSortStyle == AutoSortStyle::Default)
        return SortKeys{{}, {}, SortAs::String};
    return std::nullopt;
}

void SortableListView::sortByKeys(SortKeys &&sort, int column, bool ascending)
{
    const int rows = m_items->count();
    if (rows < 2)
        return;
    // Every key is read in one pass over the rows before the sort compares any.
    const SortContext context = keyContext();
    ColumnSortKeys &keys = m_items->keys(column);
    const ColumnSortKeys::RowText text = [this, column](int row) { return m_items->cellText(row, column); };
    KeyedRowSort order(rows);
    if (!sort.keys.empty())
        order.setFirst(&sort.keys);
    if (!sort.thenKeys.empty())
        order.setSecond(&sort.thenKeys);
    // Numbers and dates of the column take the second place, which second numbers hold already.
    const SortAs then = sort.thenKeys.empty() || sort.equalKeys == SortAs::String ? sort.equalKeys : SortAs::None;
    std::vector<double> equalKeys;
    switch (then) {
    case SortAs::String:
        keys.readAllCollation(text, context);
        order.setTexts(&keys);
        break;
    case SortAs::Numeric:
        keys.readAllNumbers(text, context);
        equalKeys.resize(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            equalKeys[static_cast<std::size_t>(row)] = keys.numberKey(row);
        order.setSecond(&equalKeys);
        break;
    case SortAs::DateTime:
        keys.readAllDateTimes(
            text, [this, column](int row) { return m_items->sourceDateValue(row, column); }, context);
        equalKeys.resize(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            equalKeys[static_cast<std::size_t>(row)] = keys.dateTimeKey(row);
        order.setSecond(&equalKeys);
        break;
    case SortAs::None:
        break;
    }
    m_items->setRowOrder(order.order(ascending));
}

int SortableListView::compareRows(const SortContext &context, ColumnSortKeys &keys, const ColumnSortKeys::RowText &text,
                                  int row1, int row2)
{
    // A comparison that throws counts the two rows as equal.
    try {
        if (onSortItems)
            return doSortItems(context, keys, text, row1, row2, m_subItemIndex);
        if (m_autoSortStyle == AutoSortStyle::Smart)
            return keys.compareSmart(row1, row2, text, context);
        return keys.compareString(row1, row2, text, context);
    } catch (...) {
        return 0;
    }
}

int SortableListView::doSortItems(const SortContext &context, ColumnSortKeys &keys, const ColumnSortKeys::RowText &text,
                                  int row1, int row2, int subItemIndex)
{
    SortAs sortAs = SortAs::None;
    int result = 0;
    onSortItems(this, row1, row2, subItemIndex, sortAs, result);
    // A callback that leaves sortAs at None has decided the order through compResult; otherwise
    // compResult is ignored and the column is compared as sortAs says.
    if (sortAs == SortAs::None)
        return result;
    switch (sortAs) {
    case SortAs::String:
        return keys.compareString(row1, row2, text, context);
    case SortAs::Numeric:
        return keys.compareNumeric(row1, row2, text, context);
    case SortAs::DateTime:
        return keys.compareDateTime(row1, row2, text, context);
    case SortAs::None:
        break;
    }
    return result;
}

void SortableListView::doSortBegin(int column, bool ascending)
{
    if (onSortBegin)
        onSortBegin(this, column, ascending);
}

void SortableListView::doSortFinished(int column, bool ascending)
{
    drawSortArrow(column);
    if (onSortFinished)
        onSortFinished(this, column, ascending);
}

void SortableListView::sortBy(int column, bool ascending)
{
    viewport()->update();
    const bool toggled = m_autoColumnSort == AutoColumnSort::SortToggle && column == m_currentSortColumn;
    m_currentSortAscending = toggled ? !ascending : ascending;
    executeSort(column, ascending);
}

void SortableListView::resort()
{
    // Marked first, so a sort blocked by an update lock runs at endUpdate; executeSort clears the
    // mark. A comparison callback sorts even with automatic sorting off.
    m_resortPending = true;
    const bool sorts = m_autoColumnSort != AutoColumnSort::NoSort || onSortItems;
    if (validColumn(m_currentSortColumn) && sorts && m_updateDepth == 0)
        executeSort(m_currentSortColumn, m_currentSortAscending);
}

void SortableListView::beginUpdate()
{
    m_items->beginUpdate();
    ++m_updateDepth;
}

void SortableListView::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    // Inner locks only close the model's matching lock.
    if (--m_updateDepth > 0) {
        m_items->endUpdate();
        return;
    }
    // The views learn of the new rows first (which may sort them already), then a sort that
    // waited runs.
    m_items->endUpdate();
    if (m_resortPending)
        resort();
}

void SortableListView::rowsWereInserted()
{
    if (m_autoResort)
        resort();
}

void SortableListView::columnClicked(int column)
{
    if (m_autoColumnSort == AutoColumnSort::SortToggle)
        m_currentSortAscending = column == m_currentSortColumn ? !m_currentSortAscending : m_autoSortAscending;
    emit columnClick(column);
    if (m_autoColumnSort != AutoColumnSort::NoSort && column < ColumnCount())
        executeSort(column, m_currentSortAscending);
    drawSortArrow(column);
    // Set after drawing, without setCurrentSortColumn, so the next click on this column counts as
    // a toggle.
    m_currentSortColumn = column;
}

QString SortableListView::subItemText(int itemIndex, int position) const
{
    if (itemIndex < 0 || itemIndex >= m_items->count())
        return QString();
    // Positions past the shown columns address key texts by their number directly.
    if (position + 2 > ColumnCount())
        return m_items->text(itemIndex, position + 1);
    // Positions count shown sub-item places, so the header maps the place after the caption column
    // to the column shown there. Example: column 3 moved to place 1 gives subItemText(row, 0) the
    // text of column 3.
    const int column = header()->logicalIndex(position + 1);
    return m_items->text(itemIndex, column);
}

void SortableListView::setColumnOrder(const QList<int> &order)
{
    // An index already placed, or no column at all, is passed over; the columns not named keep
    // the remaining places in their present order.
    QList<bool> placed(ColumnCount(), false);
    int position = 0;
    for (const int column : order) {
        // Places are filled from the left in the order given. Example: order {0, 3} puts column 0
        // at place 0 and column 3 at place 1, and the others follow in their present order.
        if (!validColumn(column) || placed[column] || position >= ColumnCount())
            continue;
        header()->moveSection(header()->visualIndex(column), position++);
        placed[column] = true;
    }
    viewport()->update();
}

QList<int> SortableListView::columnOrder() const
{
    QList<int> order;
    // Each entry is the column shown at that place, from the left.
    for (int position = 0; position < ColumnCount(); ++position)
        order << header()->logicalIndex(position);
    return order;
}

std::optional<DateValue> SortableListView::dateTimeKey(int row, int column) const
{
    // Key texts after the shown columns are also accepted; their keys are made on request like
    // those of any column.
    if (row < 0 || row >= m_items->count() || column < 0 || column >= m_items->textCount())
        return std::nullopt;
    return m_items->keys(column).dateTime(row, m_items->cellText(row, column), keyContext());
}

std::optional<double> SortableListView::numberKey(int row, int column) const
{
    if (row < 0 || row >= m_items->count() || column < 0 || column >= m_items->textCount())
        return std::nullopt;
    return m_items->keys(column).number(row, m_items->cellText(row, column), keyContext());
}

/*
 * Holds the rows of a sortable list for Qt views. Each Row is eight bytes: a row number, either
 * into a shared ListRowSource or into the flat m_ownTexts vector (textCount() texts per own row),
 * plus an image index. Views only ever see m_committedRows rows: addRow and addRows append at
 * once, but under a beginUpdate/endUpdate lock the insert and change signals wait for the
 * outermost endUpdate. Per-column sort keys are built lazily by keys(), moved by reorderRows
 * together with the rows, and dropped by endKeyUse after two sorts that did not use them.
 */
#include "gui/listview/SortableListModel.h"

#include <limits>

SortableListModel::SortableListModel(QObject *parent) : QAbstractTableModel(parent) {}

SortableListModel::~SortableListModel() = default;

void SortableListModel::setColumnCaptions(const QStringList &captions, int keyTexts)
{
    // Same column and key-text count: the texts' layout stays, so only the header captions need
    // repainting and no reset is done.
    if (captions.size() == m_captions.size() && keyTexts == m_keyTexts) {
        m_captions = captions;
        if (!captions.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, ColumnCount() - 1);
        return;
    }
    // A new text count reshapes every row of its own; a source has no text for a new column.
    beginResetModel();
    const std::size_t oldCount = static_cast<std::size_t>(textCount());
    const std::size_t newCount = static_cast<std::size_t>(captions.size() + keyTexts);
    // Own texts are re-laid to the new width. Example: three own rows with 4 texts each (12
    // strings) and a new count of 6 give an 18-string vector where each row keeps its 4 texts and
    // gets 2 empty ones; with a new count of 2 only the first two survive.
    const std::size_t ownRows = oldCount == 0 ? 0 : m_ownTexts.size() / oldCount;
    std::vector<QString> texts(ownRows * newCount);
    const std::size_t kept = std::min(oldCount, newCount);
    for (std::size_t row = 0; row < ownRows; ++row) {
        for (std::size_t column = 0; column < kept; ++column)
            texts[row * newCount + column] = std::move(m_ownTexts[row * oldCount + column]);
    }
    m_ownTexts = std::move(texts);
    m_captions = captions;
    m_keyTexts = keyTexts;
    // Keys are dropped because column numbers may now stand for other texts.
    m_keyColumns.clear();
    // The reset makes views re-read rowCount; outside a lock every row is announced by it, while
    // under a lock the pending rows stay for commitRows at endUpdate.
    m_committedRows = m_updateDepth > 0 ? m_committedRows : count();
    endResetModel();
}

void SortableListModel::setImages(const QList<QIcon> &images)
{
    m_imageList = images;
    // Only rows the views know are repainted; pending rows get their images when they are
    // announced.
    if (m_committedRows > 0)
        emit dataChanged(index(0, 0), index(m_committedRows - 1, 0), {Qt::DecorationRole});
}

int SortableListModel::addRow(const QStringList &texts, int image)
{
    const int row = count();
    // The new row's block in m_ownTexts is the number of own rows so far. Example: textCount() 3
    // and 9 stored texts give block 3, starting at text 9.
    const auto ownRow = static_cast<int>(textCount() == 0 ? 0 : m_ownTexts.size() / static_cast<std::size_t>(textCount()));
    for (int column = 0; column < textCount(); ++column)
        m_ownTexts.push_back(column < texts.size() ? texts.at(column) : QString());
    // The image is narrowed to qint16 to keep Row at eight bytes.
    m_rows.push_back({ownRow, -1, static_cast<qint16>(image)});
    if (m_updateDepth == 0)
        commitRows();
    return row;
}

void SortableListModel::addRows(std::shared_ptr<const ListRowSource> source, std::vector<qint16> &&images)
{
    m_rows.reserve(m_rows.size() + images.size());
    // Row.source is a qint16, so once 32767 sources are held a further source cannot be numbered;
    // its rows copy their texts instead and the source itself is not kept.
    if (m_sources.size() >= static_cast<std::size_t>(std::numeric_limits<qint16>::max())) {
        // No number left for another source: the rows take texts of their own.
        for (std::size_t row = 0; row < images.size(); ++row) {
            // The row is added with its number in the source first, because takeOwnTexts reads
            // that number before it replaces it with the own block.
            Row &added = m_rows.emplace_back(Row{static_cast<int>(row), -1, images[row]});
            takeOwnTexts(added, *source);
        }
    } else {
        const auto sourceIndex = static_cast<qint16>(m_sources.size());
        m_sources.push_back(std::move(source));
        for (std::size_t row = 0; row < images.size(); ++row)
            m_rows.push_back({static_cast<int>(row), sourceIndex, images[row]});
    }
    if (m_updateDepth == 0)
        commitRows();
}

void SortableListModel::takeOwnTexts(Row &row, const ListRowSource &source)
{
    // Same block numbering as addRow: the texts are appended at the end of m_ownTexts and the row
    // points there from then on.
    const auto ownRow = static_cast<int>(textCount() == 0 ? 0 : m_ownTexts.size() / static_cast<std::size_t>(textCount()));
    for (int column = 0; column < textCount(); ++column)
        m_ownTexts.push_back(source.text(row.index, column).toString());
    row.index = ownRow;
    row.source = -1;
}

void SortableListModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= count() || column < 0 || column >= textCount())
        return;
    // Writing a text that is already there changes nothing: a row stays with its source.
    if (cellText(row, column) == text)
        return;
    Row &cells = m_rows[static_cast<std::size_t>(row)];
    // All texts of the row are copied before one is written, as a row is either wholly own or
    // wholly from its source.
    if (cells.source >= 0)
        takeOwnTexts(cells, *m_sources[static_cast<std::size_t>(cells.source)]);
    m_ownTexts[ownAt(cells.index, column)] = text;
    // Only this row's cached key is reset, so the next sort reads it again from the new text.
    if (column < static_cast<int>(m_keyColumns.size()) && m_keyColumns[column])
        m_keyColumns[column]->reset(row);
    changed(row, column);
}

QString SortableListModel::text(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= textCount())
        return QString();
    const Row &cells = m_rows[static_cast<std::size_t>(row)];
    if (cells.source < 0)
        return m_ownTexts[ownAt(cells.index, column)];
    return m_sources[static_cast<std::size_t>(cells.source)]->text(cells.index, column).toString();
}

void SortableListModel::setImage(int row, int image)
{
    if (row < 0 || row >= count())
        return;
    m_rows[static_cast<std::size_t>(row)].image = static_cast<qint16>(image);
    changed(row, 0);
}

int SortableListModel::image(int row) const
{
    return row >= 0 && row < count() ? m_rows[static_cast<std::size_t>(row)].image : -1;
}

void SortableListModel::deleteRow(int row)
{
    if (row < 0 || row >= count())
        return;
    // Rows past m_committedRows were never announced to the views, so removing them sends no
    // signal.
    const bool known = row < m_committedRows;
    if (known)
        beginRemoveRows(QModelIndex(), row, row);
    m_rows.erase(m_rows.begin() + row);
    // Each key column holds one key per row by position, so the deleted row's key is erased to
    // keep the rest aligned.
    for (const auto &column : m_keyColumns) {
        if (column)
            column->erase(row);
    }
    if (known) {
        --m_committedRows;
        endRemoveRows();
    }
}

void SortableListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_ownTexts.clear();
    m_sources.clear();
    m_keyColumns.clear();
    m_committedRows = 0;
    m_textsChanged = false;
    endResetModel();
}

void SortableListModel::beginUpdate()
{
    ++m_updateDepth;
}

void SortableListModel::endUpdate()
{
    // An endUpdate without a matching beginUpdate is ignored, and inner ones only count down.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    const int known = m_committedRows;
    // One dataChanged over every known row and shown column stands for all the changes made under
    // the lock, and is sent before the rows added meanwhile are inserted.
    if (m_textsChanged && known > 0)
        emit dataChanged(index(0, 0), index(known - 1, ColumnCount() - 1));
    m_textsChanged = false;
    commitRows();
}

void SortableListModel::commitRows()
{
    if (m_committedRows == count())
        return;
    // All pending rows are announced in one insertion, from the first unknown row to the last.
    beginInsertRows(QModelIndex(), m_committedRows, count() - 1);
    m_committedRows = count();
    endInsertRows();
}

void SortableListModel::changed(int row, int column)
{
    // Views know neither the rows still to come nor the key texts.
    if (row >= m_committedRows || column >= ColumnCount())
        return;
    if (m_updateDepth > 0)
        m_textsChanged = true;
    else
        emit dataChanged(index(row, column), index(row, column));
}

ColumnSortKeys &SortableListModel::keys(int column)
{
    // Key columns are created on first request; a fresh one starts with no unused sorts against
    // it.
    if (static_cast<int>(m_keyColumns.size()) <= column)
        m_keyColumns.resize(column + 1);
    std::unique_ptr<ColumnSortKeys> &keys = m_keyColumns[column];
    if (!keys) {
        keys = std::make_unique<ColumnSortKeys>();
        if (static_cast<std::size_t>(column) < m_sortsWithoutUse.size())
            m_sortsWithoutUse[static_cast<std::size_t>(column)] = 0;
    }
    // Rows may have been added or removed since the keys were made, so the key count is brought to
    // one per row.
    if (keys->size() != count())
        keys->resize(count());
    return *keys;
}

void SortableListModel::invalidateKeys()
{
    m_keyColumns.clear();
}

void SortableListModel::beginKeyUse()
{
    for (const auto &column : m_keyColumns) {
        if (column)
            column->takeUsed();
    }
}

void SortableListModel::endKeyUse()
{
    // Each column counts the sorts in a row that did not use its keys. Example: sort by column 2,
    // then 3, then 4: column 2's count goes 0, 1, 2 and its keys are freed at the third sort,
    // while column 3's keys stay with a count of 1.
    m_sortsWithoutUse.resize(m_keyColumns.size(), 0);
    for (std::size_t column = 0; column < m_keyColumns.size(); ++column) {
        std::unique_ptr<ColumnSortKeys> &keys = m_keyColumns[column];
        if (!keys)
            continue;
        if (keys->takeUsed())
            m_sortsWithoutUse[column] = 0;
        else if (++m_sortsWithoutUse[column] >= 2)
            keys.reset();
    }
}

// order must hold each row number from 0 to count() - 1 once; row i becomes the row that was
// order[i].
void SortableListModel::reorderRows(const std::vector<int> &order)
{
    const int rows = count();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // In place, cycle by cycle: a list of a million rows is not held twice.
    std::vector<bool> placed(m_rows.size(), false);
    // Each cycle of the permutation is followed once. Example: order {2, 0, 1}: start 0 saves old
    // row 0, writes old row 2 at 0 and old row 1 at 2, then ends at 1 with the saved row, giving
    // old rows 2, 0, 1.
    for (std::size_t start = 0; start < m_rows.size(); ++start) {
        if (placed[start])
            continue;
        const Row first = m_rows[start];
        std::size_t at = start;
        for (auto from = static_cast<std::size_t>(order[at]); from != start;
             at = from, from = static_cast<std::size_t>(order[at])) {
            m_rows[at] = m_rows[from];
            placed[at] = true;
        }
        m_rows[at] = first;
        placed[at] = true;
    }
    for (const auto &column : m_keyColumns) {
        if (column) {
            // Keys are first brought to one per row so the permutation covers every row.
            column->resize(rows);
            column->permute(order);
        }
    }
    const QModelIndexList before = persistentIndexList();
    if (!before.isEmpty()) {
        // newRow inverts order: for order {2, 0, 1}, old row 2 goes to 0, old row 0 to 1 and old
        // row 1 to 2, so a persistent index on old row 0 moves to row 1.
        std::vector<int> newRow(rows);
        for (int i = 0; i < rows; ++i)
            newRow[order[i]] = i;
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &old : before)
            after << index(newRow[old.row()], old.column());
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int SortableListModel::rowCount(const QModelIndex &parent) const
{
    // Views see only the announced rows, not those added under an update lock.
    return parent.isValid() ? 0 : m_committedRows;
}

int SortableListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant SortableListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_committedRows)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row(), index.column());
    if (role == Qt::DecorationRole && index.column() == 0) {
        const int image = m_rows[static_cast<std::size_t>(index.row())].image;
        // An image number outside the image list, including -1, shows no icon.
        if (image >= 0 && image < m_imageList.size())
            return m_imageList.at(image);
    }
    return {};
}

QVariant SortableListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount())
        return m_captions.at(section);
    return {};
}

Qt::ItemFlags SortableListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Only the caption column can be edited, and only when editing was enabled.
    return m_captionsEditable && index.column() == 0 ? flags | Qt::ItemIsEditable : flags;
}

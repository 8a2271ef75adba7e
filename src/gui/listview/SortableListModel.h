#pragma once

#include "listview/ColumnSortKeys.h"
#include "listview/ListRowSource.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <numeric>
#include <functional>
#include <memory>
#include <vector>

// The rows of a sortable list: per row a caption and its sub-item texts (one text per column,
// column 0 being the caption) and the index of its image in the list's images. Rows also keep
// the keys their texts sort by, each read once and kept until the text changes.
//
// A row's texts are its own, or are read from a source of many rows (the persons of a list file),
// until one of them is changed: then the row takes copies of all of them.
//
// Between beginUpdate and endUpdate rows are added and texts changed without telling the views
// row by row: the views learn of the new rows and changed texts once, when the last lock closes.
class SortableListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SortableListModel(QObject *parent = nullptr);
    ~SortableListModel() override;

    // The columns: their count follows the captions. After its columns each row may keep
    // `keyTexts` texts that no view shows (keys the list's window works with); they are read and
    // written by their numbers after the last column.
    void setColumnCaptions(const QStringList &captions, int keyTexts = 0);
    QStringList columnCaptions() const { return m_captions; }
    int ColumnCount() const { return static_cast<int>(m_captions.size()); }
    // The texts of a row: its columns, then its key texts.
    int textCount() const { return ColumnCount() + m_keyTexts; }

    // The images the rows show in their first column.
    void setImages(const QList<QIcon> &images);

    // Every row, the ones added under an update lock included.
    int count() const { return static_cast<int>(m_rows.size()); }
    // Adds a row at the end: texts of the columns from the first, then the key texts (missing
    // texts are empty).
    int addRow(const QStringList &texts, int image = -1);
    // Adds the rows 0 to images.size() - 1 of `source` at the end, with their images.
    void addRows(std::shared_ptr<const ListRowSource> source, std::vector<qint16> &&images);
    void setText(int row, int column, const QString &text);
    // Empty text for a row or column that does not exist.
    QString text(int row, int column) const;
    // The text of a cell that exists, without checks or copies, for comparisons; valid until
    // the list changes.
    QStringView cellText(int row, int column) const
    {
        const Row &cells = m_rows[static_cast<std::size_t>(row)];
        if (cells.source < 0)
            return m_ownTexts[ownAt(cells.index, column)];
        return m_sources[static_cast<std::size_t>(cells.source)]->text(cells.index, column);
    }
    // The date-time value a cell's text reads back as, where the row's source knows it.
    std::optional<DateValue> sourceDateValue(int row, int column) const
    {
        const Row &cells = m_rows[static_cast<std::size_t>(row)];
        if (cells.source < 0)
            return std::nullopt;
        return m_sources[static_cast<std::size_t>(cells.source)]->dateValue(cells.index, column);
    }
    void setImage(int row, int image);
    int image(int row) const;
    void deleteRow(int row);
    void clear();
    // Whether a view may start editing a row's caption; the edited text goes to the view's delegate.
    void setCaptionsEditable(bool editable) { m_captionsEditable = editable; }

    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }

    // The sort keys of a column, one per row.
    ColumnSortKeys &keys(int column);
    // Forgets every key, e.g. when the regional formats changed.
    void invalidateKeys();
    // Keys of columns not used between the two calls in two sorts running are dropped, so a list
    // keeps the keys of its last two sorts only: sorting back by the column before is quick.
    void beginKeyUse();
    void endKeyUse();

    // Reorders all rows stably by `less`, which compares rows by their numbers before the sort.
    template <typename Less>
    void sortRows(Less less)
    {
        if (count() < 2)
            return;
        std::vector<int> order(static_cast<std::size_t>(count()));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), less);
        reorderRows(order);
    }
    // Row i becomes the row that was order[i], for every row.
    void setRowOrder(const std::vector<int> &order)
    {
        if (static_cast<int>(order.size()) == count() && count() > 1)
            reorderRows(order);
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        // Eight bytes, as a list may hold a million rows.
        int index = 0;      // of the row in its source, or of its own texts
        qint16 source = -1; // in m_sources; -1: the row's own texts
        qint16 image = -1;
    };

    // Row i becomes the row that was order[i].
    void reorderRows(const std::vector<int> &order);
    std::size_t ownAt(int ownRow, int column) const
    {
        return static_cast<std::size_t>(ownRow) * static_cast<std::size_t>(textCount()) + static_cast<std::size_t>(column);
    }
    // Gives a row read from `source` texts of its own, so that they can change.
    void takeOwnTexts(Row &row, const ListRowSource &source);
    void commitRows();
    void changed(int row, int column);

    QStringList m_captions;
    int m_keyTexts = 0;
    std::vector<Row> m_rows;
    std::vector<QString> m_ownTexts; // textCount() texts per own row; a deleted row's stay until clear()
    std::vector<std::shared_ptr<const ListRowSource>> m_sources;
    QList<QIcon> m_imageList;
    std::vector<std::unique_ptr<ColumnSortKeys>> m_keyColumns;
    std::vector<int> m_sortsWithoutUse; // by column
    // The rows the views know of; rows added under a lock follow when it closes.
    int m_committedRows = 0;
    int m_updateDepth = 0;
    bool m_textsChanged = false;
    bool m_captionsEditable = false;
};

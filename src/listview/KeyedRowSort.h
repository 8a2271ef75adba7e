#pragma once

#include <cstdint>
#include <vector>

class ColumnSortKeys;

// The order of a sort of many rows by keys read once per row: a number, then a second number,
// then the collation keys of a column (each of them optional), and rows equal in all of them keep
// their present order. It is the order a stable sort gives that compares the rows pair by pair with
// the same keys; but the keys lie beside the row numbers in one array, so that the sort reads no
// memory of other rows, and the first bytes of a collation key stand in for the whole key until
// two rows share them.
class KeyedRowSort
{
public:
    explicit KeyedRowSort(int rows) : m_rows(rows) {}

    // One number per row, by the rows' present numbers.
    void setFirst(const std::vector<double> *keys) { m_first = keys; }
    void setSecond(const std::vector<double> *keys) { m_second = keys; }
    // Collation keys read for every row.
    void setTexts(const ColumnSortKeys *keys) { m_texts = keys; }

    // Row i of the sorted rows is row order[i] of the present ones; descending reverses every
    // key, not the order of equal rows.
    std::vector<int> order(bool ascending) const;

private:
    template <bool First, bool Second, bool Texts>
    std::vector<int> sorted(bool ascending) const;

    int m_rows;
    const std::vector<double> *m_first = nullptr;
    const std::vector<double> *m_second = nullptr;
    const ColumnSortKeys *m_texts = nullptr;
};

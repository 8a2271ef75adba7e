/*
 * Maps row numbers onto pages of columns. Each page holds capacity() rows, filled column after
 * column, and every span is clipped to the row count.
 */
#include "output/ReportLayout.h"

#include <algorithm>

ReportLayout::ReportLayout(int rowCount, Orientation orientation)
    : m_rowCount(std::max(rowCount, 0)), m_orientation(orientation)
{
}

int ReportLayout::columnsPerPage() const
{
    return m_orientation == Orientation::Portrait ? 2 : 3;
}

int ReportLayout::rowsPerColumn() const
{
    return m_orientation == Orientation::Portrait ? 43 : 28;
}

int ReportLayout::pageCount() const
{
    // Rounded up: 87 portrait rows at 86 a page give 2 pages, and no rows give none.
    return (m_rowCount + capacity() - 1) / capacity();
}

ReportLayout::Range ReportLayout::rowsOf(int page, int column) const
{
    if (page < 0 || column < 0 || column >= columnsPerPage())
        return {};
    const int first = page * capacity() + column * rowsPerColumn();
    return {std::min(first, m_rowCount), std::min(first + rowsPerColumn(), m_rowCount)};
}

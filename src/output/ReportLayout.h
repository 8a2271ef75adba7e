#pragma once

// Where the rows of the printed list go: A4 pages of newspaper columns, filled top to bottom and
// then the next column, 2 columns of 43 rows in portrait and 3 of 28 in landscape. Sizes are in
// millimetres.
class ReportLayout
{
public:
    enum class Orientation { Portrait, Landscape };

    static constexpr double TopMargin = 12.68;
    static constexpr double BottomMargin = 12.68;
    static constexpr double LeftMargin = 12.70;
    static constexpr double RightMargin = 12.70;

    static constexpr double PageHeaderHeight = 6.61;
    static constexpr double ColumnHeaderHeight = 5.29;
    static constexpr double ColumnHeaderTop = 1.06;
    static constexpr double DetailHeight = 5.82;
    static constexpr double DetailTop = 1.59;
    static constexpr double NameLeft = 2.12;
    static constexpr double NameWidth = 60.85;
    static constexpr double BirthdayLeft = 63.50;
    static constexpr double PageFooterHeight = 7.41;
    static constexpr double FooterTop = 1.06;

    static constexpr int TitlePointSize = 14;
    static constexpr int ColumnHeaderPointSize = 10;
    static constexpr int DetailPointSize = 12;
    static constexpr int FooterPointSize = 8;

    ReportLayout(int rowCount, Orientation orientation);

    int columnsPerPage() const;
    int rowsPerColumn() const;
    int capacity() const { return columnsPerPage() * rowsPerColumn(); }
    // Whole pages; none without rows (the report is not printed then).
    int pageCount() const;

    // The rows of a column of a page (both counted from 0): first to end, end excluded; empty
    // past the last row.
    struct Range
    {
        int first = 0;
        int end = 0;
        bool isEmpty() const { return end <= first; }
    };
    Range rowsOf(int page, int column) const;

private:
    int m_rowCount;
    Orientation m_orientation;
};

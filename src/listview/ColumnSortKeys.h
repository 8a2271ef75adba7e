#pragma once

#include "core/DateValue.h"
#include "core/FormatSettings.h"
#include "listview/TextCollator.h"

#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the keys are read with.
struct SortContext
{
    const TextCollator &collator;
    const FormatSettings &format;
    int currentYear;
};

// The sort keys of one column of a list, one set per row: the text read as a number, as a
// date-time value and its collation key. Each is read from the row's text the first time a
// comparison needs it and kept until the text changes. The keys lie in flat arrays by row, so a
// sort of many rows compares them without following pointers.
class ColumnSortKeys
{
public:
    explicit ColumnSortKeys(int rows = 0) { resize(rows); }

    int size() const { return static_cast<int>(m_state.size()); }
    // New rows have no keys yet.
    void resize(int rows);
    // The row's text changed.
    void reset(int row);
    void erase(int row);
    // Row i gets the keys of row order[i].
    void permute(const std::vector<int> &order);

    std::optional<double> number(int row, QStringView text, const SortContext &context);
    std::optional<DateValue> dateTime(int row, QStringView text, const SortContext &context);

    // The text of a row of the column: asked for only while the row's key is not known yet, so a
    // sort of many rows reads each text once.
    using RowText = std::function<QStringView(int row)>;

    // The collation of the locale, case-sensitive.
    int compareString(int a, int b, const RowText &text, const SortContext &context);
    // Dates when both are date-time values, else numbers when both are numbers, else text.
    int compareSmart(int a, int b, const RowText &text, const SortContext &context);
    // A text that is not a number counts as 0.
    int compareNumeric(int a, int b, const RowText &text, const SortContext &context);
    // A text that is not a date-time value counts as the value 0 (30 December 1899, 00:00).
    int compareDateTime(int a, int b, const RowText &text, const SortContext &context);

    // The same with the two texts at hand.
    int compareString(int a, QStringView textA, int b, QStringView textB, const SortContext &context)
    {
        return compareString(a, b, textsOf(a, textA, textB), context);
    }
    int compareSmart(int a, QStringView textA, int b, QStringView textB, const SortContext &context)
    {
        return compareSmart(a, b, textsOf(a, textA, textB), context);
    }
    int compareNumeric(int a, QStringView textA, int b, QStringView textB, const SortContext &context)
    {
        return compareNumeric(a, b, textsOf(a, textA, textB), context);
    }
    int compareDateTime(int a, QStringView textA, int b, QStringView textB, const SortContext &context)
    {
        return compareDateTime(a, b, textsOf(a, textA, textB), context);
    }

    // Reads the keys of every row that has none yet, row after row, so that a sort of many rows
    // then compares keys only. A row whose date-time value `known` gives is not read from its text.
    void readAllCollation(const RowText &text, const SortContext &context);
    void readAllNumbers(const RowText &text, const SortContext &context);
    using KnownDateTime = std::function<std::optional<DateValue>(int row)>;
    void readAllDateTimes(const RowText &text, const KnownDateTime &known, const SortContext &context);
    // Of rows whose keys are read: what compareNumeric and compareDateTime compare (0 for a text
    // that is not one), the first bytes of the collation key as a number, and the order of two
    // collation keys (what compareString gives).
    double numberKey(int row) const { return (m_state[row] & IsNumber) ? m_number[row] : 0; }
    double dateTimeKey(int row) const { return (m_state[row] & IsDateTime) ? m_dateTime[row] : 0; }
    std::uint64_t collationPrefix(int row) const { return m_prefix[row]; }
    // The next eight bytes of the collation key, in the same form.
    std::uint64_t collationSecondPrefix(int row) const;
    int compareCollation(int a, int b) const
    {
        if (m_prefix[a] != m_prefix[b])
            return m_prefix[a] < m_prefix[b] ? -1 : 1;
        return compareCollationRest(a, b);
    }
    // Of two collation keys with the same first bytes.
    int compareCollationRest(int a, int b) const;
    // Whether every row's collation key is read.
    bool collationReadForAll() const;

    // Whether a sort used the keys since the last call.
    bool takeUsed()
    {
        const bool used = m_used;
        m_used = false;
        return used;
    }

private:
    enum : std::uint8_t { NumberRead = 1, IsNumber = 2, DateTimeRead = 4, IsDateTime = 8, CollationRead = 16 };

    static RowText textsOf(int a, QStringView textA, QStringView textB)
    {
        return [a, textA, textB](int row) { return row == a ? textA : textB; };
    }
    std::optional<double> numberOf(int row, const RowText &text, const SortContext &context);
    std::optional<DateValue> dateTimeOf(int row, const RowText &text, const SortContext &context);
    void readCollation(int row, QStringView text, const SortContext &context);
    void forgetCollation(int row);

    std::vector<std::uint8_t> m_state;
    std::vector<double> m_number;
    std::vector<double> m_dateTime;
    // The collation key: its first eight bytes as a number (high byte first, zero-padded), the
    // rest in the block at the row's offset.
    std::vector<std::uint64_t> m_prefix;
    std::vector<std::uint32_t> m_offset;
    std::vector<std::uint32_t> m_length;
    std::string m_block;
    std::size_t m_blockInUse = 0;
    std::string m_scratch;
    bool m_used = false;
};

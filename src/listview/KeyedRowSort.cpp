#include "listview/KeyedRowSort.h"

#include "listview/ColumnSortKeys.h"

#include <algorithm>
#include <type_traits>

namespace {
// Distinct empty types, so that absent keys take no room.
template <int Key>
struct Absent
{
};

// A row with the keys the sort compares, and only those: 16 bytes for one number. Sixteen bytes of a
// collation key tell nearly every two names apart.
template <bool First, bool Second, bool Texts>
struct Entry
{
    [[no_unique_address]] std::conditional_t<First, double, Absent<1>> first;
    [[no_unique_address]] std::conditional_t<Second, double, Absent<2>> second;
    [[no_unique_address]] std::conditional_t<Texts, std::uint64_t, Absent<3>> prefix;
    [[no_unique_address]] std::conditional_t<Texts, std::uint64_t, Absent<4>> secondPrefix;
    int row;
};

// -1, 0 or +1; equal for numbers that do not compare (as the sign of their difference is 0).
template <typename T>
int compareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}
} // namespace

template <bool First, bool Second, bool Texts>
std::vector<int> KeyedRowSort::sorted(bool ascending) const
{
    using Row = Entry<First, Second, Texts>;
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(m_rows));
    for (int row = 0; row < m_rows; ++row) {
        Row &entry = rows.emplace_back();
        if constexpr (First)
            entry.first = (*m_first)[static_cast<std::size_t>(row)];
        if constexpr (Second)
            entry.second = (*m_second)[static_cast<std::size_t>(row)];
        if constexpr (Texts) {
            entry.prefix = m_texts->collationPrefix(row);
            entry.secondPrefix = m_texts->collationSecondPrefix(row);
        }
        entry.row = row;
    }
    const int direction = ascending ? 1 : -1;
    const ColumnSortKeys *texts = m_texts;
    std::sort(rows.begin(), rows.end(), [=](const Row &a, const Row &b) {
        int result = 0;
        if constexpr (First)
            result = compareValues(a.first, b.first);
        if constexpr (Second) {
            if (result == 0)
                result = compareValues(a.second, b.second);
        }
        if constexpr (Texts) {
            if (result == 0) {
                result = compareValues(a.prefix, b.prefix);
                if (result == 0)
                    result = compareValues(a.secondPrefix, b.secondPrefix);
                if (result == 0)
                    result = texts->compareCollationRest(a.row, b.row);
            }
        }
        if (result != 0)
            return result * direction < 0;
        // Equal rows keep their order, as in a stable sort.
        return a.row < b.row;
    });
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        order[i] = rows[i].row;
    return order;
}

std::vector<int> KeyedRowSort::order(bool ascending) const
{
    const bool first = m_first && static_cast<int>(m_first->size()) >= m_rows;
    const bool second = m_second && static_cast<int>(m_second->size()) >= m_rows;
    const bool texts = m_texts != nullptr;
    if (first && second)
        return texts ? sorted<true, true, true>(ascending) : sorted<true, true, false>(ascending);
    if (first)
        return texts ? sorted<true, false, true>(ascending) : sorted<true, false, false>(ascending);
    if (second)
        return texts ? sorted<false, true, true>(ascending) : sorted<false, true, false>(ascending);
    return texts ? sorted<false, false, true>(ascending) : sorted<false, false, false>(ascending);
}

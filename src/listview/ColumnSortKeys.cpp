/*
 * Keeps one set of lazily read sort keys per row of a column: a state byte of flags per row tells
 * which keys are read and which reads succeeded. The number, date-time and collation arrays stay
 * empty until the first key of their kind is read, and are then sized to all rows. A collation key
 * is stored as an 8-byte big-endian prefix plus a tail in one shared byte block that is packed
 * once stale tails dominate. The readAll methods fill in the keys of every row so that a later
 * sort compares stored keys only.
 */
#include "listview/ColumnSortKeys.h"

#include "listview/SortText.h"

#include <algorithm>
#include <cstring>

namespace {
template <typename T>
void permuteVector(std::vector<T> &items, const std::vector<int> &order)
{
    // Arrays not yet allocated are empty and stay so; order is used as indices without checks, so
    // it must hold valid row numbers.
    if (items.size() != order.size())
        return;
    std::vector<T> sorted(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = items[order[i]];
    items.swap(sorted);
}

template <typename T>
void eraseAt(std::vector<T> &items, int row)
{
    // An empty array makes this a no-op.
    if (row >= 0 && static_cast<std::size_t>(row) < items.size())
        items.erase(items.begin() + row);
}
} // namespace

void ColumnSortKeys::resize(int rows)
{
    const auto size = static_cast<std::size_t>(rows);
    // New rows get state 0, so none of their keys is read.
    m_state.resize(size, 0);
    // The value arrays follow once a key of their kind is read.
    if (!m_number.empty())
        m_number.resize(size);
    if (!m_dateTime.empty())
        m_dateTime.resize(size);
    // The three collation arrays are created together, so m_prefix stands for all of them.
    if (!m_prefix.empty()) {
        m_prefix.resize(size);
        m_offset.resize(size);
        m_length.resize(size);
    }
}

void ColumnSortKeys::forgetCollation(int row)
{
    // Only bytes past the eighth live in the block: a key of 20 bytes frees 12 from the in-use
    // count, though the bytes stay until packing.
    if ((m_state[row] & CollationRead) && m_length[row] > 8)
        m_blockInUse -= m_length[row] - 8;
}

void ColumnSortKeys::reset(int row)
{
    if (row < 0 || row >= size())
        return;
    forgetCollation(row);
    // Clearing every flag makes each key be read again from the new text.
    m_state[row] = 0;
}

void ColumnSortKeys::erase(int row)
{
    if (row < 0 || row >= size())
        return;
    forgetCollation(row);
    // Rows after it move down one; its tail bytes remain in the block until packing.
    eraseAt(m_state, row);
    eraseAt(m_number, row);
    eraseAt(m_dateTime, row);
    eraseAt(m_prefix, row);
    eraseAt(m_offset, row);
    eraseAt(m_length, row);
}

// Offsets move with their rows, so the block itself needs no change.
void ColumnSortKeys::permute(const std::vector<int> &order)
{
    permuteVector(m_state, order);
    permuteVector(m_number, order);
    permuteVector(m_dateTime, order);
    permuteVector(m_prefix, order);
    permuteVector(m_offset, order);
    permuteVector(m_length, order);
}

std::optional<double> ColumnSortKeys::number(int row, QStringView text, const SortContext &context)
{
    m_used = true;
    std::uint8_t &state = m_state[row];
    if (!(state & NumberRead)) {
        if (m_number.empty())
            m_number.resize(m_state.size());
        const std::optional<double> value = SortText::readNumber(text, context.format);
        state |= NumberRead | (value ? IsNumber : 0);
        // A text that is no number stores 0 with IsNumber clear.
        m_number[row] = value.value_or(0);
    }
    return (state & IsNumber) ? std::optional<double>(m_number[row]) : std::nullopt;
}

std::optional<DateValue> ColumnSortKeys::dateTime(int row, QStringView text, const SortContext &context)
{
    m_used = true;
    std::uint8_t &state = m_state[row];
    if (!(state & DateTimeRead)) {
        if (m_dateTime.empty())
            m_dateTime.resize(m_state.size());
        const std::optional<DateValue> value = SortText::readDateTime(text.toString(), context.format, context.currentYear);
        state |= DateTimeRead | (value ? IsDateTime : 0);
        m_dateTime[row] = value.value_or(0);
    }
    return (state & IsDateTime) ? std::optional<DateValue>(m_dateTime[row]) : std::nullopt;
}

void ColumnSortKeys::readCollation(int row, QStringView text, const SortContext &context)
{
    if (m_prefix.empty()) {
        m_prefix.resize(m_state.size());
        m_offset.resize(m_state.size());
        m_length.resize(m_state.size());
    }
    // Keys of changed texts leave their old bytes behind; the block is packed when they are
    // the greater part.
    if (m_block.size() > 4096 && m_blockInUse * 2 < m_block.size()) {
        std::string packed;
        packed.reserve(m_blockInUse + m_blockInUse / 4);
        // Tails are copied in row order, skipping rows without a collation key: a block of 10000
        // bytes with 3000 in use packs to 3000.
        for (std::size_t i = 0; i < m_state.size(); ++i) {
            if (m_state[i] & CollationRead) {
                const std::uint32_t offset = static_cast<std::uint32_t>(packed.size());
                packed.append(m_block, m_offset[i], m_length[i] > 8 ? m_length[i] - 8 : 0);
                m_offset[i] = offset;
            }
        }
        m_block.swap(packed);
        m_blockInUse = m_block.size();
    }
    // The scratch string keeps its capacity, so reading a key needs no new allocation.
    std::string &key = m_scratch;
    key.clear();
    context.collator.appendKey(text, key);
    std::uint64_t prefix = 0;
    // High byte first, so comparing the integers orders keys like their bytes; key bytes 0x41 0x42
    // give 0x4142000000000000.
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0);
    m_prefix[row] = prefix;
    m_length[row] = static_cast<std::uint32_t>(key.size());
    m_offset[row] = static_cast<std::uint32_t>(m_block.size());
    // A key of eight bytes or fewer adds nothing, and its offset is the block's end.
    if (key.size() > 8) {
        m_block.append(key, 8, std::string::npos);
        m_blockInUse += key.size() - 8;
    }
    m_state[row] |= CollationRead;
}

bool ColumnSortKeys::collationReadForAll() const
{
    // With no rows this is true.
    return std::all_of(m_state.begin(), m_state.end(), [](std::uint8_t state) { return state & CollationRead; });
}

std::optional<double> ColumnSortKeys::numberOf(int row, const RowText &text, const SortContext &context)
{
    // A cached key is returned without calling text, so RowText is asked at most once per row.
    if (!(m_state[row] & NumberRead))
        return number(row, text(row), context);
    m_used = true;
    return (m_state[row] & IsNumber) ? std::optional<double>(m_number[row]) : std::nullopt;
}

std::optional<DateValue> ColumnSortKeys::dateTimeOf(int row, const RowText &text, const SortContext &context)
{
    if (!(m_state[row] & DateTimeRead))
        return dateTime(row, text(row), context);
    m_used = true;
    return (m_state[row] & IsDateTime) ? std::optional<DateValue>(m_dateTime[row]) : std::nullopt;
}

int ColumnSortKeys::compareString(int a, int b, const RowText &text, const SortContext &context)
{
    m_used = true;
    if (!(m_state[a] & CollationRead))
        readCollation(a, text(a), context);
    if (!(m_state[b] & CollationRead))
        readCollation(b, text(b), context);
    return compareCollation(a, b);
}

int ColumnSortKeys::compareCollationRest(int a, int b) const
{
    const std::uint32_t lengthA = m_length[a];
    const std::uint32_t lengthB = m_length[b];
    // Callers give rows whose prefixes are equal; only the common part of both tails is compared.
    if (lengthA > 8 && lengthB > 8) {
        const int result = std::memcmp(m_block.data() + m_offset[a], m_block.data() + m_offset[b],
                                       std::min(lengthA, lengthB) - 8);
        if (result != 0)
            return result < 0 ? -1 : 1;
    }
    // One key begins the other: the shorter comes first.
    return lengthA < lengthB ? -1 : (lengthA > lengthB ? 1 : 0);
}

std::uint64_t ColumnSortKeys::collationSecondPrefix(int row) const
{
    // A tail of 3 bytes gives those 3 bytes followed by five zero bytes.
    const std::size_t length = m_length[row] > 8 ? m_length[row] - 8 : 0;
    const char *bytes = m_block.data() + m_offset[row];
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < length ? static_cast<unsigned char>(bytes[i]) : 0);
    return prefix;
}

void ColumnSortKeys::readAllCollation(const RowText &text, const SortContext &context)
{
    m_used = true;
    const std::size_t blockBefore = m_block.size();
    constexpr int sample = 1024;
    for (int row = 0; row < size(); ++row) {
        if (!(m_state[row] & CollationRead))
            readCollation(row, text(row), context);
        // Room for the rest at the length of the keys so far, rather than doubling the block.
        if (row == sample && size() > 4 * sample) {
            // If the first 1024 rows added 10240 bytes, perRow is 11, and the reserve covers 11 ×
            // 9/8 bytes for each remaining row.
            const std::size_t perRow = (m_block.size() - blockBefore) / sample + 1;
            m_block.reserve(m_block.size() + perRow * static_cast<std::size_t>(size() - row) * 9 / 8);
        }
    }
    // The block grew by doubling; a million keys should not keep a third of it unused.
    if (m_block.capacity() > m_block.size() + m_block.size() / 4)
        m_block.shrink_to_fit();
}

void ColumnSortKeys::readAllNumbers(const RowText &text, const SortContext &context)
{
    // numberOf skips rows already read.
    for (int row = 0; row < size(); ++row)
        numberOf(row, text, context);
}

void ColumnSortKeys::readAllDateTimes(const RowText &text, const KnownDateTime &known, const SortContext &context)
{
    m_used = true;
    if (m_dateTime.empty())
        m_dateTime.resize(m_state.size());
    for (int row = 0; row < size(); ++row) {
        std::uint8_t &state = m_state[row];
        if (state & DateTimeRead)
            continue;
        // A value the source knows spares parsing the text.
        std::optional<DateValue> value = known(row);
        if (!value)
            value = SortText::readDateTime(text(row).toString(), context.format, context.currentYear);
        state |= DateTimeRead | (value ? IsDateTime : 0);
        m_dateTime[row] = value.value_or(0);
    }
}

int ColumnSortKeys::compareSmart(int a, int b, const RowText &text, const SortContext &context)
{
    // If only one row is a date, both fall through to numbers, and then to text.
    if (const auto dateA = dateTimeOf(a, text, context)) {
        if (const auto dateB = dateTimeOf(b, text, context))
            return SortText::Sign(*dateA - *dateB);
    }
    if (const auto numberA = numberOf(a, text, context)) {
        if (const auto numberB = numberOf(b, text, context))
            return SortText::Sign(*numberA - *numberB);
    }
    return compareString(a, b, text, context);
}

int ColumnSortKeys::compareNumeric(int a, int b, const RowText &text, const SortContext &context)
{
    numberOf(a, text, context);
    numberOf(b, text, context);
    // A non-number counts as 0, so "abc" sorts after "-2".
    return SortText::Sign(numberKey(a) - numberKey(b));
}

int ColumnSortKeys::compareDateTime(int a, int b, const RowText &text, const SortContext &context)
{
    dateTimeOf(a, text, context);
    dateTimeOf(b, text, context);
    return SortText::Sign(dateTimeKey(a) - dateTimeKey(b));
}

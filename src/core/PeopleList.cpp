/*
 * Stores persons in two heap blocks from realloc: an array of fixed-size entries and one UTF-16
 * text arena, where each entry's name and e-mail lie back to back at its offset. Appending copies
 * the text to the arena's end. Replacing or removing a person leaves the old text in place,
 * counted as unused, and once more than half the arena is unused, compactText copies the live text
 * into a fresh block of exact size and rewrites the offsets. textRoom and appendFromRoom work as a
 * pair: a reader writes raw text into the room, then commits it with its lengths and it is trimmed
 * in place. Assigning a name, e-mail or whole person through a Reference goes through replace;
 * assigning a birth date writes the entry directly.
 */
#include "core/PeopleList.h"

#include "core/Blanks.h"
#include "core/DebugLog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <limits>
#include <new>
#include <utility>

namespace {
// A large list touches its blocks page by page as it fills; in large pages that is a few hundred
// page faults instead of tens of thousands.
void adviseLargePages(void *block, std::size_t bytes)
{
    // Advice is given only for blocks of at least two 2 MiB pages. madvise needs a page-aligned
    // range, so the start rounds up and the end rounds down: a 5 MiB block at address 1 MiB is
    // advised from 2 MiB to 6 MiB.
    constexpr std::uintptr_t LargePage = std::uintptr_t(2) << 20;
    if (bytes < 2 * LargePage)
        return;
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + LargePage - 1) & ~(LargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(LargePage - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
}

template <typename T>
T *reallocated(T *block, std::size_t count)
{
    // realloc moves bytes without running constructors, so only trivially copyable types may live
    // in these blocks.
    static_assert(std::is_trivially_copyable_v<T>);
    void *moved = std::realloc(block, count * sizeof(T));
    // A failing realloc leaves the old block allocated and unchanged, so the list keeps its data
    // when bad_alloc is thrown.
    if (!moved)
        throw std::bad_alloc();
    adviseLargePages(moved, count * sizeof(T));
    return static_cast<T *>(moved);
}
} // namespace

QStringView PeopleList::Reference::Text::view() const
{
    // std::as_const selects the const overloads that return views into the arena, so the view
    // holds only until the arena next moves.
    return m_email ? std::as_const(*m_list).email(m_index) : std::as_const(*m_list).name(m_index);
}

PeopleList::Reference::Text &PeopleList::Reference::Text::operator=(const QString &text)
{
    const PeopleList &list = *m_list;
    // replace writes both texts, so the unchanged one is read back and stored again together with
    // the new one.
    const QString name = m_email ? list.name(m_index).toString() : text;
    const QString email = m_email ? text : list.email(m_index).toString();
    m_list->replace(m_index, name, email, list.birthdate(m_index));
    return *this;
}

PeopleList::Reference::Date &PeopleList::Reference::Date::operator=(DateValue birthdate)
{
    // A birth date lives in the entry itself, so it changes in place without touching the text
    // arena.
    m_list->m_entries[m_index].birthdate = birthdate;
    return *this;
}

PeopleList::Reference &PeopleList::Reference::operator=(const Person &person)
{
    m_list->replace(m_index, person.name, person.email, person.birthdate);
    return *this;
}

PeopleList::PeopleList(std::initializer_list<Person> people)
{
    reserve(people.size());
    for (const Person &person : people)
        push_back(person);
}

PeopleList::PeopleList(const PeopleList &other)
{
    *this = other;
}

PeopleList::PeopleList(PeopleList &&other) noexcept
{
    *this = std::move(other);
}

PeopleList &PeopleList::operator=(const PeopleList &other)
{
    if (this == &other)
        return *this;
    clear();
    // Only the other list's live text is reserved, so its unused arena space is not carried over
    // and the copy comes out compacted.
    reserve(other.m_count, other.m_textSize - other.m_unusedText);
    for (std::size_t i = 0; i < other.m_count; ++i)
        append(other.name(i), other.email(i), other.birthdate(i));
    return *this;
}

PeopleList &PeopleList::operator=(PeopleList &&other) noexcept
{
    if (this == &other)
        return *this;
    // The other list is left empty with null blocks, so it can still be destroyed or reused.
    std::free(m_entries);
    std::free(m_text);
    m_entries = std::exchange(other.m_entries, nullptr);
    m_count = std::exchange(other.m_count, 0);
    m_entryCapacity = std::exchange(other.m_entryCapacity, 0);
    m_text = std::exchange(other.m_text, nullptr);
    m_textSize = std::exchange(other.m_textSize, 0);
    m_textCapacity = std::exchange(other.m_textCapacity, 0);
    m_unusedText = std::exchange(other.m_unusedText, 0);
    return *this;
}

PeopleList::~PeopleList()
{
    std::free(m_entries);
    std::free(m_text);
}

void PeopleList::clear()
{
    // The blocks go too: a cleared list of a million persons should not keep their memory.
    std::free(m_entries);
    std::free(m_text);
    m_entries = nullptr;
    m_text = nullptr;
    m_count = m_entryCapacity = 0;
    m_textSize = m_textCapacity = m_unusedText = 0;
}

void PeopleList::reserve(std::size_t persons, qsizetype characters)
{
    // Only a hint: when the room cannot be had at once, the list grows as it fills.
    if (persons > m_entryCapacity) {
        // When realloc fails, the old block stays in place, so the list is unchanged and growth on
        // append takes over later.
        if (void *entries = std::realloc(m_entries, persons * sizeof(Entry))) {
            adviseLargePages(entries, persons * sizeof(Entry));
            m_entries = static_cast<Entry *>(entries);
            m_entryCapacity = persons;
        }
    }
    if (characters > m_textCapacity) {
        if (void *text = std::realloc(m_text, static_cast<std::size_t>(characters) * sizeof(char16_t))) {
            adviseLargePages(text, static_cast<std::size_t>(characters) * sizeof(char16_t));
            m_text = static_cast<char16_t *>(text);
            m_textCapacity = characters;
        }
    }
}

// Returns a copy: changing the Person does not change the list.
Person PeopleList::operator[](std::size_t index) const
{
    Person person;
    person.name = name(index).toString();
    person.email = email(index).toString();
    person.birthdate = birthdate(index);
    return person;
}

void PeopleList::emplace_back(QStringView name, QStringView email, DateValue birthdate)
{
    // Only this path trims blanks; append and replace store texts as given.
    append(trimBlanksView(name), trimBlanksView(email), birthdate);
}

void PeopleList::append(QStringView name, QStringView email, DateValue birthdate)
{
    if (m_count == m_entryCapacity)
        growEntries(m_count + 1);
    const qsizetype offset = storeText(name, email);
    m_entries[m_count++] = {offset, static_cast<qint32>(name.size()), static_cast<qint32>(email.size()), birthdate};
}

QChar *PeopleList::textRoom(qsizetype characters)
{
    // The room lies past m_textSize and is not counted as used until appendFromRoom commits it, so
    // the caller must write the text and commit it before any other change to the list overwrites
    // or moves it.
    if (m_textSize + characters > m_textCapacity)
        growText(m_textSize + characters);
    return reinterpret_cast<QChar *>(m_text + m_textSize);
}

void PeopleList::appendFromRoom(qsizetype nameLength, qsizetype emailLength, DateValue birthdate)
{
    // Lengths must fit the entry's 32-bit fields.
    constexpr qsizetype longest = std::numeric_limits<qint32>::max();
    if (nameLength > longest || emailLength > longest)
        throw std::bad_alloc();
    // Growing the entry array leaves the text block alone, so `room` below still points at the
    // text the caller wrote.
    if (m_count == m_entryCapacity)
        growEntries(m_count + 1);
    char16_t *room = m_text + m_textSize;
    const QStringView name = trimBlanksView(QStringView(room, nameLength));
    const QStringView email = trimBlanksView(QStringView(room + nameLength, emailLength));
    // Moving left only: the trimmed texts close up to the start of the room.
    if (!name.isEmpty())
        std::memmove(room, name.utf16(), static_cast<std::size_t>(name.size()) * sizeof(char16_t));
    // The e-mail moves to just after the trimmed name, which may be several places to the left of
    // where it was written.
    if (!email.isEmpty())
        std::memmove(room + name.size(), email.utf16(), static_cast<std::size_t>(email.size()) * sizeof(char16_t));
    m_entries[m_count++] = {m_textSize, static_cast<qint32>(name.size()), static_cast<qint32>(email.size()), birthdate};
    // Only now is the text counted as used; the trimmed-off blanks stay beyond m_textSize and are
    // overwritten by the next text.
    m_textSize += name.size() + email.size();
}

qsizetype PeopleList::storeText(QStringView name, QStringView email)
{
    constexpr qsizetype longest = std::numeric_limits<qint32>::max();
    if (name.size() > longest || email.size() > longest)
        throw std::bad_alloc(); // no list file can hold such a text
    const qsizetype length = name.size() + email.size();
    // Growth at least doubles the capacity (see growText), so a long run of appends copies the
    // arena only a logarithmic number of times.
    if (m_textSize + length > m_textCapacity)
        growText(m_textSize + length);
    const qsizetype offset = m_textSize;
    if (!name.isEmpty())
        std::memcpy(m_text + offset, name.utf16(), static_cast<std::size_t>(name.size()) * sizeof(char16_t));
    if (!email.isEmpty())
        std::memcpy(m_text + offset + name.size(), email.utf16(), static_cast<std::size_t>(email.size()) * sizeof(char16_t));
    m_textSize += length;
    return offset;
}

void PeopleList::replace(std::size_t index, QStringView name, QStringView email, DateValue birthdate)
{
    // Stored as given, like an assigned Person. The views may point into the arena itself, which
    // storing may move: they are copied first.
    const QString newName = name.toString();
    const QString newEmail = email.toString();
    Entry &old = m_entries[index];
    // The old text stays where it is, counted as unused; storeText always appends, even when the
    // new text is no longer than the old.
    m_unusedText += old.nameLength + old.emailLength;
    const qsizetype offset = storeText(newName, newEmail);
    m_entries[index] = {offset, static_cast<qint32>(newName.size()), static_cast<qint32>(newEmail.size()), birthdate};
    // Compaction starts once more than half the arena is dead: 1000 characters with 501 unused
    // compact down to 499, which keeps the arena within about twice the live text.
    if (m_unusedText > m_textSize / 2)
        compactText();
}

void PeopleList::removeBornOn(const std::function<bool(DateValue)> &drop)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
        // Kept entries slide down over dropped ones in order; the dropped text stays in the arena
        // and only counts as unused.
        if (drop(m_entries[i].birthdate))
            m_unusedText += m_entries[i].nameLength + m_entries[i].emailLength;
        else
            m_entries[kept++] = m_entries[i];
    }
    m_count = kept;
    if (m_unusedText > m_textSize / 2)
        compactText();
}

void PeopleList::growEntries(std::size_t count)
{
    // Capacity at least doubles, with a floor of 16: an empty list grows to 16, then to 32 and 64.
    const std::size_t capacity = std::max({count, m_entryCapacity * 2, std::size_t(16)});
    m_entries = reallocated(m_entries, capacity);
    m_entryCapacity = capacity;
}

void PeopleList::growText(qsizetype characters)
{
    // Same growth rule as the entries, with a floor of 256 characters.
    const qsizetype capacity = std::max({characters, m_textCapacity * 2, qsizetype(256)});
    m_text = reallocated(m_text, static_cast<std::size_t>(capacity));
    m_textCapacity = capacity;
}

void PeopleList::compactText()
{
    const qsizetype used = m_textSize - m_unusedText;
    // With no live text the old arena is freed and a null block of capacity zero is left;
    // otherwise the new block holds exactly `used` characters, so the next stored text grows it.
    char16_t *text = used > 0 ? reallocated<char16_t>(nullptr, static_cast<std::size_t>(used)) : nullptr;
    qsizetype offset = 0;
    for (std::size_t i = 0; i < m_count; ++i) {
        Entry &entry = m_entries[i];
        const qsizetype length = entry.nameLength + entry.emailLength;
        if (length > 0)
            std::memcpy(text + offset, m_text + entry.offset, static_cast<std::size_t>(length) * sizeof(char16_t));
        // Entries are visited in list order, so after compaction the texts lie in that order,
        // wherever replacements had put them.
        entry.offset = offset;
        offset += length;
    }
    std::free(m_text);
    m_text = text;
    m_textSize = m_textCapacity = used;
    m_unusedText = 0;
}

bool PeopleList::operator==(const PeopleList &other) const
{
    if (m_count != other.m_count)
        return false;
    for (std::size_t i = 0; i < m_count; ++i) {
        // Compares content, not layout: two lists whose offsets or unused space differ are equal
        // when their persons match.
        if (birthdate(i) != other.birthdate(i) || name(i) != other.name(i) || email(i) != other.email(i))
            return false;
    }
    return true;
}

bool storePeopleFromList(PeopleList &people, const QList<PersonRow> &rows,
                         const std::function<DateValue(const QString &)> &parseDate)
{
    // The list is emptied even if no row can be stored. A row whose date gives NoDate is logged
    // and skipped, the remaining rows are still stored, and the result becomes false.
    people.clear();
    people.reserve(static_cast<size_t>(rows.size()));
    bool allStored = true;
    for (const PersonRow &row : rows) {
        const DateValue birthdate = parseDate(row.birthdateText);
        if (birthdate == NoDate) {
            DEBUG_LOG(QStringLiteral("Error storing people in fh_PeopleList."));
            allStored = false;
            continue;
        }
        // emplace_back trims the caption and e-mail before storing them.
        people.emplace_back(row.caption, row.emailText, birthdate);
    }
    return allStored;
}

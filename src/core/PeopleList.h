#pragma once

#include "core/DateValue.h"
#include "core/Person.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>

// The largest count a list file can hold: the native file's signed 32-bit count field.
constexpr qsizetype MaxPeopleCount = 2147483647;

// The persons of one list file while it is read or written, in file (or row) order; never sorted.
//
// A list of a million persons must fit in little memory, so the persons are not kept as Person
// objects: every name and address lives in one text arena and each person is a small record of
// offsets and the day number. Reading an element gives a Person (a copy); writing one goes through
// a Reference. Hot paths read the texts as views with name(), email() and birthdate().
class PeopleList
{
    struct Entry
    {
        qsizetype offset; // of the name in the arena; the address follows it
        qint32 nameLength;
        qint32 emailLength;
        DateValue birthdate;
    };

public:
    class Reference;

    // Walks the list by index; gives Person copies (const) or References.
    template <typename List, typename Value>
    class IndexIterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Person;
        using difference_type = std::ptrdiff_t;
        using reference = Value;
        using pointer = void;

        IndexIterator() = default;
        IndexIterator(List *list, difference_type index) : m_list(list), m_index(index) {}

        Value operator*() const { return (*m_list)[static_cast<std::size_t>(m_index)]; }
        Value operator[](difference_type n) const { return (*m_list)[static_cast<std::size_t>(m_index + n)]; }
        IndexIterator &operator++() { ++m_index; return *this; }
        IndexIterator operator++(int) { IndexIterator old = *this; ++m_index; return old; }
        IndexIterator &operator--() { --m_index; return *this; }
        IndexIterator operator--(int) { IndexIterator old = *this; --m_index; return old; }
        IndexIterator &operator+=(difference_type n) { m_index += n; return *this; }
        IndexIterator &operator-=(difference_type n) { m_index -= n; return *this; }
        friend IndexIterator operator+(IndexIterator it, difference_type n) { return it += n; }
        friend IndexIterator operator+(difference_type n, IndexIterator it) { return it += n; }
        friend IndexIterator operator-(IndexIterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const IndexIterator &a, const IndexIterator &b) { return a.m_index - b.m_index; }
        friend bool operator==(const IndexIterator &a, const IndexIterator &b) { return a.m_index == b.m_index; }
        friend auto operator<=>(const IndexIterator &a, const IndexIterator &b) { return a.m_index <=> b.m_index; }

    private:
        List *m_list = nullptr;
        difference_type m_index = 0;
    };

    // One person of the list, to read and to change in place (people[3].email = ...).
    class Reference
    {
    public:
        class Text
        {
        public:
            operator QString() const { return view().toString(); }
            QStringView view() const;
            Text &operator=(const QString &text);
            Text &operator=(const Text &other) { return *this = QString(other); }

        private:
            friend class Reference;
            Text(PeopleList *list, std::size_t index, bool email) : m_list(list), m_index(index), m_email(email) {}
            Text(const Text &) = default;
            PeopleList *m_list;
            std::size_t m_index;
            bool m_email;
        };
        class Date
        {
        public:
            operator DateValue() const { return m_list->birthdate(m_index); }
            Date &operator=(DateValue birthdate);
            Date &operator=(const Date &other) { return *this = DateValue(other); }

        private:
            friend class Reference;
            Date(PeopleList *list, std::size_t index) : m_list(list), m_index(index) {}
            Date(const Date &) = default;
            PeopleList *m_list;
            std::size_t m_index;
        };

        Reference(PeopleList *list, std::size_t index)
            : name(list, index, false), email(list, index, true), birthdate(list, index), m_list(list), m_index(index)
        {
        }
        Reference(const Reference &) = default;

        operator Person() const { return std::as_const(*m_list)[m_index]; }
        Reference &operator=(const Person &person);
        // Assigns the person, as a reference to a real Person would.
        Reference &operator=(const Reference &other) { return *this = Person(other); }
        friend void swap(Reference a, Reference b) { a.swapWith(b); }
        bool operator==(const Person &person) const { return Person(*this) == person; }

        Text name;
        Text email;
        Date birthdate;

    private:
        void swapWith(const Reference &other) { m_list->swapEntries(m_index, other.m_index); }

        PeopleList *m_list;
        std::size_t m_index;
    };

    using value_type = Person;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Reference;
    using const_reference = Person;
    using iterator = IndexIterator<PeopleList, Reference>;
    using const_iterator = IndexIterator<const PeopleList, Person>;

    PeopleList() = default;
    PeopleList(std::initializer_list<Person> people);
    template <typename InputIterator>
    PeopleList(InputIterator first, InputIterator last)
    {
        for (; first != last; ++first)
            push_back(*first);
    }
    PeopleList(const PeopleList &other);
    PeopleList(PeopleList &&other) noexcept;
    PeopleList &operator=(const PeopleList &other);
    PeopleList &operator=(PeopleList &&other) noexcept;
    ~PeopleList();

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    void clear();
    // Room for `persons` more or less persons and `characters` characters of names and addresses,
    // so that a reader that knows its file's size grows nothing.
    void reserve(std::size_t persons, qsizetype characters = 0);

    Person operator[](std::size_t index) const;
    Reference operator[](std::size_t index) { return Reference(this, index); }
    // As std::vector's: a checked read.
    Person at(std::size_t index) const
    {
        if (index >= size())
            throw std::out_of_range("PeopleList::at");
        return (*this)[index];
    }
    Person front() const { return (*this)[0]; }
    Person back() const { return (*this)[m_count - 1]; }

    // The stored texts of one person, without copying.
    QStringView name(std::size_t index) const
    {
        const Entry &entry = m_entries[index];
        return QStringView(m_text + entry.offset, entry.nameLength);
    }
    QStringView email(std::size_t index) const
    {
        const Entry &entry = m_entries[index];
        return QStringView(m_text + entry.offset + entry.nameLength, entry.emailLength);
    }
    DateValue birthdate(std::size_t index) const { return m_entries[index].birthdate; }

    void push_back(const Person &person) { append(person.name, person.email, person.birthdate); }
    // Adds a person; the name and address are stored without blanks at their ends, as Person does.
    void emplace_back(QStringView name, QStringView email, DateValue birthdate);
    // For readers that decode straight into the list: room for `characters` more characters of
    // names and addresses, valid until the list next changes.
    QChar *textRoom(qsizetype characters);
    // Adds a person whose name (`nameLength` characters) and then address were decoded into the
    // room; they are trimmed as by emplace_back.
    void appendFromRoom(qsizetype nameLength, qsizetype emailLength, DateValue birthdate);
    // Drops every person whose birth date `drop` accepts, keeping the order of the others.
    void removeBornOn(const std::function<bool(DateValue)> &drop);

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, static_cast<difference_type>(m_count)); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, static_cast<difference_type>(m_count)); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    bool operator==(const PeopleList &other) const;

private:
    // Stores texts that are already trimmed.
    void append(QStringView name, QStringView email, DateValue birthdate);
    qsizetype storeText(QStringView name, QStringView email);
    void replace(std::size_t index, QStringView name, QStringView email, DateValue birthdate);
    void swapEntries(std::size_t a, std::size_t b) { std::swap(m_entries[a], m_entries[b]); }
    void growEntries(std::size_t count);
    void growText(qsizetype characters);
    // Drops the texts of replaced and removed persons once they are most of the arena.
    void compactText();

    // Plain malloc'ed blocks: realloc moves a large block by remapping it, so a list that grows
    // to a million persons is never held twice while it grows.
    Entry *m_entries = nullptr;
    std::size_t m_count = 0;
    std::size_t m_entryCapacity = 0;
    char16_t *m_text = nullptr;
    qsizetype m_textSize = 0;
    qsizetype m_textCapacity = 0;
    qsizetype m_unusedText = 0; // characters no entry points to any more
};

// A row of the main list as the user sees it: name, birth date text, e-mail text.
struct PersonRow
{
    QString caption;
    QString birthdateText;
    QString emailText;
};

// Empties `people` and copies the rows into it, parsing each date text with `parseDate` (which
// gives NoDate when the text is not a date). A row whose date cannot be parsed is skipped and the
// result becomes false; the copy goes on with the next row.
bool storePeopleFromList(PeopleList &people, const QList<PersonRow> &rows,
                         const std::function<DateValue(const QString &)> &parseDate);

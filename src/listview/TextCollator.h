#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <vector>

struct UCollator;

// The case-sensitive collation of a locale, as sort keys: byte strings whose plain byte order is
// the locale's order of the texts. Keys are bytes (not opaque objects) so that a list can keep a
// million of them in one block and compare them without following pointers.
class TextCollator
{
public:
    explicit TextCollator(const QLocale &locale = QLocale());
    ~TextCollator();
    TextCollator(const TextCollator &) = delete;
    TextCollator &operator=(const TextCollator &) = delete;

    // Appends the sort key of `text` to `out`.
    void appendKey(QStringView text, std::string &out) const;
    // -1, 0 or +1, as the keys of the two texts compare.
    int compare(QStringView a, QStringView b) const;

private:
    UCollator *m_collator = nullptr;
    mutable std::vector<unsigned char> m_buffer;
};

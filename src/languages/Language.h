#pragma once

#include <QString>

// A language: a name and the texts of the language keys.
class Language
{
public:
    explicit Language(const QString &language = {}) : m_language(language) {}
    virtual ~Language() = default;
    Language(const Language &) = delete;
    Language &operator=(const Language &) = delete;

    QString language() const { return m_language; }

    // The text of `key` with "~~" expanded; the key itself when its line has an empty text;
    // empty when the language has no such key.
    virtual QString text(const QString &key) const = 0;
    // As above, but `defaultText` where the text would be empty.
    QString text(const QString &key, const QString &defaultText) const
    {
        const QString found = text(key);
        return found.isEmpty() ? defaultText : found;
    }

protected:
    QString m_language;
};

#pragma once

#include <QString>

// A language: a name and the texts of the language keys.
class TLanguage
{
public:
    explicit TLanguage(const QString &language = {}) : m_language(language) {}
    virtual ~TLanguage() = default;
    TLanguage(const TLanguage &) = delete;
    TLanguage &operator=(const TLanguage &) = delete;

    QString Language() const { return m_language; }

    // The text of `key` with "~~" expanded; the key itself when its line has an empty text;
    // empty when the language has no such key.
    virtual QString GetText(const QString &key) const = 0;
    // As above, but `defaultText` where the text would be empty.
    QString GetText(const QString &key, const QString &defaultText) const
    {
        const QString text = GetText(key);
        return text.isEmpty() ? defaultText : text;
    }

protected:
    QString m_language;
};

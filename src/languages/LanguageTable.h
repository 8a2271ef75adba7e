#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// A table of KEY=text lines: a built-in language or the lines of a language file.
class LanguageTable
{
public:
    LanguageTable() = default;

    // Takes the KEY=text lines; blank lines, ";" comments and "[section]" lines are passed over.
    // Keys are compared without regard to letter case; the first line of a key wins.
    static LanguageTable fromText(const QString &text);
    static LanguageTable fromResource(const QString &path);

    // The text of `key` with "~~" expanded; the key itself when its text is empty; empty when the
    // table has no such key.
    QString text(const QString &key) const;
    QString text(const QString &key, const QString &defaultText) const;

    bool contains(const QString &key) const { return m_texts.contains(key.toUpper()); }
    qsizetype size() const { return m_texts.size(); }
    QStringList keys() const { return m_keys; }

private:
    QHash<QString, QString> m_texts; // upper-cased key -> text
    QStringList m_keys;              // keys as written, in file order
};

/*
 * Builds a key-to-text table from KEY=text lines, taken either from a string or from a file
 * decoded as 8-bit text. Lookups match keys without regard to case: stored keys and asked keys are
 * both upper-cased before they reach the hash. The hash holds the texts, and the key list keeps
 * the first spelling of each key in file order.
 */
#include "languages/LanguageTable.h"

#include "core/TextCodec.h"
#include "languages/Languages.h"

#include <QFile>
#include <QStringTokenizer>

namespace {
// The key as the table compares it: upper case, by a plain loop for the ASCII keys every table has.
QString upperKey(QStringView key)
{
    // Fills the result in one pass for ASCII keys. At the first character of 0x80 or above it
    // falls back to toUpper on the whole key, so both paths agree with the toUpper used by text()
    // and contains().
    QString upper(key.size(), Qt::Uninitialized);
    QChar *out = upper.data();
    for (const QChar c : key) {
        const char16_t code = c.unicode();
        if (code >= 0x80)
            return key.toString().toUpper();
        *out++ = QChar(code >= u'a' && code <= u'z' ? code - (u'a' - u'A') : code);
    }
    return upper;
}
} // namespace

LanguageTable LanguageTable::fromText(const QString &text)
{
    // Every program start reads the built-in tables: the lines are taken apart in place.
    LanguageTable table;
    // One slot per line break plus the last line is an upper bound, because skipped lines add
    // nothing.
    table.m_texts.reserve(text.count(QLatin1Char('\n')) + 1);
    for (QStringView line : QStringTokenizer{text, QLatin1Char('\n')}) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line whose "=" is missing, or is its first character, has no key and is passed over.
        if (equals <= 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        QString upper = upperKey(key);
        // Checked before inserting, so a later duplicate neither replaces the first text nor adds
        // a second entry to m_keys.
        if (table.m_texts.contains(upper))
            continue;
        table.m_texts.emplace(std::move(upper), line.mid(equals + 1).toString());
        table.m_keys.append(key.toString());
    }
    return table;
}

LanguageTable LanguageTable::fromResource(const QString &path)
{
    QFile file(path);
    // A resource that cannot be opened gives an empty table, and every lookup in it then returns
    // empty.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(TextCodec::decode8Bit(file.readAll()));
}

QString LanguageTable::text(const QString &key) const
{
    const auto it = m_texts.constFind(key.toUpper());
    if (it == m_texts.cend())
        return {};
    // A key present with empty text answers with the key itself. The two-argument overload then
    // counts it as found and does not use its default.
    if (it->isEmpty())
        return key;
    return Languages::expandLineBreaks(*it);
}

QString LanguageTable::text(const QString &key, const QString &defaultText) const
{
    const QString found = text(key);
    return found.isEmpty() ? defaultText : found;
}

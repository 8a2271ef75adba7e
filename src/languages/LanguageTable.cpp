#include "languages/LanguageTable.h"

#include "core/TextCodec.h"
#include "languages/Languages.h"

#include <QFile>
#include <QStringTokenizer>

namespace {
// The form a key is compared in. Keys are nearly always plain ASCII, which is upper-cased here
// without the look-ups in Unicode's tables that every key of a table would otherwise pay for.
QString upperKey(QStringView key)
{
    QString upper(key.size(), Qt::Uninitialized);
    QChar *out = upper.data();
    for (const QChar c : key) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80)
            return key.toString().toUpper();
        *out++ = QChar(unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit);
    }
    return upper;
}
} // namespace

LanguageTable LanguageTable::fromText(const QString &text)
{
    LanguageTable table;
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'['))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QStringView key = line.left(equals).trimmed();
        QString upper = upperKey(key);
        if (table.m_texts.contains(upper))
            continue;
        table.m_texts.insert(std::move(upper), line.mid(equals + 1).toString());
        table.m_keys.append(key.toString());
    }
    return table;
}

LanguageTable LanguageTable::fromResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(TextCodec::decode8Bit(file.readAll()));
}

QString LanguageTable::text(const QString &key) const
{
    const auto it = m_texts.constFind(upperKey(key));
    if (it == m_texts.cend())
        return {};
    if (it->isEmpty())
        return key;
    return Languages::expandLineBreaks(*it);
}

QString LanguageTable::text(const QString &key, const QString &defaultText) const
{
    const QString found = text(key);
    return found.isEmpty() ? defaultText : found;
}

#include "languages/LanguageTable.h"

#include "core/TextCodec.h"
#include "languages/Languages.h"

#include <QFile>

LanguageTable LanguageTable::fromText(const QString &text)
{
    LanguageTable table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString upper = key.toUpper();
        if (table.m_texts.contains(upper))
            continue;
        table.m_texts.insert(upper, line.mid(equals + 1));
        table.m_keys.append(key);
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
    const auto it = m_texts.constFind(key.toUpper());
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

#include "languages/FileLanguage.h"

#include "core/TextCodec.h"

#include <QFile>

namespace {
// The description of the first meaningful line when it is a section header of at least 3
// characters; a null string otherwise.
QString sectionHeaderOf(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.size() >= 3 && trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            return trimmed.mid(1, trimmed.size() - 2);
        return {};
    }
    return {};
}
} // namespace

FileLanguage::LoadResult FileLanguage::load(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return LoadResult::FileNotFound;
    const QString text = TextCodec::decode8Bit(file.readAll());
    const QString description = sectionHeaderOf(text);
    if (description.isNull())
        return LoadResult::NotALanguageFile;
    m_table = LanguageTable::fromText(text);
    m_language = description;
    m_fileName = fileName;
    return LoadResult::Loaded;
}

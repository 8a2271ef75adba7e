/*
 * Parses profile-style text into an ordered list of sections, each holding its key/value entries
 * in file order. Lookups scan that list linearly with case-insensitive comparison. load reads the
 * bytes, drops a UTF-8 byte-order mark and decodes them before parsing, while fromText parses text
 * directly. Every lookup goes through findSection, which returns the first section of a name, so
 * later sections with the same name are stored but never read.
 */
#include "core/IniFile.h"

#include "core/TextCodec.h"

#include <QFile>
#include <QRegularExpression>

namespace {
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

IniFile IniFile::fromText(const QString &text)
{
    IniFile file;
    file.parse(text);
    return file;
}

bool IniFile::load(const QString &fileName)
{
    m_sections.clear();
    m_error.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        return false;
    }
    QByteArrayView view(bytes);
    // These three bytes are the UTF-8 byte-order mark; dropping them keeps it out of the first
    // line, whose text must start with "[" to open a section.
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    parse(TextCodec::decode8Bit(view));
    return true;
}

void IniFile::parse(const QString &text)
{
    // Lines before the first section belong to no section and are never found. A section that
    // appears again is kept apart and never searched: the first one wins, as in the profile functions.
    QList<Section> sections;
    bool inSection = false;
    // CR LF is tried before a lone CR, so a Windows line break is not read as two breaks with an
    // empty line between them.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // A header without "]" takes the rest of the line as its name: "[Main" opens section
            // "Main".
            qsizetype end = line.indexOf(QLatin1Char(']'));
            if (end < 0)
                end = line.size();
            sections.append(Section{line.mid(1, end - 1).trimmed(), {}});
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        // A line without "=" becomes a key with an empty value ("flag" gives key "flag"); a line
        // such as "=x" has an empty key and is skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = (equals < 0 ? line : line.left(equals)).trimmed();
        if (key.isEmpty())
            continue;
        const QString value = equals < 0 ? QString() : line.mid(equals + 1).trimmed();
        sections.last().entries.append(Entry{key, value});
    }
    // The parsed list replaces the old one only once parsing is done.
    m_sections = std::move(sections);
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &section : m_sections)
        if (sameName(section.name, name))
            return &section;
    return nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    if (const Section *found = findSection(section))
        for (const Entry &entry : found->entries)
            if (sameName(entry.key, key))
                return entry.value;
    return defaultValue;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section &section : m_sections)
        if (!names.contains(section.name, Qt::CaseInsensitive))
            names << section.name;
    return names;
}

QStringList IniFile::keyNames(const QString &section) const
{
    QStringList names;
    if (const Section *found = findSection(section))
        for (const Entry &entry : found->entries)
            if (!names.contains(entry.key, Qt::CaseInsensitive))
                names << entry.key;
    return names;
}

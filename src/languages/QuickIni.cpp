/*
 * Parses INI-like text once into an ordered list of sections, each holding its name=value entries
 * in file order, and answers lookups by scanning that list. Repeated sections and repeated names
 * are all kept rather than merged, so every lookup visits each section whose name matches without
 * regard to case.
 */
#include "languages/QuickIni.h"

#include <QSet>

QuickIni::QuickIni(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // A "[" line without "]" is not a header: it falls through and becomes an entry if it
            // has "=", so "[a=b" gives name "[a" and value "b".
            if (close > 0) {
                // Each header appends a new section even when its name repeats.
                m_sections.append({trimmed.mid(1, close - 1).trimmed(), {}});
                continue;
            }
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        // Entries before the first header have no section to go into and are dropped.
        if (m_sections.isEmpty() || equals < 0)
            continue;
        // The split is at the first "=", so "a=b=c" gives name "a" and value "b=c".
        m_sections.last().entries.append({trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()});
    }
}

QString QuickIni::readString(const QString &section, const QString &name) const
{
    for (const Section &candidate : m_sections) {
        if (candidate.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Entry &entry : candidate.entries) {
            // Entry names compare exactly here, unlike section names.
            if (entry.name == name && !entry.value.isEmpty())
                return entry.value;
        }
    }
    return {};
}

QStringList QuickIni::sectionNames() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Section &section : m_sections) {
        // Upper-cased names are the duplicate test, so "Main" and "MAIN" count once.
        if (!seen.contains(section.name.toUpper())) {
            seen.insert(section.name.toUpper());
            names.append(section.name);
        }
    }
    return names;
}

QStringList QuickIni::keyNames(const QString &section) const
{
    QStringList names;
    QSet<QString> seen;
    for (const Section &candidate : m_sections) {
        if (candidate.name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const Entry &entry : candidate.entries) {
            if (!seen.contains(entry.name.toUpper())) {
                seen.insert(entry.name.toUpper());
                names.append(entry.name);
            }
        }
    }
    return names;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A text file of [sections] and key=value lines, read with the rules of the Windows profile
// functions: sections and keys are compared without regard to letter case and the first match
// wins; blanks around keys and values are trimmed; a line whose text begins with ";" is a comment
// (a ";" later in a line is part of the value); a value ends at the end of its line.
// The bytes follow the 8-bit rule: UTF-8 when valid, else Windows-1252.
class IniFile
{
public:
    IniFile() = default;

    static IniFile fromText(const QString &text);

    // Reads `fileName`; false when it cannot be opened or read (errorString() says why).
    bool load(const QString &fileName);
    QString errorString() const { return m_error; }

    // The value of `key` in `section`, or `defaultValue` when either is missing.
    QString readString(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    bool sectionExists(const QString &section) const;
    // Section names as written, in file order (a repeated name once).
    QStringList sectionNames() const;
    // Key names of `section` as written, in file order (a repeated key once).
    QStringList keyNames(const QString &section) const;

private:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    void parse(const QString &text);
    const Section *findSection(const QString &name) const;

    QList<Section> m_sections;
    QString m_error;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A small reader of INI-like text: "[section]" lines and name=value lines. Lines are trimmed;
// blank lines and lines beginning with ";" are ignored; lines before the first section and lines
// without "=" belong to no entry. Section names are compared without regard to letter case.
class QuickIni
{
public:
    QuickIni() = default;
    explicit QuickIni(const QString &text);

    // The trimmed value of the first line whose trimmed name is exactly `name` in the section
    // (or in a later section of the same name); an empty value counts as not found.
    QString readString(const QString &section, const QString &name) const;

    // The section names in file order, each once (the first spelling kept).
    QStringList sectionNames() const;
    // The entry names of every section named `section`, in file order, each once regardless of case.
    QStringList keyNames(const QString &section) const;

private:
    struct Entry
    {
        QString name;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };
    QList<Section> m_sections;
};

#pragma once

#include <QString>
#include <QStringList>

// The selectable languages: two parallel lists, descriptions and file names. Index 0 is
// "English" and index 1 "Svenska" (built in, empty file names); from index 2 on the registered
// language files.
struct LanguageList
{
    QStringList descriptions{QStringLiteral("English"), QStringLiteral("Svenska")};
    QStringList fileNames{QString(), QString()};

    qsizetype count() const { return descriptions.size(); }

    // The built-in entries followed by one entry per stored value "description<31>file name", in
    // the order given. A value without the separator cannot be split: it is left out and
    // `consistent` becomes false.
    static LanguageList fromRegistryValues(const QStringList &values, bool *consistent = nullptr);
    // One value per registered file (index 2 on), "description<31>file name", in list order.
    QStringList registryValues() const;
};

// What start-up reads for the language: the index ("General", "Language") and the values of
// "General\Language Files".
struct LanguageSettings
{
    int languageIndex = 0;
    QStringList languageFileValues;
};

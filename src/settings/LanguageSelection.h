#pragma once

#include <QList>
#include <QString>

// What the settings save needs to know of the languages: the index of the current language and
// the list of all languages, index 0 and 1 being the two built-in ones and 2 onward the
// language files. The languages provide it; the settings write it under "General".
struct LanguageListEntry
{
    QString description;
    QString fileName;
};

struct LanguageSelection
{
    int currentIndex = 0;
    QList<LanguageListEntry> languages;
};

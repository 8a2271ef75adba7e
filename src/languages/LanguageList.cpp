/*
 * Converts the language list to and from its stored form: each registered language file is one
 * string holding the description, the separator and the file name. The two built-in entries are
 * never stored and always come first.
 */
#include "languages/LanguageList.h"

namespace {
constexpr QChar separator(0x1F);
}

LanguageList LanguageList::fromRegistryValues(const QStringList &values, bool *consistent)
{
    LanguageList list;
    bool allSplit = true;
    for (const QString &value : values) {
        const qsizetype at = value.indexOf(separator);
        if (at < 0) {
            allSplit = false;
            continue;
        }
        // The split is at the first separator, so "A<31>b<31>c" gives the description "A" and the
        // file name "b<31>c".
        list.descriptions.append(value.left(at));
        list.fileNames.append(value.mid(at + 1));
    }
    if (consistent)
        *consistent = allSplit;
    return list;
}

QStringList LanguageList::registryValues() const
{
    QStringList values;
    // Starts at 2 to skip the built-in English and Swedish entries.
    for (qsizetype i = 2; i < descriptions.size() && i < fileNames.size(); ++i)
        values.append(descriptions.at(i) + separator + fileNames.at(i));
    return values;
}

/*
 * Reads the language index and the language file values from the store. When the language files
 * key cannot be opened, only the index is returned.
 */
#include "settings/LanguageSettingsReader.h"

#include "settings/RegistryStore.h"
#include "settings/StoreKeys.h"

#include <algorithm>

LanguageSettings readLanguageSettings(RegistryStore &store)
{
    LanguageSettings settings;
    settings.languageIndex = store.readInteger(StoreKeys::General, StoreKeys::Language, 0);

    const QString &section = StoreKeys::LanguageFiles;
    if (!store.openKey(section, false))
        return settings;
    QStringList names = store.valueNames();
    store.closeKey();
    // Value "1" is the first language file, whatever order an editor left the lines in.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        bool aIsNumber = false;
        bool bIsNumber = false;
        const qint64 aNumber = a.toLongLong(&aIsNumber);
        const qint64 bNumber = b.toLongLong(&bIsNumber);
        // Numeric names come before other names, numbers in ascending order, and other names keep
        // their stored order. For example "10", "x", "2", "1" become "1", "2", "10", "x".
        if (aIsNumber != bIsNumber)
            return aIsNumber;
        return aIsNumber && aNumber < bNumber;
    });
    for (const QString &name : names)
        settings.languageFileValues.append(store.readString(section, name, QString()));
    return settings;
}

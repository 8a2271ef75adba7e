#pragma once

#include "settings/SettingValues.h"
#include "settings/SettingsNotifier.h"

#include <QLocale>
#include <QString>
#include <initializer_list>
#include <memory>

class RegistryStore;
struct LanguageList;

// The user's settings, one record for the whole run, owned by the application. The values are
// those declared in Setting.h; every change that really changes one is announced by notifier().
// A copy holds the same values and a notifier of its own.
class Settings
{
public:
    // `programFolder` is the folder of the executable, where the name-day files are looked for.
    explicit Settings(const QString &programFolder);
    Settings(const Settings &other);
    Settings &operator=(const Settings &other);
    ~Settings();

    bool operator==(const Settings &other) const { return m_values == other.m_values; }

    const QString &programFolder() const { return m_values.programFolder(); }
    const SettingValues &values() const { return m_values; }
    const SettingsNotifier &notifier() const { return *m_notifier; }

    template <Setting Key>
    SettingValue<Key> value() const
    {
        return m_values.value<Key>();
    }
    template <Setting Key>
    void setValue(const SettingValue<Key> &value)
    {
        setValue(Key, SettingVariant(value));
    }
    template <Setting Key>
    SettingValue<Key> defaultValue() const
    {
        return m_values.defaultValue<Key>();
    }
    void setValue(Setting key, const SettingVariant &value);

    // Reads every setting from the store; missing or unreadable values give the defaults and
    // out-of-range numbers are corrected.
    void readSettings(RegistryStore &store);
    // Writes the settings that the options dialog saves, with the current language and the list
    // of languages; nothing when SaveSettings is off. False when a registry error ended the save
    // or the file could not be written (values written before that stay).
    bool writeSettings(RegistryStore &store, int languageIndex, const LanguageList &languages) const;
    // Writes the settings named, key by key in their order, whatever SaveSettings says. Raises
    // RegistryError when a key cannot be opened or written; false when the file could not be
    // written.
    bool writeValues(RegistryStore &store, std::initializer_list<Setting> keys) const;

    // Takes the time as the user typed it, in the locale's time format; text that is no time
    // sets 00:00.
    void setExecuteTimeText(const QString &text, const QLocale &locale = QLocale());

    bool isLinkUnderlined(bool mouseOver) const { return m_values.isLinkUnderlined(mouseOver); }
    bool isReminding() const { return m_values.isReminding(); }

private:
    SettingValues m_values;
    std::unique_ptr<SettingsNotifier> m_notifier;
};

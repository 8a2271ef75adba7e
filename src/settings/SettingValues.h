#pragma once

#include "settings/Setting.h"

#include <QString>
#include <array>

// One value for every declared setting, each within its range. The settings of the run hold one
// (see Settings); the options dialog edits a copy.
class SettingValues
{
public:
    // Every setting at its default; `programFolder` is where the name-day files are looked for.
    explicit SettingValues(const QString &programFolder = QString());

    bool operator==(const SettingValues &) const = default;

    const QString &programFolder() const { return m_programFolder; }

    template <Setting Key>
    SettingValue<Key> value() const
    {
        return std::get<SettingValue<Key>>(value(Key));
    }
    // Brings the value into the setting's range; true when the setting changed.
    template <Setting Key>
    bool setValue(const SettingValue<Key> &value)
    {
        return setValue(Key, SettingVariant(value));
    }
    template <Setting Key>
    SettingValue<Key> defaultValue() const
    {
        return std::get<SettingValue<Key>>(defaultValue(Key));
    }

    // The same for a setting chosen at run time; the value must be of the setting's type.
    SettingVariant value(Setting key) const;
    bool setValue(Setting key, const SettingVariant &value);
    // The declared default; the name-day file's default is NamesSv.ini in the program's folder
    // if it is there, else Names.ini if that is there, else empty, looked for each time.
    SettingVariant defaultValue(Setting key) const;
    // The value as it came, also a number kept out of its range (see SettingRange).
    const SettingVariant &storedValue(Setting key) const { return m_values[std::size_t(key)]; }

    // The link colours in force: `fallback` while e-mail links are off (the hover colour also
    // while it is not used).
    ColorValue linkColor(ColorValue fallback) const;
    ColorValue visitedLinkColor(ColorValue fallback) const;
    ColorValue hoverLinkColor(ColorValue fallback) const;
    // Whether the e-mail link is underlined, with or without the mouse over it.
    bool isLinkUnderlined(bool mouseOver) const;
    // Whether anybody is reminded of at all.
    bool isReminding() const;

private:
    QString m_programFolder;
    std::array<SettingVariant, SettingCount> m_values;
};

#pragma once

#include "core/FormatSettings.h"
#include "settings/SettingValues.h"
#include "settings/Settings.h"

#include <QString>

class RegistryStore;
struct LanguageList;

// What the options dialog shows and the user changes, apart from the lists (languages, reminder
// files and their persons): the dialog is filled from it and gives it back on OK, and applying it
// is the same for every caller. The time of the daily check is the text of its field.
struct OptionsValues : SettingValues
{
    using SettingValues::SettingValues;

    QString executeTimeText; // in the short time format

    bool operator==(const OptionsValues &) const = default;

    // The settings as the dialog shows them: the link colours of links that are off show their
    // defaults.
    static OptionsValues fromSettings(const Settings &settings, const FormatSettings &format);
    // The same with the dialog's settings at their defaults (the defaults button).
    static OptionsValues defaults(const Settings &settings, const FormatSettings &format);

    // Takes the dialog's settings into the settings. A box whose file does not exist is stored
    // off (the file name is kept); the time is read in the short time format.
    void applyTo(Settings &settings, const FormatSettings &format) const;
};

// The time field's check on OK.
enum class ExecuteTimeCheck { Valid, MustEnter, Invalid };
// A valid text is rewritten in the short time format (`normalised`); an empty field is an error
// only while the daily check is on and the field enabled.
ExecuteTimeCheck checkExecuteTime(const QString &text, bool fieldEnabled, bool daily, const FormatSettings &format,
                                  QString &normalised);

// Writes "Save Settings" (always), then every setting when saving is on. False, logged, when the
// store could not be written.
bool writeOptions(RegistryStore &store, const Settings &settings, int languageIndex, const LanguageList &languages);

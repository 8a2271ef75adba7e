#pragma once

#include "core/ProgramVersion.h"

#include <QtGlobal>

class Languages;
class Messenger;
class RegistryStore;
class Settings;

// The version this program stamps into "General" "Version".
constexpr qint32 CurrentSettingsVersion = ProgramVersion;
// What reading "Version" gives when no version is stored.
constexpr qint32 NoSettingsVersion = -5012;

struct UpgradeOutcome
{
    // The store was empty: the program runs for the first time (the main window then opens
    // the options dialog).
    bool firstRun = false;
    // False when the user chose not to run over a newer version's settings: the program ends
    // with exit code 1.
    bool carryOn = true;
};

// Carries the settings written by an older version over to the present layout and stamps the
// present version. Runs once at start-up, before the settings are read.
//
// `languageIndex` is the current language, read before the upgrade; the two built-in languages
// swapped their numbers in 3.40, so for settings of older versions it may change here, and the
// caller applies the language it holds afterwards. `settings` gives the defaults of values the
// upgrade fills in.
UpgradeOutcome upgradeSettings(RegistryStore &store, const Settings &settings, const Languages &languages,
                               Messenger &messenger, int &languageIndex);

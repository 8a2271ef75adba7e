#pragma once

class Clock;
class Languages;
class ListFileModule;
class Messenger;
class RegionalSettings;
class RegistryStore;
class ReminderBookkeeping;
class SafeSaving;
class Settings;
struct PersonPropertiesServices;

// What the options dialog and its pages work with; all of it outlives the dialog.
struct OptionsDialogServices
{
    Languages &languages;
    Settings &settings;
    ReminderBookkeeping &reminders;
    ListFileModule &listFiles;
    RegionalSettings &regional;
    const Clock &clock;
    Messenger &messenger;
    RegistryStore &store;
    // The checks of the language-file editor.
    const SafeSaving &saving;
    // Persons in the picker can be looked at; not without it.
    const PersonPropertiesServices *properties = nullptr;
};

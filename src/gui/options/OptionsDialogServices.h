#pragma once

#include "core/PeopleList.h"
#include "gui/options/OptionsFileRequest.h"

#include <QColor>
#include <QStringList>
#include <functional>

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
    // The dialogs the options dialog opens, its own where none is given. The file dialog: the
    // chosen files, empty when cancelled.
    std::function<QStringList(const OptionsFileRequest &request)> chooseFiles = {};
    // The colour dialog: the chosen colour, invalid when cancelled.
    std::function<QColor(const QColor &initial)> chooseColor = {};
    // The person picker for a file: the chosen persons, none when cancelled.
    std::function<PeopleList(const QString &path, const PeopleList &people)> pickPersons = {};
};

#pragma once

#include "platform/AutostartEntry.h"

#include <QString>

class FileChooser;
class Languages;
class ListFileModule;
class Messenger;
class RegistryStore;
class ReminderBookkeeping;
class Settings;

// What the welcome step of the first start works with; all of it outlives the dialog.
struct WelcomeDialogServices
{
    const Languages &languages;
    Settings &settings;
    RegistryStore &store;
    ReminderBookkeeping &reminders;
    ListFileModule &listFiles;
    Messenger &messenger;
    // Where the lists are asked for.
    FileChooser &fileChooser;
    // The session's start entry and the program it starts.
    AutostartEntry autostart;
    QString program;
    // Where the file dialogs start.
    QString folder;
};

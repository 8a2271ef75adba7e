#pragma once

#include "core/Clock.h"
#include "core/PeopleList.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <QString>
#include <QStringList>

namespace ReminderTestSupport {
using TestSupport::person;
QString nameDate(const QString &name, int year, int month, int day);
using TestSupport::writeListFile;
// The lines of the store's file below "Reminder\Files", "Reminder\Names" and
// "Reminder\Already Shown", as SettingsTestSupport::dumpHive gives them.
QStringList reminderSections(const QString &hivePath);

// One run of the program as far as the reminders go: the store on the hive file, the settings
// read from it and the bookkeeping (not loaded yet).
struct Session
{
    Session(const QString &hivePath, const Clock &clock, const Languages &languages, Messenger &messenger);

    RegistryStore store;
    Settings settings;
    ReminderBookkeeping reminders;
};
} // namespace ReminderTestSupport

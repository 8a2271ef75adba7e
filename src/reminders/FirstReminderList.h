#pragma once

#include <QString>

class ListFileModule;
class RegistryStore;
class ReminderBookkeeping;
class Settings;

// The list a new user starts with: an empty list created, an address book taken over as a native
// list, or a list of their own; whichever it is becomes the reminder file with every birthday
// reminded, and the list opened at the next start.
class FirstReminderList
{
public:
    FirstReminderList(Settings &settings, RegistryStore &store, ReminderBookkeeping &reminders, ListFileModule &listFiles);

    // Writes a native list without persons at `path`. False when it could not be written; the
    // list-file module then knows why.
    bool createEmptyList(const QString &path);
    // Reads the address book `vcardPath` and writes its persons as a native list at `path`. False
    // when it could not be read (errorString() of the module) or written (lastError()).
    bool importAddressBook(const QString &vcardPath, const QString &path);
    // Whether `path` is a list of this program's own kind, the only kind the reminder reads; when
    // not, the module's errorString() says why.
    bool isRemindableList(const QString &path);
    // Where an address book's list is suggested: beside it, with the native extension.
    static QString importedListName(const QString &vcardPath);
    // `path` is the reminder file, after those there are, with every birthday reminded, and the
    // list opened at start. The bookkeeping and these settings are written at once, as the
    // options dialog writes its own.
    void remindOf(const QString &path);

private:
    bool writeNative(const QString &path);

    Settings &m_settings;
    RegistryStore &m_store;
    ReminderBookkeeping &m_reminders;
    ListFileModule &m_listFiles;
};

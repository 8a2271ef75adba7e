/*
 * Sets up a new user's first reminder list and registers it with the reminder bookkeeping. The
 * list is written in the native format, either empty or from an address book, or a chosen list is
 * checked to read as native. The list-file module carries state between calls: readPeople loads
 * persons into it, and writeNative writes whatever persons it then holds. So importAddressBook
 * must read before it writes, and createEmptyList clears the persons first. remindOf then adds the
 * list to the reminder files and stores the reminder settings.
 */
#include "reminders/FirstReminderList.h"

#include "core/DebugLog.h"
#include "core/ListFileKinds.h"
#include "files/ListFileFilters.h"
#include "files/ListFileModule.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QFileInfo>

FirstReminderList::FirstReminderList(Settings &settings, RegistryStore &store, ReminderBookkeeping &reminders,
                                     ListFileModule &listFiles)
    : m_settings(settings), m_store(store), m_reminders(reminders), m_listFiles(listFiles)
{
}

bool FirstReminderList::createEmptyList(const QString &path)
{
    // Clears the module's persons so that writeNative, which writes whatever the module holds,
    // produces a list with no persons.
    m_listFiles.setPeople({});
    return writeNative(path);
}

bool FirstReminderList::importAddressBook(const QString &vcardPath, const QString &path)
{
    QString source = vcardPath;
    // A failed open returns false before anything is read; the persons read here stay in the
    // module for writeNative to write.
    if (m_listFiles.openListFile(ListFileKind::Vcard, source, ListFileAccess::Read) != ListFileResult::Success
        || !m_listFiles.readPeople(source, false))
        return false;
    return writeNative(path);
}

bool FirstReminderList::isRemindableList(const QString &path)
{
    QString name = path;
    return m_listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Read) == ListFileResult::Success
           && m_listFiles.readPeople(name, false);
}

QString FirstReminderList::importedListName(const QString &vcardPath)
{
    return ListFileFilters::withKindExtension(vcardPath, ListFileKind::Native);
}

void FirstReminderList::remindOf(const QString &path)
{
    // The absolute path is used both for the membership check and as the stored recent file, so a
    // relative and an absolute form of one file cannot both be added.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!m_reminders.isReminderFile(absolute)) {
        // The new file goes at the end: with two reminder files already, it gets index 2, which is
        // files.size() - 1, and the last section.
        QStringList files = m_reminders.reminderFiles();
        files << absolute;
        m_reminders.setReminderFiles(files);
        // The new file's tables start empty; the others keep theirs.
        m_reminders.setReminderPerson(m_reminders.reminderSections().constLast(), {}, files.size() - 1, false);
        m_reminders.updateShownPersons(files);
    }
    m_settings.setValue<Setting::RemindEverybody>(true);
    m_settings.setValue<Setting::OpenRecentFile>(true);
    m_settings.setValue<Setting::RecentFile>(absolute);
    m_reminders.saveReminder();
    // Without SaveSettings the three values stay in memory only; the bookkeeping was already saved
    // above either way.
    if (!m_settings.value<Setting::SaveSettings>())
        return;
    try {
        if (!m_settings.writeValues(m_store, {Setting::RemindEverybody, Setting::OpenRecentFile, Setting::RecentFile}))
            DEBUG_LOG(QStringLiteral("Error saving the reminder settings of the first list."));
    } catch (const RegistryError &error) {
        // The store's key is closed before logging, so a registry error does not leave it open.
        m_store.closeKey();
        DEBUG_LOG(QStringLiteral("Error saving the reminder settings of the first list: %1").arg(QString::fromUtf8(error.what())));
    }
}

bool FirstReminderList::writeNative(const QString &path)
{
    QString target = path;
    // A failed open returns false before anything is written.
    if (m_listFiles.openListFile(ListFileKind::Native, target, ListFileAccess::Write) != ListFileResult::Success)
        return false;
    return m_listFiles.writePeople();
}

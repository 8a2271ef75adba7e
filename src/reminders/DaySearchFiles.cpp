/*
 * Keeps the files of the day search sorted without regard to case, limited to native list files
 * that pass the content check, and free of duplicates the user turns down. One entry stands for
 * the open list. settleOpenListEntry runs after each change and keeps that entry only while it is
 * the sole one, so an emptied selection falls back to the open list. files() gives the entries
 * without it, and reminder files can be added or removed as a group.
 */
#include "reminders/DaySearchFiles.h"

#include "core/Messenger.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"

#include <QFileInfo>
#include <algorithm>

DaySearchFiles::DaySearchFiles(const Languages &languages, Messenger &messenger, ListFileModule &checker,
                               const ReminderBookkeeping &reminders)
    : m_languages(languages), m_messenger(messenger), m_checker(checker), m_reminders(reminders)
{
}

void DaySearchFiles::setOpenListEntry(const QString &text)
{
    // The old open-list entry goes first, so a changed text never leaves the old one behind.
    m_entries.removeAll(m_openListEntry);
    m_openListEntry = text;
    settleOpenListEntry();
}

QStringList DaySearchFiles::files() const
{
    QStringList files = m_entries;
    if (!m_openListEntry.isEmpty())
        files.removeAll(m_openListEntry);
    return files;
}

bool DaySearchFiles::holdsOnlyOpenList() const
{
    return m_entries.size() == 1 && isOpenListEntry(0);
}

bool DaySearchFiles::isOpenListEntry(qsizetype index) const
{
    return !m_openListEntry.isEmpty() && index >= 0 && index < m_entries.size()
           && m_entries.at(index) == m_openListEntry;
}

bool DaySearchFiles::isDuplicate(const QString &path)
{
    const QFileInfo chosen(path);
    const QString chosenPath = ReminderBookkeeping::comparablePath(path);
    for (const QString &entry : files()) {
        const QFileInfo listed(entry);
        // Size and modification time screen entries before any path comparison; a file differing
        // in either is never a duplicate.
        if (listed.size() != chosen.size() || listed.lastModified() != chosen.lastModified())
            continue;
        if (ReminderBookkeeping::comparablePath(entry) == chosenPath)
            return true;
        // Same name, size and time at another path may be a copy; the user decides, and a no skips
        // the file.
        if (listed.fileName() == chosen.fileName()) {
            const QString question = Languages::formatText(m_languages.langText(QStringLiteral("MSG_FileAlreadyInList")),
                                                           {escapeAmpersands(path)});
            if (!m_messenger.askYesNo(question))
                return true;
        }
    }
    return false;
}

int DaySearchFiles::addFiles(const QStringList &paths)
{
    int added = 0;
    for (const QString &path : paths) {
        // The kind check runs first, so the user is asked about duplicates only for native list
        // files, and the content is checked last.
        if (ListFileModule::listFileKindOfFile(path) != ListFileKind::Native || isDuplicate(path))
            continue;
        if (!m_checker.isNativeListFile(path)) {
            m_messenger.showWarning(Languages::formatText(m_languages.langText(QStringLiteral("MSG_InvalidVornelleFile")),
                                                          {escapeAmpersands(QFileInfo(path).fileName())}));
            continue;
        }
        insertSorted(path);
        ++added;
    }
    settleOpenListEntry();
    return added;
}

void DaySearchFiles::removeEntries(QList<qsizetype> indexes)
{
    std::sort(indexes.begin(), indexes.end(), std::greater<>());
    for (qsizetype index : indexes) {
        if (index >= 0 && index < m_entries.size())
            m_entries.removeAt(index);
    }
    settleOpenListEntry();
}

bool DaySearchFiles::canRemove(const QList<qsizetype> &selected) const
{
    // The sole open-list entry cannot be removed; settleOpenListEntry would restore it anyway.
    return !selected.isEmpty() && !holdsOnlyOpenList();
}

std::optional<bool> DaySearchFiles::reminderFilesState() const
{
    const QStringList listed = files();
    // Counts the listed reminder files: none gives nullopt, all of them true, some of them false.
    const auto present = std::count_if(m_reminders.reminderFiles().cbegin(), m_reminders.reminderFiles().cend(),
                                       [&listed](const QString &file) { return listed.contains(file); });
    if (present == 0)
        return std::nullopt;
    return present == m_reminders.reminderFileCount();
}

void DaySearchFiles::includeReminderFiles(bool include)
{
    for (const QString &file : m_reminders.reminderFiles()) {
        // Adding skips files already listed; removing takes every copy of a file.
        if (include && !m_entries.contains(file))
            insertSorted(file);
        else if (!include)
            m_entries.removeAll(file);
    }
    settleOpenListEntry();
}

void DaySearchFiles::insertSorted(const QString &text)
{
    // upper_bound puts a new entry after those comparing equal, so entries differing only in case
    // stay in the order added.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), text, [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    m_entries.insert(at, text);
}

void DaySearchFiles::settleOpenListEntry()
{
    if (m_openListEntry.isEmpty())
        return;
    // An empty list gets the open-list entry back; a list with other entries loses it.
    if (m_entries.isEmpty())
        m_entries << m_openListEntry;
    else if (m_entries.size() > 1)
        m_entries.removeAll(m_openListEntry);
}

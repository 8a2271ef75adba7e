#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Languages;
class ListFileModule;
class Messenger;
class ReminderBookkeeping;

// The files a day search reads, kept in alphabetical order. While no file is in the list, the
// open list's entry (when there is one) stands for the main window's own rows.
class DaySearchFiles
{
public:
    DaySearchFiles(const Languages &languages, Messenger &messenger, ListFileModule &checker,
                   const ReminderBookkeeping &reminders);

    // "** name **" for the open list; the entry is put in at once when the list is empty.
    void setOpenListEntry(const QString &text);
    const QString &openListEntry() const { return m_openListEntry; }

    const QStringList &entries() const { return m_entries; }
    // The files alone, in the list's order.
    QStringList files() const;
    bool holdsOnlyOpenList() const;
    bool isOpenListEntry(qsizetype index) const;

    // Adds the chosen files that are native list files and not in the list already, asking when
    // a file could be one of the list under another path. The number added.
    int addFiles(const QStringList &paths);
    void removeEntries(QList<qsizetype> indexes);
    // Remove is offered for a selection unless the open list's entry is all there is.
    bool canRemove(const QList<qsizetype> &selected) const;

    // Checked when every reminder file is in the list, unchecked when some are; nothing (the box
    // stays as it is) when none is.
    std::optional<bool> reminderFilesState() const;
    void includeReminderFiles(bool include);

private:
    // Already in the list, or declined as a possible copy of an entry.
    bool isDuplicate(const QString &path);
    void insertSorted(const QString &text);
    // The open list's entry gives way to files and comes back when the list becomes empty.
    void settleOpenListEntry();

    const Languages &m_languages;
    Messenger &m_messenger;
    ListFileModule &m_checker;
    const ReminderBookkeeping &m_reminders;
    QString m_openListEntry;
    QStringList m_entries;
};

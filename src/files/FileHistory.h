#pragma once

#include <QString>
#include <QStringList>

class RegistryStore;

// The recently used list files, most recent first, as the File menu lists them and the store
// keeps them under "History Files" (values "1", "2", ... in list order).
class FileHistory
{
public:
    // `historyCount` is the setting's length (0 to 10); 0 keeps every file of the run.
    explicit FileHistory(int historyCount) : m_historyCount(historyCount) {}

    const QStringList &entries() const { return m_entries; }
    int historyCount() const { return m_historyCount; }

    // Takes `path` (made absolute) out of the list; with `add` it goes to the top, making room
    // first when the list is full.
    void addToHistory(const QString &path, bool add);

    // Reads values "1" to the history count; empty values are skipped.
    void read(RegistryStore &store);
    // Replaces the stored list; the key exists only while the list is not empty. False when the
    // store could not be written.
    bool write(RegistryStore &store) const;

    // The menu caption of the entry at `position` (from 0): the accelerator "&1" to "&9", "1&0"
    // from the tenth on, a blank and the path with "&" doubled; a file in `currentFolder` shows
    // its name alone.
    static QString menuCaption(int position, const QString &path, const QString &currentFolder);

private:
    int m_historyCount;
    QStringList m_entries;
};

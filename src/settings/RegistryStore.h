#pragma once

#include "settings/RegistryHive.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Clock;

// The program's settings store: one object per run, owned by the application and passed to
// whoever reads or writes settings. It stands for the current user's registry below
// "Software\Tarnwick\Vornelle\" and keeps it in a hive file (see RegistryHive).
//
// Sections are key paths below that root, with backslashes between levels ("General",
// "Reminder\Dialog"). The store has at most one key open at a time; every operation closes it
// first. Writers open a section (with creation if they like), write, and close it: the hive
// file is saved, atomically, whenever a changed key is closed, after every operation that
// changes keys, and at the end.
//
// Whatever changed the file since the store last read or wrote it (a user with a text editor)
// is read again before the next operation. A file that cannot be parsed is moved aside to
// "<file>.bad-<date>" and never overwritten.
class RegistryStore
{
public:
    enum class Access { ReadWrite, ReadOnly };

    // The root of every section, with its trailing backslash.
    static const QString Root;

    // `clock` names a damaged file moved aside; it must outlive the store.
    RegistryStore(const QString &hivePath, const Clock &clock, Access access = Access::ReadWrite);
    ~RegistryStore();
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    // $XDG_CONFIG_HOME/Tarnwick/Vornelle.reg, ~/.config when that variable is not set.
    static QString defaultHivePath();

    // Typed reads that never fail: a missing section or value, or one of another type, yields
    // `defaultValue` and a line in the debug log.
    bool readBool(const QString &section, const QString &name, bool defaultValue);
    qint32 readInteger(const QString &section, const QString &name, qint32 defaultValue);
    double readDateTime(const QString &section, const QString &name, double defaultValue);
    QString readString(const QString &section, const QString &name, const QString &defaultValue);

    // Removes the section with every key below it; true unless a registry error occurred
    // (a missing section is no error).
    bool eraseSection(const QString &section);
    // True when the root key is missing or holds neither keys nor values: the first run.
    bool isStoreEmpty();

    // Key operations. A section is "" for the root key itself.
    bool keyExists(const QString &section);
    // Opens the section as the current key; with `canCreate` the missing keys are created.
    // False when it is missing (and not created) or not a key path.
    bool openKey(const QString &section, bool canCreate);
    // Closes the current key; false when a change could not be saved to the hive file (the
    // change stays in the store and the next save tries again).
    bool closeKey();
    bool hasCurrentKey() const { return m_current != nullptr; }
    // Moves a key with all its values and sub-keys; nothing happens (false) when the source is
    // missing or the target exists.
    bool moveKey(const QString &oldSection, const QString &newSection);
    // Deletes a key with its sub-keys; false when it did not exist.
    bool deleteKey(const QString &section);

    // Operations on the current key. Without a current key they raise RegistryError.
    QStringList keyNames() const;
    QStringList valueNames() const;
    bool hasSubKeys() const;
    bool valueExists(const QString &name) const;
    // Strict reads: raise RegistryError when the value is missing or of another type.
    bool readBoolValue(const QString &name) const;
    qint32 readIntegerValue(const QString &name) const;
    double readDateTimeValue(const QString &name) const;
    QString readStringValue(const QString &name) const;
    // Writes raise RegistryError on a read-only store. An empty text is never stored: the value
    // is deleted instead, so that the next read yields its default.
    void writeBool(const QString &name, bool value);
    void writeInteger(const QString &name, qint32 value);
    void writeDateTime(const QString &name, double value);
    void writeString(const QString &name, const QString &text);
    // True when the value existed. The name "" is the key's unnamed value.
    bool deleteValue(const QString &name);
    // Copies the value under `newName` and deletes the old one; nothing happens (false) when the
    // old value is missing or a value named `newName` exists already.
    bool renameValue(const QString &oldName, const QString &newName);

    // Saves the hive file when it has changed; false when that failed.
    bool flush();

private:
    struct FileStamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp &) const = default;
    };

    // Every operation begins here: the open key is closed and a changed file is read again.
    void selectRoot();
    void closeCurrentKey();
    void reloadIfChanged();
    void load();
    void moveAside(const QString &reason);
    bool keepOriginal();
    FileStamp stampOfFile() const;
    std::optional<QStringList> pathOf(const QString &section) const;
    RegistryKey &currentKey() const;
    void requireWritable() const;
    void changed() { m_dirty = true; }

    QString m_hivePath;
    const Clock &m_clock;
    Access m_access;
    RegistryHive m_hive;
    RegistryKey *m_current = nullptr;
    bool m_dirty = false;
    // Set when a damaged file could not be moved aside: it is then never overwritten.
    bool m_saveBlocked = false;
    // Set when the file read is in a form the next write changes: it is copied aside first.
    bool m_keepOriginal = false;
    FileStamp m_stamp;
};

#pragma once

#include "core/TPerson.h"
#include "reminders/TFileNameDate.h"
#include "reminders/TSectionNameDate.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Clock;
class Languages;
class Messenger;
class RegistryStore;
class TDefaultSettings;

// The reminder bookkeeping, one for the whole run, owned by the application: which list files
// are reminder files, which of their persons are marked for reminding and which have been shown
// and dismissed. It lives in memory, is loaded from the settings store at start-up and written
// back when the program ends (and when a reminder file is removed).
//
// Four parallel structures, indexed by the reminder file's position in registration order: the
// section names, the full paths, the marked persons and the dismissed persons of each file.
// Persons are keyed by their NameDate, compared without regard to letter case. Paths are
// compared as this system compares them: made absolute, symbolic links resolved, letter case
// significant.
class ReminderBookkeeping
{
public:
    ReminderBookkeeping(RegistryStore &store, TDefaultSettings &settings, const Clock &clock,
                        const Languages &languages, Messenger &messenger);

    // Read access for the scan and the windows; they copy the lists before they work with them.
    const QStringList &ReminderFiles() const { return m_files; }
    const QStringList &ReminderSections() const { return m_sections; }
    qsizetype ReminderFileCount() const { return m_files.size(); }

    // Start-up, after the settings: the files that still exist with the extension "vrn", their
    // marked and dismissed persons; then the expired dismissals are dropped.
    void LoadReminder();

    // The index of the reminder file (-1 when it is none) and its section name.
    qsizetype FindReminderFile(const QString &path, QString &section) const;
    qsizetype FindReminderFile(const QString &path) const;
    bool IsReminderFile(const QString &path) const { return FindReminderFile(path) >= 0; }

    // After a native list file was saved: asks whether to add it (unless the settings keep the
    // answer). True unless the lists could not grow.
    bool AddReminderFile(const QString &path);
    // Replaces the list; the files get the sections "1" to "n". The person tables are left to the
    // caller, which brings them in line.
    void SetReminderFiles(const QStringList &paths);
    // After an emptied list file was deleted: the others keep their persons under the sections
    // "1" to "n", and everything is saved at once. False (with a message) when that failed.
    bool RemoveReminderFile(const QString &path);

    QStringList ListReminderPersons(const QString &section) const;
    QStringList ListShownPersons(const QString &path) const;
    qsizetype CountReminderPersons() const;

    bool IsReminderPerson(const QString &path, const TPerson &person) const;
    void AddReminderPerson(const QString &path, const TPerson &person);
    void RemoveReminderPerson(const QString &path, const TPerson &person);
    void SetFileReminderPersons(const QString &path, const QStringList &nameDates);

    bool IsAlreadyShownPerson(const QString &path, const TPerson &person) const;
    bool IsAlreadyShownPerson(const QString &path, const QString &nameDate) const;
    void AddAlreadyShownPerson(const QString &path, const TPerson &person);
    void RemoveAlreadyShownPerson(const QString &path, const TPerson &person);
    // Dismisses (add) or restores a person given by NameDate.
    void ChangeShownPerson(const QString &path, const QString &nameDate, bool add);

    // With `truncate`, cuts the table to `index` entries; otherwise entry `index` becomes the list.
    void SetReminderPerson(const QString &section, const QStringList &nameDates, qsizetype index, bool truncate);
    void SetAlreadyShownPerson(const QString &path, const QStringList &nameDates, qsizetype index, bool truncate);
    // A dismissed-persons table with one entry per path, each keeping what it had.
    void UpdateShownPersons(const QStringList &paths);
    // Drops the dismissals of persons whose birthday no longer falls within the window of days
    // around today.
    void DeleteExpiredPersons();

    // Write to the store; nothing is written (and the result is true) while SaveSettings is off.
    bool SaveReminder();
    bool SaveShownReminderNames();

    // The person of a NameDate (name, character 31, day number); nothing when it is not one.
    static std::optional<TPerson> PersonFromNameDate(const QString &nameDate);
    // A path in the form in which this system compares paths.
    static QString ComparablePath(const QString &path);

private:
    void GetReminderPerson();
    void GetAlreadyShownPerson();
    QStringList readNameDates(const QString &section);
    void reportOutOfMemory(const char *operation, const std::exception &error);

    RegistryStore &m_store;
    TDefaultSettings &m_settings;
    const Clock &m_clock;
    const Languages &m_languages;
    Messenger &m_messenger;

    QStringList m_sections;
    QStringList m_files;
    std::vector<TSectionNameDateArray> m_reminderPersons;
    std::vector<TFileNameDateArray> m_shownPersons;
};

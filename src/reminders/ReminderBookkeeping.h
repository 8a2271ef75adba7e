#pragma once

#include "core/Person.h"
#include "reminders/FileNameDate.h"
#include "reminders/SectionNameDate.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Clock;
class Languages;
class Messenger;
class RegistryStore;
class Settings;

// The reminder bookkeeping, one for the whole run, owned by the application: which list files
// are reminder files, which of their persons are marked for reminding and which have been shown
// and dismissed. It lives in memory, is loaded from the settings store at start-up and written
// back when the program ends (and when a reminder file is removed).
//
// Four parallel structures, indexed by the reminder file's position in registration order: the
// section names, the full paths, the marked persons and the dismissed persons of each file.
// Persons are keyed by their nameDate, compared without regard to letter case. Paths are
// compared as this system compares them: made absolute, symbolic links resolved, letter case
// significant.
class ReminderBookkeeping
{
public:
    ReminderBookkeeping(RegistryStore &store, Settings &settings, const Clock &clock,
                        const Languages &languages, Messenger &messenger);

    // Read access for the scan and the windows; they copy the lists before they work with them.
    const QStringList &reminderFiles() const { return m_files; }
    const QStringList &reminderSections() const { return m_sections; }
    qsizetype reminderFileCount() const { return m_files.size(); }

    // Start-up, after the settings: the files that still exist with the extension "vrn", their
    // marked and dismissed persons; then the expired dismissals are dropped.
    void loadReminder();

    // The index of the reminder file (-1 when it is none) and its section name.
    qsizetype findReminderFile(const QString &path, QString &section) const;
    qsizetype findReminderFile(const QString &path) const;
    bool isReminderFile(const QString &path) const { return findReminderFile(path) >= 0; }

    // After a native list file was saved: asks whether to add it (unless the settings keep the
    // answer). True unless the lists could not grow.
    bool addReminderFile(const QString &path);
    // Replaces the list; the files get the sections "1" to "n". The person tables are left to the
    // caller, which brings them in line.
    void setReminderFiles(const QStringList &paths);
    // After an emptied list file was deleted: the others keep their persons under the sections
    // "1" to "n", and everything is saved at once. False (with a message) when that failed.
    bool removeReminderFile(const QString &path);

    QStringList listReminderPersons(const QString &section) const;
    QStringList listShownPersons(const QString &path) const;
    qsizetype countReminderPersons() const;

    bool isReminderPerson(const QString &path, const Person &person) const;
    void addReminderPerson(const QString &path, const Person &person);
    void removeReminderPerson(const QString &path, const Person &person);
    void setFileReminderPersons(const QString &path, const QStringList &nameDates);

    bool isAlreadyShownPerson(const QString &path, const Person &person) const;
    bool isAlreadyShownPerson(const QString &path, const QString &nameDate) const;
    void addAlreadyShownPerson(const QString &path, const Person &person);
    void removeAlreadyShownPerson(const QString &path, const Person &person);
    // Dismisses (add) or restores a person given by nameDate.
    void changeShownPerson(const QString &path, const QString &nameDate, bool add);

    // With `truncate`, cuts the table to `index` entries; otherwise entry `index` becomes the list.
    void setReminderPerson(const QString &section, const QStringList &nameDates, qsizetype index, bool truncate);
    void setAlreadyShownPerson(const QString &path, const QStringList &nameDates, qsizetype index, bool truncate);
    // A dismissed-persons table with one entry per path, each keeping what it had.
    void updateShownPersons(const QStringList &paths);
    // Drops the dismissals of persons whose birthday no longer falls within the window of days
    // around today.
    void deleteExpiredPersons();

    // Write to the store; nothing is written (and the result is true) while SaveSettings is off.
    bool saveReminder();
    bool saveShownReminderNames();

    // The person of a nameDate (name, character 31, day number); nothing when it is not one.
    static std::optional<Person> personFromNameDate(const QString &nameDate);
    // A path in the form in which this system compares paths.
    static QString comparablePath(const QString &path);

private:
    void reminderPerson();
    void alreadyShownPerson();
    QStringList readNameDates(const QString &section);
    void reportOutOfMemory(const char *operation, const std::exception &error);
    template <typename Record>
    void storeRecords(std::vector<std::vector<Record>> &table, const QString &owner, const QStringList &nameDates,
                      qsizetype index, bool truncate, const char *operation);

    RegistryStore &m_store;
    Settings &m_settings;
    const Clock &m_clock;
    const Languages &m_languages;
    Messenger &m_messenger;

    QStringList m_sections;
    QStringList m_files;
    std::vector<SectionNameDateArray> m_reminderPersons;
    std::vector<FileNameDateArray> m_shownPersons;
};

/*
 * Keeps the reminder bookkeeping in memory and moves it to and from the registry store. It tracks
 * which files are reminder files, who is marked in each, and who has been dismissed. loadReminder
 * fills two parallel lists (section names and paths) from the store, then builds the marked and
 * dismissed tables with one entry per file at the same index, then prunes expired dismissals.
 * Edits find the file with findReminderFile and replace one table entry through storeRecords. The
 * save methods erase whole store sections and rewrite them from the lists, so m_sections, m_files
 * and both tables must stay in step.
 */
#include "reminders/ReminderBookkeeping.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "reminders/ReminderDays.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>
#include <new>

namespace {
bool containsNameDate(const QStringList &nameDates, const QString &nameDate)
{
    // Case-insensitive, so two nameDates differing only in letter case count as one person
    // everywhere this helper is used.
    return nameDates.contains(nameDate, Qt::CaseInsensitive);
}

// A writer's key that must open; failing to open it is a registry error of the save.
void openForWriting(RegistryStore &store, const QString &section)
{
    // Throws rather than returning false, so one key that fails to open aborts the whole save;
    // saveReminder and saveShownReminderNames catch the RegistryError and return false.
    if (!store.openKey(section, true))
        throw RegistryError("cannot open the key " + section.toStdString());
}

// Writes each file's non-empty list below `section` as the values "1", "2", ...
bool writeNameDateSections(RegistryStore &store, const QString &section, const QStringList &fileSections,
                           const std::function<QStringList(qsizetype)> &listOf)
{
    bool saved = true;
    // Index i ties fileSections.at(i) to listOf(i); a file with an empty list gets no key at all,
    // which reading treats as "no persons".
    for (qsizetype i = 0; i < fileSections.size(); ++i) {
        const QStringList nameDates = listOf(i);
        if (nameDates.isEmpty())
            continue;
        openForWriting(store, section + QLatin1Char('\\') + fileSections.at(i));
        for (qsizetype n = 0; n < nameDates.size(); ++n) {
            DEBUG_LOG(QStringLiteral("Writing '%1' (%2)").arg(nameDates.at(n)).arg(n + 1));
            // Values are numbered from 1 in list order, e.g. three nameDates become "1", "2", "3";
            // readNameDates reads them back in the order the store lists its value names.
            store.writeString(QString::number(n + 1), nameDates.at(n));
        }
        // closeKey runs before `saved` is consulted, so every opened key is closed even after an
        // earlier failure, and one failure keeps the result false.
        saved = store.closeKey() && saved;
    }
    return saved;
}
} // namespace

ReminderBookkeeping::ReminderBookkeeping(RegistryStore &store, Settings &settings, const Clock &clock,
                                         const Languages &languages, Messenger &messenger)
    : m_store(store), m_settings(settings), m_clock(clock), m_languages(languages), m_messenger(messenger)
{
}

// Empty input gives an empty result, which findReminderFile treats as matching nothing.
QString ReminderBookkeeping::comparablePath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Address book names are compared in their URL form, never as file system paths.
    if (AddressBookCache::isAddressBookName(path))
        return AddressBookCache::bookAddress(QUrl(path)).toString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file that is not (or no longer) there: its folder's links are still resolved.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    // When even the folder cannot be resolved, the cleaned absolute path is the last resort, so
    // the result is non-empty for any non-empty input.
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

std::optional<Person> ReminderBookkeeping::personFromNameDate(const QString &nameDate)
{
    // Splits at the first character 31: the name is the text before it, the day number the text
    // after it.
    const qsizetype separator = nameDate.indexOf(QChar(31));
    if (separator < 0)
        return std::nullopt;
    bool ok = false;
    const double birthdate = nameDate.mid(separator + 1).toDouble(&ok);
    // Rejects text after the separator that is not a number, as well as infinite and NaN values,
    // so a parsed Person always has a finite birthdate.
    if (!ok || !std::isfinite(birthdate))
        return std::nullopt;
    return Person(nameDate.left(separator), QString(), birthdate);
}

void ReminderBookkeeping::reportOutOfMemory(const char *operation, const std::exception &error)
{
    // The message text receives two arguments: the operation's name and the exception's own text.
    m_messenger.showError(Languages::formatText(m_languages.langText(QStringLiteral("MSG_OutOfMemory")),
                                                {QLatin1StringView(operation), QString::fromLocal8Bit(error.what())}));
}

// --- loading --------------------------------------------------------------------------------

void ReminderBookkeeping::loadReminder()
{
    // All four tables are emptied first, so a reload never mixes in entries from an earlier state.
    m_sections.clear();
    m_files.clear();
    m_reminderPersons.clear();
    m_shownPersons.clear();

    QStringList names;
    try {
        // A missing section leaves `names` empty, and every table below ends up with zero entries.
        if (m_store.openKey(StoreKeys::ReminderFiles, false)) {
            names = m_store.valueNames();
            m_store.closeKey();
        } else {
            DEBUG_LOG(QStringLiteral("Section '%1' not found!").arg(StoreKeys::ReminderFiles));
        }
    } catch (const RegistryError &) {
        DEBUG_LOG(QStringLiteral("Registry error fetching reminder file section."));
        names.clear();
    }
    for (const QString &name : names) {
        // An empty default path means a value that cannot be read as text is dropped by the check
        // below.
        const QString path = m_store.readString(StoreKeys::ReminderFiles, name, QString());
        DEBUG_LOG(QStringLiteral("Found reminder file '") + path + QLatin1Char('\''));
        // Files gone or of another kind are dropped here; the next save removes them from the store.
        // An address book stays while its server or its copy is away.
        const QFileInfo info(path);
        const bool addressBook = AddressBookCache::isAddressBookName(path);
        if (path.isEmpty()
            || (!addressBook && (!info.isFile() || ListFileModule::listFileKindOfFile(path) != ListFileKind::Native)))
            continue;
        // The section keeps its stored value name and is not renumbered, so gaps such as "1" and
        // "3" can survive; addReminderFile picks new numbers around them.
        m_sections.append(name);
        m_files.append(path);
    }
    // Order matters: both readers index by m_sections and m_files, and deleteExpiredPersons works
    // on the dismissed table built just before it.
    reminderPerson();
    alreadyShownPerson();
    deleteExpiredPersons();
}

// The string values of a section in the store's order; values of other kinds are no nameDate
// and are skipped.
QStringList ReminderBookkeeping::readNameDates(const QString &section)
{
    QStringList nameDates;
    // A missing section yields an empty list, the same as a section with no values.
    if (!m_store.openKey(section, false))
        return nameDates;
    for (const QString &name : m_store.valueNames()) {
        try {
            // Each value is read in its own try, so one non-text value is skipped without losing
            // the values after it.
            nameDates.append(m_store.readStringValue(name));
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Skipping '%1' in '%2': not a text").arg(name, section));
        }
    }
    m_store.closeKey();
    return nameDates;
}

void ReminderBookkeeping::reminderPerson()
{
    try {
        // Sized to the file count first, so entry i always belongs to file i, even for a file
        // whose section is missing in the store.
        m_reminderPersons.assign(static_cast<size_t>(m_files.size()), {});
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            const QString &section = m_sections.at(i);
            // Marked records carry the section name; listReminderPersons later finds an entry by
            // its first record's section.
            for (const QString &nameDate : readNameDates(StoreKeys::ReminderNames + QLatin1Char('\\') + section))
                m_reminderPersons[static_cast<size_t>(i)].emplace_back(section, nameDate);
        }
    } catch (const std::bad_alloc &error) {
        // After an allocation failure the table may be only partly filled; the error is reported
        // and loading carries on.
        reportOutOfMemory("GetReminderPerson", error);
    }
}

void ReminderBookkeeping::alreadyShownPerson()
{
    try {
        m_shownPersons.assign(static_cast<size_t>(m_files.size()), {});
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            // Dismissed records carry the registered path instead of the section, and
            // listShownPersons matches by that path.
            for (const QString &nameDate : readNameDates(StoreKeys::ReminderShown + QLatin1Char('\\') + m_sections.at(i)))
                m_shownPersons[static_cast<size_t>(i)].emplace_back(m_files.at(i), nameDate);
        }
    } catch (const std::bad_alloc &error) {
        reportOutOfMemory("GetAlreadyShownPerson", error);
    }
}

// --- reminder files -------------------------------------------------------------------------

qsizetype ReminderBookkeeping::findReminderFile(const QString &path, QString &section) const
{
    // Both sides go through comparablePath, so two spellings of one file match. This costs a file
    // system lookup for each registered file on every call.
    const QString wanted = comparablePath(path);
    if (!wanted.isEmpty()) {
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (comparablePath(m_files.at(i)) == wanted) {
                section = m_sections.at(i);
                return i;
            }
        }
    }
    // Cleared on a miss, so the caller never sees a section left over from earlier.
    section.clear();
    return -1;
}

qsizetype ReminderBookkeeping::findReminderFile(const QString &path) const
{
    QString section;
    return findReminderFile(path, section);
}

bool ReminderBookkeeping::addReminderFile(const QString &path)
{
    // A file already registered returns true without asking again.
    if (findReminderFile(path) >= 0) {
        DEBUG_LOG(QStringLiteral("Reminder file ") + path + QStringLiteral(" already added"));
        return true;
    }
    // The stored answer decides when the question is switched off.
    bool add = m_settings.value<Setting::ReminderFileAnswer>();
    if (m_settings.value<Setting::ShowReminderFileQuestion>()) {
        const QString text = Languages::formatText(m_languages.langText(QStringLiteral("MSG_AddReminderFile")),
                                                   {escapeAmpersands(QFileInfo(path).fileName())});
        bool dontAskAgain = false;
        const int answer =
            m_messenger.showMessageFormWithCheck(text, MessageKind::Confirmation, MessageButton::YesNo,
                                                 m_languages.langText(QStringLiteral("TEXT_DontShowNextTime")),
                                                 dontAskAgain);
        // The answer is stored; with "don't ask again" ticked, the question is switched off and
        // this stored answer is used next time.
        add = answer == MessageResult::Yes;
        m_settings.setValue<Setting::ReminderFileAnswer>(add);
        m_settings.setValue<Setting::ShowReminderFileQuestion>(!dontAskAgain);
    }
    // Declining still returns true; false is kept for a failure to grow the lists.
    if (!add)
        return true;

    try {
        // The search starts at the file count and stops at the first unused number. With sections
        // "1","3" (two files), "2" is free and is taken; with "1","2", "2" is taken and "3" is
        // used.
        qsizetype number = m_files.size();
        while (m_sections.contains(QString::number(number)))
            ++number;
        m_sections.append(QString::number(number));
        m_files.append(path);
        // Empty entries keep both person tables exactly as long as the file list.
        m_reminderPersons.resize(static_cast<size_t>(m_files.size()));
        m_shownPersons.resize(static_cast<size_t>(m_files.size()));
    } catch (const std::bad_alloc &) {
        DEBUG_LOG(QStringLiteral("Increasing string lists or arrays failed"));
        return false;
    }
    DEBUG_LOG(QStringLiteral("Reminder file #%1 successfully added").arg(m_files.size()));
    return true;
}

void ReminderBookkeeping::setReminderFiles(const QStringList &paths)
{
    m_sections.clear();
    m_files.clear();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        DEBUG_LOG(QStringLiteral("Adding %1 '%2' to the list...").arg(i + 1).arg(paths.at(i)));
        // Sections are renumbered "1" to "n" whatever they were before; the person tables still
        // hold the old section names until the caller rewrites them.
        m_sections.append(QString::number(i + 1));
    }
    m_files = paths;
}

bool ReminderBookkeeping::removeReminderFile(const QString &path)
{
    const qsizetype removed = findReminderFile(path);
    if (removed < 0) {
        DEBUG_LOG(QStringLiteral("File not found (") + path + QStringLiteral(") as a Reminder"));
        return false;
    }
    try {
        // Each remaining file keeps its own persons under its new section name.
        std::vector<QStringList> marked;
        std::vector<QStringList> shown;
        QStringList remaining;
        // The persons are collected before renumbering: marked ones by their old section,
        // dismissed ones by their path.
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (i == removed)
                continue;
            remaining.append(m_files.at(i));
            marked.push_back(listReminderPersons(m_sections.at(i)));
            shown.push_back(listShownPersons(m_files.at(i)));
        }
        setReminderFiles(remaining);
        // Truncating to index 0 empties both tables before they are rebuilt entry by entry.
        setReminderPerson(QString(), {}, 0, true);
        setAlreadyShownPerson(QString(), {}, 0, true);
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            // Marked records are created again under the new section numbers; dismissed records
            // keep their paths.
            setReminderPerson(m_sections.at(i), marked[static_cast<size_t>(i)], i, false);
            setAlreadyShownPerson(m_files.at(i), shown[static_cast<size_t>(i)], i, false);
        }
    } catch (const std::bad_alloc &error) {
        // The tables may be half rebuilt at this point, and nothing is written to the store.
        reportOutOfMemory("RemoveReminderFile", error);
        return false;
    }

    bool result = false;
    // Dismissals are written only after the file list and marked persons were saved successfully.
    if (saveReminder()) {
        DEBUG_LOG(QStringLiteral("SaveReminder successful"));
        result = saveShownReminderNames();
        DEBUG_LOG(QStringLiteral("SaveShownReminderNames ")
                  + (result ? QStringLiteral("successful") : QStringLiteral("failed")));
    } else {
        DEBUG_LOG(QStringLiteral("SaveReminder failed"));
    }
    if (!result)
        m_messenger.showError(QStringLiteral("Save reminder method failed!"));
    return result;
}

// --- marked persons -------------------------------------------------------------------------

QStringList ReminderBookkeeping::listReminderPersons(const QString &section) const
{
    QStringList nameDates;
    // Linear scan: an entry matches when its first record has this section, and empty entries are
    // skipped. The lists of every matching entry are joined.
    for (const SectionNameDateArray &entry : m_reminderPersons) {
        if (entry.empty() || entry.front().section != section)
            continue;
        for (const SectionNameDate &record : entry)
            nameDates.append(record.nameDate);
    }
    return nameDates;
}

qsizetype ReminderBookkeeping::countReminderPersons() const
{
    qsizetype count = 0;
    // The total over all files, with duplicates across files counted separately.
    for (const SectionNameDateArray &entry : m_reminderPersons)
        count += static_cast<qsizetype>(entry.size());
    return count;
}

bool ReminderBookkeeping::isReminderPerson(const QString &path, const Person &person) const
{
    QString section;
    // The section comes from findReminderFile, so the path may be in any spelling that resolves to
    // a registered file.
    return findReminderFile(path, section) >= 0 && containsNameDate(listReminderPersons(section), person.nameDate());
}

void ReminderBookkeeping::addReminderPerson(const QString &path, const Person &person)
{
    QString section;
    const qsizetype index = findReminderFile(path, section);
    if (index < 0)
        return;
    // An existing case-insensitive match leaves the table untouched, so adding the same person
    // twice has no effect.
    QStringList nameDates = listReminderPersons(section);
    if (containsNameDate(nameDates, person.nameDate()))
        return;
    nameDates.append(person.nameDate());
    setReminderPerson(section, nameDates, index, false);
}

void ReminderBookkeeping::removeReminderPerson(const QString &path, const Person &person)
{
    QString section;
    const qsizetype index = findReminderFile(path, section);
    if (index < 0)
        return;
    QStringList nameDates = listReminderPersons(section);
    const QString nameDate = person.nameDate();
    // Removes every case-insensitive match; the table entry is rewritten only when at least one
    // was removed.
    if (nameDates.removeIf([&](const QString &entry) { return entry.compare(nameDate, Qt::CaseInsensitive) == 0; })
        > 0)
        setReminderPerson(section, nameDates, index, false);
}

void ReminderBookkeeping::setFileReminderPersons(const QString &path, const QStringList &nameDates)
{
    QString section;
    const qsizetype index = findReminderFile(path, section);
    // An unregistered path is ignored without notice.
    if (index >= 0)
        setReminderPerson(section, nameDates, index, false);
}

// Puts the records of one file at `index` of a per-file table, growing the table as needed; with
// `truncate` the table is cut to `index` entries instead.
template <typename Record>
void ReminderBookkeeping::storeRecords(std::vector<std::vector<Record>> &table, const QString &owner,
                                       const QStringList &nameDates, qsizetype index, bool truncate,
                                       const char *operation)
{
    // A negative index, as findReminderFile returns for a miss, does nothing.
    if (index < 0)
        return;
    try {
        if (truncate) {
            // The min means a table already shorter than `index` is left as it is; index 0 empties
            // it.
            table.resize(std::min(table.size(), static_cast<size_t>(index)));
            return;
        }
        // Growing fills any gap between the old end and `index` with empty entries.
        if (static_cast<size_t>(index) >= table.size())
            table.resize(static_cast<size_t>(index) + 1);
        // The new entry is built completely before the move, so a failed allocation leaves the old
        // entry at `index` intact.
        std::vector<Record> entry;
        entry.reserve(static_cast<size_t>(nameDates.size()));
        for (const QString &nameDate : nameDates)
            entry.emplace_back(owner, nameDate);
        table[static_cast<size_t>(index)] = std::move(entry);
    } catch (const std::bad_alloc &error) {
        reportOutOfMemory(operation, error);
    }
}

void ReminderBookkeeping::setReminderPerson(const QString &section, const QStringList &nameDates, qsizetype index,
                                            bool truncate)
{
    // Marked records are keyed by section name.
    storeRecords(m_reminderPersons, section, nameDates, index, truncate, "SetReminderPerson");
}

// --- shown (dismissed) persons --------------------------------------------------------------

QStringList ReminderBookkeeping::listShownPersons(const QString &path) const
{
    QStringList nameDates;
    for (const FileNameDateArray &entry : m_shownPersons) {
        // Matching uses the exact path string, not comparablePath, so callers must pass the path
        // as registered in m_files.
        if (entry.empty() || entry.front().fileName != path)
            continue;
        for (const FileNameDate &record : entry)
            nameDates.append(record.nameDate);
    }
    return nameDates;
}

bool ReminderBookkeeping::isAlreadyShownPerson(const QString &path, const Person &person) const
{
    const qsizetype index = findReminderFile(path);
    // The caller's path is first translated to the registered path, which is the key of the
    // dismissed records.
    return index >= 0 && containsNameDate(listShownPersons(m_files.at(index)), person.nameDate());
}

bool ReminderBookkeeping::isAlreadyShownPerson(const QString &path, const QString &nameDate) const
{
    const std::optional<Person> person = personFromNameDate(nameDate);
    // A nameDate that is not valid counts as not dismissed.
    return person && isAlreadyShownPerson(path, *person);
}

// The dismissals are kept under the path as registered, whatever form the caller used.
void ReminderBookkeeping::addAlreadyShownPerson(const QString &path, const Person &person)
{
    const qsizetype index = findReminderFile(path);
    if (index < 0)
        return;
    // The dismissal is added under the registered spelling, so listShownPersons finds it again
    // whatever form the caller used.
    const QString &file = m_files.at(index);
    QStringList nameDates = listShownPersons(file);
    if (containsNameDate(nameDates, person.nameDate()))
        return;
    nameDates.append(person.nameDate());
    setAlreadyShownPerson(file, nameDates, index, false);
}

void ReminderBookkeeping::removeAlreadyShownPerson(const QString &path, const Person &person)
{
    const qsizetype index = findReminderFile(path);
    if (index < 0)
        return;
    const QString &file = m_files.at(index);
    QStringList nameDates = listShownPersons(file);
    const QString nameDate = person.nameDate();
    if (nameDates.removeIf([&](const QString &entry) { return entry.compare(nameDate, Qt::CaseInsensitive) == 0; })
        > 0)
        setAlreadyShownPerson(file, nameDates, index, false);
}

void ReminderBookkeeping::changeShownPerson(const QString &path, const QString &nameDate, bool add)
{
    // The key is rebuilt from the person, so a name with blanks at its ends is kept trimmed.
    const std::optional<Person> person = personFromNameDate(nameDate);
    // A nameDate that cannot be parsed is only logged, and nothing changes.
    if (!person) {
        DEBUG_LOG(QStringLiteral("Error ") + (add ? QStringLiteral("adding") : QStringLiteral("removing"))
                  + QStringLiteral(" shown person"));
        return;
    }
    if (add)
        addAlreadyShownPerson(path, *person);
    else
        removeAlreadyShownPerson(path, *person);
}

void ReminderBookkeeping::setAlreadyShownPerson(const QString &path, const QStringList &nameDates, qsizetype index,
                                                bool truncate)
{
    storeRecords(m_shownPersons, path, nameDates, index, truncate, "SetAlreadyShownPerson");
}

void ReminderBookkeeping::updateShownPersons(const QStringList &paths)
{
    // The new table is built from the old one before it replaces it. It has one entry per given
    // path, in order, and a path without dismissals gets an empty entry.
    std::vector<FileNameDateArray> table;
    table.reserve(static_cast<size_t>(paths.size()));
    for (const QString &path : paths) {
        FileNameDateArray entry;
        for (const QString &nameDate : listShownPersons(path)) {
            DEBUG_LOG(QStringLiteral("Update shown person: \"") + nameDate + QLatin1Char('"'));
            entry.emplace_back(path, nameDate);
        }
        table.push_back(std::move(entry));
    }
    m_shownPersons = std::move(table);
}

void ReminderBookkeeping::deleteExpiredPersons()
{
    // A dismissal holds while the birthday falls within the window around today, today
    // included. A 29 February birthday falls on 28 February in other years, as in the scan, so
    // that its dismissal holds until that day has left the window.
    const QDate today = m_clock.today();
    // The window runs from today minus DaysOverdue to today plus DaysInAdvance; for example, 10
    // March with 3 and 7 days gives 7 to 17 March.
    const ReminderDays window(today.addDays(-m_settings.value<Setting::DaysOverdue>()),
                              today.addDays(m_settings.value<Setting::DaysInAdvance>()));
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const QString &path = m_files.at(i);
        DEBUG_LOG(QStringLiteral("Get shown names for ") + path);
        QStringList nameDates = listShownPersons(path);
        bool deleted = false;
        // Walking backwards keeps removeAt from shifting entries that have not been checked yet.
        for (qsizetype n = nameDates.size() - 1; n >= 0; --n) {
            const std::optional<Person> person = personFromNameDate(nameDates.at(n));
            if (!person) {
                DEBUG_LOG(QStringLiteral("Failed to delete expired person"));
                // An entry that cannot be parsed is kept, since its birthday cannot be tested.
                continue;
            }
            if (window.contains(person->birthdate))
                continue;
            DEBUG_LOG(QStringLiteral("\"Expired\" person: ") + nameDates.at(n));
            nameDates.removeAt(n);
            deleted = true;
        }
        if (deleted)
            setAlreadyShownPerson(path, nameDates, i, false);
    }
    DEBUG_LOG(QStringLiteral("Finished deleting"));
}

// --- saving ---------------------------------------------------------------------------------

bool ReminderBookkeeping::saveReminder()
{
    // With saving off, the store is never touched and the save counts as successful.
    if (!m_settings.value<Setting::SaveSettings>())
        return true;
    try {
        // The reminder settings go first, and their result is folded into the final one.
        bool saved = m_settings.writeValues(m_store, {Setting::ShowReminderFileQuestion, Setting::ReminderFileAnswer,
                                                      Setting::RemindPersons, Setting::ReminderFileWarning,
                                                      Setting::ReminderFileWarningAnswer});

        // The section is erased and written again from scratch, so removed files disappear from
        // the store. If erasing fails, the save stops with false and the later sections are left
        // as they were.
        if (!m_store.eraseSection(StoreKeys::ReminderFiles))
            return false;
        if (!m_files.isEmpty()) {
            openForWriting(m_store, StoreKeys::ReminderFiles);
            for (qsizetype i = 0; i < m_files.size(); ++i) {
                DEBUG_LOG(QStringLiteral("Writing files: %1, %2").arg(m_sections.at(i), m_files.at(i)));
                // The value name is the section and the value is the path, the pair that
                // loadReminder reads back.
                m_store.writeString(m_sections.at(i), m_files.at(i));
            }
            saved = m_store.closeKey() && saved;
        }

        if (!m_store.eraseSection(StoreKeys::ReminderNames))
            return false;
        // Marked persons are written below their file's section name, with one subkey per file
        // that has any.
        if (!m_files.isEmpty())
            saved = writeNameDateSections(m_store, StoreKeys::ReminderNames, m_sections,
                                          [this](qsizetype i) { return listReminderPersons(m_sections.at(i)); })
                    && saved;
        return saved;
    } catch (const RegistryError &) {
        return false;
    }
}

bool ReminderBookkeeping::saveShownReminderNames()
{
    if (!m_settings.value<Setting::SaveSettings>())
        return true;
    try {
        if (!m_store.eraseSection(StoreKeys::ReminderShown))
            return false;
        // With no files, the erase alone leaves the store with no dismissals.
        if (m_files.isEmpty())
            return true;
        // Subkeys are named by section, but the lists are looked up by path, since dismissals are
        // keyed by path.
        return writeNameDateSections(m_store, StoreKeys::ReminderShown, m_sections,
                                     [this](qsizetype i) { return listShownPersons(m_files.at(i)); });
    } catch (const RegistryError &) {
        return false;
    }
}

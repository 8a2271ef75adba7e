#include "reminders/ReminderBookkeeping.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "languages/Languages.h"
#include "reminders/ReminderDays.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "settings/TDefaultSettings.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <functional>
#include <new>

namespace {
const QString FilesSection = QStringLiteral("Reminder\\Files");
const QString NamesSection = QStringLiteral("Reminder\\Names");
const QString ShownSection = QStringLiteral("Reminder\\Already Shown");

bool containsNameDate(const QStringList &nameDates, const QString &nameDate)
{
    return nameDates.contains(nameDate, Qt::CaseInsensitive);
}

// A writer's key that must open; failing to open it is a registry error of the save.
void openForWriting(RegistryStore &store, const QString &section)
{
    if (!store.OpenKey(section, true))
        throw RegistryError("cannot open the key " + section.toStdString());
}

// Writes each file's non-empty list below `section` as the values "1", "2", ...
bool writeNameDateSections(RegistryStore &store, const QString &section, const QStringList &fileSections,
                           const std::function<QStringList(qsizetype)> &listOf)
{
    bool saved = true;
    for (qsizetype i = 0; i < fileSections.size(); ++i) {
        const QStringList nameDates = listOf(i);
        if (nameDates.isEmpty())
            continue;
        openForWriting(store, section + QLatin1Char('\\') + fileSections.at(i));
        for (qsizetype n = 0; n < nameDates.size(); ++n) {
            DEBUG_LOG(QStringLiteral("Writing '%1' (%2)").arg(nameDates.at(n)).arg(n + 1));
            store.WriteString(QString::number(n + 1), nameDates.at(n));
        }
        saved = store.CloseKey() && saved;
    }
    return saved;
}
} // namespace

ReminderBookkeeping::ReminderBookkeeping(RegistryStore &store, TDefaultSettings &settings, const Clock &clock,
                                         const Languages &languages, Messenger &messenger)
    : m_store(store), m_settings(settings), m_clock(clock), m_languages(languages), m_messenger(messenger)
{
}

QString ReminderBookkeeping::ComparablePath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A file that is not (or no longer) there: its folder's links are still resolved.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

std::optional<TPerson> ReminderBookkeeping::PersonFromNameDate(const QString &nameDate)
{
    const qsizetype separator = nameDate.indexOf(QChar(31));
    if (separator < 0)
        return std::nullopt;
    bool ok = false;
    const double birthdate = nameDate.mid(separator + 1).toDouble(&ok);
    if (!ok || !std::isfinite(birthdate))
        return std::nullopt;
    return TPerson(nameDate.left(separator), QString(), birthdate);
}

void ReminderBookkeeping::reportOutOfMemory(const char *operation, const std::exception &error)
{
    m_messenger.ShowError(Languages::FormatText(m_languages.LangText(QStringLiteral("MSG_OutOfMemory")),
                                                {QLatin1StringView(operation), QString::fromLocal8Bit(error.what())}));
}

// --- loading --------------------------------------------------------------------------------

void ReminderBookkeeping::LoadReminder()
{
    m_sections.clear();
    m_files.clear();
    m_reminderPersons.clear();
    m_shownPersons.clear();

    QStringList names;
    try {
        if (m_store.OpenKey(FilesSection, false)) {
            names = m_store.GetValueNames();
            m_store.CloseKey();
        } else {
            DEBUG_LOG(QStringLiteral("Section '%1' not found!").arg(FilesSection));
        }
    } catch (const RegistryError &) {
        DEBUG_LOG(QStringLiteral("Registry error fetching reminder file section."));
        names.clear();
    }
    for (const QString &name : names) {
        const QString path = m_store.ReadString(FilesSection, name, QString());
        DEBUG_LOG(QStringLiteral("Found reminder file '") + path + QLatin1Char('\''));
        // Files gone or of another kind are dropped here; the next save removes them from the store.
        const QFileInfo info(path);
        if (path.isEmpty() || !info.isFile() || info.suffix().toLower() != QLatin1StringView("vrn"))
            continue;
        m_sections.append(name);
        m_files.append(path);
    }
    GetReminderPerson();
    GetAlreadyShownPerson();
    DeleteExpiredPersons();
}

// The string values of a section in the store's order; values of other kinds are no NameDate
// and are skipped.
QStringList ReminderBookkeeping::readNameDates(const QString &section)
{
    QStringList nameDates;
    if (!m_store.OpenKey(section, false))
        return nameDates;
    for (const QString &name : m_store.GetValueNames()) {
        try {
            nameDates.append(m_store.ReadStringValue(name));
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Skipping '%1' in '%2': not a text").arg(name, section));
        }
    }
    m_store.CloseKey();
    return nameDates;
}

void ReminderBookkeeping::GetReminderPerson()
{
    try {
        m_reminderPersons.assign(static_cast<size_t>(m_files.size()), {});
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            const QString &section = m_sections.at(i);
            for (const QString &nameDate : readNameDates(NamesSection + QLatin1Char('\\') + section))
                m_reminderPersons[static_cast<size_t>(i)].emplace_back(section, nameDate);
        }
    } catch (const std::bad_alloc &error) {
        reportOutOfMemory("GetReminderPerson", error);
    }
}

void ReminderBookkeeping::GetAlreadyShownPerson()
{
    try {
        m_shownPersons.assign(static_cast<size_t>(m_files.size()), {});
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            for (const QString &nameDate : readNameDates(ShownSection + QLatin1Char('\\') + m_sections.at(i)))
                m_shownPersons[static_cast<size_t>(i)].emplace_back(m_files.at(i), nameDate);
        }
    } catch (const std::bad_alloc &error) {
        reportOutOfMemory("GetAlreadyShownPerson", error);
    }
}

// --- reminder files -------------------------------------------------------------------------

qsizetype ReminderBookkeeping::FindReminderFile(const QString &path, QString &section) const
{
    const QString wanted = ComparablePath(path);
    if (!wanted.isEmpty()) {
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (ComparablePath(m_files.at(i)) == wanted) {
                section = m_sections.at(i);
                return i;
            }
        }
    }
    section.clear();
    return -1;
}

qsizetype ReminderBookkeeping::FindReminderFile(const QString &path) const
{
    QString section;
    return FindReminderFile(path, section);
}

bool ReminderBookkeeping::AddReminderFile(const QString &path)
{
    if (FindReminderFile(path) >= 0) {
        DEBUG_LOG(QStringLiteral("Reminder file ") + path + QStringLiteral(" already added"));
        return true;
    }
    bool add = m_settings.GetReminderFileAnswer();
    if (m_settings.GetShowReminderFileQuestion()) {
        const QString text = Languages::FormatText(m_languages.LangText(QStringLiteral("MSG_AddReminderFile")),
                                                   {escapeAmpersands(QFileInfo(path).fileName())});
        bool dontAskAgain = false;
        const int answer =
            m_messenger.ShowMessageFormWithCheck(text, MessageKind::Confirmation, MessageButton::YesNo,
                                                 m_languages.LangText(QStringLiteral("TEXT_DontShowNextTime")),
                                                 dontAskAgain);
        add = answer == MessageResult::Yes;
        m_settings.SetReminderFileAnswer(add);
        m_settings.SetShowReminderFileQuestion(!dontAskAgain);
    }
    if (!add)
        return true;

    try {
        qsizetype number = m_files.size();
        while (m_sections.contains(QString::number(number)))
            ++number;
        m_sections.append(QString::number(number));
        m_files.append(path);
        m_reminderPersons.resize(static_cast<size_t>(m_files.size()));
        m_shownPersons.resize(static_cast<size_t>(m_files.size()));
    } catch (const std::bad_alloc &) {
        DEBUG_LOG(QStringLiteral("Increasing string lists or arrays failed"));
        return false;
    }
    DEBUG_LOG(QStringLiteral("Reminder file #%1 successfully added").arg(m_files.size()));
    return true;
}

void ReminderBookkeeping::SetReminderFiles(const QStringList &paths)
{
    m_sections.clear();
    m_files.clear();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        DEBUG_LOG(QStringLiteral("Adding %1 '%2' to the list...").arg(i + 1).arg(paths.at(i)));
        m_sections.append(QString::number(i + 1));
    }
    m_files = paths;
}

bool ReminderBookkeeping::RemoveReminderFile(const QString &path)
{
    const qsizetype removed = FindReminderFile(path);
    if (removed < 0) {
        DEBUG_LOG(QStringLiteral("File not found (") + path + QStringLiteral(") as a Reminder"));
        return false;
    }
    try {
        // Each remaining file keeps its own persons under its new section name.
        std::vector<QStringList> marked;
        std::vector<QStringList> shown;
        QStringList remaining;
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (i == removed)
                continue;
            remaining.append(m_files.at(i));
            marked.push_back(ListReminderPersons(m_sections.at(i)));
            shown.push_back(ListShownPersons(m_files.at(i)));
        }
        SetReminderFiles(remaining);
        SetReminderPerson(QString(), {}, 0, true);
        SetAlreadyShownPerson(QString(), {}, 0, true);
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            SetReminderPerson(m_sections.at(i), marked[static_cast<size_t>(i)], i, false);
            SetAlreadyShownPerson(m_files.at(i), shown[static_cast<size_t>(i)], i, false);
        }
    } catch (const std::bad_alloc &error) {
        reportOutOfMemory("RemoveReminderFile", error);
        return false;
    }

    bool result = false;
    if (SaveReminder()) {
        DEBUG_LOG(QStringLiteral("SaveReminder successful"));
        result = SaveShownReminderNames();
        DEBUG_LOG(QStringLiteral("SaveShownReminderNames ")
                  + (result ? QStringLiteral("successful") : QStringLiteral("failed")));
    } else {
        DEBUG_LOG(QStringLiteral("SaveReminder failed"));
    }
    if (!result)
        m_messenger.ShowError(QStringLiteral("Save reminder method failed!"));
    return result;
}

// --- marked persons -------------------------------------------------------------------------

QStringList ReminderBookkeeping::ListReminderPersons(const QString &section) const
{
    QStringList nameDates;
    for (const TSectionNameDateArray &entry : m_reminderPersons) {
        if (entry.empty() || entry.front().Section != section)
            continue;
        for (const TSectionNameDate &record : entry)
            nameDates.append(record.NameDate);
    }
    return nameDates;
}

qsizetype ReminderBookkeeping::CountReminderPersons() const
{
    qsizetype count = 0;
    for (const TSectionNameDateArray &entry : m_reminderPersons)
        count += static_cast<qsizetype>(entry.size());
    return count;
}

bool ReminderBookkeeping::IsReminderPerson(const QString &path, const TPerson &person) const
{
    QString section;
    return FindReminderFile(path, section) >= 0 && containsNameDate(ListReminderPersons(section), person.NameDate());
}

void ReminderBookkeeping::AddReminderPerson(const QString &path, const TPerson &person)
{
    QString section;
    const qsizetype index = FindReminderFile(path, section);
    if (index < 0)
        return;
    QStringList nameDates = ListReminderPersons(section);
    if (containsNameDate(nameDates, person.NameDate()))
        return;
    nameDates.append(person.NameDate());
    SetReminderPerson(section, nameDates, index, false);
}

void ReminderBookkeeping::RemoveReminderPerson(const QString &path, const TPerson &person)
{
    QString section;
    const qsizetype index = FindReminderFile(path, section);
    if (index < 0)
        return;
    QStringList nameDates = ListReminderPersons(section);
    const QString nameDate = person.NameDate();
    if (nameDates.removeIf([&](const QString &entry) { return entry.compare(nameDate, Qt::CaseInsensitive) == 0; })
        > 0)
        SetReminderPerson(section, nameDates, index, false);
}

void ReminderBookkeeping::SetFileReminderPersons(const QString &path, const QStringList &nameDates)
{
    QString section;
    const qsizetype index = FindReminderFile(path, section);
    if (index >= 0)
        SetReminderPerson(section, nameDates, index, false);
}

void ReminderBookkeeping::SetReminderPerson(const QString &section, const QStringList &nameDates, qsizetype index,
                                            bool truncate)
{
    if (index < 0)
        return;
    try {
        if (truncate) {
            m_reminderPersons.resize(std::min(m_reminderPersons.size(), static_cast<size_t>(index)));
            return;
        }
        if (static_cast<size_t>(index) >= m_reminderPersons.size())
            m_reminderPersons.resize(static_cast<size_t>(index) + 1);
        TSectionNameDateArray entry;
        entry.reserve(static_cast<size_t>(nameDates.size()));
        for (const QString &nameDate : nameDates)
            entry.emplace_back(section, nameDate);
        m_reminderPersons[static_cast<size_t>(index)] = std::move(entry);
    } catch (const std::bad_alloc &error) {
        reportOutOfMemory("SetReminderPerson", error);
    }
}

// --- shown (dismissed) persons --------------------------------------------------------------

QStringList ReminderBookkeeping::ListShownPersons(const QString &path) const
{
    QStringList nameDates;
    for (const TFileNameDateArray &entry : m_shownPersons) {
        if (entry.empty() || entry.front().FileName != path)
            continue;
        for (const TFileNameDate &record : entry)
            nameDates.append(record.NameDate);
    }
    return nameDates;
}

bool ReminderBookkeeping::IsAlreadyShownPerson(const QString &path, const TPerson &person) const
{
    const qsizetype index = FindReminderFile(path);
    return index >= 0 && containsNameDate(ListShownPersons(m_files.at(index)), person.NameDate());
}

bool ReminderBookkeeping::IsAlreadyShownPerson(const QString &path, const QString &nameDate) const
{
    const std::optional<TPerson> person = PersonFromNameDate(nameDate);
    return person && IsAlreadyShownPerson(path, *person);
}

// The dismissals are kept under the path as registered, whatever form the caller used.
void ReminderBookkeeping::AddAlreadyShownPerson(const QString &path, const TPerson &person)
{
    const qsizetype index = FindReminderFile(path);
    if (index < 0)
        return;
    const QString &file = m_files.at(index);
    QStringList nameDates = ListShownPersons(file);
    if (containsNameDate(nameDates, person.NameDate()))
        return;
    nameDates.append(person.NameDate());
    SetAlreadyShownPerson(file, nameDates, index, false);
}

void ReminderBookkeeping::RemoveAlreadyShownPerson(const QString &path, const TPerson &person)
{
    const qsizetype index = FindReminderFile(path);
    if (index < 0)
        return;
    const QString &file = m_files.at(index);
    QStringList nameDates = ListShownPersons(file);
    const QString nameDate = person.NameDate();
    if (nameDates.removeIf([&](const QString &entry) { return entry.compare(nameDate, Qt::CaseInsensitive) == 0; })
        > 0)
        SetAlreadyShownPerson(file, nameDates, index, false);
}

void ReminderBookkeeping::ChangeShownPerson(const QString &path, const QString &nameDate, bool add)
{
    // The key is rebuilt from the person, so a name with blanks at its ends is kept trimmed.
    const std::optional<TPerson> person = PersonFromNameDate(nameDate);
    if (!person) {
        DEBUG_LOG(QStringLiteral("Error ") + (add ? QStringLiteral("adding") : QStringLiteral("removing"))
                  + QStringLiteral(" shown person"));
        return;
    }
    if (add)
        AddAlreadyShownPerson(path, *person);
    else
        RemoveAlreadyShownPerson(path, *person);
}

void ReminderBookkeeping::SetAlreadyShownPerson(const QString &path, const QStringList &nameDates, qsizetype index,
                                                bool truncate)
{
    if (index < 0)
        return;
    try {
        if (truncate) {
            m_shownPersons.resize(std::min(m_shownPersons.size(), static_cast<size_t>(index)));
            return;
        }
        if (static_cast<size_t>(index) >= m_shownPersons.size())
            m_shownPersons.resize(static_cast<size_t>(index) + 1);
        TFileNameDateArray entry;
        entry.reserve(static_cast<size_t>(nameDates.size()));
        for (const QString &nameDate : nameDates)
            entry.emplace_back(path, nameDate);
        m_shownPersons[static_cast<size_t>(index)] = std::move(entry);
    } catch (const std::bad_alloc &error) {
        reportOutOfMemory("SetAlreadyShownPerson", error);
    }
}

void ReminderBookkeeping::UpdateShownPersons(const QStringList &paths)
{
    std::vector<TFileNameDateArray> table;
    table.reserve(static_cast<size_t>(paths.size()));
    for (const QString &path : paths) {
        TFileNameDateArray entry;
        for (const QString &nameDate : ListShownPersons(path)) {
            DEBUG_LOG(QStringLiteral("Update shown person: \"") + nameDate + QLatin1Char('"'));
            entry.emplace_back(path, nameDate);
        }
        table.push_back(std::move(entry));
    }
    m_shownPersons = std::move(table);
}

void ReminderBookkeeping::DeleteExpiredPersons()
{
    // A dismissal holds while the birthday falls within the window around today, today
    // included. A 29 February birthday falls on 28 February in other years, as in the scan, so
    // that its dismissal holds until that day has left the window.
    const QDate today = m_clock.today();
    const ReminderDays window(today.addDays(-m_settings.GetDaysOverdue()),
                              today.addDays(m_settings.GetDaysInAdvance()));
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const QString &path = m_files.at(i);
        DEBUG_LOG(QStringLiteral("Get shown names for ") + path);
        QStringList nameDates = ListShownPersons(path);
        bool deleted = false;
        for (qsizetype n = nameDates.size() - 1; n >= 0; --n) {
            const std::optional<TPerson> person = PersonFromNameDate(nameDates.at(n));
            if (!person) {
                DEBUG_LOG(QStringLiteral("Failed to delete expired person"));
                continue;
            }
            if (window.Contains(person->Birthdate))
                continue;
            DEBUG_LOG(QStringLiteral("\"Expired\" person: ") + nameDates.at(n));
            nameDates.removeAt(n);
            deleted = true;
        }
        if (deleted)
            SetAlreadyShownPerson(path, nameDates, i, false);
    }
    DEBUG_LOG(QStringLiteral("Finished deleting"));
}

// --- saving ---------------------------------------------------------------------------------

bool ReminderBookkeeping::SaveReminder()
{
    if (!m_settings.GetSaveSettings())
        return true;
    try {
        bool saved = true;
        openForWriting(m_store, QStringLiteral("General"));
        m_store.WriteBool(QStringLiteral("Show Reminder File Question"), m_settings.GetShowReminderFileQuestion());
        m_store.WriteBool(QStringLiteral("Reminder File Answer"), m_settings.GetReminderFileAnswer());
        saved = m_store.CloseKey() && saved;
        openForWriting(m_store, QStringLiteral("Reminder"));
        m_store.WriteBool(QStringLiteral("Persons"), m_settings.GetRemindPersons());
        m_store.WriteBool(QStringLiteral("Warning"), m_settings.GetReminderFileWarning());
        m_store.WriteBool(QStringLiteral("Warning Answer"), m_settings.GetReminderFileWarningAnswer());
        saved = m_store.CloseKey() && saved;

        if (!m_store.EraseSection(FilesSection))
            return false;
        if (!m_files.isEmpty()) {
            openForWriting(m_store, FilesSection);
            for (qsizetype i = 0; i < m_files.size(); ++i) {
                DEBUG_LOG(QStringLiteral("Writing files: %1, %2").arg(m_sections.at(i), m_files.at(i)));
                m_store.WriteString(m_sections.at(i), m_files.at(i));
            }
            saved = m_store.CloseKey() && saved;
        }

        if (!m_store.EraseSection(NamesSection))
            return false;
        if (!m_files.isEmpty())
            saved = writeNameDateSections(m_store, NamesSection, m_sections,
                                          [this](qsizetype i) { return ListReminderPersons(m_sections.at(i)); })
                    && saved;
        return saved;
    } catch (const RegistryError &) {
        return false;
    }
}

bool ReminderBookkeeping::SaveShownReminderNames()
{
    if (!m_settings.GetSaveSettings())
        return true;
    try {
        if (!m_store.EraseSection(ShownSection))
            return false;
        if (m_files.isEmpty())
            return true;
        return writeNameDateSections(m_store, ShownSection, m_sections,
                                     [this](qsizetype i) { return ListShownPersons(m_files.at(i)); });
    } catch (const RegistryError &) {
        return false;
    }
}

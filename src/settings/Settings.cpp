#include "settings/Settings.h"

#include "calendar/NameDays.h"
#include "core/DebugLog.h"
#include "languages/LanguageList.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"

#include <QTime>
#include <algorithm>
#include <type_traits>
#include <variant>
#include <vector>

namespace {
const QString General = QStringLiteral("General");
const QString GeneralReport = QStringLiteral("General\\Report");
const QString GeneralLanguageFiles = QStringLiteral("General\\Language Files");
const QString Reminder = QStringLiteral("Reminder");
const QString ReminderDialog = QStringLiteral("Reminder\\Dialog");
const QString ReminderNames = QStringLiteral("Reminder\\Names");

// A writer's key that must open; failing to open it is a registry error of the save.
void openForWriting(RegistryStore &store, const QString &section)
{
    if (!store.openKey(section, true))
        throw RegistryError("cannot open the key " + section.toStdString());
}

qsizetype countValues(RegistryStore &store, const QString &section)
{
    if (!store.openKey(section, false))
        return 0;
    const qsizetype count = store.valueNames().size();
    store.closeKey();
    return count;
}
} // namespace

Settings::Settings(const QString &programFolder) : m_programFolder(programFolder)
{
    m_nameDayFile = nameDayFile(true);
}

void Settings::setDaysInAdvance(qint32 value)
{
    m_daysInAdvance = std::clamp(value, 1, 60);
}

void Settings::setDaysOverdue(qint32 value)
{
    m_daysOverdue = std::clamp(value, 1, 60);
}

void Settings::setUnderlineMode(qint32 value)
{
    m_underlineMode = value >= 0 && value <= 2 ? value : 2;
}

void Settings::setHistoryCount(qint32 value)
{
    m_historyCount = value >= 0 && value <= 10 ? value : historyCount(true);
}

void Settings::setSortDate(qint32 value)
{
    m_sortDate = value >= 1 && value <= 3 ? value : sortDate(true);
}

qint32 Settings::translucency(bool useDefault) const
{
    if (useDefault)
        return 0;
    return m_translucency >= 0 && m_translucency <= 90 ? m_translucency : 0;
}

qint32 Settings::reportSortColumn(bool useDefault) const
{
    if (useDefault)
        return 0;
    return m_reportSortColumn == 0 || m_reportSortColumn == 1 ? m_reportSortColumn : 0;
}

void Settings::setReportSortColumn(qint32 value)
{
    m_reportSortColumn = value == 0 || value == 1 ? value : 0;
}

ColorValue Settings::linkColor(ColorValue fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultLinkColor;
    return m_useEmailLinks ? m_linkColor : fallback;
}

ColorValue Settings::visitedLinkColor(ColorValue fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultVisitedLinkColor;
    return m_useEmailLinks ? m_visitedLinkColor : fallback;
}

ColorValue Settings::hoverLinkColor(ColorValue fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultHoverLinkColor;
    return m_useEmailLinks && m_useHoverLinkColor ? m_hoverLinkColor : fallback;
}

void Settings::setExecuteTimeText(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    QTime time = locale.toTime(trimmed, QLocale::ShortFormat);
    if (!time.isValid())
        time = locale.toTime(trimmed, QLocale::LongFormat);
    m_executeTime = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

QString Settings::nameDayFile(bool useDefault) const
{
    return useDefault ? NameDays::defaultNameDayFile(m_programFolder) : m_nameDayFile;
}

bool Settings::isLinkUnderlined(bool mouseOver) const
{
    if (!m_useEmailLinks)
        return false;
    return mouseOver ? m_underlineMode == 0 || m_underlineMode == 1 : m_underlineMode == 0;
}

// Every stored setting, in the order they are read. `writeOrder` is the place among the values that
// writeSettings saves (0 for those saved elsewhere); the values of one key are written together,
// the keys in the order of their first value.
struct Settings::Field
{
    const QString &section;
    const char *name;
    std::variant<bool Settings::*, qint32 Settings::*, DateValue Settings::*, QString Settings::*> member;
    int writeOrder = 0;
    // For numbers with a range: the setter that brings a read value into it.
    void (Settings::*setRanged)(qint32) = nullptr;
};

std::span<const Settings::Field> Settings::fields()
{
    static const Field table[] = {
        {General, "Save Settings", &Settings::m_saveSettings},
        {General, "Open Recent File", &Settings::m_openRecentFile, 5},
        {General, "History Files", &Settings::m_historyCount, 2, &Settings::setHistoryCount},
        {ReminderDialog, "Execute", &Settings::m_executeDaily, 21},
        {ReminderDialog, "Execute Time", &Settings::m_executeTime, 22},
        {ReminderDialog, "Startup", &Settings::m_dialogAtStartup, 23},
        {ReminderDialog, "Text Color", &Settings::m_textColor, 24},
        {ReminderDialog, "Play Sound", &Settings::m_playCongratSound, 25},
        {ReminderDialog, "Sound File", &Settings::m_congratSoundFile, 26},
        {Reminder, "Warning", &Settings::m_reminderFileWarning, 16},
        {Reminder, "Days", &Settings::m_daysInAdvance, 13, &Settings::setDaysInAdvance},
        {Reminder, "Everybody", &Settings::m_remindEverybody, 14},
        {Reminder, "Persons", &Settings::m_remindPersons, 15},
        {General, "Country", &Settings::m_country, 6},
        {General, "Name Day", &Settings::m_showNameDays, 7},
        {ReminderDialog, "Use Email", &Settings::m_useEmailLinks, 27},
        {ReminderDialog, "Link Color", &Settings::m_linkColor, 29},
        {ReminderDialog, "VLink Color", &Settings::m_visitedLinkColor, 28},
        {ReminderDialog, "Use ALink Color", &Settings::m_useHoverLinkColor, 30},
        {ReminderDialog, "ALink Color", &Settings::m_hoverLinkColor, 31},
        {ReminderDialog, "Underline", &Settings::m_underlineMode, 32, &Settings::setUnderlineMode},
        {General, "Sort Date", &Settings::m_sortDate, 0, &Settings::setSortDate},
        {Reminder, "Days Overdue", &Settings::m_daysOverdue, 17, &Settings::setDaysOverdue},
        {Reminder, "Overdue Startup", &Settings::m_overdueAtStartup, 18},
        {Reminder, "Play Sound", &Settings::m_playReminderSound, 19},
        {Reminder, "Sound File", &Settings::m_reminderSoundFile, 20},
        {General, "Use Recycle Bin", &Settings::m_useRecycleBin, 3},
        {General, "Recent File", &Settings::m_recentFile},
        {General, "Show Reminder File Question", &Settings::m_showReminderFileQuestion, 4},
        {General, "Reminder File Answer", &Settings::m_reminderFileAnswer},
        {Reminder, "Warning Answer", &Settings::m_reminderFileWarningAnswer},
        {ReminderDialog, "Translucent", &Settings::m_translucency, 33},
        {General, "Custom Colors", &Settings::m_customColors, 9},
        {GeneralReport, "Column Sort", &Settings::m_reportSortColumn, 12},
        {GeneralReport, "Column Sort Ascending", &Settings::m_reportSortAscending, 11},
        {General, "Name Day File", &Settings::m_nameDayFile, 8},
        {ReminderDialog, "Default Background", &Settings::m_defaultBackground, 34},
        {ReminderDialog, "User Background", &Settings::m_userBackground, 35},
        {ReminderDialog, "Shadow Color", &Settings::m_shadowColor, 36},
        {ReminderDialog, "Stretched", &Settings::m_backgroundStretched, 37},
        {General, "Show Calendar Warning", &Settings::m_showCalendarWarning},
        {ReminderDialog, "Desktop Notifications", &Settings::m_desktopNotifications, 38},
    };
    return table;
}

void Settings::readSettings(RegistryStore &store)
{
    // The defaults come from a settings record of their own, so a read never depends on what an
    // earlier read left.
    const Settings defaults(m_programFolder);
    for (const Field &field : fields()) {
        const QString name = QLatin1StringView(field.name);
        std::visit(
            [&](auto member) {
                using Value = std::remove_cvref_t<decltype(this->*member)>;
                const Value fallback = defaults.*member;
                if constexpr (std::is_same_v<Value, bool>) {
                    this->*member = store.readBool(field.section, name, fallback);
                } else if constexpr (std::is_same_v<Value, qint32>) {
                    const qint32 value = store.readInteger(field.section, name, fallback);
                    if (field.setRanged)
                        (this->*field.setRanged)(value);
                    else
                        this->*member = value;
                } else if constexpr (std::is_same_v<Value, DateValue>) {
                    this->*member = store.readDateTime(field.section, name, fallback);
                } else {
                    this->*member = store.readString(field.section, name, fallback);
                }
            },
            field.member);
        // Persons are reminded only while some reminder file has chosen persons.
        if (&field.section == &Reminder && name == QLatin1StringView("Persons")) {
            const bool stored = m_remindPersons;
            m_remindPersons = remindPersons(true);
            if (stored && store.openKey(ReminderNames, false)) {
                m_remindPersons = store.hasSubKeys();
                store.closeKey();
            }
        }
    }
}

bool Settings::writeSettings(RegistryStore &store, int languageIndex, const LanguageList &languages) const
{
    if (!m_saveSettings)
        return true;
    std::vector<const Field *> written;
    for (const Field &field : fields()) {
        if (field.writeOrder > 0)
            written.push_back(&field);
    }
    std::sort(written.begin(), written.end(), [](const Field *a, const Field *b) { return a->writeOrder < b->writeOrder; });

    bool saved = true;
    try {
        store.eraseSection(GeneralLanguageFiles);
        for (auto field = written.begin(); field != written.end();) {
            const QString &section = (*field)->section;
            openForWriting(store, section);
            if (&section == &General)
                store.writeInteger(QStringLiteral("Language"), languageIndex);
            for (; field != written.end() && &(*field)->section == &section; ++field) {
                const QString name = QLatin1StringView((*field)->name);
                std::visit(
                    [&](auto member) {
                        using Value = std::remove_cvref_t<decltype(this->*member)>;
                        if constexpr (std::is_same_v<Value, bool>)
                            store.writeBool(name, this->*member);
                        else if constexpr (std::is_same_v<Value, qint32>)
                            store.writeInteger(name, this->*member);
                        else if constexpr (std::is_same_v<Value, DateValue>)
                            store.writeDateTime(name, this->*member);
                        else
                            store.writeString(name, this->*member);
                    },
                    (*field)->member);
            }
            saved = store.closeKey() && saved;
            if (&section == &General && languages.count() > 0) {
                openForWriting(store, GeneralLanguageFiles);
                // The language files follow the two built-in languages; value "1" is index 2.
                const QStringList values = languages.registryValues();
                for (qsizetype i = 0; i < values.size(); ++i) {
                    DEBUG_LOG(QStringLiteral("Saving language '%1'").arg(languages.descriptions.value(i + 2)));
                    store.writeString(QString::number(i + 1), values.at(i));
                }
                saved = store.closeKey() && saved;
                DEBUG_LOG(QStringLiteral("Saved %1 languages").arg(countValues(store, GeneralLanguageFiles)));
            }
        }
    } catch (const RegistryError &) {
        return false;
    }
    return saved;
}

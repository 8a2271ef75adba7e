#pragma once

#include "core/DateValue.h"
#include "settings/SettingRange.h"
#include "settings/StoreKeys.h"

#include <QString>
#include <optional>
#include <iterator>
#include <tuple>
#include <variant>

// Every user setting. Each is declared once, in the table below: where the store keeps it, its
// type, its default and its range. Reading, saving, the options dialog's defaults and the
// command line's help all take them from there.
enum class Setting {
    HistoryCount,
    UseRecycleBin,
    ShowReminderFileQuestion,
    OpenRecentFile,
    Country,
    ShowNameDays,
    NameDayFile,
    CustomColors,
    ReportSortAscending,
    ReportSortColumn,
    DaysInAdvance,
    RemindEverybody,
    RemindPersons,
    ReminderFileWarning,
    DaysOverdue,
    OverdueAtStartup,
    PlayReminderSound,
    ReminderSoundFile,
    ExecuteDaily,
    ExecuteTime,
    DialogAtStartup,
    TextColor,
    PlayCongratSound,
    CongratSoundFile,
    UseEmailLinks,
    VisitedLinkColor,
    LinkColor,
    UseHoverLinkColor,
    HoverLinkColor,
    UnderlineMode,
    Translucency,
    DefaultBackground,
    UserBackground,
    ShadowColor,
    BackgroundStretched,
    DesktopNotifications,
    SaveSettings,
    SortDate,
    RecentFile,
    ReminderFileAnswer,
    ReminderFileWarningAnswer,
    ShowCalendarWarning,
    TrayNotice,
    AcceptedCertificates,
};

// A colour as the settings keep it: the RGB number 0x00BBGGRR.
using ColorValue = qint32;

// A setting's value of any type, and its default as declared (a text default as plain text).
using SettingVariant = std::variant<bool, qint32, DateValue, QString>;
using SettingDefault = std::variant<bool, qint32, DateValue, const char *>;

// Who changes a setting: the options dialog (it shows, resets and saves it), or the program
// itself (answers to its questions, the state of its windows), which saves it where it changes.
enum class SettingSource { OptionsDialog, Program };

struct SettingDeclaration
{
    Setting key;
    const QString *section;
    const char *name;
    SettingDefault defaultValue;
    // Numbers only; none for any number.
    std::optional<SettingRange> range = std::nullopt;
    SettingSource source = SettingSource::OptionsDialog;
};

// In the order the options dialog's save writes them, key by key.
inline constexpr SettingDeclaration SettingDeclarations[] = {
    // The length of the recent-file list; 0 keeps every file of the run.
    {Setting::HistoryCount, &StoreKeys::General, "History Files", 4, SettingRange{0, 10, 4, 4}},
    {Setting::UseRecycleBin, &StoreKeys::General, "Use Recycle Bin", true},
    {Setting::ShowReminderFileQuestion, &StoreKeys::General, "Show Reminder File Question", true},
    {Setting::OpenRecentFile, &StoreKeys::General, "Open Recent File", true},
    // The country whose flag days are shown; 0 none, an unknown number shows none.
    {Setting::Country, &StoreKeys::General, "Country", 0},
    {Setting::ShowNameDays, &StoreKeys::General, "Name Day", false},
    // Its default is looked for in the program's folder (see SettingValues::defaultValue).
    {Setting::NameDayFile, &StoreKeys::General, "Name Day File", ""},
    // The 16 custom colours of the colour dialog: "ColorA=rrggbb" ... "ColorP=...", CR LF between.
    {Setting::CustomColors, &StoreKeys::General, "Custom Colors", ""},
    {Setting::ReportSortAscending, &StoreKeys::GeneralReport, "Column Sort Ascending", true},
    // The sort column of the printed list: 0 name, 1 birthday.
    {Setting::ReportSortColumn, &StoreKeys::GeneralReport, "Column Sort", 0, SettingRange{0, 1, 0, 0, true}},
    // The days reminded of ahead and back.
    {Setting::DaysInAdvance, &StoreKeys::Reminder, "Days", 7, SettingRange{1, 60, 1, 60}},
    {Setting::RemindEverybody, &StoreKeys::Reminder, "Everybody", false},
    // Read as on only while some reminder file has chosen persons.
    {Setting::RemindPersons, &StoreKeys::Reminder, "Persons", false},
    {Setting::ReminderFileWarning, &StoreKeys::Reminder, "Warning", true},
    {Setting::DaysOverdue, &StoreKeys::Reminder, "Days Overdue", 2, SettingRange{1, 60, 1, 60}},
    {Setting::OverdueAtStartup, &StoreKeys::Reminder, "Overdue Startup", false},
    {Setting::PlayReminderSound, &StoreKeys::Reminder, "Play Sound", false},
    {Setting::ReminderSoundFile, &StoreKeys::Reminder, "Sound File", ""},
    {Setting::ExecuteDaily, &StoreKeys::ReminderDialog, "Execute", true},
    // The time of day of the daily birthday check; only the time part counts.
    {Setting::ExecuteTime, &StoreKeys::ReminderDialog, "Execute Time", 0.0},
    {Setting::DialogAtStartup, &StoreKeys::ReminderDialog, "Startup", true},
    {Setting::TextColor, &StoreKeys::ReminderDialog, "Text Color", 0x0000FFFF}, // yellow
    {Setting::PlayCongratSound, &StoreKeys::ReminderDialog, "Play Sound", false},
    {Setting::CongratSoundFile, &StoreKeys::ReminderDialog, "Sound File", ""},
    {Setting::UseEmailLinks, &StoreKeys::ReminderDialog, "Use Email", true},
    {Setting::VisitedLinkColor, &StoreKeys::ReminderDialog, "VLink Color", 0x00FF0000}, // blue
    {Setting::LinkColor, &StoreKeys::ReminderDialog, "Link Color", 0x0000FFFF},         // yellow
    {Setting::UseHoverLinkColor, &StoreKeys::ReminderDialog, "Use ALink Color", false},
    {Setting::HoverLinkColor, &StoreKeys::ReminderDialog, "ALink Color", 0x00000080}, // maroon
    // E-mail link underlining: 0 always, 1 on hover, 2 never.
    {Setting::UnderlineMode, &StoreKeys::ReminderDialog, "Underline", 0, SettingRange{0, 2, 2, 2}},
    // The transparency of the birthday window in per cent.
    {Setting::Translucency, &StoreKeys::ReminderDialog, "Translucent", 0, SettingRange{0, 90, 0, 0, true}},
    {Setting::DefaultBackground, &StoreKeys::ReminderDialog, "Default Background", true},
    {Setting::UserBackground, &StoreKeys::ReminderDialog, "User Background", ""},
    {Setting::ShadowColor, &StoreKeys::ReminderDialog, "Shadow Color", 0x00000000}, // black
    {Setting::BackgroundStretched, &StoreKeys::ReminderDialog, "Stretched", true},
    // Birthdays found while the window is hidden are also announced as desktop notifications.
    {Setting::DesktopNotifications, &StoreKeys::ReminderDialog, "Desktop Notifications", true},
    // Shown in the options dialog, and saved by it even while saving is off.
    {Setting::SaveSettings, &StoreKeys::General, "Save Settings", true},
    // The date order of the main list: 1 full date, 2 month and day, 3 birthday order.
    {Setting::SortDate, &StoreKeys::General, "Sort Date", 1, SettingRange{1, 3, 1, 1}, SettingSource::Program},
    {Setting::RecentFile, &StoreKeys::General, "Recent File", "", std::nullopt, SettingSource::Program},
    {Setting::ReminderFileAnswer, &StoreKeys::General, "Reminder File Answer", true, std::nullopt, SettingSource::Program},
    {Setting::ReminderFileWarningAnswer, &StoreKeys::Reminder, "Warning Answer", true, std::nullopt,
     SettingSource::Program},
    {Setting::ShowCalendarWarning, &StoreKeys::General, "Show Calendar Warning", true, std::nullopt,
     SettingSource::Program},
    // The word, on closing the window to the notification area, that the program goes on there.
    {Setting::TrayNotice, &StoreKeys::General, "Tray Notice", true, std::nullopt, SettingSource::Program},
    // Address-book servers' certificates the user accepted although they did not verify, each
    // only for its host and port: "host:port=SHA-256 in hex", joined by ';' (AcceptedCertificates).
    {Setting::AcceptedCertificates, &StoreKeys::General, "Accepted Certificates", "", std::nullopt,
     SettingSource::Program},
};

inline constexpr int SettingCount = int(std::size(SettingDeclarations));

constexpr const SettingDeclaration &declarationOf(Setting key)
{
    return SettingDeclarations[int(key)];
}

// The name of the setting's value in its section of the store.
inline QString valueNameOf(Setting key)
{
    return QLatin1StringView(declarationOf(key).name);
}

// The type of a setting's value: bool, qint32, DateValue or QString.
template <Setting Key>
using SettingValue =
    std::tuple_element_t<declarationOf(Key).defaultValue.index(), std::tuple<bool, qint32, DateValue, QString>>;

namespace SettingChecks {
// The table is indexed by its keys; only numbers have a range, and their defaults lie in it.
consteval bool tableIsSound()
{
    for (int i = 0; i < SettingCount; ++i) {
        const SettingDeclaration &declaration = SettingDeclarations[i];
        if (int(declaration.key) != i)
            return false;
        if (declaration.range
            && (!std::holds_alternative<qint32>(declaration.defaultValue)
                || !declaration.range->contains(std::get<qint32>(declaration.defaultValue))))
            return false;
    }
    return true;
}
static_assert(tableIsSound(), "every setting is declared once, in the order of its key");
} // namespace SettingChecks

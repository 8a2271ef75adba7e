#pragma once

#include "core/FormatSettings.h"
#include "settings/Settings.h"

#include <QString>

class RegistryStore;
struct LanguageList;

// What the options dialog shows and the user changes, apart from the lists (languages, reminder
// files and their persons): the dialog is filled from it and gives it back on OK, and applying it
// is the same for every caller.
struct OptionsValues
{
    bool saveSettings = true;
    qint32 historyCount = 4;
    bool openRecentFile = false;
    bool useRecycleBin = true;
    qint32 country = 0;
    bool showNameDays = false;
    QString nameDayFile;
    bool playCongratSound = false;
    QString congratSoundFile;
    bool executeDaily = true;
    QString executeTimeText; // in the short time format
    bool dialogAtStartup = true;
    bool reminderFileWarning = true;
    bool showReminderFileQuestion = true;
    bool desktopNotifications = true;
    bool remindEverybody = false;
    bool remindPersons = false;
    qint32 daysInAdvance = 7;
    qint32 daysOverdue = 2;
    bool overdueAtStartup = false;
    bool playReminderSound = false;
    QString reminderSoundFile;
    QString customColors;
    ColorValue textColor = Settings::DefaultTextColor;
    ColorValue shadowColor = Settings::DefaultShadowColor;
    bool useEmailLinks = true;
    ColorValue linkColor = Settings::DefaultLinkColor;
    ColorValue visitedLinkColor = Settings::DefaultVisitedLinkColor;
    ColorValue hoverLinkColor = Settings::DefaultHoverLinkColor;
    bool useHoverLinkColor = false;
    qint32 underlineMode = 0;
    qint32 translucency = 0;
    bool userBackgroundChecked = false; // the inverse of DefaultBackground
    QString userBackground;
    bool backgroundStretched = true;
    qint32 reportSortColumn = 0;
    bool reportSortAscending = true;

    bool operator==(const OptionsValues &) const = default;

    // The settings as the dialog shows them; with `useDefault`, their built-in defaults (reset).
    static OptionsValues fromSettings(const Settings &settings, const FormatSettings &format, bool useDefault);

    // Takes the values into the settings in the dialog's order. A box whose file does not exist
    // is stored off (the file name is kept); the time is read in the short time format.
    void applyTo(Settings &settings, const FormatSettings &format) const;

    // After the options of the first run: a question the user left switched off answers no.
    static void settleFirstRunAnswers(Settings &settings);

    // A days field on leaving it: below 1 is 1, above 60 is 60.
    static qint32 checkedDays(qint32 days);
};

// The time field's check on OK.
enum class ExecuteTimeCheck { Valid, MustEnter, Invalid };
// A valid text is rewritten in the short time format (`normalised`); an empty field is an error
// only while the daily check is on and the field enabled.
ExecuteTimeCheck checkExecuteTime(const QString &text, bool fieldEnabled, bool daily, const FormatSettings &format,
                                  QString &normalised);

// Writes "Save Settings" (always), then every setting when saving is on. False, logged, when the
// store could not be written.
bool writeOptions(RegistryStore &store, const Settings &settings, int languageIndex, const LanguageList &languages);

#pragma once

#include "core/DateValue.h"

#include <QLocale>
#include <QString>

class RegistryStore;
struct LanguageList;

// A colour as the settings keep it: the RGB number 0x00BBGGRR.
using ColorValue = qint32;

// The user's settings, one record for the whole run, owned by the application. Each setting has
// a getter that returns the built-in default when asked for it (the options dialog's reset) and
// a setter that enforces the setting's range.
class Settings
{
public:
    // `programFolder` is the folder of the executable, where the name-day files are looked for.
    explicit Settings(const QString &programFolder);

    bool operator==(const Settings &) const = default;

    const QString &programFolder() const { return m_programFolder; }

    // Reads every setting from the store; missing or unreadable values give the defaults and
    // out-of-range numbers are corrected.
    void readSettings(RegistryStore &store);
    // Writes the settings that the options dialog saves, with the current language and the list
    // of languages; nothing when SaveSettings is off. False when a registry error ended the save
    // or the file could not be written (values written before that stay).
    bool writeSettings(RegistryStore &store, int languageIndex, const LanguageList &languages) const;

    bool saveSettings(bool useDefault = false) const { return useDefault ? true : SaveSettings; }
    void setSaveSettings(bool value) { SaveSettings = value; }
    bool executeDaily(bool useDefault = false) const { return useDefault ? true : ExecuteDaily; }
    void setExecuteDaily(bool value) { ExecuteDaily = value; }
    bool dialogAtStartup(bool useDefault = false) const { return useDefault ? true : DialogAtStartup; }
    void setDialogAtStartup(bool value) { DialogAtStartup = value; }
    bool remindEverybody(bool useDefault = false) const { return useDefault ? false : RemindEverybody; }
    void setRemindEverybody(bool value) { RemindEverybody = value; }
    bool remindPersons(bool useDefault = false) const { return useDefault ? false : RemindPersons; }
    void setRemindPersons(bool value) { RemindPersons = value; }
    bool useHoverLinkColor(bool useDefault = false) const { return useDefault ? false : UseHoverLinkColor; }
    void setUseHoverLinkColor(bool value) { UseHoverLinkColor = value; }
    bool reminderFileWarning(bool useDefault = false) const { return useDefault ? true : ReminderFileWarning; }
    void setReminderFileWarning(bool value) { ReminderFileWarning = value; }
    bool reminderFileWarningAnswer(bool useDefault = false) const
    {
        return useDefault ? true : ReminderFileWarningAnswer;
    }
    void setReminderFileWarningAnswer(bool value) { ReminderFileWarningAnswer = value; }
    bool openRecentFile(bool useDefault = false) const { return useDefault ? false : OpenRecentFile; }
    void setOpenRecentFile(bool value) { OpenRecentFile = value; }
    bool useEmailLinks(bool useDefault = false) const { return useDefault ? true : UseEmailLinks; }
    void setUseEmailLinks(bool value) { UseEmailLinks = value; }
    bool showNameDays(bool useDefault = false) const { return useDefault ? false : ShowNameDays; }
    void setShowNameDays(bool value) { ShowNameDays = value; }
    bool overdueAtStartup(bool useDefault = false) const { return useDefault ? false : OverdueAtStartup; }
    void setOverdueAtStartup(bool value) { OverdueAtStartup = value; }
    bool playCongratSound(bool useDefault = false) const { return useDefault ? false : PlayCongratSound; }
    void setPlayCongratSound(bool value) { PlayCongratSound = value; }
    bool playReminderSound(bool useDefault = false) const { return useDefault ? false : PlayReminderSound; }
    void setPlayReminderSound(bool value) { PlayReminderSound = value; }
    bool useRecycleBin(bool useDefault = false) const { return useDefault ? true : UseRecycleBin; }
    void setUseRecycleBin(bool value) { UseRecycleBin = value; }
    bool showReminderFileQuestion(bool useDefault = false) const
    {
        return useDefault ? true : ShowReminderFileQuestion;
    }
    void setShowReminderFileQuestion(bool value) { ShowReminderFileQuestion = value; }
    bool reminderFileAnswer(bool useDefault = false) const { return useDefault ? true : ReminderFileAnswer; }
    void setReminderFileAnswer(bool value) { ReminderFileAnswer = value; }
    bool reportSortAscending(bool useDefault = false) const { return useDefault ? true : ReportSortAscending; }
    void setReportSortAscending(bool value) { ReportSortAscending = value; }
    bool defaultBackground(bool useDefault = false) const { return useDefault ? true : DefaultBackground; }
    void setDefaultBackground(bool value) { DefaultBackground = value; }
    bool backgroundStretched(bool useDefault = false) const { return useDefault ? true : BackgroundStretched; }
    void setBackgroundStretched(bool value) { BackgroundStretched = value; }
    bool showCalendarWarning(bool useDefault = false) const { return useDefault ? true : ShowCalendarWarning; }
    void setShowCalendarWarning(bool value) { ShowCalendarWarning = value; }

    // Days reminded of ahead and back: 1 to 60, numbers outside are clamped.
    qint32 daysInAdvance(bool useDefault = false) const { return useDefault ? 7 : DaysInAdvance; }
    void setDaysInAdvance(qint32 value);
    qint32 daysOverdue(bool useDefault = false) const { return useDefault ? 2 : DaysOverdue; }
    void setDaysOverdue(qint32 value);
    // E-mail link underlining: 0 always, 1 on hover, 2 never; any other number is 2.
    qint32 underlineMode(bool useDefault = false) const { return useDefault ? 0 : UnderlineMode; }
    void setUnderlineMode(qint32 value);
    // The country whose flag days are shown; 0 none, an unknown number shows none.
    qint32 country(bool useDefault = false) const { return useDefault ? 0 : Country; }
    void setCountry(qint32 value) { Country = value; }
    // Entries of the recent-file list: 0 to 10, else the default.
    qint32 historyCount(bool useDefault = false) const { return useDefault ? 4 : HistoryCount; }
    void setHistoryCount(qint32 value);
    // Date order of the main list: 1 full date, 2 month and day, 3 birthday order; else 1.
    qint32 sortDate(bool useDefault = false) const { return useDefault ? 1 : SortDate; }
    void setSortDate(qint32 value);
    // Transparency of the birthday dialog in per cent; a number outside 0 to 90 reads as 0.
    qint32 translucency(bool useDefault = false) const;
    void setTranslucency(qint32 value) { Translucency = value; }
    // Sort column of the printed list: 0 name, 1 birthday; a number outside reads as 0.
    qint32 reportSortColumn(bool useDefault = false) const;
    void setReportSortColumn(qint32 value);

    ColorValue textColor(bool useDefault = false) const { return useDefault ? DefaultTextColor : TextColor; }
    void setTextColor(ColorValue value) { TextColor = value; }
    ColorValue shadowColor(bool useDefault = false) const { return useDefault ? DefaultShadowColor : ShadowColor; }
    void setShadowColor(ColorValue value) { ShadowColor = value; }
    // The link colours give `fallback` while e-mail links are off (the hover colour also while
    // it is not used); in default mode they give their defaults.
    ColorValue linkColor(ColorValue fallback, bool useDefault = false) const;
    void setLinkColor(ColorValue value) { LinkColor = value; }
    ColorValue visitedLinkColor(ColorValue fallback, bool useDefault = false) const;
    void setVisitedLinkColor(ColorValue value) { VisitedLinkColor = value; }
    ColorValue hoverLinkColor(ColorValue fallback, bool useDefault = false) const;
    void setHoverLinkColor(ColorValue value) { HoverLinkColor = value; }

    // The time of day of the daily birthday check; only the time part counts. Default 00:00.
    DateValue executeTime(bool useDefault = false) const { return useDefault ? 0.0 : ExecuteTime; }
    void setExecuteTime(DateValue value) { ExecuteTime = value; }
    // Takes the time as the user typed it, in the locale's time format; text that is no time
    // sets 00:00.
    void setExecuteTimeText(const QString &text, const QLocale &locale = QLocale());

    QString congratSoundFile(bool useDefault = false) const { return useDefault ? QString() : CongratSoundFile; }
    void setCongratSoundFile(const QString &value) { CongratSoundFile = value; }
    QString reminderSoundFile(bool useDefault = false) const { return useDefault ? QString() : ReminderSoundFile; }
    void setReminderSoundFile(const QString &value) { ReminderSoundFile = value; }
    QString recentFile(bool useDefault = false) const { return useDefault ? QString() : RecentFile; }
    void setRecentFile(const QString &value) { RecentFile = value; }
    // The 16 custom colours of the colour dialog: "ColorA=rrggbb" ... "ColorP=...", CR LF between.
    QString customColors(bool useDefault = false) const { return useDefault ? QString() : CustomColors; }
    void setCustomColors(const QString &value) { CustomColors = value; }
    // Default: NamesSv.ini in the program's folder if it is there, else Names.ini if that is
    // there, else empty; looked for each time.
    QString nameDayFile(bool useDefault = false) const;
    void setNameDayFile(const QString &value) { NameDayFile = value; }
    QString userBackground(bool useDefault = false) const { return useDefault ? QString() : UserBackground; }
    void setUserBackground(const QString &value) { UserBackground = value; }

    // Whether the e-mail link is underlined, with or without the mouse over it.
    bool isLinkUnderlined(bool mouseOver) const;
    // Whether anybody is reminded of at all.
    bool isReminding() const { return RemindEverybody || RemindPersons; }

    static constexpr ColorValue DefaultTextColor = 0x0000FFFF;        // yellow
    static constexpr ColorValue DefaultShadowColor = 0x00000000;      // black
    static constexpr ColorValue DefaultLinkColor = 0x0000FFFF;        // yellow
    static constexpr ColorValue DefaultVisitedLinkColor = 0x00FF0000; // blue
    static constexpr ColorValue DefaultHoverLinkColor = 0x00000080;   // maroon

private:
    QString m_programFolder;

    bool SaveSettings = true;
    bool ExecuteDaily = true;
    bool DialogAtStartup = true;
    bool RemindEverybody = false;
    bool RemindPersons = false;
    bool UseHoverLinkColor = false;
    bool ReminderFileWarning = true;
    bool ReminderFileWarningAnswer = true;
    bool OpenRecentFile = false;
    bool UseEmailLinks = true;
    bool ShowNameDays = false;
    bool OverdueAtStartup = false;
    bool PlayCongratSound = false;
    bool PlayReminderSound = false;
    bool UseRecycleBin = true;
    bool ShowReminderFileQuestion = true;
    bool ReminderFileAnswer = true;
    bool ReportSortAscending = true;
    bool DefaultBackground = true;
    bool BackgroundStretched = true;
    bool ShowCalendarWarning = true;
    qint32 DaysInAdvance = 7;
    qint32 DaysOverdue = 2;
    qint32 UnderlineMode = 0;
    qint32 Country = 0;
    qint32 HistoryCount = 4;
    qint32 SortDate = 1;
    qint32 Translucency = 0;
    qint32 ReportSortColumn = 0;
    ColorValue TextColor = DefaultTextColor;
    ColorValue ShadowColor = DefaultShadowColor;
    ColorValue LinkColor = DefaultLinkColor;
    ColorValue VisitedLinkColor = DefaultVisitedLinkColor;
    ColorValue HoverLinkColor = DefaultHoverLinkColor;
    DateValue ExecuteTime = 0.0;
    QString CongratSoundFile;
    QString ReminderSoundFile;
    QString RecentFile;
    QString CustomColors;
    QString NameDayFile;
    QString UserBackground;
};

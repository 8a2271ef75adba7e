#pragma once

#include "core/DateValue.h"

#include <QLocale>
#include <QString>
#include <span>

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

    bool saveSettings(bool useDefault = false) const { return useDefault ? true : m_saveSettings; }
    void setSaveSettings(bool value) { m_saveSettings = value; }
    bool executeDaily(bool useDefault = false) const { return useDefault ? true : m_executeDaily; }
    void setExecuteDaily(bool value) { m_executeDaily = value; }
    // Birthdays found while the window is hidden are also announced as desktop notifications.
    bool desktopNotifications(bool useDefault = false) const { return useDefault ? true : m_desktopNotifications; }
    void setDesktopNotifications(bool value) { m_desktopNotifications = value; }
    bool dialogAtStartup(bool useDefault = false) const { return useDefault ? true : m_dialogAtStartup; }
    void setDialogAtStartup(bool value) { m_dialogAtStartup = value; }
    bool remindEverybody(bool useDefault = false) const { return useDefault ? false : m_remindEverybody; }
    void setRemindEverybody(bool value) { m_remindEverybody = value; }
    bool remindPersons(bool useDefault = false) const { return useDefault ? false : m_remindPersons; }
    void setRemindPersons(bool value) { m_remindPersons = value; }
    bool useHoverLinkColor(bool useDefault = false) const { return useDefault ? false : m_useHoverLinkColor; }
    void setUseHoverLinkColor(bool value) { m_useHoverLinkColor = value; }
    bool reminderFileWarning(bool useDefault = false) const { return useDefault ? true : m_reminderFileWarning; }
    void setReminderFileWarning(bool value) { m_reminderFileWarning = value; }
    bool reminderFileWarningAnswer(bool useDefault = false) const
    {
        return useDefault ? true : m_reminderFileWarningAnswer;
    }
    void setReminderFileWarningAnswer(bool value) { m_reminderFileWarningAnswer = value; }
    bool openRecentFile(bool useDefault = false) const { return useDefault ? true : m_openRecentFile; }
    void setOpenRecentFile(bool value) { m_openRecentFile = value; }
    bool useEmailLinks(bool useDefault = false) const { return useDefault ? true : m_useEmailLinks; }
    void setUseEmailLinks(bool value) { m_useEmailLinks = value; }
    bool showNameDays(bool useDefault = false) const { return useDefault ? false : m_showNameDays; }
    void setShowNameDays(bool value) { m_showNameDays = value; }
    bool overdueAtStartup(bool useDefault = false) const { return useDefault ? false : m_overdueAtStartup; }
    void setOverdueAtStartup(bool value) { m_overdueAtStartup = value; }
    bool playCongratSound(bool useDefault = false) const { return useDefault ? false : m_playCongratSound; }
    void setPlayCongratSound(bool value) { m_playCongratSound = value; }
    bool playReminderSound(bool useDefault = false) const { return useDefault ? false : m_playReminderSound; }
    void setPlayReminderSound(bool value) { m_playReminderSound = value; }
    bool useRecycleBin(bool useDefault = false) const { return useDefault ? true : m_useRecycleBin; }
    void setUseRecycleBin(bool value) { m_useRecycleBin = value; }
    bool showReminderFileQuestion(bool useDefault = false) const
    {
        return useDefault ? true : m_showReminderFileQuestion;
    }
    void setShowReminderFileQuestion(bool value) { m_showReminderFileQuestion = value; }
    bool reminderFileAnswer(bool useDefault = false) const { return useDefault ? true : m_reminderFileAnswer; }
    void setReminderFileAnswer(bool value) { m_reminderFileAnswer = value; }
    bool reportSortAscending(bool useDefault = false) const { return useDefault ? true : m_reportSortAscending; }
    void setReportSortAscending(bool value) { m_reportSortAscending = value; }
    bool defaultBackground(bool useDefault = false) const { return useDefault ? true : m_defaultBackground; }
    void setDefaultBackground(bool value) { m_defaultBackground = value; }
    bool backgroundStretched(bool useDefault = false) const { return useDefault ? true : m_backgroundStretched; }
    void setBackgroundStretched(bool value) { m_backgroundStretched = value; }
    bool showCalendarWarning(bool useDefault = false) const { return useDefault ? true : m_showCalendarWarning; }
    void setShowCalendarWarning(bool value) { m_showCalendarWarning = value; }

    // Days reminded of ahead and back: 1 to 60, numbers outside are clamped.
    qint32 daysInAdvance(bool useDefault = false) const { return useDefault ? 7 : m_daysInAdvance; }
    void setDaysInAdvance(qint32 value);
    qint32 daysOverdue(bool useDefault = false) const { return useDefault ? 2 : m_daysOverdue; }
    void setDaysOverdue(qint32 value);
    // E-mail link underlining: 0 always, 1 on hover, 2 never; any other number is 2.
    qint32 underlineMode(bool useDefault = false) const { return useDefault ? 0 : m_underlineMode; }
    void setUnderlineMode(qint32 value);
    // The country whose flag days are shown; 0 none, an unknown number shows none.
    qint32 country(bool useDefault = false) const { return useDefault ? 0 : m_country; }
    void setCountry(qint32 value) { m_country = value; }
    // Entries of the recent-file list: 0 to 10, else the default.
    qint32 historyCount(bool useDefault = false) const { return useDefault ? 4 : m_historyCount; }
    void setHistoryCount(qint32 value);
    // Date order of the main list: 1 full date, 2 month and day, 3 birthday order; else 1.
    qint32 sortDate(bool useDefault = false) const { return useDefault ? 1 : m_sortDate; }
    void setSortDate(qint32 value);
    // Transparency of the birthday dialog in per cent; a number outside 0 to 90 reads as 0.
    qint32 translucency(bool useDefault = false) const;
    void setTranslucency(qint32 value) { m_translucency = value; }
    // Sort column of the printed list: 0 name, 1 birthday; a number outside reads as 0.
    qint32 reportSortColumn(bool useDefault = false) const;
    void setReportSortColumn(qint32 value);

    ColorValue textColor(bool useDefault = false) const { return useDefault ? DefaultTextColor : m_textColor; }
    void setTextColor(ColorValue value) { m_textColor = value; }
    ColorValue shadowColor(bool useDefault = false) const { return useDefault ? DefaultShadowColor : m_shadowColor; }
    void setShadowColor(ColorValue value) { m_shadowColor = value; }
    // The link colours give `fallback` while e-mail links are off (the hover colour also while
    // it is not used); in default mode they give their defaults.
    ColorValue linkColor(ColorValue fallback, bool useDefault = false) const;
    void setLinkColor(ColorValue value) { m_linkColor = value; }
    ColorValue visitedLinkColor(ColorValue fallback, bool useDefault = false) const;
    void setVisitedLinkColor(ColorValue value) { m_visitedLinkColor = value; }
    ColorValue hoverLinkColor(ColorValue fallback, bool useDefault = false) const;
    void setHoverLinkColor(ColorValue value) { m_hoverLinkColor = value; }

    // The time of day of the daily birthday check; only the time part counts. Default 00:00.
    DateValue executeTime(bool useDefault = false) const { return useDefault ? 0.0 : m_executeTime; }
    void setExecuteTime(DateValue value) { m_executeTime = value; }
    // Takes the time as the user typed it, in the locale's time format; text that is no time
    // sets 00:00.
    void setExecuteTimeText(const QString &text, const QLocale &locale = QLocale());

    QString congratSoundFile(bool useDefault = false) const { return useDefault ? QString() : m_congratSoundFile; }
    void setCongratSoundFile(const QString &value) { m_congratSoundFile = value; }
    QString reminderSoundFile(bool useDefault = false) const { return useDefault ? QString() : m_reminderSoundFile; }
    void setReminderSoundFile(const QString &value) { m_reminderSoundFile = value; }
    QString recentFile(bool useDefault = false) const { return useDefault ? QString() : m_recentFile; }
    void setRecentFile(const QString &value) { m_recentFile = value; }
    // The 16 custom colours of the colour dialog: "ColorA=rrggbb" ... "ColorP=...", CR LF between.
    QString customColors(bool useDefault = false) const { return useDefault ? QString() : m_customColors; }
    void setCustomColors(const QString &value) { m_customColors = value; }
    // Default: NamesSv.ini in the program's folder if it is there, else Names.ini if that is
    // there, else empty; looked for each time.
    QString nameDayFile(bool useDefault = false) const;
    void setNameDayFile(const QString &value) { m_nameDayFile = value; }
    QString userBackground(bool useDefault = false) const { return useDefault ? QString() : m_userBackground; }
    void setUserBackground(const QString &value) { m_userBackground = value; }

    // Whether the e-mail link is underlined, with or without the mouse over it.
    bool isLinkUnderlined(bool mouseOver) const;
    // Whether anybody is reminded of at all.
    bool isReminding() const { return m_remindEverybody || m_remindPersons; }

    static constexpr ColorValue DefaultTextColor = 0x0000FFFF;        // yellow
    static constexpr ColorValue DefaultShadowColor = 0x00000000;      // black
    static constexpr ColorValue DefaultLinkColor = 0x0000FFFF;        // yellow
    static constexpr ColorValue DefaultVisitedLinkColor = 0x00FF0000; // blue
    static constexpr ColorValue DefaultHoverLinkColor = 0x00000080;   // maroon

private:
    struct Field;
    static std::span<const Field> fields();

    QString m_programFolder;

    bool m_saveSettings = true;
    bool m_executeDaily = true;
    bool m_desktopNotifications = true;
    bool m_dialogAtStartup = true;
    bool m_remindEverybody = false;
    bool m_remindPersons = false;
    bool m_useHoverLinkColor = false;
    bool m_reminderFileWarning = true;
    bool m_reminderFileWarningAnswer = true;
    bool m_openRecentFile = true;
    bool m_useEmailLinks = true;
    bool m_showNameDays = false;
    bool m_overdueAtStartup = false;
    bool m_playCongratSound = false;
    bool m_playReminderSound = false;
    bool m_useRecycleBin = true;
    bool m_showReminderFileQuestion = true;
    bool m_reminderFileAnswer = true;
    bool m_reportSortAscending = true;
    bool m_defaultBackground = true;
    bool m_backgroundStretched = true;
    bool m_showCalendarWarning = true;
    qint32 m_daysInAdvance = 7;
    qint32 m_daysOverdue = 2;
    qint32 m_underlineMode = 0;
    qint32 m_country = 0;
    qint32 m_historyCount = 4;
    qint32 m_sortDate = 1;
    qint32 m_translucency = 0;
    qint32 m_reportSortColumn = 0;
    ColorValue m_textColor = DefaultTextColor;
    ColorValue m_shadowColor = DefaultShadowColor;
    ColorValue m_linkColor = DefaultLinkColor;
    ColorValue m_visitedLinkColor = DefaultVisitedLinkColor;
    ColorValue m_hoverLinkColor = DefaultHoverLinkColor;
    DateValue m_executeTime = 0.0;
    QString m_congratSoundFile;
    QString m_reminderSoundFile;
    QString m_recentFile;
    QString m_customColors;
    QString m_nameDayFile;
    QString m_userBackground;
};

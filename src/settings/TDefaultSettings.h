#pragma once

#include "core/DateValue.h"

#include <QLocale>
#include <QString>

class RegistryStore;
struct LanguageList;

// A colour as the settings keep it: the RGB number 0x00BBGGRR.
using TColor = qint32;

// The user's settings, one record for the whole run, owned by the application. Each setting has
// a getter that returns the built-in default when asked for it (the options dialog's reset) and
// a setter that enforces the setting's range.
class TDefaultSettings
{
public:
    // `programFolder` is the folder of the executable, where the name-day files are looked for.
    explicit TDefaultSettings(const QString &programFolder);

    bool operator==(const TDefaultSettings &) const = default;

    const QString &programFolder() const { return m_programFolder; }

    // Reads every setting from the store; missing or unreadable values give the defaults and
    // out-of-range numbers are corrected.
    void ReadSettings(RegistryStore &store);
    // Writes the settings that the options dialog saves, with the current language and the list
    // of languages; nothing when SaveSettings is off. False when a registry error ended the save
    // or the file could not be written (values written before that stay).
    bool WriteSettings(RegistryStore &store, int languageIndex, const LanguageList &languages) const;

    bool GetSaveSettings(bool useDefault = false) const { return useDefault ? true : SaveSettings; }
    void SetSaveSettings(bool value) { SaveSettings = value; }
    bool GetExecuteDaily(bool useDefault = false) const { return useDefault ? true : ExecuteDaily; }
    void SetExecuteDaily(bool value) { ExecuteDaily = value; }
    bool GetDialogAtStartup(bool useDefault = false) const { return useDefault ? true : DialogAtStartup; }
    void SetDialogAtStartup(bool value) { DialogAtStartup = value; }
    bool GetRemindEverybody(bool useDefault = false) const { return useDefault ? false : RemindEverybody; }
    void SetRemindEverybody(bool value) { RemindEverybody = value; }
    bool GetRemindPersons(bool useDefault = false) const { return useDefault ? false : RemindPersons; }
    void SetRemindPersons(bool value) { RemindPersons = value; }
    bool GetUseHoverLinkColor(bool useDefault = false) const { return useDefault ? false : UseHoverLinkColor; }
    void SetUseHoverLinkColor(bool value) { UseHoverLinkColor = value; }
    bool GetReminderFileWarning(bool useDefault = false) const { return useDefault ? true : ReminderFileWarning; }
    void SetReminderFileWarning(bool value) { ReminderFileWarning = value; }
    bool GetReminderFileWarningAnswer(bool useDefault = false) const
    {
        return useDefault ? true : ReminderFileWarningAnswer;
    }
    void SetReminderFileWarningAnswer(bool value) { ReminderFileWarningAnswer = value; }
    bool GetOpenRecentFile(bool useDefault = false) const { return useDefault ? false : OpenRecentFile; }
    void SetOpenRecentFile(bool value) { OpenRecentFile = value; }
    bool GetUseEmailLinks(bool useDefault = false) const { return useDefault ? true : UseEmailLinks; }
    void SetUseEmailLinks(bool value) { UseEmailLinks = value; }
    bool GetShowNameDays(bool useDefault = false) const { return useDefault ? false : ShowNameDays; }
    void SetShowNameDays(bool value) { ShowNameDays = value; }
    bool GetOverdueAtStartup(bool useDefault = false) const { return useDefault ? false : OverdueAtStartup; }
    void SetOverdueAtStartup(bool value) { OverdueAtStartup = value; }
    bool GetPlayCongratSound(bool useDefault = false) const { return useDefault ? false : PlayCongratSound; }
    void SetPlayCongratSound(bool value) { PlayCongratSound = value; }
    bool GetPlayReminderSound(bool useDefault = false) const { return useDefault ? false : PlayReminderSound; }
    void SetPlayReminderSound(bool value) { PlayReminderSound = value; }
    bool GetUseRecycleBin(bool useDefault = false) const { return useDefault ? true : UseRecycleBin; }
    void SetUseRecycleBin(bool value) { UseRecycleBin = value; }
    bool GetShowReminderFileQuestion(bool useDefault = false) const
    {
        return useDefault ? true : ShowReminderFileQuestion;
    }
    void SetShowReminderFileQuestion(bool value) { ShowReminderFileQuestion = value; }
    bool GetReminderFileAnswer(bool useDefault = false) const { return useDefault ? true : ReminderFileAnswer; }
    void SetReminderFileAnswer(bool value) { ReminderFileAnswer = value; }
    bool GetReportSortAscending(bool useDefault = false) const { return useDefault ? true : ReportSortAscending; }
    void SetReportSortAscending(bool value) { ReportSortAscending = value; }
    bool GetDefaultBackground(bool useDefault = false) const { return useDefault ? true : DefaultBackground; }
    void SetDefaultBackground(bool value) { DefaultBackground = value; }
    bool GetBackgroundStretched(bool useDefault = false) const { return useDefault ? true : BackgroundStretched; }
    void SetBackgroundStretched(bool value) { BackgroundStretched = value; }
    bool GetShowCalendarWarning(bool useDefault = false) const { return useDefault ? true : ShowCalendarWarning; }
    void SetShowCalendarWarning(bool value) { ShowCalendarWarning = value; }

    // Days reminded of ahead and back: 1 to 60, numbers outside are clamped.
    qint32 GetDaysInAdvance(bool useDefault = false) const { return useDefault ? 7 : DaysInAdvance; }
    void SetDaysInAdvance(qint32 value);
    qint32 GetDaysOverdue(bool useDefault = false) const { return useDefault ? 2 : DaysOverdue; }
    void SetDaysOverdue(qint32 value);
    // E-mail link underlining: 0 always, 1 on hover, 2 never; any other number is 2.
    qint32 GetUnderlineMode(bool useDefault = false) const { return useDefault ? 0 : UnderlineMode; }
    void SetUnderlineMode(qint32 value);
    // The country whose flag days are shown; 0 none, an unknown number shows none.
    qint32 GetCountry(bool useDefault = false) const { return useDefault ? 0 : Country; }
    void SetCountry(qint32 value) { Country = value; }
    // Entries of the recent-file list: 0 to 10, else the default.
    qint32 GetHistoryCount(bool useDefault = false) const { return useDefault ? 4 : HistoryCount; }
    void SetHistoryCount(qint32 value);
    // Date order of the main list: 1 full date, 2 month and day, 3 birthday order; else 1.
    qint32 GetSortDate(bool useDefault = false) const { return useDefault ? 1 : SortDate; }
    void SetSortDate(qint32 value);
    // Transparency of the birthday dialog in per cent; a number outside 0 to 90 reads as 0.
    qint32 GetTranslucency(bool useDefault = false) const;
    void SetTranslucency(qint32 value) { Translucency = value; }
    // Sort column of the printed list: 0 name, 1 birthday; a number outside reads as 0.
    qint32 GetReportSortColumn(bool useDefault = false) const;
    void SetReportSortColumn(qint32 value);

    TColor GetTextColor(bool useDefault = false) const { return useDefault ? DefaultTextColor : TextColor; }
    void SetTextColor(TColor value) { TextColor = value; }
    TColor GetShadowColor(bool useDefault = false) const { return useDefault ? DefaultShadowColor : ShadowColor; }
    void SetShadowColor(TColor value) { ShadowColor = value; }
    // The link colours give `fallback` while e-mail links are off (the hover colour also while
    // it is not used); in default mode they give their defaults.
    TColor GetLinkColor(TColor fallback, bool useDefault = false) const;
    void SetLinkColor(TColor value) { LinkColor = value; }
    TColor GetVisitedLinkColor(TColor fallback, bool useDefault = false) const;
    void SetVisitedLinkColor(TColor value) { VisitedLinkColor = value; }
    TColor GetHoverLinkColor(TColor fallback, bool useDefault = false) const;
    void SetHoverLinkColor(TColor value) { HoverLinkColor = value; }

    // The time of day of the daily birthday check; only the time part counts. Default 00:00.
    DateValue GetExecuteTime(bool useDefault = false) const { return useDefault ? 0.0 : ExecuteTime; }
    void SetExecuteTime(DateValue value) { ExecuteTime = value; }
    // Takes the time as the user typed it, in the locale's time format; text that is no time
    // sets 00:00.
    void SetExecuteTimeText(const QString &text, const QLocale &locale = QLocale());

    QString GetCongratSoundFile(bool useDefault = false) const { return useDefault ? QString() : CongratSoundFile; }
    void SetCongratSoundFile(const QString &value) { CongratSoundFile = value; }
    QString GetReminderSoundFile(bool useDefault = false) const { return useDefault ? QString() : ReminderSoundFile; }
    void SetReminderSoundFile(const QString &value) { ReminderSoundFile = value; }
    QString GetRecentFile(bool useDefault = false) const { return useDefault ? QString() : RecentFile; }
    void SetRecentFile(const QString &value) { RecentFile = value; }
    // The 16 custom colours of the colour dialog: "ColorA=rrggbb" ... "ColorP=...", CR LF between.
    QString GetCustomColors(bool useDefault = false) const { return useDefault ? QString() : CustomColors; }
    void SetCustomColors(const QString &value) { CustomColors = value; }
    // Default: NamesSv.ini in the program's folder if it is there, else Names.ini if that is
    // there, else empty; looked for each time.
    QString GetNameDayFile(bool useDefault = false) const;
    void SetNameDayFile(const QString &value) { NameDayFile = value; }
    QString GetUserBackground(bool useDefault = false) const { return useDefault ? QString() : UserBackground; }
    void SetUserBackground(const QString &value) { UserBackground = value; }

    // Whether the e-mail link is underlined, with or without the mouse over it.
    bool IsLinkUnderlined(bool mouseOver) const;
    // Whether anybody is reminded of at all.
    bool IsReminding() const { return RemindEverybody || RemindPersons; }

    static constexpr TColor DefaultTextColor = 0x0000FFFF;        // yellow
    static constexpr TColor DefaultShadowColor = 0x00000000;      // black
    static constexpr TColor DefaultLinkColor = 0x0000FFFF;        // yellow
    static constexpr TColor DefaultVisitedLinkColor = 0x00FF0000; // blue
    static constexpr TColor DefaultHoverLinkColor = 0x00000080;   // maroon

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
    TColor TextColor = DefaultTextColor;
    TColor ShadowColor = DefaultShadowColor;
    TColor LinkColor = DefaultLinkColor;
    TColor VisitedLinkColor = DefaultVisitedLinkColor;
    TColor HoverLinkColor = DefaultHoverLinkColor;
    DateValue ExecuteTime = 0.0;
    QString CongratSoundFile;
    QString ReminderSoundFile;
    QString RecentFile;
    QString CustomColors;
    QString NameDayFile;
    QString UserBackground;
};

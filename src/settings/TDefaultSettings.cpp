/*
 * Reads and writes the one settings record through a RegistryStore, keeping each value within its
 * range. ReadSettings takes every value from its section and falls back to the getter's built-in
 * default, running range-checked values through their setters. WriteSettings opens one section at
 * a time, writes values by name into that open key and closes it before the next section. A
 * section that cannot be opened throws RegistryError, which ends the save with false. The ranged
 * getters and setters here are the ones the header declares inline, kept out of line because they
 * hold range checks or look for files.
 */
#include "settings/TDefaultSettings.h"

#include "core/DebugLog.h"
#include "languages/LanguageList.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <algorithm>

namespace {
// These spell the same section paths as the StoreKeys constants, and a value is only found again
// under the same spelling.
const QString General = QStringLiteral("General");
const QString GeneralReport = QStringLiteral("General\\Report");
const QString GeneralLanguageFiles = QStringLiteral("General\\Language Files");
const QString Reminder = QStringLiteral("Reminder");
const QString ReminderDialog = QStringLiteral("Reminder\\Dialog");
const QString ReminderNames = QStringLiteral("Reminder\\Names");

// A writer's key that must open; failing to open it is a registry error of the save.
void openForWriting(RegistryStore &store, const QString &section)
{
    // Throwing rather than returning lets WriteSettings skip every later section at once and
    // report false from its catch.
    if (!store.OpenKey(section, true))
        throw RegistryError("cannot open the key " + section.toStdString());
}

qsizetype countValues(RegistryStore &store, const QString &section)
{
    // A section that does not open counts as 0 values rather than failing, and CloseKey is called
    // only when the key did open.
    if (!store.OpenKey(section, false))
        return 0;
    const qsizetype count = store.GetValueNames().size();
    store.CloseKey();
    return count;
}
} // namespace

TDefaultSettings::TDefaultSettings(const QString &programFolder) : m_programFolder(programFolder)
{
    // m_programFolder is set in the initializer list before this body runs, and
    // GetNameDayFile(true) needs it to look in the right folder.
    NameDayFile = GetNameDayFile(true);
}

void TDefaultSettings::SetDaysInAdvance(qint32 value)
{
    // Clamped rather than reset, so 0 becomes 1 and 75 becomes 60.
    DaysInAdvance = std::clamp(value, 1, 60);
}

void TDefaultSettings::SetDaysOverdue(qint32 value)
{
    DaysOverdue = std::clamp(value, 1, 60);
}

void TDefaultSettings::SetUnderlineMode(qint32 value)
{
    // An out-of-range number becomes 2 (never underline), not the default 0: 5 gives 2.
    UnderlineMode = value >= 0 && value <= 2 ? value : 2;
}

void TDefaultSettings::SetHistoryCount(qint32 value)
{
    // An out-of-range number becomes the default, so -1 or 11 gives 4.
    HistoryCount = value >= 0 && value <= 10 ? value : GetHistoryCount(true);
}

void TDefaultSettings::SetSortDate(qint32 value)
{
    // 0 or 4 gives the default 1.
    SortDate = value >= 1 && value <= 3 ? value : GetSortDate(true);
}

qint32 TDefaultSettings::GetTranslucency(bool useDefault) const
{
    if (useDefault)
        return 0;
    // The setter stores any number, so the range is enforced here on reading. WriteSettings writes
    // the raw field, so a stored 95 is written back as 95 but reads as 0.
    return Translucency >= 0 && Translucency <= 90 ? Translucency : 0;
}

qint32 TDefaultSettings::GetReportSortColumn(bool useDefault) const
{
    if (useDefault)
        return 0;
    // Like Translucency, the check is on reading, because ReadSettings assigns the field directly
    // without the setter.
    return ReportSortColumn == 0 || ReportSortColumn == 1 ? ReportSortColumn : 0;
}

void TDefaultSettings::SetReportSortColumn(qint32 value)
{
    ReportSortColumn = value == 0 || value == 1 ? value : 0;
}

TColor TDefaultSettings::GetLinkColor(TColor fallback, bool useDefault) const
{
    // Default mode ignores UseEmailLinks and `fallback`, so the options dialog's reset always gets
    // the built-in colour.
    if (useDefault)
        return DefaultLinkColor;
    return UseEmailLinks ? LinkColor : fallback;
}

TColor TDefaultSettings::GetVisitedLinkColor(TColor fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultVisitedLinkColor;
    return UseEmailLinks ? VisitedLinkColor : fallback;
}

TColor TDefaultSettings::GetHoverLinkColor(TColor fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultHoverLinkColor;
    // Both flags must be on. With UseEmailLinks on and UseHoverLinkColor off, `fallback` is
    // returned.
    return UseEmailLinks && UseHoverLinkColor ? HoverLinkColor : fallback;
}

void TDefaultSettings::SetExecuteTimeText(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    // The short format is tried first and the long one after, so text with seconds can still parse
    // when the short format has none.
    QTime time = locale.toTime(trimmed, QLocale::ShortFormat);
    if (!time.isValid())
        time = locale.toTime(trimmed, QLocale::LongFormat);
    // The time becomes the fraction of a day. For 07:30, 27,000,000 ms / 86,400,000 gives 0.3125.
    // Unparsable text gives 0.0, midnight.
    ExecuteTime = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

QString TDefaultSettings::GetNameDayFile(bool useDefault) const
{
    if (!useDefault)
        return NameDayFile;
    const QDir folder(m_programFolder);
    // NamesSv.ini wins when both files exist. The disk is checked on every call, so the answer
    // follows files added or removed while the program runs.
    for (const QString &name : {QStringLiteral("NamesSv.ini"), QStringLiteral("Names.ini")}) {
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

bool TDefaultSettings::IsLinkUnderlined(bool mouseOver) const
{
    if (!UseEmailLinks)
        return false;
    // Mode 0 underlines always, mode 1 only while the mouse is over the link, and mode 2 never.
    // For example, mode 1 with mouseOver false gives false.
    return mouseOver ? UnderlineMode == 0 || UnderlineMode == 1 : UnderlineMode == 0;
}

void TDefaultSettings::ReadSettings(RegistryStore &store)
{
    // Each read passes the getter in default mode as its fallback, so a missing value gets the
    // built-in default. TextColor, Country, Translucency and ReportSortColumn are stored as read,
    // without a setter's check.
    SaveSettings = store.ReadBool(General, QStringLiteral("Save Settings"), GetSaveSettings(true));
    OpenRecentFile = store.ReadBool(General, QStringLiteral("Open Recent File"), GetOpenRecentFile(true));
    SetHistoryCount(store.ReadInteger(General, QStringLiteral("History Files"), GetHistoryCount(true)));
    ExecuteDaily = store.ReadBool(ReminderDialog, QStringLiteral("Execute"), GetExecuteDaily(true));
    ExecuteTime = store.ReadDateTime(ReminderDialog, QStringLiteral("Execute Time"), GetExecuteTime(true));
    DialogAtStartup = store.ReadBool(ReminderDialog, QStringLiteral("Startup"), GetDialogAtStartup(true));
    TextColor = store.ReadInteger(ReminderDialog, QStringLiteral("Text Color"), GetTextColor(true));
    PlayCongratSound = store.ReadBool(ReminderDialog, QStringLiteral("Play Sound"), GetPlayCongratSound(true));
    CongratSoundFile = store.ReadString(ReminderDialog, QStringLiteral("Sound File"), GetCongratSoundFile(true));
    ReminderFileWarning = store.ReadBool(Reminder, QStringLiteral("Warning"), GetReminderFileWarning(true));
    SetDaysInAdvance(store.ReadInteger(Reminder, QStringLiteral("Days"), GetDaysInAdvance(true)));
    RemindEverybody = store.ReadBool(Reminder, QStringLiteral("Everybody"), GetRemindEverybody(true));

    // Persons are reminded only while some reminder file has chosen persons.
    RemindPersons = GetRemindPersons(true);
    // Short-circuiting means ReminderNames is opened only when the stored flag is true, so
    // CloseKey runs only after a successful open. If the key does not open, RemindPersons stays
    // false.
    if (store.ReadBool(Reminder, QStringLiteral("Persons"), GetRemindPersons(true))
        && store.OpenKey(ReminderNames, false)) {
        RemindPersons = store.HasSubKeys();
        store.CloseKey();
    }

    Country = store.ReadInteger(General, QStringLiteral("Country"), GetCountry(true));
    ShowNameDays = store.ReadBool(General, QStringLiteral("Name Day"), GetShowNameDays(true));
    UseEmailLinks = store.ReadBool(ReminderDialog, QStringLiteral("Use Email"), GetUseEmailLinks(true));
    // The fallback 0 passed to the link getters is ignored in default mode.
    LinkColor = store.ReadInteger(ReminderDialog, QStringLiteral("Link Color"), GetLinkColor(0, true));
    VisitedLinkColor = store.ReadInteger(ReminderDialog, QStringLiteral("VLink Color"), GetVisitedLinkColor(0, true));
    UseHoverLinkColor = store.ReadBool(ReminderDialog, QStringLiteral("Use ALink Color"), GetUseHoverLinkColor(true));
    HoverLinkColor = store.ReadInteger(ReminderDialog, QStringLiteral("ALink Color"), GetHoverLinkColor(0, true));
    SetUnderlineMode(store.ReadInteger(ReminderDialog, QStringLiteral("Underline"), GetUnderlineMode(true)));
    SetSortDate(store.ReadInteger(General, QStringLiteral("Sort Date"), GetSortDate(true)));
    SetDaysOverdue(store.ReadInteger(Reminder, QStringLiteral("Days Overdue"), GetDaysOverdue(true)));
    OverdueAtStartup = store.ReadBool(Reminder, QStringLiteral("Overdue Startup"), GetOverdueAtStartup(true));
    PlayReminderSound = store.ReadBool(Reminder, QStringLiteral("Play Sound"), GetPlayReminderSound(true));
    ReminderSoundFile = store.ReadString(Reminder, QStringLiteral("Sound File"), GetReminderSoundFile(true));
    UseRecycleBin = store.ReadBool(General, QStringLiteral("Use Recycle Bin"), GetUseRecycleBin(true));
    RecentFile = store.ReadString(General, QStringLiteral("Recent File"), GetRecentFile(true));
    ShowReminderFileQuestion =
        store.ReadBool(General, QStringLiteral("Show Reminder File Question"), GetShowReminderFileQuestion(true));
    ReminderFileAnswer = store.ReadBool(General, QStringLiteral("Reminder File Answer"), GetReminderFileAnswer(true));
    ReminderFileWarningAnswer =
        store.ReadBool(Reminder, QStringLiteral("Warning Answer"), GetReminderFileWarningAnswer(true));
    Translucency = store.ReadInteger(ReminderDialog, QStringLiteral("Translucent"), GetTranslucency(true));
    CustomColors = store.ReadString(General, QStringLiteral("Custom Colors"), GetCustomColors(true));
    ReportSortColumn = store.ReadInteger(GeneralReport, QStringLiteral("Column Sort"), GetReportSortColumn(true));
    ReportSortAscending =
        store.ReadBool(GeneralReport, QStringLiteral("Column Sort Ascending"), GetReportSortAscending(true));
    // The default is looked up again at reading time, so a missing stored value picks up whichever
    // name-day file is present now.
    NameDayFile = store.ReadString(General, QStringLiteral("Name Day File"), GetNameDayFile(true));
    DefaultBackground = store.ReadBool(ReminderDialog, QStringLiteral("Default Background"), GetDefaultBackground(true));
    UserBackground = store.ReadString(ReminderDialog, QStringLiteral("User Background"), GetUserBackground(true));
    ShadowColor = store.ReadInteger(ReminderDialog, QStringLiteral("Shadow Color"), GetShadowColor(true));
    BackgroundStretched = store.ReadBool(ReminderDialog, QStringLiteral("Stretched"), GetBackgroundStretched(true));
    ShowCalendarWarning =
        store.ReadBool(General, QStringLiteral("Show Calendar Warning"), GetShowCalendarWarning(true));
}

bool TDefaultSettings::WriteSettings(RegistryStore &store, int languageIndex, const LanguageList &languages) const
{
    // Saving is switched off, which counts as success, and nothing at all is written.
    if (!SaveSettings)
        return true;
    bool saved = true;
    try {
        // Erasing first removes numbered values left from a longer earlier list, since only "1" to
        // "n" are written below. The section is erased even when there are no languages to write.
        store.EraseSection(GeneralLanguageFiles);

        // The writes below take no section name and go to the key opened last, so each group must
        // sit between its openForWriting and CloseKey.
        openForWriting(store, General);
        store.WriteInteger(QStringLiteral("Language"), languageIndex);
        store.WriteInteger(QStringLiteral("History Files"), HistoryCount);
        store.WriteBool(QStringLiteral("Use Recycle Bin"), UseRecycleBin);
        store.WriteBool(QStringLiteral("Show Reminder File Question"), ShowReminderFileQuestion);
        store.WriteBool(QStringLiteral("Open Recent File"), OpenRecentFile);
        store.WriteInteger(QStringLiteral("Country"), Country);
        store.WriteBool(QStringLiteral("Name Day"), ShowNameDays);
        store.WriteString(QStringLiteral("Name Day File"), NameDayFile);
        store.WriteString(QStringLiteral("Custom Colors"), CustomColors);
        // CloseKey comes first in the expression, so every key is closed even after an earlier
        // failure. With the operands swapped, a false `saved` would skip the close.
        saved = store.CloseKey() && saved;

        if (languages.count() > 0) {
            openForWriting(store, GeneralLanguageFiles);
            // The language files follow the two built-in languages; value "1" is index 2.
            const QStringList values = languages.registryValues();
            for (qsizetype i = 0; i < values.size(); ++i) {
                // Value names and description indices are offset by one against each other. For i
                // = 0, value "1" is written and descriptions[2], the first language after the two
                // built-in ones, is logged.
                DEBUG_LOG(QStringLiteral("Saving language '%1'").arg(languages.descriptions.value(i + 2)));
                store.WriteString(QString::number(i + 1), values.at(i));
            }
            saved = store.CloseKey() && saved;
            // The count reopens the section for reading after it was closed, so it shows what the
            // store holds rather than what was sent.
            DEBUG_LOG(QStringLiteral("Saved %1 languages").arg(countValues(store, GeneralLanguageFiles)));
        }

        openForWriting(store, GeneralReport);
        store.WriteBool(QStringLiteral("Column Sort Ascending"), ReportSortAscending);
        store.WriteInteger(QStringLiteral("Column Sort"), ReportSortColumn);
        saved = store.CloseKey() && saved;

        openForWriting(store, Reminder);
        store.WriteInteger(QStringLiteral("Days"), DaysInAdvance);
        store.WriteBool(QStringLiteral("Everybody"), RemindEverybody);
        store.WriteBool(QStringLiteral("Persons"), RemindPersons);
        store.WriteBool(QStringLiteral("Warning"), ReminderFileWarning);
        store.WriteInteger(QStringLiteral("Days Overdue"), DaysOverdue);
        store.WriteBool(QStringLiteral("Overdue Startup"), OverdueAtStartup);
        store.WriteBool(QStringLiteral("Play Sound"), PlayReminderSound);
        store.WriteString(QStringLiteral("Sound File"), ReminderSoundFile);
        saved = store.CloseKey() && saved;

        openForWriting(store, ReminderDialog);
        store.WriteBool(QStringLiteral("Execute"), ExecuteDaily);
        store.WriteDateTime(QStringLiteral("Execute Time"), ExecuteTime);
        store.WriteBool(QStringLiteral("Startup"), DialogAtStartup);
        store.WriteInteger(QStringLiteral("Text Color"), TextColor);
        store.WriteBool(QStringLiteral("Play Sound"), PlayCongratSound);
        store.WriteString(QStringLiteral("Sound File"), CongratSoundFile);
        store.WriteBool(QStringLiteral("Use Email"), UseEmailLinks);
        store.WriteInteger(QStringLiteral("VLink Color"), VisitedLinkColor);
        store.WriteInteger(QStringLiteral("Link Color"), LinkColor);
        store.WriteBool(QStringLiteral("Use ALink Color"), UseHoverLinkColor);
        store.WriteInteger(QStringLiteral("ALink Color"), HoverLinkColor);
        store.WriteInteger(QStringLiteral("Underline"), UnderlineMode);
        store.WriteInteger(QStringLiteral("Translucent"), Translucency);
        store.WriteBool(QStringLiteral("Default Background"), DefaultBackground);
        store.WriteString(QStringLiteral("User Background"), UserBackground);
        store.WriteInteger(QStringLiteral("Shadow Color"), ShadowColor);
        store.WriteBool(QStringLiteral("Stretched"), BackgroundStretched);
        saved = store.CloseKey() && saved;
    } catch (const RegistryError &) {
        return false;
    }
    return saved;
}

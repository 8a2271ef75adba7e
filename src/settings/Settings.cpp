#include "settings/Settings.h"

#include "core/DebugLog.h"
#include "languages/LanguageList.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTime>
#include <algorithm>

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
    NameDayFile = nameDayFile(true);
}

void Settings::setDaysInAdvance(qint32 value)
{
    DaysInAdvance = std::clamp(value, 1, 60);
}

void Settings::setDaysOverdue(qint32 value)
{
    DaysOverdue = std::clamp(value, 1, 60);
}

void Settings::setUnderlineMode(qint32 value)
{
    UnderlineMode = value >= 0 && value <= 2 ? value : 2;
}

void Settings::setHistoryCount(qint32 value)
{
    HistoryCount = value >= 0 && value <= 10 ? value : historyCount(true);
}

void Settings::setSortDate(qint32 value)
{
    SortDate = value >= 1 && value <= 3 ? value : sortDate(true);
}

qint32 Settings::translucency(bool useDefault) const
{
    if (useDefault)
        return 0;
    return Translucency >= 0 && Translucency <= 90 ? Translucency : 0;
}

qint32 Settings::reportSortColumn(bool useDefault) const
{
    if (useDefault)
        return 0;
    return ReportSortColumn == 0 || ReportSortColumn == 1 ? ReportSortColumn : 0;
}

void Settings::setReportSortColumn(qint32 value)
{
    ReportSortColumn = value == 0 || value == 1 ? value : 0;
}

ColorValue Settings::linkColor(ColorValue fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultLinkColor;
    return UseEmailLinks ? LinkColor : fallback;
}

ColorValue Settings::visitedLinkColor(ColorValue fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultVisitedLinkColor;
    return UseEmailLinks ? VisitedLinkColor : fallback;
}

ColorValue Settings::hoverLinkColor(ColorValue fallback, bool useDefault) const
{
    if (useDefault)
        return DefaultHoverLinkColor;
    return UseEmailLinks && UseHoverLinkColor ? HoverLinkColor : fallback;
}

void Settings::setExecuteTimeText(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    QTime time = locale.toTime(trimmed, QLocale::ShortFormat);
    if (!time.isValid())
        time = locale.toTime(trimmed, QLocale::LongFormat);
    ExecuteTime = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

QString Settings::nameDayFile(bool useDefault) const
{
    if (!useDefault)
        return NameDayFile;
    const QDir folder(m_programFolder);
    for (const QString &name : {QStringLiteral("NamesSv.ini"), QStringLiteral("Names.ini")}) {
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

bool Settings::isLinkUnderlined(bool mouseOver) const
{
    if (!UseEmailLinks)
        return false;
    return mouseOver ? UnderlineMode == 0 || UnderlineMode == 1 : UnderlineMode == 0;
}

void Settings::readSettings(RegistryStore &store)
{
    SaveSettings = store.readBool(General, QStringLiteral("Save Settings"), saveSettings(true));
    OpenRecentFile = store.readBool(General, QStringLiteral("Open Recent File"), openRecentFile(true));
    setHistoryCount(store.readInteger(General, QStringLiteral("History Files"), historyCount(true)));
    ExecuteDaily = store.readBool(ReminderDialog, QStringLiteral("Execute"), executeDaily(true));
    ExecuteTime = store.readDateTime(ReminderDialog, QStringLiteral("Execute Time"), executeTime(true));
    DialogAtStartup = store.readBool(ReminderDialog, QStringLiteral("Startup"), dialogAtStartup(true));
    TextColor = store.readInteger(ReminderDialog, QStringLiteral("Text Color"), textColor(true));
    PlayCongratSound = store.readBool(ReminderDialog, QStringLiteral("Play Sound"), playCongratSound(true));
    CongratSoundFile = store.readString(ReminderDialog, QStringLiteral("Sound File"), congratSoundFile(true));
    ReminderFileWarning = store.readBool(Reminder, QStringLiteral("Warning"), reminderFileWarning(true));
    setDaysInAdvance(store.readInteger(Reminder, QStringLiteral("Days"), daysInAdvance(true)));
    RemindEverybody = store.readBool(Reminder, QStringLiteral("Everybody"), remindEverybody(true));

    // Persons are reminded only while some reminder file has chosen persons.
    RemindPersons = remindPersons(true);
    if (store.readBool(Reminder, QStringLiteral("Persons"), remindPersons(true))
        && store.openKey(ReminderNames, false)) {
        RemindPersons = store.hasSubKeys();
        store.closeKey();
    }

    Country = store.readInteger(General, QStringLiteral("Country"), country(true));
    ShowNameDays = store.readBool(General, QStringLiteral("Name Day"), showNameDays(true));
    UseEmailLinks = store.readBool(ReminderDialog, QStringLiteral("Use Email"), useEmailLinks(true));
    LinkColor = store.readInteger(ReminderDialog, QStringLiteral("Link Color"), linkColor(0, true));
    VisitedLinkColor = store.readInteger(ReminderDialog, QStringLiteral("VLink Color"), visitedLinkColor(0, true));
    UseHoverLinkColor = store.readBool(ReminderDialog, QStringLiteral("Use ALink Color"), useHoverLinkColor(true));
    HoverLinkColor = store.readInteger(ReminderDialog, QStringLiteral("ALink Color"), hoverLinkColor(0, true));
    setUnderlineMode(store.readInteger(ReminderDialog, QStringLiteral("Underline"), underlineMode(true)));
    setSortDate(store.readInteger(General, QStringLiteral("Sort Date"), sortDate(true)));
    setDaysOverdue(store.readInteger(Reminder, QStringLiteral("Days Overdue"), daysOverdue(true)));
    OverdueAtStartup = store.readBool(Reminder, QStringLiteral("Overdue Startup"), overdueAtStartup(true));
    PlayReminderSound = store.readBool(Reminder, QStringLiteral("Play Sound"), playReminderSound(true));
    ReminderSoundFile = store.readString(Reminder, QStringLiteral("Sound File"), reminderSoundFile(true));
    UseRecycleBin = store.readBool(General, QStringLiteral("Use Recycle Bin"), useRecycleBin(true));
    RecentFile = store.readString(General, QStringLiteral("Recent File"), recentFile(true));
    ShowReminderFileQuestion =
        store.readBool(General, QStringLiteral("Show Reminder File Question"), showReminderFileQuestion(true));
    ReminderFileAnswer = store.readBool(General, QStringLiteral("Reminder File Answer"), reminderFileAnswer(true));
    ReminderFileWarningAnswer =
        store.readBool(Reminder, QStringLiteral("Warning Answer"), reminderFileWarningAnswer(true));
    Translucency = store.readInteger(ReminderDialog, QStringLiteral("Translucent"), translucency(true));
    CustomColors = store.readString(General, QStringLiteral("Custom Colors"), customColors(true));
    ReportSortColumn = store.readInteger(GeneralReport, QStringLiteral("Column Sort"), reportSortColumn(true));
    ReportSortAscending =
        store.readBool(GeneralReport, QStringLiteral("Column Sort Ascending"), reportSortAscending(true));
    NameDayFile = store.readString(General, QStringLiteral("Name Day File"), nameDayFile(true));
    DefaultBackground = store.readBool(ReminderDialog, QStringLiteral("Default Background"), defaultBackground(true));
    UserBackground = store.readString(ReminderDialog, QStringLiteral("User Background"), userBackground(true));
    ShadowColor = store.readInteger(ReminderDialog, QStringLiteral("Shadow Color"), shadowColor(true));
    BackgroundStretched = store.readBool(ReminderDialog, QStringLiteral("Stretched"), backgroundStretched(true));
    ShowCalendarWarning =
        store.readBool(General, QStringLiteral("Show Calendar Warning"), showCalendarWarning(true));
}

bool Settings::writeSettings(RegistryStore &store, int languageIndex, const LanguageList &languages) const
{
    if (!SaveSettings)
        return true;
    bool saved = true;
    try {
        store.eraseSection(GeneralLanguageFiles);

        openForWriting(store, General);
        store.writeInteger(QStringLiteral("Language"), languageIndex);
        store.writeInteger(QStringLiteral("History Files"), HistoryCount);
        store.writeBool(QStringLiteral("Use Recycle Bin"), UseRecycleBin);
        store.writeBool(QStringLiteral("Show Reminder File Question"), ShowReminderFileQuestion);
        store.writeBool(QStringLiteral("Open Recent File"), OpenRecentFile);
        store.writeInteger(QStringLiteral("Country"), Country);
        store.writeBool(QStringLiteral("Name Day"), ShowNameDays);
        store.writeString(QStringLiteral("Name Day File"), NameDayFile);
        store.writeString(QStringLiteral("Custom Colors"), CustomColors);
        saved = store.closeKey() && saved;

        if (languages.count() > 0) {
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

        openForWriting(store, GeneralReport);
        store.writeBool(QStringLiteral("Column Sort Ascending"), ReportSortAscending);
        store.writeInteger(QStringLiteral("Column Sort"), ReportSortColumn);
        saved = store.closeKey() && saved;

        openForWriting(store, Reminder);
        store.writeInteger(QStringLiteral("Days"), DaysInAdvance);
        store.writeBool(QStringLiteral("Everybody"), RemindEverybody);
        store.writeBool(QStringLiteral("Persons"), RemindPersons);
        store.writeBool(QStringLiteral("Warning"), ReminderFileWarning);
        store.writeInteger(QStringLiteral("Days Overdue"), DaysOverdue);
        store.writeBool(QStringLiteral("Overdue Startup"), OverdueAtStartup);
        store.writeBool(QStringLiteral("Play Sound"), PlayReminderSound);
        store.writeString(QStringLiteral("Sound File"), ReminderSoundFile);
        saved = store.closeKey() && saved;

        openForWriting(store, ReminderDialog);
        store.writeBool(QStringLiteral("Execute"), ExecuteDaily);
        store.writeDateTime(QStringLiteral("Execute Time"), ExecuteTime);
        store.writeBool(QStringLiteral("Startup"), DialogAtStartup);
        store.writeInteger(QStringLiteral("Text Color"), TextColor);
        store.writeBool(QStringLiteral("Play Sound"), PlayCongratSound);
        store.writeString(QStringLiteral("Sound File"), CongratSoundFile);
        store.writeBool(QStringLiteral("Use Email"), UseEmailLinks);
        store.writeInteger(QStringLiteral("VLink Color"), VisitedLinkColor);
        store.writeInteger(QStringLiteral("Link Color"), LinkColor);
        store.writeBool(QStringLiteral("Use ALink Color"), UseHoverLinkColor);
        store.writeInteger(QStringLiteral("ALink Color"), HoverLinkColor);
        store.writeInteger(QStringLiteral("Underline"), UnderlineMode);
        store.writeInteger(QStringLiteral("Translucent"), Translucency);
        store.writeBool(QStringLiteral("Default Background"), DefaultBackground);
        store.writeString(QStringLiteral("User Background"), UserBackground);
        store.writeInteger(QStringLiteral("Shadow Color"), ShadowColor);
        store.writeBool(QStringLiteral("Stretched"), BackgroundStretched);
        saved = store.closeKey() && saved;
    } catch (const RegistryError &) {
        return false;
    }
    return saved;
}

#include "settings/OptionsValues.h"

#include "core/DateFormat.h"
#include "core/DateValue.h"
#include "core/DebugLog.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"

#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {
bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString timeText(DateValue value, const FormatSettings &format)
{
    const double fraction = value - std::floor(value);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::lround(fraction * 86400000.0)) % 86400000);
    return DateFormat::formatDateTime(format.shortTimeFormat, QDate(1899, 12, 30), time, format);
}
} // namespace

OptionsValues OptionsValues::fromSettings(const Settings &settings, const FormatSettings &format, bool useDefault)
{
    const bool d = useDefault;
    OptionsValues values;
    values.saveSettings = settings.saveSettings(d);
    values.historyCount = settings.historyCount(d);
    values.openRecentFile = settings.openRecentFile(d);
    values.useRecycleBin = settings.useRecycleBin(d);
    values.country = settings.country(d);
    values.showNameDays = settings.showNameDays(d);
    values.nameDayFile = settings.nameDayFile(d);
    values.executeTimeText = timeText(settings.executeTime(d), format);
    values.executeDaily = settings.executeDaily(d);
    values.playCongratSound = settings.playCongratSound(d);
    values.congratSoundFile = settings.congratSoundFile(d);
    values.dialogAtStartup = settings.dialogAtStartup(d);
    values.reminderFileWarning = settings.reminderFileWarning(d);
    values.showReminderFileQuestion = settings.showReminderFileQuestion(d);
    values.desktopNotifications = settings.desktopNotifications(d);
    values.daysInAdvance = checkedDays(settings.daysInAdvance(d));
    values.daysOverdue = checkedDays(settings.daysOverdue(d));
    values.overdueAtStartup = settings.overdueAtStartup(d);
    values.playReminderSound = settings.playReminderSound(d);
    values.reminderSoundFile = settings.reminderSoundFile(d);
    values.remindEverybody = settings.remindEverybody(d);
    values.remindPersons = settings.remindPersons(d);
    values.customColors = settings.customColors(d);
    values.textColor = settings.textColor(d);
    values.shadowColor = settings.shadowColor(d);
    values.useEmailLinks = settings.useEmailLinks(d);
    values.linkColor = settings.linkColor(Settings::DefaultLinkColor, d);
    values.visitedLinkColor = settings.visitedLinkColor(Settings::DefaultVisitedLinkColor, d);
    values.hoverLinkColor = settings.hoverLinkColor(Settings::DefaultHoverLinkColor, d);
    values.useHoverLinkColor = settings.useHoverLinkColor(d);
    values.underlineMode = settings.underlineMode(d);
    values.translucency = settings.translucency(d);
    values.userBackgroundChecked = !settings.defaultBackground(d);
    values.userBackground = settings.userBackground(d);
    values.backgroundStretched = settings.backgroundStretched(d);
    values.reportSortColumn = settings.reportSortColumn(d);
    values.reportSortAscending = settings.reportSortAscending(d);
    return values;
}

void OptionsValues::applyTo(Settings &settings, const FormatSettings &format) const
{
    settings.setSaveSettings(saveSettings);
    settings.setHistoryCount(historyCount);
    settings.setOpenRecentFile(openRecentFile);
    settings.setUseRecycleBin(useRecycleBin);
    settings.setShowNameDays(showNameDays && fileExists(nameDayFile));
    settings.setNameDayFile(nameDayFile);
    settings.setCountry(country);
    settings.setPlayCongratSound(playCongratSound && fileExists(congratSoundFile));
    settings.setCongratSoundFile(congratSoundFile);
    settings.setExecuteDaily(executeDaily);
    const std::optional<QTime> time = DateFormat::strToTime(executeTimeText, format);
    settings.setExecuteTime(time ? time->msecsSinceStartOfDay() / 86400000.0 : 0.0);
    settings.setDialogAtStartup(dialogAtStartup);
    settings.setReminderFileWarning(reminderFileWarning);
    settings.setShowReminderFileQuestion(showReminderFileQuestion);
    settings.setDesktopNotifications(desktopNotifications);
    settings.setRemindEverybody(remindEverybody);
    settings.setRemindPersons(remindPersons);
    settings.setDaysInAdvance(checkedDays(daysInAdvance));
    settings.setDaysOverdue(checkedDays(daysOverdue));
    settings.setOverdueAtStartup(overdueAtStartup);
    settings.setPlayReminderSound(playReminderSound && fileExists(reminderSoundFile));
    settings.setReminderSoundFile(reminderSoundFile);
    settings.setCustomColors(customColors);
    settings.setTextColor(textColor);
    settings.setShadowColor(shadowColor);
    settings.setUseEmailLinks(useEmailLinks);
    settings.setLinkColor(linkColor);
    settings.setVisitedLinkColor(visitedLinkColor);
    settings.setHoverLinkColor(hoverLinkColor);
    settings.setUseHoverLinkColor(useHoverLinkColor);
    settings.setUnderlineMode(underlineMode);
    settings.setTranslucency(translucency);
    settings.setDefaultBackground(!(userBackgroundChecked && fileExists(userBackground)));
    settings.setUserBackground(userBackground);
    settings.setBackgroundStretched(backgroundStretched);
    settings.setReportSortColumn(reportSortColumn);
    settings.setReportSortAscending(reportSortAscending);
}

void OptionsValues::settleFirstRunAnswers(Settings &settings)
{
    if (!settings.reminderFileWarning())
        settings.setReminderFileWarningAnswer(false);
    if (!settings.showReminderFileQuestion())
        settings.setReminderFileAnswer(false);
}

qint32 OptionsValues::checkedDays(qint32 days)
{
    return std::clamp(days, 1, 60);
}

ExecuteTimeCheck checkExecuteTime(const QString &text, bool fieldEnabled, bool daily, const FormatSettings &format,
                                  QString &normalised)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (fieldEnabled && daily)
            return ExecuteTimeCheck::MustEnter;
        normalised = trimmed;
        return ExecuteTimeCheck::Valid;
    }
    const std::optional<QTime> time = DateFormat::strToTime(trimmed, format);
    if (!time)
        return ExecuteTimeCheck::Invalid;
    normalised = DateFormat::formatDateTime(format.shortTimeFormat, QDate(1899, 12, 30), *time, format);
    return ExecuteTimeCheck::Valid;
}

bool writeOptions(RegistryStore &store, const Settings &settings, int languageIndex, const LanguageList &languages)
{
    try {
        if (!store.openKey(QStringLiteral("General"), true)) {
            DEBUG_LOG(QStringLiteral("Failed to open registry key"));
            return false;
        }
        store.writeBool(QStringLiteral("Save Settings"), settings.saveSettings());
        if (!store.closeKey()) {
            DEBUG_LOG(QStringLiteral("Error saving settings to the Registry."));
            return false;
        }
    } catch (const RegistryError &) {
        store.closeKey();
        DEBUG_LOG(QStringLiteral("Error saving settings to the Registry."));
        return false;
    }
    if (!settings.writeSettings(store, languageIndex, languages)) {
        DEBUG_LOG(QStringLiteral("Error saving settings to the Registry."));
        return false;
    }
    return true;
}

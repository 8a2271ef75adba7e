/*
 * Converts between the stored settings and the options dialog's values, and writes them to the
 * store. fromSettings copies the setting values and turns the stored execute time, a fraction of a
 * day, into text. defaults starts from that and resets every setting whose source is the options
 * dialog. applyTo turns the text back into a day fraction and writes only those same dialog
 * settings into the settings. checkExecuteTime validates the time field on OK, and writeOptions
 * saves the settings to the store.
 */
#include "settings/OptionsValues.h"

#include "core/DateFormat.h"
#include "core/DateValue.h"
#include "core/DebugLog.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"

#include <QFileInfo>
#include <QTime>
#include <cmath>

namespace {
bool fileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString timeText(DateValue value, const FormatSettings &format)
{
    // Only the fraction of the day value is the time: 0.75 gives 64800000 ms, which is 18:00. The
    // modulo turns a fraction that rounds up to a whole day back into midnight. The fixed date is
    // there only because the formatter needs one.
    const double fraction = value - std::floor(value);
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(std::lround(fraction * 86400000.0)) % 86400000);
    return DateFormat::formatDateTime(format.shortTimeFormat, QDate(1899, 12, 30), time, format);
}
} // namespace

OptionsValues OptionsValues::fromSettings(const Settings &settings, const FormatSettings &format)
{
    OptionsValues values;
    // Copies the whole base part. The three link colours are then replaced by what each accessor
    // returns when given its default.
    static_cast<SettingValues &>(values) = settings.values();
    values.setValue<Setting::LinkColor>(settings.values().linkColor(values.defaultValue<Setting::LinkColor>()));
    values.setValue<Setting::VisitedLinkColor>(settings.values().visitedLinkColor(values.defaultValue<Setting::VisitedLinkColor>()));
    values.setValue<Setting::HoverLinkColor>(settings.values().hoverLinkColor(values.defaultValue<Setting::HoverLinkColor>()));
    values.executeTimeText = timeText(values.value<Setting::ExecuteTime>(), format);
    return values;
}

OptionsValues OptionsValues::defaults(const Settings &settings, const FormatSettings &format)
{
    OptionsValues values = fromSettings(settings, format);
    for (const SettingDeclaration &declaration : SettingDeclarations) {
        if (declaration.source == SettingSource::OptionsDialog)
            values.setValue(declaration.key, values.defaultValue(declaration.key));
    }
    // Recomputed because the reset may have changed the execute time.
    values.executeTimeText = timeText(values.value<Setting::ExecuteTime>(), format);
    return values;
}

void OptionsValues::applyTo(Settings &settings, const FormatSettings &format) const
{
    // A copy is changed so that this object stays as the dialog left it.
    OptionsValues chosen = *this;
    chosen.setValue<Setting::ShowNameDays>(value<Setting::ShowNameDays>() && fileExists(value<Setting::NameDayFile>()));
    chosen.setValue<Setting::PlayCongratSound>(value<Setting::PlayCongratSound>()
                                               && fileExists(value<Setting::CongratSoundFile>()));
    chosen.setValue<Setting::PlayReminderSound>(value<Setting::PlayReminderSound>()
                                                && fileExists(value<Setting::ReminderSoundFile>()));
    chosen.setValue<Setting::DefaultBackground>(value<Setting::DefaultBackground>()
                                                || !fileExists(value<Setting::UserBackground>()));
    const std::optional<QTime> time = DateFormat::strToTime(executeTimeText, format);
    // The parsed time becomes a fraction of a day, so 18:00 gives 0.75. Text that does not parse
    // stores 0.0.
    chosen.setValue<Setting::ExecuteTime>(time ? time->msecsSinceStartOfDay() / 86400000.0 : 0.0);
    for (const SettingDeclaration &declaration : SettingDeclarations) {
        if (declaration.source == SettingSource::OptionsDialog)
            settings.setValue(declaration.key, chosen.value(declaration.key));
    }
}

ExecuteTimeCheck checkExecuteTime(const QString &text, bool fieldEnabled, bool daily, const FormatSettings &format,
                                  QString &normalised)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        if (fieldEnabled && daily)
            return ExecuteTimeCheck::MustEnter;
        // An empty field that is not required counts as valid and empties the normalised text.
        normalised = trimmed;
        return ExecuteTimeCheck::Valid;
    }
    const std::optional<QTime> time = DateFormat::strToTime(trimmed, format);
    // On Invalid, normalised is left as the caller passed it.
    if (!time)
        return ExecuteTimeCheck::Invalid;
    normalised = DateFormat::formatDateTime(format.shortTimeFormat, QDate(1899, 12, 30), *time, format);
    return ExecuteTimeCheck::Valid;
}

bool writeOptions(RegistryStore &store, const Settings &settings, int languageIndex, const LanguageList &languages)
{
    try {
        if (!settings.writeValues(store, {Setting::SaveSettings})) {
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

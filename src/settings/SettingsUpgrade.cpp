#include "settings/SettingsUpgrade.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "languages/Languages.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "settings/TDefaultSettings.h"

#include <QDir>
#include <optional>

namespace {
const QString General = QStringLiteral("General");
const QString ReminderDialog = QStringLiteral("Reminder\\Dialog");

// Opens a key that a step writes into, creating it; failing is a registry error of the step.
void openCreating(RegistryStore &store, const QString &section)
{
    if (!store.OpenKey(section, true))
        throw RegistryError("cannot create the key " + section.toStdString());
}

void erase(RegistryStore &store, const QString &section)
{
    if (!store.EraseSection(section))
        throw RegistryError("cannot erase the key " + section.toStdString());
}

void deleteValues(RegistryStore &store, const QString &section, const QStringList &names)
{
    if (!store.OpenKey(section, false))
        return;
    for (const QString &name : names)
        store.DeleteValue(name);
    store.CloseKey();
}

void renameValue(RegistryStore &store, const QString &section, const QString &oldName, const QString &newName)
{
    if (!store.OpenKey(section, false))
        return;
    store.RenameValue(oldName, newName);
    store.CloseKey();
}

std::optional<bool> takeBool(RegistryStore &store, const QString &name)
{
    if (!store.ValueExists(name))
        return std::nullopt;
    const bool value = store.ReadBoolValue(name);
    store.DeleteValue(name);
    return value;
}

void upgradeTo310(RegistryStore &store, const TDefaultSettings &)
{
    deleteValues(store, QStringLiteral("Birthday Dialog"), {QStringLiteral("Control Files")});
    if (!store.OpenKey(General, false))
        return;
    const std::optional<bool> toolbar = takeBool(store, QStringLiteral("Toolbar"));
    store.CloseKey();
    if (toolbar) {
        openCreating(store, QStringLiteral("General\\Toolbar"));
        store.WriteBool(QStringLiteral("Buttons"), *toolbar);
        store.CloseKey();
    }
}

void upgradeTo320(RegistryStore &store, const TDefaultSettings &)
{
    store.MoveKey(QStringLiteral("Even Birthday Check"), QStringLiteral("Birthday Reminder"));
    store.MoveKey(QStringLiteral("General\\Printout\\HTML"), QStringLiteral("General\\HTML"));
    deleteValues(store, QStringLiteral("Birthday Reminder"), {QStringLiteral("Startup")});
    deleteValues(store, QStringLiteral("General\\HTML"), {QStringLiteral("Clock")});
    erase(store, QStringLiteral("General\\Printout"));
}

void upgradeTo321(RegistryStore &store, const TDefaultSettings &)
{
    deleteValues(store, General, {QStringLiteral("Display Age")});
}

void upgradeTo330(RegistryStore &store, const TDefaultSettings &)
{
    store.MoveKey(QStringLiteral("General\\HTML"), QStringLiteral("Color\\HTML"));
    // The tool bar's two switches live in "General\Toolbar", where 3.10 put them.
    std::optional<bool> buttons;
    std::optional<bool> text;
    if (store.OpenKey(QStringLiteral("General\\Toolbar"), false)) {
        if (store.ValueExists(QStringLiteral("Buttons")))
            buttons = store.ReadBoolValue(QStringLiteral("Buttons"));
        if (store.ValueExists(QStringLiteral("Text")))
            text = store.ReadBoolValue(QStringLiteral("Text"));
        store.CloseKey();
    }
    if (buttons || text) {
        openCreating(store, General);
        if (buttons)
            store.WriteBool(QStringLiteral("Toolbar Buttons"), *buttons);
        if (text)
            store.WriteBool(QStringLiteral("Toolbar Text"), *text);
        store.CloseKey();
    }
    erase(store, QStringLiteral("General\\Toolbar"));
    renameValue(store, General, QStringLiteral("Exit"), QStringLiteral("Dont Show Exit"));
}

void upgradeTo340(RegistryStore &store, const TDefaultSettings &)
{
    store.MoveKey(QStringLiteral("Recent Files"), QStringLiteral("History Files"));
    const QString firstHistoryFile = store.ReadString(QStringLiteral("History Files"), QStringLiteral("1"), QString());
    const QString columnOrder = store.ReadString(General, QStringLiteral("Column Order"), QString());
    const QString columnWidth = store.ReadString(General, QStringLiteral("Column Width"), QString());

    const bool writes = !firstHistoryFile.isEmpty() || !columnOrder.isEmpty() || !columnWidth.isEmpty();
    if (writes ? store.OpenKey(General, true) : store.OpenKey(General, false)) {
        store.DeleteValue(QStringLiteral("Dont Show Exit"));
        store.RenameValue(QStringLiteral("Recent Files"), QStringLiteral("History Files"));
        if (!firstHistoryFile.isEmpty())
            store.WriteString(QStringLiteral("Recent File"), firstHistoryFile);
        // The list gained its fourth and fifth columns.
        if (!columnOrder.isEmpty())
            store.WriteString(QStringLiteral("Column Order"), columnOrder + QStringLiteral(",3,4"));
        if (!columnWidth.isEmpty())
            store.WriteString(QStringLiteral("Column Width"), columnWidth + QStringLiteral(",60,0"));
        store.CloseKey();
    }
    deleteValues(store, QStringLiteral("Birthday Reminder"), {QStringLiteral("Even Ages"), QStringLiteral("Ages")});
}

// "Link", "VLink", "ALink" and "Hover Color" of "Color\Email" become the names of
// "Reminder\Dialog".
QStringList linkColourNames(const QStringList &names)
{
    QString text = names.join(QLatin1Char('\n'));
    text.replace(QStringLiteral("Link"), QStringLiteral("****"), Qt::CaseInsensitive);
    const auto replaceFirst = [&text](const QString &from, const QString &to) {
        const qsizetype at = text.indexOf(from);
        if (at >= 0)
            text.replace(at, from.size(), to);
    };
    replaceFirst(QStringLiteral("Hover Color"), QStringLiteral("Use ALink Color"));
    replaceFirst(QStringLiteral("A****"), QStringLiteral("ALink Color"));
    replaceFirst(QStringLiteral("V****"), QStringLiteral("VLink Color"));
    replaceFirst(QStringLiteral("****"), QStringLiteral("Link Color"));
    return text.split(QLatin1Char('\n'));
}

void upgradeTo341(RegistryStore &store, const TDefaultSettings &settings)
{
    if (!store.KeyExists(QString()))
        DEBUG_LOG(QStringLiteral("Could not open Vornelle root key"));

    const std::pair<QString, QString> reminderKeys[] = {
        {QStringLiteral("Birthday Reminder"), QStringLiteral("Reminder")},
        {QStringLiteral("Birthday Dialog\\Files"), QStringLiteral("Reminder\\Files")},
        {QStringLiteral("Birthday Dialog"), ReminderDialog},
    };
    for (const auto &[oldKey, newKey] : reminderKeys) {
        if (!store.KeyExists(oldKey))
            continue;
        if (store.KeyExists(newKey))
            store.DeleteKey(oldKey);
        else
            store.MoveKey(oldKey, newKey);
    }

    if (store.OpenKey(QStringLiteral("Color\\Email"), false)) {
        const QStringList names = store.GetValueNames();
        QList<qint32> colours;
        for (const QString &name : names)
            colours.append(store.ReadIntegerValue(name));
        store.CloseKey();
        const QStringList newNames = linkColourNames(names);
        openCreating(store, ReminderDialog);
        for (qsizetype i = 0; i < colours.size(); ++i)
            store.WriteInteger(newNames.at(i), colours.at(i));
        store.CloseKey();
        erase(store, QStringLiteral("Color"));
    }

    if (store.OpenKey(General, false)) {
        store.DeleteValue(QStringLiteral("Toolbar Text"));
        store.RenameValue(QStringLiteral("Toolbar Buttons"), QStringLiteral("Toolbar"));
        if (!store.ValueExists(QStringLiteral("Name Day File")))
            store.WriteString(QStringLiteral("Name Day File"), settings.GetNameDayFile(true));
        if (store.ValueExists(QStringLiteral("Country")) && store.ValueExists(QStringLiteral("Country Language"))) {
            // Belgium with Flemish texts became a country of its own.
            if (store.ReadIntegerValue(QStringLiteral("Country")) == 9
                && store.ReadIntegerValue(QStringLiteral("Country Language")) == 1)
                store.WriteInteger(QStringLiteral("Country"), 10);
            store.DeleteValue(QStringLiteral("Country Language"));
        }
        store.DeleteValue(QStringLiteral("Charset"));
        store.CloseKey();
    }

    std::optional<bool> warning;
    std::optional<bool> warningAnswer;
    if (store.OpenKey(ReminderDialog, false)) {
        if (store.ValueExists(QStringLiteral("Sound"))) {
            const qint32 sound = store.ReadIntegerValue(QStringLiteral("Sound"));
            if (sound == 2)
                store.WriteString(QStringLiteral("Sound File"), QStringLiteral("Default"));
            else if (sound == 3)
                store.WriteString(QStringLiteral("Sound File"),
                                  QDir(settings.programFolder()).filePath(QStringLiteral("Fanfare.wav")));
            store.WriteBool(QStringLiteral("Play Sound"), sound >= 2 && sound <= 4);
            store.DeleteValue(QStringLiteral("Sound"));
        }
        if (takeBool(store, QStringLiteral("Use Email Default")).value_or(false))
            store.WriteBool(QStringLiteral("Use Email"), true);
        warning = takeBool(store, QStringLiteral("Warning"));
        warningAnswer = takeBool(store, QStringLiteral("Warning Answer"));
        store.CloseKey();
    }
    const bool warningFound = warning || warningAnswer;
    if (store.OpenKey(QStringLiteral("Reminder"), warningFound)) {
        store.DeleteValue(QStringLiteral("Old Style"));
        if (warningFound) {
            store.WriteBool(QStringLiteral("Warning"), warning.value_or(true));
            store.WriteBool(QStringLiteral("Warning Answer"), warningAnswer.value_or(true));
        }
        store.CloseKey();
    } else if (warningFound) {
        throw RegistryError("cannot create the key Reminder");
    }
}

void upgradeTo350(RegistryStore &store, const TDefaultSettings &)
{
    deleteValues(store, ReminderDialog, {QStringLiteral("Use Hover Color")});
    if (store.OpenKey(General, false)) {
        store.RenameValue(QStringLiteral("Show Reminder Question"), QStringLiteral("Show Reminder File Question"));
        store.RenameValue(QStringLiteral("Reminder Question Answer"), QStringLiteral("Reminder File Answer"));
        store.CloseKey();
    }
    deleteValues(store, QStringLiteral("General\\Report"), {QStringLiteral("Encoding")});
    erase(store, QStringLiteral("HTML"));
}

struct UpgradeStep
{
    qint32 from;
    qint32 to;
    const char *version;
    void (*run)(RegistryStore &, const TDefaultSettings &);
};

// The internal numbers of the steps; 3.50 keeps 341087 and the stamp marks the end.
const UpgradeStep Steps[] = {
    {3, 31, "3.10", upgradeTo310},         {31, 32, "3.20", upgradeTo320},
    {32, 321, "3.21", upgradeTo321},       {321, 33, "3.30", upgradeTo330},
    {33, 34, "3.40", upgradeTo340},        {34, 341087, "3.41", upgradeTo341},
    {341087, 341087, "3.50", upgradeTo350},
};

bool isKnownStartingPoint(qint32 version)
{
    for (const qint32 known : {NoSettingsVersion, 3, 31, 32, 33, 34, 341085, 341086, 341087, CurrentSettingsVersion})
        if (version == known)
            return true;
    return false;
}

void removeUnnamedValues(RegistryStore &store, const QString &section)
{
    if (!store.OpenKey(section, false))
        return;
    store.DeleteValue(QString());
    const QStringList names = store.GetKeyNames();
    store.CloseKey();
    for (const QString &name : names)
        removeUnnamedValues(store, section.isEmpty() ? name : section + QLatin1Char('\\') + name);
}

// The two built-in languages swapped their numbers in 3.40.
void swapBuiltInLanguage(RegistryStore &store, int &languageIndex)
{
    DEBUG_LOG(QStringLiteral("Upgrade to 3.40 language value - English/Swedish language"));
    const qint32 old = store.ReadInteger(General, QStringLiteral("Language"), -1);
    // Only the built-in languages swapped; a language file's number stays.
    if (old != 0 && old != 1)
        return;
    if (!store.OpenKey(General, false))
        return;
    store.WriteInteger(QStringLiteral("Language"), 1 - old);
    store.CloseKey();
    languageIndex = 1 - old;
    DEBUG_LOG(QStringLiteral("Upgrade language: Old = %1. New = %2").arg(old).arg(languageIndex));
}
} // namespace

UpgradeOutcome UpgradeSettings(RegistryStore &store, const TDefaultSettings &settings, const Languages &languages,
                               Messenger &messenger, int &languageIndex)
{
    UpgradeOutcome outcome;
    outcome.firstRun = store.IsStoreEmpty();

    qint32 version = store.ReadInteger(General, QStringLiteral("Version"), NoSettingsVersion);
    DEBUG_LOG(QStringLiteral("Version to start upgrade from: %1").arg(version));

    if (languageIndex < 2 && (version == 3 || version == 31 || version == 32 || version == 33)) {
        try {
            swapBuiltInLanguage(store, languageIndex);
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Failed to upgrade to 3.40 language value"));
        }
    }

    if (version > CurrentSettingsVersion) {
        const int answer = messenger.ShowMessageForm(languages.LangText(QStringLiteral("MSG_ContinueFutureVersionExist")),
                                                     MessageKind::Warning, MessageButton::YesNo);
        if (answer != MessageResult::Yes) {
            outcome.carryOn = false;
            return outcome;
        }
    }
    if (!isKnownStartingPoint(version))
        messenger.ShowWarning(languages.LangText(QStringLiteral("MSG_UpgradeFromFutureVersion")));

    if (version < 3)
        version = 3;
    if (version == 341085 || version == 341086)
        version = 34;
    for (const UpgradeStep &step : Steps) {
        if (version != step.from)
            continue;
        DEBUG_LOG(QStringLiteral("Upgrading to version %1").arg(QLatin1StringView(step.version)));
        try {
            step.run(store, settings);
            version = step.to;
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Failed to upgrade to %1").arg(QLatin1StringView(step.version)));
            break;
        }
    }

    try {
        removeUnnamedValues(store, QString());
    } catch (const RegistryError &) {
        DEBUG_LOG(QStringLiteral("Failed to remove the unnamed values from the Registry."));
    }

    if (version != CurrentSettingsVersion) {
        DEBUG_LOG(QStringLiteral("Set current application version"));
        try {
            openCreating(store, General);
            store.WriteInteger(QStringLiteral("Version"), CurrentSettingsVersion);
            if (!store.CloseKey())
                throw RegistryError("the settings file could not be saved");
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Failed to save Vornelle version to Registry!"));
        }
    }
    return outcome;
}

/*
 * Brings a settings store written by older versions to the current layout. upgradeSettings reads
 * the version number kept in General and maps older numbers onto a step's starting number. It then
 * walks the Steps table once, in order, running each step whose from equals the current number and
 * moving on to its to, so one pass chains all later steps. A RegistryError stops the chain at the
 * failing step. Afterwards the unnamed values are removed from the whole tree and the current
 * version is stamped. The helpers that create or erase throw RegistryError, while those that
 * delete or rename values skip a key that does not open.
 */
#include "settings/SettingsUpgrade.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "languages/Languages.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QDir>
#include <optional>

namespace {
const QString &General = StoreKeys::General;
const QString &ReminderDialog = StoreKeys::ReminderDialog;

// Opens a key that a step writes into, creating it; failing is a registry error of the step.
void openCreating(RegistryStore &store, const QString &section)
{
    if (!store.openKey(section, true))
        throw RegistryError("cannot create the key " + section.toStdString());
}

void erase(RegistryStore &store, const QString &section)
{
    if (!store.eraseSection(section))
        throw RegistryError("cannot erase the key " + section.toStdString());
}

void deleteValues(RegistryStore &store, const QString &section, const QStringList &names)
{
    if (!store.openKey(section, false))
        return;
    for (const QString &name : names)
        store.deleteValue(name);
    store.closeKey();
}

void renameValue(RegistryStore &store, const QString &section, const QString &oldName, const QString &newName)
{
    if (!store.openKey(section, false))
        return;
    store.renameValue(oldName, newName);
    store.closeKey();
}

// Works on the key that is open: it reads the value and deletes it, and gives nullopt when the
// value is absent.
std::optional<bool> takeBool(RegistryStore &store, const QString &name)
{
    if (!store.valueExists(name))
        return std::nullopt;
    const bool value = store.readBoolValue(name);
    store.deleteValue(name);
    return value;
}

void upgradeTo310(RegistryStore &store, const Settings &)
{
    deleteValues(store, QStringLiteral("Birthday Dialog"), {QStringLiteral("Control Files")});
    if (!store.openKey(General, false))
        return;
    const std::optional<bool> toolbar = takeBool(store, QStringLiteral("Toolbar"));
    // General is closed before General\Toolbar is opened, since the store writes into the one key
    // that is open.
    store.closeKey();
    if (toolbar) {
        openCreating(store, QStringLiteral("General\\Toolbar"));
        store.writeBool(QStringLiteral("Buttons"), *toolbar);
        store.closeKey();
    }
}

void upgradeTo320(RegistryStore &store, const Settings &)
{
    store.moveKey(QStringLiteral("Even Birthday Check"), QStringLiteral("Birthday Reminder"));
    store.moveKey(QStringLiteral("General\\Printout\\HTML"), QStringLiteral("General\\HTML"));
    deleteValues(store, QStringLiteral("Birthday Reminder"), {QStringLiteral("Startup")});
    deleteValues(store, QStringLiteral("General\\HTML"), {QStringLiteral("Clock")});
    // General\Printout is erased only after its HTML sub-key has been moved out, so that sub-key
    // survives.
    erase(store, QStringLiteral("General\\Printout"));
}

void upgradeTo321(RegistryStore &store, const Settings &)
{
    deleteValues(store, General, {QStringLiteral("Display Age")});
}

void upgradeTo330(RegistryStore &store, const Settings &)
{
    store.moveKey(QStringLiteral("General\\HTML"), QStringLiteral("Color\\HTML"));
    // The tool bar's two switches live in "General\Toolbar", where 3.10 put them.
    std::optional<bool> buttons;
    std::optional<bool> text;
    if (store.openKey(QStringLiteral("General\\Toolbar"), false)) {
        if (store.valueExists(QStringLiteral("Buttons")))
            buttons = store.readBoolValue(QStringLiteral("Buttons"));
        if (store.valueExists(QStringLiteral("Text")))
            text = store.readBoolValue(QStringLiteral("Text"));
        store.closeKey();
    }
    // Each switch is carried over only if present; General is created for them only when at least
    // one exists, and General\Toolbar is erased in every case.
    if (buttons || text) {
        openCreating(store, General);
        if (buttons)
            store.writeBool(QStringLiteral("Toolbar Buttons"), *buttons);
        if (text)
            store.writeBool(QStringLiteral("Toolbar Text"), *text);
        store.closeKey();
    }
    // erase throws if the key cannot be erased, ending the chain before the rename.
    erase(store, QStringLiteral("General\\Toolbar"));
    renameValue(store, General, QStringLiteral("Exit"), QStringLiteral("Dont Show Exit"));
}

void upgradeTo340(RegistryStore &store, const Settings &)
{
    store.moveKey(QStringLiteral("Recent Files"), QStringLiteral("History Files"));
    // These reads name their section and need no open key, so they come before General is opened.
    const QString firstHistoryFile = store.readString(QStringLiteral("History Files"), QStringLiteral("1"), QString());
    const QString columnOrder = store.readString(General, QStringLiteral("Column Order"), QString());
    const QString columnWidth = store.readString(General, QStringLiteral("Column Width"), QString());

    const bool writes = !firstHistoryFile.isEmpty() || !columnOrder.isEmpty() || !columnWidth.isEmpty();
    // General is created only when something will be written into it; otherwise a missing General
    // skips the whole block.
    if (writes ? store.openKey(General, true) : store.openKey(General, false)) {
        store.deleteValue(QStringLiteral("Dont Show Exit"));
        store.renameValue(QStringLiteral("Recent Files"), QStringLiteral("History Files"));
        if (!firstHistoryFile.isEmpty())
            store.writeString(valueNameOf(Setting::RecentFile), firstHistoryFile);
        // The list gained its fourth and fifth columns.
        if (!columnOrder.isEmpty())
            store.writeString(QStringLiteral("Column Order"), columnOrder + QStringLiteral(",3,4"));
        // A width list such as "100,80,80" becomes "100,80,80,60,0", and an order such as "0,1,2"
        // becomes "0,1,2,3,4".
        if (!columnWidth.isEmpty())
            store.writeString(QStringLiteral("Column Width"), columnWidth + QStringLiteral(",60,0"));
        store.closeKey();
    }
    deleteValues(store, QStringLiteral("Birthday Reminder"), {QStringLiteral("Even Ages"), QStringLiteral("Ages")});
}

// "Link", "VLink", "ALink" and "Hover Color" of "Color\Email" become the names of
// "Reminder\Dialog".
QStringList linkColourNames(const QStringList &names)
{
    // The names are joined with line feeds and split again at the end, so the result has one entry
    // per name in the same order, which the caller's index-wise writing relies on.
    QString text = names.join(QLatin1Char('\n'));
    // Every "Link", in any case, becomes "****", so "ALink" is "A****" and "VLink" is "V****".
    text.replace(QStringLiteral("Link"), QStringLiteral("****"), Qt::CaseInsensitive);
    const auto replaceFirst = [&text](const QString &from, const QString &to) {
        const qsizetype at = text.indexOf(from);
        if (at >= 0)
            text.replace(at, from.size(), to);
    };
    // Each replacement touches only the first match, and a name that matches none stays as it was.
    // The prefixed forms go before the bare "****", else the first "****" found could lie inside
    // "V****". For example, "Link", "VLink" and "Hover Color" become the names of LinkColor,
    // VisitedLinkColor and UseHoverLinkColor.
    replaceFirst(QStringLiteral("Hover Color"), valueNameOf(Setting::UseHoverLinkColor));
    replaceFirst(QStringLiteral("A****"), valueNameOf(Setting::HoverLinkColor));
    replaceFirst(QStringLiteral("V****"), valueNameOf(Setting::VisitedLinkColor));
    replaceFirst(QStringLiteral("****"), valueNameOf(Setting::LinkColor));
    return text.split(QLatin1Char('\n'));
}

void upgradeTo341(RegistryStore &store, const Settings &settings)
{
    // A missing root is only logged, and the step carries on.
    if (!store.keyExists(QString()))
        DEBUG_LOG(QStringLiteral("Could not open Vornelle root key"));

    // "Birthday Dialog\Files" comes before "Birthday Dialog" so that the sub-key reaches its own
    // new key before its parent moves.
    const std::pair<QString, QString> reminderKeys[] = {
        {QStringLiteral("Birthday Reminder"), StoreKeys::Reminder},
        {QStringLiteral("Birthday Dialog\\Files"), StoreKeys::ReminderFiles},
        {QStringLiteral("Birthday Dialog"), ReminderDialog},
    };
    for (const auto &[oldKey, newKey] : reminderKeys) {
        if (!store.keyExists(oldKey))
            continue;
        // Where the new key already exists, it is kept and the old one is deleted without merging.
        if (store.keyExists(newKey))
            store.deleteKey(oldKey);
        else
            store.moveKey(oldKey, newKey);
    }

    if (store.openKey(QStringLiteral("Color\\Email"), false)) {
        const QStringList names = store.valueNames();
        // All colours are read and the key closed before ReminderDialog is opened for writing,
        // since only one key is open at a time.
        QList<qint32> colours;
        for (const QString &name : names)
            colours.append(store.readIntegerValue(name));
        store.closeKey();
        const QStringList newNames = linkColourNames(names);
        openCreating(store, ReminderDialog);
        for (qsizetype i = 0; i < colours.size(); ++i)
            store.writeInteger(newNames.at(i), colours.at(i));
        store.closeKey();
        // The whole Color key is erased, together with anything left under it.
        erase(store, QStringLiteral("Color"));
    }

    if (store.openKey(General, false)) {
        store.deleteValue(QStringLiteral("Toolbar Text"));
        store.renameValue(QStringLiteral("Toolbar Buttons"), QStringLiteral("Toolbar"));
        // A missing name-day file is filled with the default as found in the program folder now.
        if (!store.valueExists(valueNameOf(Setting::NameDayFile)))
            store.writeString(valueNameOf(Setting::NameDayFile), settings.defaultValue<Setting::NameDayFile>());
        const QString country = valueNameOf(Setting::Country);
        if (store.valueExists(country) && store.valueExists(QStringLiteral("Country Language"))) {
            // Belgium with Flemish texts became a country of its own.
            if (store.readIntegerValue(country) == 9 && store.readIntegerValue(QStringLiteral("Country Language")) == 1)
                store.writeInteger(country, 10);
            store.deleteValue(QStringLiteral("Country Language"));
        }
        store.deleteValue(QStringLiteral("Charset"));
        store.closeKey();
    }

    std::optional<bool> warning;
    std::optional<bool> warningAnswer;
    if (store.openKey(ReminderDialog, false)) {
        if (store.valueExists(QStringLiteral("Sound"))) {
            const qint32 sound = store.readIntegerValue(QStringLiteral("Sound"));
            if (sound == 2)
                store.writeString(valueNameOf(Setting::CongratSoundFile), QStringLiteral("Default"));
            else if (sound == 3)
                store.writeString(valueNameOf(Setting::CongratSoundFile),
                                  QDir(settings.programFolder()).filePath(QStringLiteral("Fanfare.wav")));
            // Sound 2 to 4 switches the congratulation sound on; only 2 and 3 also set a file, 2
            // the text "Default" and 3 Fanfare.wav in the program folder.
            store.writeBool(valueNameOf(Setting::PlayCongratSound), sound >= 2 && sound <= 4);
            store.deleteValue(QStringLiteral("Sound"));
        }
        // Only a true "Use Email Default" switches e-mail links on; false or missing leaves
        // UseEmailLinks as it is.
        if (takeBool(store, QStringLiteral("Use Email Default")).value_or(false))
            store.writeBool(valueNameOf(Setting::UseEmailLinks), true);
        // The two answers kept their names when they moved to the reminder's key.
        warning = takeBool(store, valueNameOf(Setting::ReminderFileWarning));
        warningAnswer = takeBool(store, valueNameOf(Setting::ReminderFileWarningAnswer));
        store.closeKey();
    }
    const bool warningFound = warning || warningAnswer;
    // The Reminder key is created only when one of the answers was found; without them a missing
    // key is skipped, with them it throws. A missing half of the pair is written as true.
    if (store.openKey(StoreKeys::Reminder, warningFound)) {
        store.deleteValue(QStringLiteral("Old Style"));
        if (warningFound) {
            store.writeBool(valueNameOf(Setting::ReminderFileWarning), warning.value_or(true));
            store.writeBool(valueNameOf(Setting::ReminderFileWarningAnswer), warningAnswer.value_or(true));
        }
        store.closeKey();
    } else if (warningFound) {
        throw RegistryError("cannot create the key Reminder");
    }
}

void upgradeTo350(RegistryStore &store, const Settings &)
{
    deleteValues(store, ReminderDialog, {QStringLiteral("Use Hover Color")});
    if (store.openKey(General, false)) {
        store.renameValue(QStringLiteral("Show Reminder Question"), valueNameOf(Setting::ShowReminderFileQuestion));
        store.renameValue(QStringLiteral("Reminder Question Answer"), valueNameOf(Setting::ReminderFileAnswer));
        store.closeKey();
    }
    deleteValues(store, StoreKeys::GeneralReport, {QStringLiteral("Encoding")});
    erase(store, QStringLiteral("HTML"));
}

// One row per version change: run moves the store from `from` to `to`, and version names the step
// in the log.
struct UpgradeStep
{
    qint32 from;
    qint32 to;
    const char *version;
    void (*run)(RegistryStore &, const Settings &);
};

// The internal numbers of the steps; 3.50 keeps 341087 and the stamp marks the end.
const UpgradeStep Steps[] = {
    {3, 31, "3.10", upgradeTo310},         {31, 32, "3.20", upgradeTo320},
    {32, 321, "3.21", upgradeTo321},       {321, 33, "3.30", upgradeTo330},
    {33, 34, "3.40", upgradeTo340},        {34, 341087, "3.41", upgradeTo341},
    {341087, 341087, "3.50", upgradeTo350},
};

// The version numbers accepted without a warning; an unknown number only brings a warning, and the
// upgrade still goes on.
bool isKnownStartingPoint(qint32 version)
{
    for (const qint32 known : {NoSettingsVersion, 3, 31, 32, 33, 34, 341085, 341086, 341087, CurrentSettingsVersion})
        if (version == known)
            return true;
    return false;
}

void removeUnnamedValues(RegistryStore &store, const QString &section)
{
    if (!store.openKey(section, false))
        return;
    // Deletes this key's unnamed value, then recurses into each sub-key. The sub-key names are
    // read before closing, since one key is open at a time. The root's sub-keys are named alone,
    // and deeper ones as parent\name.
    store.deleteValue(QString());
    const QStringList names = store.keyNames();
    store.closeKey();
    for (const QString &name : names)
        removeUnnamedValues(store, section.isEmpty() ? name : section + QLatin1Char('\\') + name);
}

// The two built-in languages swapped their numbers in 3.40.
void swapBuiltInLanguage(RegistryStore &store, int &languageIndex)
{
    DEBUG_LOG(QStringLiteral("Upgrade to 3.40 language value - English/Swedish language"));
    // A missing value reads -1 and is left alone; 0 becomes 1 and 1 becomes 0, and languageIndex
    // is updated to match.
    const qint32 old = store.readInteger(General, StoreKeys::Language, -1);
    // Only the built-in languages swapped; a language file's number stays.
    if (old != 0 && old != 1)
        return;
    if (!store.openKey(General, false))
        return;
    store.writeInteger(StoreKeys::Language, 1 - old);
    store.closeKey();
    languageIndex = 1 - old;
    DEBUG_LOG(QStringLiteral("Upgrade language: Old = %1. New = %2").arg(old).arg(languageIndex));
}
} // namespace

UpgradeOutcome upgradeSettings(RegistryStore &store, const Settings &settings, const Languages &languages,
                               Messenger &messenger, int &languageIndex)
{
    UpgradeOutcome outcome;
    // Taken before any step writes, so it tells whether the store was empty at the start.
    outcome.firstRun = store.isStoreEmpty();

    qint32 version = store.readInteger(General, QStringLiteral("Version"), NoSettingsVersion);
    DEBUG_LOG(QStringLiteral("Version to start upgrade from: %1").arg(version));

    // Only a built-in language index with a version before 3.40 is swapped, and a failure is only
    // logged.
    if (languageIndex < 2 && (version == 3 || version == 31 || version == 32 || version == 33)) {
        try {
            swapBuiltInLanguage(store, languageIndex);
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Failed to upgrade to 3.40 language value"));
        }
    }

    // For a newer version the user must confirm; anything but Yes returns with carryOn false
    // before any step runs or the version is stamped.
    if (version > CurrentSettingsVersion) {
        const int answer = messenger.showMessageForm(languages.langText(QStringLiteral("MSG_ContinueFutureVersionExist")),
                                                     MessageKind::Warning, MessageButton::YesNo);
        if (answer != MessageResult::Yes) {
            outcome.carryOn = false;
            return outcome;
        }
    }
    if (!isKnownStartingPoint(version))
        messenger.showWarning(languages.langText(QStringLiteral("MSG_UpgradeFromFutureVersion")));

    // Any number below 3 starts at the first step, and 341085 and 341086 restart at 34, so the
    // 3.41 step runs again.
    if (version < 3)
        version = 3;
    if (version == 341085 || version == 341086)
        version = 34;
    // Steps are in chain order, so one pass runs every step from the starting number on; a number
    // matching no `from` runs none.
    for (const UpgradeStep &step : Steps) {
        if (version != step.from)
            continue;
        DEBUG_LOG(QStringLiteral("Upgrading to version %1").arg(QLatin1StringView(step.version)));
        try {
            step.run(store, settings);
            version = step.to;
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Failed to upgrade to %1").arg(QLatin1StringView(step.version)));
            // break leaves version at the last step that finished, and the steps after it do not
            // run.
            break;
        }
    }

    try {
        removeUnnamedValues(store, QString());
    } catch (const RegistryError &) {
        DEBUG_LOG(QStringLiteral("Failed to remove the unnamed values from the Registry."));
    }

    // The stamp is written whenever the number differs, even after a failed step. A failing
    // closeKey is raised as RegistryError, so it lands in the same catch that only logs.
    if (version != CurrentSettingsVersion) {
        DEBUG_LOG(QStringLiteral("Set current application version"));
        try {
            openCreating(store, General);
            store.writeInteger(QStringLiteral("Version"), CurrentSettingsVersion);
            if (!store.closeKey())
                throw RegistryError("the settings file could not be saved");
        } catch (const RegistryError &) {
            DEBUG_LOG(QStringLiteral("Failed to save Vornelle version to Registry!"));
        }
    }
    return outcome;
}

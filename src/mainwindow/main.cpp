#include "core/Clock.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/RegionalSettings.h"
#include "dialogs/MessageDialog.h"
#include "files/InsertDiskPrompt.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "languages/Languages.h"
#include "mainwindow/BookkeepingMarks.h"
#include "mainwindow/CommandLine.h"
#include "mainwindow/PlatformCheck.h"
#include "mainwindow/SingleInstance.h"
#include "mainwindow/TfrmMain.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/LanguageSettingsReader.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsUpgrade.h"
#include "settings/TDefaultSettings.h"

#include <QApplication>
#include <QMessageBox>

namespace {
// The run of the first instance. Its objects are the program's one of each, passed to whoever
// needs them; they end here, so the settings store is released (and saved) before the debug log
// is unloaded.
int runFirstInstance(const CommandLine &commandLine, SingleInstance &instance, bool isXPOrLater)
{
    const Clock clock = Clock::fromEnvironment();
    RegistryStore store(RegistryStore::defaultHivePath(), clock);
    Languages languages;
    MessageDialog messenger(languages);
    languages.ChooseLanguage(ReadLanguageSettings(store), messenger);

    // Settings of older versions are carried over first; the built-in languages may swap numbers.
    TDefaultSettings settings(QApplication::applicationDirPath());
    int languageIndex = languages.LanguageIndex();
    const UpgradeOutcome upgrade = UpgradeSettings(store, settings, languages, messenger, languageIndex);
    if (!upgrade.carryOn)
        return 1;
    if (languageIndex != languages.LanguageIndex())
        languages.SetLanguage(languageIndex, messenger);
    settings.ReadSettings(store);
    ReminderBookkeeping reminders(store, settings, clock, languages, messenger);
    reminders.LoadReminder();

    RegionalSettings regional(languages);
    regional.NormaliseRegionalSettings(false);

    // The list files read and write dates in the user's formats, and a save asks for a missing disk.
    bool showCalendarWarning = settings.GetShowCalendarWarning();
    const DateText dateText(regional.current(), clock, languages, messenger, showCalendarWarning);
    InsertDiskPrompt diskPrompt(languages);
    const Drives drives(&diskPrompt);
    const SafeSaving saving(drives, languages, messenger, FileSystem::DocumentFolder(), isXPOrLater);
    ListFileModule listFiles(languages, messenger, ListFileServices{regional.current(), dateText, clock, saving});
    const BookkeepingMarks marks(reminders);
    TfrmMain window({languages, regional, settings, store, listFiles, clock, &marks});
    QObject::connect(&instance, &SingleInstance::handOverReceived, &window, &TfrmMain::handleHandOver);
    QObject::connect(qApp, &QApplication::lastWindowClosed, qApp, &QApplication::quit);
    if (!commandLine.fileName.isEmpty())
        window.openFile(commandLine.fileName);
    window.show();
    const int result = QApplication::exec();

    // The orderly end: the reminder files and the bookkeeping of this run are written back.
    const bool filesSaved = reminders.SaveReminder();
    if (!reminders.SaveShownReminderNames() || !filesSaved)
        DEBUG_LOG(QStringLiteral("Saving the reminder bookkeeping failed"));
    return result;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vornelle"));
    QApplication::setOrganizationName(QStringLiteral("Tarnwick"));
    QApplication::setQuitOnLastWindowClosed(false);

    DebugLog::LoadDebugLog(QApplication::applicationDirPath());

    const PlatformVerdict platform = CheckPlatform(PlatformVersionInfo::current());
    if (!platform.refusal.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vornelle"), platform.refusal);
        DebugLog::UnloadDebugLog();
        return 2;
    }

    const CommandLine commandLine = CommandLine::parse(QApplication::arguments().mid(1));

    SingleInstance instance;
    if (!instance.tryBecomeFirst()) {
        DEBUG_LOG(QStringLiteral("Previous instance found, forward parameters to that instance..."));
        instance.sendHandOver(SingleInstance::handOverText(commandLine.OnlyDialog, commandLine.fileName));
        DebugLog::UnloadDebugLog();
        return 0;
    }

    const int result = runFirstInstance(commandLine, instance, platform.isXPOrLater);
    DebugLog::UnloadDebugLog();
    return result;
}

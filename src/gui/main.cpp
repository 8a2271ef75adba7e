#include "core/Clock.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/RegionalSettings.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/files/InsertDiskPrompt.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "languages/Languages.h"
#include "reminders/BookkeepingMarks.h"
#include "reminders/PersonProperties.h"
#include "startup/CommandLine.h"
#include "startup/PlatformCheck.h"
#include "startup/SingleInstance.h"
#include "gui/mainwindow/MainWindow.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/LanguageSettingsReader.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsUpgrade.h"
#include "settings/Settings.h"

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
    languages.chooseLanguage(readLanguageSettings(store), messenger);

    // Settings of older versions are carried over first; the built-in languages may swap numbers.
    Settings settings(ProgramFolder::current());
    int languageIndex = languages.languageIndex();
    const UpgradeOutcome upgrade = upgradeSettings(store, settings, languages, messenger, languageIndex);
    if (!upgrade.carryOn)
        return 1;
    if (languageIndex != languages.languageIndex())
        languages.setLanguage(languageIndex, messenger);
    settings.readSettings(store);
    ReminderBookkeeping reminders(store, settings, clock, languages, messenger);
    reminders.loadReminder();

    RegionalSettings regional(languages);
    regional.normaliseRegionalSettings(false);

    // The list files read and write dates in the user's formats, and a save asks for a missing disk.
    bool showCalendarWarning = settings.showCalendarWarning();
    const DateText dateText(regional.current(), clock, languages, messenger, showCalendarWarning);
    InsertDiskPrompt diskPrompt(languages);
    const Drives drives(&diskPrompt);
    const SafeSaving saving(drives, languages, messenger, FileSystem::documentFolder(), isXPOrLater);
    ListFileModule listFiles(languages, messenger, ListFileServices{regional.current(), dateText, clock, saving});
    const BookkeepingMarks marks(reminders);
    const PersonPropertiesServices properties{languages, regional, clock, messenger, reminders, dateText};
    MainWindow window({languages, regional, settings, store, listFiles, clock, messenger, &marks, &properties});
    QObject::connect(&instance, &SingleInstance::handOverReceived, &window, &MainWindow::handleHandOver);
    QObject::connect(qApp, &QApplication::lastWindowClosed, qApp, &QApplication::quit);
    if (!commandLine.fileName.isEmpty())
        window.openFile(commandLine.fileName);
    window.show();
    const int result = QApplication::exec();

    // The orderly end: the reminder files and the bookkeeping of this run are written back.
    const bool filesSaved = reminders.saveReminder();
    if (!reminders.saveShownReminderNames() || !filesSaved)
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

    DebugLog::loadDebugLog(QApplication::applicationDirPath());

    const PlatformVerdict platform = checkPlatform(PlatformVersionInfo::current());
    if (!platform.refusal.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vornelle"), platform.refusal);
        DebugLog::unloadDebugLog();
        return 2;
    }

    const CommandLine commandLine = CommandLine::parse(QApplication::arguments().mid(1));

    SingleInstance instance;
    if (!instance.tryBecomeFirst()) {
        DEBUG_LOG(QStringLiteral("Previous instance found, forward parameters to that instance..."));
        instance.sendHandOver(SingleInstance::handOverText(commandLine.onlyDialog, commandLine.fileName));
        DebugLog::unloadDebugLog();
        return 0;
    }

    const int result = runFirstInstance(commandLine, instance, platform.isXPOrLater);
    DebugLog::unloadDebugLog();
    return result;
}

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/ProgramVersion.h"
#include "core/RegionalSettings.h"
#include "gui/dialogs/CongratulationsDialog.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/dialogs/ReplaceDialog.h"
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
#include "gui/mainwindow/OptionsCommandOpener.h"
#include "gui/options/OptionsDialog.h"
#include "gui/platform/NotificationSound.h"
#include "gui/reminders/ReminderDialogOpener.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderScan.h"
#include "settings/LanguageSettingsReader.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsUpgrade.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QMessageBox>
#include <QTextStream>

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
    DEBUG_LOG(QStringLiteral("Fetching language..."));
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

    DEBUG_LOG(QStringLiteral("Store regional settings"));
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
    MainWindow window(
        {languages, regional, settings, store, listFiles, clock, messenger, &marks, &properties, &reminders});
    // Merged persons whose names are listed already are offered for replacing.
    window.setReplaceQuestion([&](const Person &incoming, const Person &listed) {
        return ReplaceDialog::askReplace(languages, regional, listed, incoming, &window);
    });
    const OptionsDialogServices options{languages, settings, reminders, listFiles, regional,
                                        clock,     messenger, store,    saving,    &properties};
    window.setOptionsServices(&options);

    // The reminder window, the scan that fills it and the congratulations, run by the window's
    // commands, its start-up and hand-overs.
    NotificationSound sound;
    ReminderDialogOpener reminderDialogs({languages, regional.current(), clock, reminders}, settings, sound);
    reminderDialogs.setPropertiesHandler([&](const Person &person) {
        PersonPropertiesDialog::showPersonProperties(PropertySlot::ReminderWindow, person, QString(), properties,
                                                     reminderDialogs.currentDialog());
    });
    OptionsCommandOpener optionsOpener(window);
    ReminderScan scan(reminders, settings, clock, languages, messenger, listFiles, reminderDialogs, optionsOpener);
    const CongratulationsServices congratulations{languages, regional.current(), clock, settings, reminders, sound};
    window.setReminderCommands(scan, reminderDialogs, congratulations);
    QObject::connect(&instance, &SingleInstance::handOverReceived, &window, &MainWindow::handleHandOver);
    QObject::connect(qApp, &QApplication::lastWindowClosed, qApp, &QApplication::quit);

    StartUpRequest request;
    request.fileName = commandLine.fileName;
    request.missingFileName = commandLine.missingFileName;
    request.onlyDialog = commandLine.onlyDialog;
    request.minimised = commandLine.minimized;
    request.firstRun = upgrade.firstRun;
    // Only the birthday check was asked for: the window is never shown.
    const int result = window.startUp(request) ? QApplication::exec() : 0;

    // The orderly end: the reminder files and the bookkeeping of this run are written back.
    const bool filesSaved = reminders.saveReminder();
    if (!reminders.saveShownReminderNames() || !filesSaved)
        DEBUG_LOG(QStringLiteral("Saving the reminder bookkeeping failed"));
    return result;
}

// A second start whose first instance does not answer says so, in the user's language, and ends.
void reportFirstInstanceNotReached()
{
    const Clock clock = Clock::fromEnvironment();
    RegistryStore store(RegistryStore::defaultHivePath(), clock, RegistryStore::Access::ReadOnly);
    Languages languages;
    MessageDialog messenger(languages);
    languages.chooseLanguage(readLanguageSettings(store), messenger);
    const QString text = languages.langText(QStringLiteral("MSG_FirstInstanceNotReached"));
    QTextStream(stderr) << "vornelle: " << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << '\n';
    // Without a screen (the offscreen platform) nobody could close the message.
    if (QGuiApplication::platformName() != QLatin1StringView("offscreen"))
        messenger.showError(text);
}
} // namespace

int main(int argc, char *argv[])
{
    // The version alone needs no display.
    if (argc == 2 && qstrcmp(argv[1], "--version") == 0) {
        QTextStream(stdout) << "Vornelle " << programVersionText() << '\n';
        return 0;
    }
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
        const bool handedOver =
            instance.sendHandOver(SingleInstance::handOverText(commandLine.onlyDialog, commandLine.fileName));
        if (!handedOver)
            reportFirstInstanceNotReached();
        DebugLog::unloadDebugLog();
        return handedOver ? 0 : 1;
    }

    const int result = runFirstInstance(commandLine, instance, platform.isXPOrLater);
    DebugLog::unloadDebugLog();
    return result;
}

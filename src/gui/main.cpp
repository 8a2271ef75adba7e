#include "core/Clock.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/ProgramVersion.h"
#include "core/RegionalSettings.h"
#include "gui/ExitOnFirstPaint.h"
#include "gui/dialogs/CongratulationsDialog.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/dialogs/ReplaceDialog.h"
#include "gui/files/InsertDiskPrompt.h"
#include "gui/languages/QtTranslations.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "languages/Languages.h"
#include "reminders/BookkeepingMarks.h"
#include "reminders/PersonProperties.h"
#include "startup/CommandLine.h"
#include "startup/PlatformCheck.h"
#include "startup/SingleInstance.h"
#include "gui/mainwindow/MainWindow.h"
#include "platform/SecretStore.h"
#include "gui/mainwindow/OptionsCommandOpener.h"
#include "gui/options/OptionsDialog.h"
#include "gui/platform/NotificationSound.h"
#include "gui/reminders/ReminderDialogOpener.h"
#include "platform/DayClock.h"
#include "platform/DesktopNotifier.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "platform/TerminationSignals.h"
#include "reminders/ReminderAnnouncer.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderScan.h"
#include "reminders/TodaysBirthdays.h"
#include "settings/LanguageSettingsReader.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsUpgrade.h"
#include "settings/Settings.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QSessionManager>
#include <QTextStream>
#include <QWindow>

namespace {
// The termination signals close the dialogs that are open and end every event loop, so that the
// program reaches its orderly end from wherever it stood, also from a question at start.
void rejectOpenDialogs()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            dialog->reject();
    }
}

// The run of the first instance. Its objects are the program's one of each, passed to whoever
// needs them; they end here, so the settings store is released (and saved) before the debug log
// is unloaded.
int runFirstInstance(const CommandLine &commandLine, SingleInstance &instance)
{
    // From here on a termination signal ends the program in order. Once it came, the event loops
    // that run end, and those that start later return at once, so every question still to come
    // is answered as if cancelled and no window waits for the user.
    bool terminated = false;
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, qApp, [&terminated] {
        terminated = true;
        rejectOpenDialogs();
        // Not quit(): that asks the windows first, and the main window only hides itself.
        QCoreApplication::exit(0);
    });

    const Clock clock = Clock::fromEnvironment();
    RegistryStore store(RegistryStore::defaultHivePath(), clock);
    Languages languages;
    MessageDialog messenger(languages);
    DEBUG_LOG(QStringLiteral("Fetching language..."));
    languages.chooseLanguage(readLanguageSettings(store), messenger);
    const QtTranslations qtTexts(languages);

    // Settings of older versions are carried over first; the built-in languages may swap numbers.
    Settings settings(ProgramFolder::current());
    int languageIndex = languages.languageIndex();
    const UpgradeOutcome upgrade = upgradeSettings(store, settings, languages, messenger, languageIndex);
    // Ended while the settings were carried over: nothing of this run to keep yet.
    if (terminated)
        return 0;
    if (!upgrade.carryOn)
        return 1;
    if (languageIndex != languages.languageIndex())
        languages.setLanguage(languageIndex, messenger);
    settings.readSettings(store);
    ReminderBookkeeping reminders(store, settings, clock, languages, messenger);
    reminders.loadReminder();

    DEBUG_LOG(QStringLiteral("Store regional settings"));
    RegionalSettings regional(languages);
    regional.normaliseRegionalSettings();

    // The list files read and write dates in the user's formats, and a save asks for a missing disk.
    bool showCalendarWarning = settings.value<Setting::ShowCalendarWarning>();
    const DateText dateText(regional.current(), clock, languages, messenger, showCalendarWarning);
    InsertDiskPrompt diskPrompt(languages);
    const Drives drives(&diskPrompt);
    const SafeSaving saving(drives, languages, messenger, FileSystem::documentFolder());
    ListFileModule listFiles(languages, messenger, ListFileServices{regional.current(), dateText, clock, saving});
    listFiles.setPersonUidStore(PersonUidStore());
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
    QNetworkAccessManager network;
    const SecretStore secrets;
    window.setAddressBookServices(&network, &secrets);
    // The benchmark measures a start up to the first paint of the main list.
    if (qEnvironmentVariableIsSet("VORNELLE_EXIT_WHEN_SHOWN"))
        new ExitOnFirstPaint(window.findChild<QAbstractItemView *>(QStringLiteral("elvName"))->viewport());
    QObject::connect(&instance, &SingleInstance::handOverReceived, &window, &MainWindow::handleHandOver);
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &window,
                     &MainWindow::dropWaitingHandOvers);
    QObject::connect(&window, &MainWindow::ending, &window,
                     [&] { settings.setValue<Setting::ShowCalendarWarning>(showCalendarWarning); });

    // The reminder window, the scan that fills it and the congratulations, run by the window's
    // commands, its start-up and hand-overs.
    NotificationSound sound;
    ReminderDialogOpener reminderDialogs({languages, regional.current(), clock, reminders}, settings, sound);
    reminderDialogs.setPropertiesHandler([&](const Person &person) {
        PersonPropertiesDialog::showPersonProperties(PropertySlot::ReminderWindow, person, QString(), properties,
                                                     reminderDialogs.currentDialog());
    });
    // What the automatic scans and the birthday check find while the window is hidden is also
    // announced on the desktop; a click on the announcement opens the window.
    DesktopNotifier notifier;
    QObject::connect(&notifier, &DesktopNotifier::activated, &window, &MainWindow::restoreFromTray);
    ReminderAnnouncer announcer({reminderDialogs, notifier, settings, languages, clock},
                                [&window] { return window.isHiddenInTray(); });
    QObject::connect(&window, &MainWindow::minimised, &window, [&] { announcer.restoreReminderDialog(); });
    OptionsCommandOpener optionsOpener(window);
    ReminderScan scan(reminders, settings, clock, languages, messenger, listFiles, announcer, optionsOpener);
    const CongratulationsServices congratulations{languages, regional.current(), clock, settings, reminders, sound};
    window.setReminderCommands(scan, announcer, congratulations);
    window.setTodayAnnouncement([&](const TodaysBirthdays &birthdays) {
        if (window.isHiddenInTray())
            announcer.announceToday(birthdays.rows);
    });

    // The clock of days: at midnight the window's day values, the expired dismissals and the scan;
    // the daily check at its minute; all of it at once when the system clock is set to another day.
    DayClock dayClock(settings, [&clock] { return clock.now(); });
    const auto dayChangeReminders = [&] {
        announcer.closeReminderDialog();
        reminders.deleteExpiredPersons();
        scan.checkReminder(true, true, false, false);
    };
    QObject::connect(&dayClock, &DayClock::dayChanged, &window, [&] {
        window.refreshNewDay();
        dayChangeReminders();
    });
    QObject::connect(&dayClock, &DayClock::executionTimeReached, &window, [&window] { window.runBirthdayCheck(false); });
    QObject::connect(&dayClock, &DayClock::systemDateChanged, &window, [&] {
        window.refreshNewDay();
        dayChangeReminders();
        window.runBirthdayCheck(false);
    });
    dayClock.start();

    // The end of the session and the termination signals end the program as Exit does; only a
    // session that lets the program ask may hear the question about a modified list.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager &manager) {
        const bool mayAsk = manager.allowsInteraction();
        if (!window.endProgram(mayAsk))
            manager.cancel();
        if (mayAsk)
            manager.release();
    });

    StartUpRequest request;
    request.fileName = commandLine.fileName;
    request.missingFileName = commandLine.missingFileName;
    request.onlyDialog = commandLine.onlyDialog;
    request.minimised = commandLine.minimized;
    request.firstRun = upgrade.firstRun;
    int result = 0;
    // Without a window (only the birthday check was asked for) or after a termination signal
    // there is no event loop to run.
    if (window.startUp(request) && !terminated)
        result = QApplication::exec();
    // Exit has ended the program already; a signal, the end of the session or the birthday check
    // alone end it here, once every dialog is gone: what this run changed is kept.
    window.endProgram(false);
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
    // The program lives on in the notification area when its windows are closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/dialogs/vornelle.svg")));

    DebugLog::loadDebugLog(QApplication::applicationDirPath());

    const QString refusal = platformRefusal(currentPlatformSupport());
    if (!refusal.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Vornelle"), refusal);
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

    const int result = runFirstInstance(commandLine, instance);
    DebugLog::unloadDebugLog();
    return result;
}

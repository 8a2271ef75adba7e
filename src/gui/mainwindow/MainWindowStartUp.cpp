// The main window's start-up order and the hand-over of a second start.

#include "gui/mainwindow/MainWindow.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "gui/BusyCursor.h"
#include "gui/dialogs/WelcomeDialog.h"
#include "languages/Languages.h"
#include "reminders/ReminderScan.h"
#include "reminders/ReminderWindow.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <utility>

// Keeps m_creating true for the whole start, so carryOutHandOvers and the tray menu hold back
// until it ends; returns false only when just the birthday dialog was asked for, and true once the
// window is shown or sent to the tray.
bool MainWindow::startUp(const StartUpRequest &request)
{
    m_creating = true;
    std::optional<QString> welcomeChoice;
    {
        // The busy cursor is scoped to this block, so it is gone before the birthday check and
        // before the window is shown.
        const BusyCursor busy;
        if (!request.fileName.isEmpty()) {
            DEBUG_LOG(QStringLiteral("Open the passed file..."));
            openFile(request.fileName);
        } else {
            refreshReadOnly();
        }
        if (!request.missingFileName.isEmpty()) {
            // Named on the command line but not there: say so, and offer another list.
            DEBUG_LOG(QStringLiteral("Passed file not found: '%1'").arg(request.missingFileName));
            // A "yes" lets the user pick another list at once; a "no" leaves whatever openFile or
            // refreshReadOnly left.
            if (m_messenger.askYesNo(Languages::formatText(langText("MSG_StartupFileMissing"),
                                                           {escapeAmpersands(request.missingFileName)})))
                openDocumentCommand();
        }

        if (request.firstRun) {
            DEBUG_LOG(QStringLiteral("Vornelle is run for the first time - show the welcome step."));
            // Stays empty when there are no reminder files or the welcome dialog is cancelled;
            // either way the first run counts as skipped below.
            welcomeChoice = askFirstList();
        }
    }
    if (m_reminderWindow)
        m_reminderWindow->closeReminderDialog();

    DEBUG_LOG(QStringLiteral("Check if someone is having a birthday"));
    // A first start without a chosen list has nothing to check yet: the window says so instead.
    const bool listSkipped = request.firstRun && !welcomeChoice;
    if (m_settings.value<Setting::DialogAtStartup>() && !listSkipped)
        runBirthdayCheck(false);

    // m_creating is cleared before this early return, so hand-overs queued meanwhile are not held
    // back by it; the window is never shown on this path.
    if (request.onlyDialog) {
        DEBUG_LOG(QStringLiteral("MainForm. Terminate application!"));
        m_creating = false;
        return false;
    }

    // The welcome choice may replace a list already opened from the command line, so unsaved
    // changes are asked about first; declining keeps the open list.
    if (welcomeChoice && askSaveChanges(true)) {
        DEBUG_LOG(QStringLiteral("Open the list chosen at the welcome step..."));
        openFile(*welcomeChoice);
    }
    const QString recentFile = m_settings.value<Setting::RecentFile>();
    // The recent file is tried only when nothing is open yet, and only when it is an existing file
    // or a name the address-book cache recognises.
    if (m_fileName.isEmpty() && m_settings.value<Setting::OpenRecentFile>()
        && (QFileInfo(recentFile).isFile() || AddressBookCache::isAddressBookName(recentFile))) {
        DEBUG_LOG(QStringLiteral("Open the most recent file..."));
        if (openFile(recentFile))
            DEBUG_LOG(QStringLiteral("Recent file is open!"));
    }
    // Reached when every open attempt above failed or none was made.
    if (m_fileName.isEmpty()) {
        DEBUG_LOG(QStringLiteral("No file passed - prepare mainform for input"));
        clearDocument();
    }

    if (request.minimised)
        hideToTray();
    else
        show();

    DEBUG_LOG(QStringLiteral("Check Reminders"));
    if (m_reminderScan)
        m_reminderScan->checkReminder(m_settings.value<Setting::OverdueAtStartup>(), true, false, false);
    // Cleared only after the window is shown and reminders are checked, so the next timer run can
    // carry out hand-overs that arrived during the start.
    m_creating = false;
    refreshSearchMenu();
    if (listSkipped)
        showStatusText(langText("WELCOME_NoList"));
    DEBUG_LOG(QStringLiteral("MainForm.FormCreate complete"));
    return true;
}

std::optional<QString> MainWindow::askFirstList()
{
    if (!m_reminderFiles)
        return std::nullopt;
    // No parent: on a first run the dialog appears before the main window is shown.
    WelcomeDialog dialog({m_languages, m_settings, m_store, *m_reminderFiles, m_listFiles, m_messenger, *m_fileChooser,
                          m_autostart, QCoreApplication::applicationFilePath(), m_lastFolder},
                         nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenList();
}

void MainWindow::handleHandOver(const QString &text)
{
    DEBUG_LOG(QStringLiteral("1: '") + text + QLatin1Char('\''));
    const HandOverQueue::Request request = HandOverQueue::parse(text);
    DEBUG_LOG(QStringLiteral("2: '")
              + (request.kind == HandOverQueue::Kind::OnlyDialog ? QStringLiteral("onlydialog()") : request.fileName)
              + QLatin1Char('\''));
    // append refuses a request once Capacity are waiting; carryOutHandOvers later warns about the
    // dropped count.
    if (!m_handOvers.append(request))
        DEBUG_LOG(QStringLiteral("Hand-over dropped: %1 wait already").arg(HandOverQueue::Capacity));
    // The timer is created once, single-shot with a 100 ms interval: start(0) runs at the next
    // event-loop pass, and retries while something waits use the interval.
    if (!m_handOverTimer) {
        // Checked again while something waits: a dialog may close at any time, and the next
        // dialog of the code that opened it may follow at once.
        m_handOverTimer = new QTimer(this);
        m_handOverTimer->setSingleShot(true);
        m_handOverTimer->setInterval(100);
        connect(m_handOverTimer, &QTimer::timeout, this, &MainWindow::carryOutHandOvers);
    }
    // Restarting an already pending timer folds a burst of hand-overs into one run.
    m_handOverTimer->start(0);
}

void MainWindow::dropWaitingHandOvers()
{
    if (!m_handOvers.isEmpty())
        DEBUG_LOG(QStringLiteral("The program ends: %1 hand-overs are not carried out").arg(m_handOvers.size()));
    m_handOvers.clear();
}

void MainWindow::carryOutHandOvers()
{
    // carryOutHandOver may open dialogs with nested event loops in which the timer fires again;
    // this flag keeps that nested run from starting a second loop.
    if (m_carryingOutHandOvers || m_ended)
        return;
    if (m_creating || isDialogOpen()) {
        // std::exchange makes the log line appear only once per waiting stretch; the flag is reset
        // once the hand-overs proceed.
        if (!std::exchange(m_handOversWaiting, true))
            DEBUG_LOG(QStringLiteral("Hand-over waits: a dialog is open"));
        m_handOverTimer->start(m_handOverTimer->interval());
        return;
    }
    m_handOversWaiting = false;
    m_carryingOutHandOvers = true;
    if (const int dropped = m_handOvers.takeDroppedCount(); dropped > 0)
        m_messenger.showWarning(Languages::formatText(langText("MSG_HandOversDropped"),
                                                      {QString::number(dropped), QString::number(HandOverQueue::Capacity)}));
    // The conditions are checked before each request, because carrying one out can open a dialog
    // or end the program.
    while (!m_handOvers.isEmpty() && !m_ended && !m_creating && !isDialogOpen())
        carryOutHandOver(m_handOvers.takeFirst());
    m_carryingOutHandOvers = false;
    if (!m_handOvers.isEmpty() && !m_ended)
        m_handOverTimer->start(m_handOverTimer->interval());
}

void MainWindow::carryOutHandOver(const HandOverQueue::Request &request)
{
    // This kind runs the birthday check without bringing the window back from the tray.
    if (request.kind == HandOverQueue::Kind::OnlyDialog) {
        // "Show today's birthdays": the program the user keeps in the notification area goes on.
        DEBUG_LOG(QStringLiteral("Hand-over: check if someone is having a birthday"));
        if (m_reminderWindow)
            m_reminderWindow->closeReminderDialog();
        runBirthdayCheck(false);
        return;
    }
    // Every other kind restores the window, even when the request names no existing file.
    restoreFromTray();
    if (request.kind != HandOverQueue::Kind::Open || !QFileInfo(request.fileName).isFile())
        return;
    DEBUG_LOG(QStringLiteral("Passed file exists"));
    if (askSaveChanges(true))
        openFile(QFileInfo(request.fileName).absoluteFilePath());
}

// The main window's start-up order and the hand-over of a second start.

#include "gui/mainwindow/MainWindow.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "gui/BusyCursor.h"
#include "languages/Languages.h"
#include "reminders/ReminderScan.h"
#include "reminders/ReminderWindow.h"
#include "settings/OptionsValues.h"
#include "settings/Settings.h"

#include <QFileInfo>

bool MainWindow::startUp(const StartUpRequest &request)
{
    m_creating = true;
    {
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
            if (m_messenger.askYesNo(Languages::formatText(langText("MSG_StartupFileMissing"),
                                                           {escapeAmpersands(request.missingFileName)})))
                openDocumentCommand();
        }

        if (request.firstRun) {
            DEBUG_LOG(QStringLiteral("Vornelle is run for the first time - show Options dialog."));
            m_messenger.showInformation(langText("MSG_FirstTime"));
            // Without the options dialog's services (the tests of the start-up) only the message.
            if (m_optionsServices)
                showOptions(QString(), true);
            else
                OptionsValues::settleFirstRunAnswers(m_settings);
        }
    }
    if (m_reminderWindow)
        m_reminderWindow->closeReminderDialog();

    DEBUG_LOG(QStringLiteral("Check if someone is having a birthday"));
    if (m_settings.dialogAtStartup())
        runBirthdayCheck(false);

    if (request.onlyDialog) {
        DEBUG_LOG(QStringLiteral("MainForm. Terminate application!"));
        m_creating = false;
        return false;
    }

    if (m_fileName.isEmpty() && m_settings.openRecentFile() && QFileInfo(m_settings.recentFile()).isFile()) {
        DEBUG_LOG(QStringLiteral("Open the most recent file..."));
        if (openFile(m_settings.recentFile()))
            DEBUG_LOG(QStringLiteral("Recent file is open!"));
    }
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
        m_reminderScan->checkReminder(m_settings.overdueAtStartup(), true, false, false);
    m_creating = false;
    refreshSearchMenu();
    DEBUG_LOG(QStringLiteral("MainForm.FormCreate complete"));
    return true;
}

void MainWindow::handleHandOver(const QString &text)
{
    DEBUG_LOG(QStringLiteral("1: '") + text + QLatin1Char('\''));
    QString request;
    if (const qsizetype open = text.indexOf(QLatin1StringView("open(")); open >= 0) {
        request = text.mid(open + 5);
        if (request.endsWith(QLatin1Char(')')))
            request.chop(1);
    } else if (text.contains(QLatin1StringView("onlydialog()"), Qt::CaseInsensitive)) {
        request = QStringLiteral("onlydialog()");
    }
    DEBUG_LOG(QStringLiteral("2: '") + request + QLatin1Char('\''));

    if (isDialogOpen()) {
        DEBUG_LOG(QStringLiteral("\"DDE\" request rejected - dialog is open! Come back later. :)"));
        request.clear();
    } else if (request == QLatin1StringView("onlydialog()")) {
        if (m_reminderWindow)
            m_reminderWindow->closeReminderDialog();
        runBirthdayCheck(false);
        // The running program ends after the check, but through its orderly end: ending at once
        // would drop unsaved changes of the open list and the bookkeeping of this run.
        exitProgram();
        return;
    }

    restoreFromTray();
    if (request.isEmpty() || !QFileInfo(request).isFile())
        return;
    DEBUG_LOG(QStringLiteral("Passed file exists"));
    if (askSaveChanges(true))
        openFile(QFileInfo(request).absoluteFilePath());
}

// The main window in the notification area: hiding and restoring, the window's size against the
// screen, and the orderly end of the program.
#include "gui/mainwindow/MainWindow.h"

#include "gui/BusyCursor.h"
#include "gui/mainwindow/TrayIcon.h"
#include "gui/listview/SortableListView.h"
#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "settings/StoreKeys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QStandardPaths>
#include <QTextStream>

namespace {
constexpr int DefaultWidth = 510;
constexpr int DefaultHeight = 300;
constexpr int MinimumWidth = 112;
constexpr int MinimumHeight = 27;
} // namespace

// The predicate passed to TrayIcon is false while a dialog is open or the start is still running.
void MainWindow::createTray()
{
    m_trayIcon = new TrayIcon(m_languages,
                              {m_viewOptions, m_reminderToday, m_reminderComing, m_reminderPassed, m_helpAbout},
                              [this] { return !isDialogOpen() && !m_creating; }, this);
    connect(m_trayIcon, &TrayIcon::openRequested, this, &MainWindow::restoreFromTray);
    connect(m_trayIcon, &TrayIcon::clicked, this, [this] {
        if (m_hiddenInTray || isMinimized() || !isVisible())
            restoreFromTray();
        else
            hideToTray();
    });
    connect(m_trayIcon, &TrayIcon::exitRequested, this, &MainWindow::exitProgram);
    connect(m_fileExit, &QAction::triggered, this, &MainWindow::exitProgram);
    m_trayIcon->showIcon();
}

void MainWindow::hideToTray()
{
    // Without a visible icon a hidden window could not be reached, so it is only minimised and
    // m_hiddenInTray stays false.
    if (!m_trayIcon->isIconVisible()) {
        showMinimized();
        return;
    }
    m_hiddenInTray = true;
    hide();
    emit minimised();
}

void MainWindow::closeToTray()
{
    // Once a run, until the user says it is known, a word that the program goes on running.
    if (m_trayIcon->isIconVisible() && !m_trayNoticeShown && m_settings.value<Setting::TrayNotice>()) {
        // Set before the message is shown, so the notice appears once per run whatever the
        // checkbox says.
        m_trayNoticeShown = true;
        bool dontShowAgain = false;
        m_messenger.showMessageFormWithCheck(langText("MSG_KeepsRunningInTray"), MessageKind::Information,
                                             MessageButton::OK, langText("TEXT_DontShowNextTime"), dontShowAgain);
        if (dontShowAgain) {
            m_settings.setValue<Setting::TrayNotice>(false);
            // The "don't show again" choice always holds for this run; it reaches the store only
            // when settings are saved, and a store error is just logged.
            if (m_settings.value<Setting::SaveSettings>()) {
                try {
                    m_settings.writeValues(m_store, {Setting::TrayNotice});
                } catch (const RegistryError &error) {
                    DEBUG_LOG(QStringLiteral("Error saving the tray notice: %1").arg(QString::fromUtf8(error.what())));
                }
            }
        }
    }
    hideToTray();
}

void MainWindow::restoreFromTray()
{
    m_hiddenInTray = false;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::applyWindowSize()
{
    // A stored size the screen cannot show gives the default size, centred. The default is a
    // design size: it grows to what the status bar's panels and the toolbar need in this font.
    const QRect screenArea = screen()->geometry();
    // Example: with a size hint of 620x280 on a 1920x1080 screen, fitted is 620x300, the default
    // grown to the hint and then bounded by the screen.
    const QSize fitted = QSize(DefaultWidth, DefaultHeight).expandedTo(sizeHint()).boundedTo(screenArea.size());
    int width = m_store.readInteger(StoreKeys::General, StoreKeys::WindowWidth, fitted.width());
    int height = m_store.readInteger(StoreKeys::General, StoreKeys::WindowHeight, fitted.height());
    // Width and height are checked apart: a stored 100x400 on that screen becomes 620x400.
    if (width < MinimumWidth || width > screenArea.width())
        width = fitted.width();
    if (height < MinimumHeight || height > screenArea.height())
        height = fitted.height();
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(width, height);
    move(screenArea.center() - QPoint(width / 2, height / 2));
}

// Returns true at once after a successful end, so repeated calls do nothing; with mayAsk false,
// unsaved changes go to a recovered copy and failed reminder saving does not stop the end.
bool MainWindow::endProgram(bool mayAsk)
{
    if (m_ended)
        return true;
    // Refusing brings the window back from the tray so the user sees the list that stopped the
    // end.
    const auto refuse = [this] {
        restoreFromTray();
        return false;
    };
    if (m_modified) {
        if (!mayAsk)
            keepRecoveredCopy();
        else if (!askSaveChanges(true))
            return refuse();
    }
    {
        const BusyCursor busy;
        if (m_reminderFiles) {
            const bool files = m_reminderFiles->saveReminder();
            // The shown names are saved only if the reminders were saved; either failure counts as
            // failure.
            const bool shown = files && m_reminderFiles->saveShownReminderNames();
            if (!shown) {
                DEBUG_LOG(QStringLiteral("Saving the reminder bookkeeping failed"));
                // Where nobody can be asked the program ends all the same.
                if (mayAsk)
                    return refuse();
            }
        }
    }
    // m_ended is set last, after ending is emitted and the window settings are written.
    emit ending();
    writeWindowSettings();
    m_ended = true;
    return true;
}

void MainWindow::exitProgram()
{
    if (!endProgram(true))
        return;
    // close and quit run only when endProgram agreed to end.
    close();
    QCoreApplication::quit();
}

void MainWindow::writeWindowSettings()
{
    if (!m_settings.value<Setting::SaveSettings>())
        return;
    writeColumnLayout();
    try {
        // Hidden in the notification area the window keeps the size it had.
        if (!m_hiddenInTray) {
            // If the key cannot be opened, the function returns here, and the recent file and
            // calendar warning are not written either.
            if (!m_store.openKey(StoreKeys::General, true))
                return;
            // A maximised or minimised window stores its normal size, so the next start resizes to
            // a usable size.
            const QSize size = isMaximized() || isMinimized() ? normalGeometry().size() : this->size();
            m_store.writeInteger(StoreKeys::WindowWidth, size.width());
            m_store.writeInteger(StoreKeys::WindowHeight, size.height());
            if (!m_store.closeKey())
                DEBUG_LOG(QStringLiteral("Error saving the window settings."));
        }
        if (!m_settings.writeValues(m_store, {Setting::RecentFile, Setting::ShowCalendarWarning}))
            DEBUG_LOG(QStringLiteral("Error saving the window settings."));
    } catch (const RegistryError &error) {
        DEBUG_LOG(QStringLiteral("Error saving the window settings: %1").arg(QString::fromUtf8(error.what())));
    }
}

void MainWindow::keepRecoveredCopy()
{
    // Nobody can be asked whether to save: the list goes to a file of its own, never over the
    // user's file, so that neither answer is taken for the user.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Recovered");
    // The timestamp keeps copies made in different seconds from overwriting one another.
    const QString name = m_fileName.isEmpty() ? m_languages.langText(QStringLiteral("FILENAME_Default"))
                                              : QFileInfo(m_fileName).completeBaseName();
    QString path = folder + QLatin1Char('/') + name + QLatin1Char(' ')
                   + m_clock.now().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))
                   + ListFileModule::extensionOfKind(ListFileKind::Native);
    bool kept = false;
    if (QDir().mkpath(folder)) {
        m_listFiles.setPeople(rowsAsPeople());
        kept = m_listFiles.openListFile(ListFileKind::Native, path, ListFileAccess::Write) == ListFileResult::Success
               && m_listFiles.writePeople();
        // The people are cleared again whether or not the write succeeded.
        m_listFiles.setPeople({});
    }
    const QString line = kept ? QStringLiteral("The unsaved list was kept in %1").arg(path)
                              : QStringLiteral("The unsaved list could not be kept in %1").arg(path);
    DEBUG_LOG(line);
    // Also written to stderr, since no dialog can report the outcome at this point.
    QTextStream(stderr) << "vornelle: " << line << '\n';
}

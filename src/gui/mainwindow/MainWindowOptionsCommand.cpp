// The main window's options command: the options dialog, and what the window takes from it.
#include "gui/mainwindow/MainWindow.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "gui/BusyCursor.h"
#include "gui/listview/SortableListView.h"
#include "gui/options/OptionsDialog.h"
#include "languages/Languages.h"
#include "listview/ReminderMarks.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <exception>
#include <memory>

void MainWindow::setOptionsServices(const OptionsDialogServices *services)
{
    m_optionsServices = services;
    m_viewOptions->setEnabled(services != nullptr);
    setHints();
}

void MainWindow::showOptions(const QString &page)
{
    if (!m_optionsServices)
        return;
    const auto creationFailed = [this] {
        m_messenger.showWarning(Languages::formatText(langText("MSG_ErrorCreatingDlg"), {langText("OPTIONS_Caption")}));
    };
    std::unique_ptr<OptionsDialog> dialog;
    try {
        const BusyCursor busy;
        // Centred on the window while it shows, else on the screen.
        dialog = std::make_unique<OptionsDialog>(*m_optionsServices, isVisible() ? this : nullptr);
        dialog->fill(page);
        if (!isVisible()) {
            dialog->adjustSize();
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                dialog->move(screen->availableGeometry().center() - dialog->rect().center());
        }
    } catch (const std::exception &error) {
        DEBUG_LOG(QStringLiteral("Options dialog: ") + QString::fromLocal8Bit(error.what()));
        creationFailed();
        return;
    }

    if (dialog->exec() == QDialog::Accepted) {
        // The window follows the changed settings and the language by itself.
        dialog->applyOptions();
        rebuildFileMenu();
        // The marks follow the chosen persons, unless the list holds changes of its own.
        if (!m_modified && m_reminderMarks) {
            const bool reminderFile = !m_fileName.isEmpty() && m_reminderMarks->isReminderFile(m_fileName);
            const PeopleList people = rowsAsPeople();
            m_list->beginUpdate();
            for (int row = 0; row < static_cast<int>(people.size()); ++row)
                fillListRow(row, people.at(row),
                            reminderFile && m_reminderMarks->isReminderPerson(m_fileName, people.at(row)));
            m_list->endUpdate();
        }
        dialog->saveOptions();
    } else {
        dialog->restoreLanguage();
    }
    m_regional.translateMonthAndDayNames();
}

/*
 * Forwards an options-page request to the main window.
 */
#include "gui/mainwindow/OptionsCommandOpener.h"

#include "gui/mainwindow/MainWindow.h"

void OptionsCommandOpener::showOptionsDialog(const QString &page)
{
    m_window.showOptions(page);
}

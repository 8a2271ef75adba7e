#pragma once

#include "reminders/OptionsDialogOpener.h"

class MainWindow;

// Lets the reminder scan open the main window's options dialog when a reminder file must be chosen.
class OptionsCommandOpener : public OptionsDialogOpener
{
public:
    explicit OptionsCommandOpener(MainWindow &window) : m_window(window) {}

    void showOptionsDialog(const QString &page) override;

private:
    MainWindow &m_window;
};

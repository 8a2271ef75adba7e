#pragma once

#include <QString>

// Opens the options dialog, modally, on the page named by `page` (the reminder page is
// "Reminder"), for code that must let the user change settings before it goes on.
class OptionsDialogOpener
{
public:
    virtual ~OptionsDialogOpener() = default;

    virtual void showOptionsDialog(const QString &page) = 0;
};

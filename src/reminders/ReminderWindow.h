#pragma once

#include "reminders/ReminderHit.h"

// The reminder window as the scan and the main window see it: only one exists at a time, and
// closing or restoring addresses the one opened last (nothing happens when it is gone).
class ReminderWindow
{
public:
    virtual ~ReminderWindow() = default;

    // Shows the hits without waiting; `manual` marks a scan the user asked for, in which
    // dismissed persons are listed and can be restored.
    virtual void showReminderDialog(const ReminderHits &hits, bool manual) = 0;
    virtual void closeReminderDialog() = 0;
    // Keeps the window on the screen while the main window minimises itself.
    virtual void restoreReminderDialog() = 0;
};

#pragma once

#include "reminders/ReminderWindow.h"

#include <QList>

// The reminder window as the scan and the main window see it: what it was asked to do.
struct RecordingReminderWindow : ReminderWindow
{
    struct Shown
    {
        ReminderHits hits;
        bool manual;
    };
    QList<Shown> shown;
    int closed = 0;
    int restored = 0;

    void showReminderDialog(const ReminderHits &hits, bool manual) override { shown.append({hits, manual}); }
    void closeReminderDialog() override { ++closed; }
    void restoreReminderDialog() override { ++restored; }
};

#pragma once

#include "reminders/ReminderWindow.h"

#include <QList>
#include <QStringList>

// The reminder window as the scan and the main window see it: what it was asked to do.
struct RecordingReminderWindow : ReminderWindow
{
    struct Shown
    {
        QStringList hits;
        bool manual;
    };
    QList<Shown> shown;
    int closed = 0;
    int restored = 0;

    void showReminderDialog(const QStringList &hits, bool manual) override { shown.append({hits, manual}); }
    void closeReminderDialog() override { ++closed; }
    void restoreReminderDialog() override { ++restored; }
};

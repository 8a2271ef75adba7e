#pragma once

#include "gui/reminders/ReminderDialog.h"
#include "reminders/ReminderWindow.h"

#include <QPointer>

class NotificationSound;
class Settings;

// Opens the reminder window for the scan: one at a time, the previous one closed first, with the
// reminder sound. The application owns one.
class ReminderDialogOpener : public ReminderWindow
{
public:
    ReminderDialogOpener(const ReminderDialogServices &services, const Settings &settings, NotificationSound &sound);
    ~ReminderDialogOpener() override;

    void showReminderDialog(const ReminderHits &hits, bool manual) override;
    void closeReminderDialog() override;
    void restoreReminderDialog() override;

    // Given to every window opened from now on, and to the open one.
    void setPropertiesHandler(ReminderDialog::PropertiesHandler handler);
    // The window opened last, while it is open.
    ReminderDialog *currentDialog() const { return m_dialog; }

private:
    ReminderDialogServices m_services;
    const Settings &m_settings;
    NotificationSound &m_sound;
    ReminderDialog::PropertiesHandler m_propertiesHandler;
    QPointer<ReminderDialog> m_dialog;
};

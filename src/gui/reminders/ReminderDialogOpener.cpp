/*
 * Opens the reminder window for each scan, one at a time, and keeps its hold on it in a QPointer.
 * The QPointer reads null once the window object is destroyed, so the close, restore and handler
 * calls do nothing when no window is open. showReminderDialog closes the previous window first,
 * passes on the properties handler, plays the reminder sound and then shows the new window.
 */
#include "gui/reminders/ReminderDialogOpener.h"

#include "core/DebugLog.h"
#include "gui/platform/NotificationSound.h"
#include "settings/Settings.h"

ReminderDialogOpener::ReminderDialogOpener(const ReminderDialogServices &services, const Settings &settings,
                                           NotificationSound &sound)
    : m_services(services), m_settings(settings), m_sound(sound)
{
}

ReminderDialogOpener::~ReminderDialogOpener()
{
    // Deleting a null pointer does nothing, so a window that was already destroyed is not freed a
    // second time.
    delete m_dialog;
}

void ReminderDialogOpener::showReminderDialog(const ReminderHits &hits, bool manual)
{
    // The previous window is closed before m_dialog is pointed at the new one.
    closeReminderDialog();
    auto *dialog = new ReminderDialog(m_services, hits, manual);
    if (m_propertiesHandler)
        dialog->setPropertiesHandler(m_propertiesHandler);
    m_dialog = dialog;
    // The sound is played before show(), with the play flag and the sound file both taken from the
    // settings.
    m_sound.playNotificationSound(m_settings.value<Setting::PlayReminderSound>(), m_settings.value<Setting::ReminderSoundFile>());
    dialog->show();
    DEBUG_LOG(QStringLiteral("Finished"));
}

void ReminderDialogOpener::closeReminderDialog()
{
    if (m_dialog)
        m_dialog->close();
}

void ReminderDialogOpener::restoreReminderDialog()
{
    if (!m_dialog)
        return;
    if (m_dialog->isMinimized())
        m_dialog->showNormal();
    m_dialog->raise();
}

void ReminderDialogOpener::setPropertiesHandler(ReminderDialog::PropertiesHandler handler)
{
    m_propertiesHandler = std::move(handler);
    // The stored handler also reaches a window that is already open; windows opened later receive
    // it in showReminderDialog.
    if (m_dialog)
        m_dialog->setPropertiesHandler(m_propertiesHandler);
}

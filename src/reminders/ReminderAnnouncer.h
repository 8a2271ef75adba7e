#pragma once

#include "reminders/ReminderWindow.h"

#include <QString>
#include <functional>
#include <vector>

class Clock;
class DesktopNotifier;
class Languages;
class Settings;
struct BirthdayRow;

// The reminder window, and beside it a desktop notification for what an automatic scan or the
// birthday check finds while the main window is hidden in the notification area, so that a
// hidden program is not missed (the setting "Desktop Notifications").
class ReminderAnnouncer : public ReminderWindow
{
public:
    struct Services
    {
        ReminderWindow &window;
        DesktopNotifier &notifier;
        const Settings &settings;
        const Languages &languages;
        const Clock &clock;
    };
    // `windowHidden` tells whether the main window is hidden in the notification area.
    ReminderAnnouncer(const Services &services, std::function<bool()> windowHidden);

    // The window shows every hit; the notification names the persons whose birthday is today or
    // coming, once per automatic scan.
    void showReminderDialog(const ReminderHits &hits, bool manual) override;
    void closeReminderDialog() override;
    void restoreReminderDialog() override;

    // The birthday check found these birthdays today.
    void announceToday(const std::vector<BirthdayRow> &rows);

private:
    bool announcing() const;
    void send(const char *summaryKey, const QStringList &lines);

    Services m_services;
    std::function<bool()> m_windowHidden;
};

/*
 * Passes each reminder window call on to another ReminderWindow. Automatic scans and the birthday
 * check also send one desktop notification, but only when the setting is on and the main window is
 * hidden. The notification joins the names or rows with line breaks and is skipped when nothing is
 * left to list.
 */
#include "reminders/ReminderAnnouncer.h"

#include "core/Clock.h"
#include "languages/Languages.h"
#include "platform/DesktopNotifier.h"
#include "reminders/ReminderHit.h"
#include "reminders/TodaysBirthdays.h"
#include "settings/Settings.h"

ReminderAnnouncer::ReminderAnnouncer(const Services &services, std::function<bool()> windowHidden)
    : m_services(services), m_windowHidden(std::move(windowHidden))
{
}

void ReminderAnnouncer::showReminderDialog(const ReminderHits &hits, bool manual)
{
    m_services.window.showReminderDialog(hits, manual);
    // A manual scan never notifies.
    if (manual || !announcing())
        return;
    const DateValue today = DateValues::fromDate(m_services.clock.today());
    QStringList names;
    for (const ReminderHit &hit : hits) {
        // Hits whose occurrence lies before today are left out; today's and coming birthdays are
        // named.
        if (hit.occurrence >= today)
            names << hit.name;
    }
    send("TEXT_NotifyComingBirthdays", names);
}

void ReminderAnnouncer::closeReminderDialog()
{
    m_services.window.closeReminderDialog();
}

void ReminderAnnouncer::restoreReminderDialog()
{
    m_services.window.restoreReminderDialog();
}

void ReminderAnnouncer::announceToday(const std::vector<BirthdayRow> &rows)
{
    if (!announcing())
        return;
    QStringList lines;
    for (const BirthdayRow &row : rows)
        lines << row.text;
    send("TEXT_NotifyBirthdaysToday", lines);
}

bool ReminderAnnouncer::announcing() const
{
    // The setting is tested first; the hidden-window callback only runs when notifications are on.
    return m_services.settings.value<Setting::DesktopNotifications>() && m_windowHidden();
}

void ReminderAnnouncer::send(const char *summaryKey, const QStringList &lines)
{
    // Nothing to list: no notification is sent.
    if (lines.isEmpty())
        return;
    const Languages &languages = m_services.languages;
    // The click opens the window: the tray menu's Open item, without its accelerator.
    QString openText = languages.langText(QStringLiteral("MAIN_TrayOpenCaption"));
    openText.remove(QLatin1Char('&'));
    m_services.notifier.notify(languages.langText(QLatin1StringView(summaryKey)), lines.join(QLatin1Char('\n')),
                               openText);
}

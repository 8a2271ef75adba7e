#pragma once

#include "reminders/ReminderHit.h"

#include <QObject>
#include <QStringList>

class Clock;
class Languages;
class ListFileModule;
class Messenger;
class OptionsDialogOpener;
class ReminderBookkeeping;
class ReminderWindow;
class Settings;

// The reminder scan: whose birthdays in the reminder files fall within the days before or after
// today; beside it the today check and the question asked when there is no reminder file. It
// keeps nothing between runs: every scan reads the reminder files as they are on disk, each
// once, through the list-file module.
class ReminderScan : public QObject
{
    Q_OBJECT
public:
    ReminderScan(const ReminderBookkeeping &bookkeeping, Settings &settings, const Clock &clock,
                 const Languages &languages, Messenger &messenger, ListFileModule &listFiles, ReminderWindow &window,
                 OptionsDialogOpener &options);
    // A scan for a program without an options dialog: pickReminderFile asks nothing and answers false.
    ReminderScan(const ReminderBookkeeping &bookkeeping, Settings &settings, const Clock &clock,
                 const Languages &languages, Messenger &messenger, ListFileModule &listFiles, ReminderWindow &window);

    // Scans the days before today (`passed`) and after it (`coming`) and shows the hits in the
    // reminder window. `manual` marks a scan the user asked for: dismissed persons are then
    // listed too. With `showNoneMessage` a scan without hits says so. Nothing at all happens
    // while neither everybody nor marked persons are reminded.
    void checkReminder(bool passed, bool coming, bool showNoneMessage, bool manual);
    // Whether anybody in the reminder files has a birthday today, whatever the reminding mode.
    bool checkBirthdayToday();
    // Asks (unless the settings keep the answer) whether to choose a reminder file, and opens the
    // options dialog on its reminder page; true when a reminder file exists afterwards.
    bool pickReminderFile();

signals:
    // The hits of every automatic scan of the coming days, today's birthdays among them (none
    // while nobody is reminded).
    void scanned(const ReminderHits &hits);

private:
    // `withToday` adds today to the days scanned.
    ReminderHits findHits(bool passed, bool coming, bool manual, bool withToday);
    QString dayCountText(int days) const;

    const ReminderBookkeeping &m_bookkeeping;
    Settings &m_settings;
    const Clock &m_clock;
    const Languages &m_languages;
    Messenger &m_messenger;
    ListFileModule &m_listFiles;
    ReminderWindow &m_window;
    OptionsDialogOpener *m_options;
};

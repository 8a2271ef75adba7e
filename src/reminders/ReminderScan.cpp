/*
 * Runs the reminder scans against the reminder files that the bookkeeping lists. checkReminder
 * asks findHits for the hits. findHits builds a ReminderDays window from the settings and reads
 * each existing file through readReminderFile, which decodes only the persons born in that window.
 * It then filters them by the marked and dismissed nameDates. The hits go to the scanned signal
 * and to the reminder window, or else a no-one message is shown. checkBirthdayToday reads the
 * files with a window of today alone. The module's people list is used right after each read,
 * before the next file is opened.
 */
#include "reminders/ReminderScan.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "reminders/OptionsDialogOpener.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderDays.h"
#include "reminders/ReminderHit.h"
#include "reminders/ReminderWindow.h"
#include "settings/Settings.h"

#include <QSet>
#include <exception>

namespace {
// nameDate texts are compared without regard to letter case.
QSet<QString> foldedSet(const QStringList &nameDates)
{
    // Folding the nameDates here and the person's key in findHits makes "Ann, 1.2.1990" and "ann,
    // 1.2.1990" the same person.
    QSet<QString> set;
    set.reserve(nameDates.size());
    for (const QString &nameDate : nameDates)
        set.insert(nameDate.toCaseFolded());
    return set;
}

// Reads a reminder file into the module's people list; false, after its message, when it cannot
// be read.
bool readReminderFile(ListFileModule &listFiles, Messenger &messenger, const QString &path, const ReminderDays &window)
{
    // The copy is passed to openListFile and on to the read, so path itself is left as it was for
    // the log line.
    QString name = path;
    // A native file, or an address book on a server read from its copy.
    const int kind = AddressBookCache::isAddressBookName(path) ? ListFileKind::Vcard : ListFileKind::Native;
    if (listFiles.openListFile(kind, name, ListFileAccess::Read)
        != ListFileResult::Success) {
        // The message is shown here, so the callers only skip the file.
        listFiles.showReadError(messenger);
        DEBUG_LOG(QStringLiteral("Error opening reminder file %1.").arg(path));
        return false;
    }
    // Only the persons with a birthday in the window are decoded.
    if (listFiles.readPeopleBornOn(name, [&window](DateValue birthdate) { return window.contains(birthdate); }))
        return true;
    // A file that opens but cannot be decoded is reported the same way.
    listFiles.showReadError(messenger);
    return false;
}
} // namespace

ReminderScan::ReminderScan(const ReminderBookkeeping &bookkeeping, Settings &settings, const Clock &clock,
                           const Languages &languages, Messenger &messenger, ListFileModule &listFiles,
                           ReminderWindow &window, OptionsDialogOpener &options)
    : m_bookkeeping(bookkeeping), m_settings(settings), m_clock(clock), m_languages(languages),
      m_messenger(messenger), m_listFiles(listFiles), m_window(window), m_options(&options)
{
}

ReminderScan::ReminderScan(const ReminderBookkeeping &bookkeeping, Settings &settings, const Clock &clock,
                           const Languages &languages, Messenger &messenger, ListFileModule &listFiles,
                           ReminderWindow &window)
    : m_bookkeeping(bookkeeping), m_settings(settings), m_clock(clock), m_languages(languages),
      m_messenger(messenger), m_listFiles(listFiles), m_window(window), m_options(nullptr)
{
}

ReminderHits ReminderScan::findHits(bool passed, bool coming, bool manual, bool withToday)
{
    const QDate today = m_clock.today();
    const int passedDays = m_settings.value<Setting::DaysOverdue>();
    const int comingDays = m_settings.value<Setting::DaysInAdvance>();
    // Example: today 10 March, passed and coming with 3 and 7 days gives 7 to 17 March, today
    // included. Without passed the window starts today, without coming it ends today. scanWindow
    // would leave today out.
    const ReminderDays window =
        withToday ? ReminderDays(passed ? today.addDays(-passedDays) : today, coming ? today.addDays(comingDays) : today)
                  : ReminderDays::scanWindow(today, passed, coming, passedDays, comingDays);
    const bool everybody = m_settings.value<Setting::RemindEverybody>();
    const QStringList files = m_bookkeeping.reminderFiles();
    // The sections are taken by the same index as the files, the section of file i being
    // sections.at(i).
    const QStringList sections = m_bookkeeping.reminderSections();

    ReminderHits hits;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &file = files.at(i);
        // A file that no longer exists is skipped without a message.
        if (!ListFileModule::listExists(file)) {
            DEBUG_LOG(QStringLiteral("Reminder file %1 doesn't exist - jumping to next file.").arg(file));
            continue;
        }
        DEBUG_LOG(QStringLiteral("Opening reminder file %1...").arg(file));
        if (!readReminderFile(m_listFiles, m_messenger, file, window))
            continue;
        try {
            // When everybody is reminded, no marked set is needed; otherwise the file's own
            // section gives the marked persons.
            const QSet<QString> marked =
                everybody ? QSet<QString>() : foldedSet(m_bookkeeping.listReminderPersons(sections.at(i)));
            // Manual scans list dismissed persons too, so nobody is filtered out as dismissed.
            const QSet<QString> dismissed = manual ? QSet<QString>() : foldedSet(m_bookkeeping.listShownPersons(file));
            // Most persons have no birthday in the window; keys are built for the others only.
            for (const Person &person : m_listFiles.people()) {
                for (const QDate &day : window.occurrencesOf(person.birthdate)) {
                    // With everybody reminded and nothing dismissed, every person passes, and the
                    // key is not even built.
                    if (!everybody || !dismissed.isEmpty()) {
                        const QString key = person.nameDate().toCaseFolded();
                        // A person is kept only if marked, or if everybody is reminded, and not
                        // dismissed.
                        if ((!everybody && !marked.contains(key)) || dismissed.contains(key))
                            continue;
                    }
                    // A person whose birthday falls on two days of the window gets a hit for each
                    // day.
                    hits.append({DateValues::fromDate(day), person.name, person.birthdate, person.email, file});
                }
            }
        } catch (const std::exception &) {
            DEBUG_LOG(QStringLiteral("Error fetching reminder information from the Registry."));
            // An exception ends the scan of all remaining files; the hits found so far are still
            // returned.
            break;
        }
    }
    DEBUG_LOG(QStringLiteral("%1 names found.").arg(hits.size()));
    return hits;
}

QString ReminderScan::dayCountText(int days) const
{
    // Only exactly 1 takes the singular here.
    const QString key = days == 1 ? QStringLiteral("TEXT_Day") : QStringLiteral("TEXT_DayPlural");
    return Languages::formatText(m_languages.langText(key), {QString::number(days)});
}

void ReminderScan::checkReminder(bool passed, bool coming, bool showNoneMessage, bool manual)
{
    // Only automatic scans of the coming days tell the scanned signal. It fires even while
    // reminding is off, then with no hits.
    const bool tellScanned = coming && !manual;
    if (!m_settings.isReminding()) {
        if (tellScanned)
            emit scanned({});
        return;
    }
    // Today's birthdays are the congratulations window's; the one read of the files tells both.
    ReminderHits hits = findHits(passed, coming, manual, tellScanned);
    if (tellScanned) {
        emit scanned(hits);
        const DateValue today = DateValues::fromDate(m_clock.today());
        // Today's hits were for the signal only; the reminder window shows the other days.
        hits.removeIf([today](const ReminderHit &hit) { return hit.occurrence == today; });
    }
    if (!hits.isEmpty()) {
        m_window.showReminderDialog(hits, manual);
        return;
    }
    if (!showNoneMessage)
        return;
    QString message;
    // Each scanned direction adds its own sentence, and a blank line separates the two.
    if (coming)
        message = Languages::formatText(m_languages.langText(QStringLiteral("MSG_NooneCelebrateWithinDays")),
                                        {dayCountText(m_settings.value<Setting::DaysInAdvance>())});
    if (passed) {
        if (coming)
            message += QStringLiteral("\r\n\r\n");
        message += Languages::formatText(m_languages.langText(QStringLiteral("MSG_NooneCelebratedPassedDays")),
                                         {dayCountText(m_settings.value<Setting::DaysOverdue>())});
    }
    // With neither passed nor coming set, the message stays empty and nothing is shown.
    if (!message.isEmpty())
        m_messenger.showInformation(message);
}

bool ReminderScan::checkBirthdayToday()
{
    const QDate today = m_clock.today();
    // A one-day window of today with nothing excluded, so only persons born on today's month and
    // day are decoded.
    const ReminderDays todayOnly(today, today);
    const QStringList files = m_bookkeeping.reminderFiles();
    for (const QString &file : files) {
        DEBUG_LOG(QStringLiteral("Check file '") + file + QLatin1Char('\''));
        // A file that cannot be read must not hide the birthdays of the files after it.
        if (!readReminderFile(m_listFiles, m_messenger, file, todayOnly))
            continue;
        // Since only today's birthdays were decoded, any person at all is a birthday today. The
        // marked and dismissed lists are not consulted.
        if (!m_listFiles.people().empty())
            return true;
    }
    return false;
}

bool ReminderScan::pickReminderFile()
{
    if (!m_options)
        return false;
    // While the warning is off, the answer stored last time decides without asking.
    bool pick = m_settings.value<Setting::ReminderFileWarningAnswer>();
    if (m_settings.value<Setting::ReminderFileWarning>()) {
        bool dontAskAgain = false;
        const int answer = m_messenger.showMessageFormWithCheck(
            m_languages.langText(QStringLiteral("MSG_PickFile")), MessageKind::Warning, MessageButton::YesNo,
            m_languages.langText(QStringLiteral("TEXT_DontShowNextTime")), dontAskAgain);
        pick = answer == MessageResult::Yes;
        // Both the answer and whether to ask again are kept, so an unasked run repeats the last
        // answer.
        m_settings.setValue<Setting::ReminderFileWarningAnswer>(pick);
        m_settings.setValue<Setting::ReminderFileWarning>(!dontAskAgain);
    }
    if (!pick)
        return false;
    m_options->showOptionsDialog(QStringLiteral("Reminder"));
    // Counted after showOptionsDialog returns; it is true only if the user left at least one
    // reminder file.
    return m_bookkeeping.reminderFileCount() > 0;
}

/*
 * Drives ReminderScan end to end against real list files in a temporary folder. checkReminder
 * takes the flags passed, coming, showNoneMessage and manual; it hands the hits of the window to a
 * RecordingReminderWindow in one batch, or gives an information message when none are found.
 * checkBirthdayToday tells whether a registered file holds a birthday today, and pickReminderFile
 * asks the user to choose a reminder file and opens the options dialog. init() rebuilds the
 * folder, session, list-file services, list-file module and scan for each test, and resets the
 * recorders, which live across test functions. Tests register files, set window lengths and modes
 * in Settings, fix the clock, then compare the recorded windows and messages.
 */
#include "ReminderTestSupport.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "reminders/OptionsDialogOpener.h"
#include "reminders/ReminderHit.h"
#include "reminders/ReminderScan.h"
#include "support/RecordingReminderWindow.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

using namespace ReminderTestSupport;

namespace {
// Stands in for the options dialog: it records each requested page and runs onShow to act as the
// user while the dialog is open.
struct ScriptedOptions : OptionsDialogOpener
{
    QStringList pages;
    std::function<void()> onShow;
    void showOptionsDialog(const QString &page) override
    {
        pages.append(page);
        // init() resets onShow to null, so this check keeps tests that set no action working.
        if (onShow)
            onShow();
    }
};

// A hit as the test expects it: "yyyy-MM-dd name file" (the file's name without folder).
QString describe(const ReminderHit &hit)
{
    return DateValues::toDate(hit.occurrence).toString(Qt::ISODate) + QLatin1Char(' ') + hit.name + QLatin1Char(' ')
           + hit.fileName.section(QLatin1Char('/'), -1);
}
} // namespace

class tst_ReminderScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    Clock m_clock{QDate(2026, 6, 10)};
    Languages m_languages;
    RecordingMessenger m_messenger;
    // Records each batch of hits handed to the window, together with its manual flag.
    RecordingReminderWindow m_window;
    ScriptedOptions m_options;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<NeutralListFileServices> m_listFileServices;
    std::unique_ptr<ListFileModule> m_listFiles;
    // Declared after everything passed to its constructor, so by the language's reverse
    // destruction order it is destroyed before them.
    std::unique_ptr<ReminderScan> m_scan;

    QString file(const QString &name) const { return m_dir->filePath(name); }
    ReminderBookkeeping &reminders() { return m_session->reminders; }
    Settings &settings() { return m_session->settings; }

    // Registers the files in this order; a file given no persons is left as it is on disk.
    void registerFiles(const QList<QPair<QString, PeopleList>> &files)
    {
        QStringList paths;
        // A file given an empty list is not written; it keeps whatever the test writes into it, or
        // stays missing.
        for (const auto &[name, people] : files) {
            if (!people.empty())
                QVERIFY(writeListFile(file(name), people));
            paths.append(file(name));
        }
        // The order of the paths is the order of the files, which is the order in which the scan
        // reports their hits.
        reminders().setReminderFiles(paths);
    }
    // Flattens all shown windows in order, keeping each window's hits in scan order.
    QStringList shownHits() const
    {
        QStringList hits;
        for (const RecordingReminderWindow::Shown &shown : m_window.shown) {
            for (const ReminderHit &hit : shown.hits)
                hits.append(describe(hit));
        }
        return hits;
    }

private slots:
    void init()
    {
        // A new temporary folder for each test, so no test sees files left by another.
        m_dir = std::make_unique<QTemporaryDir>();
        m_messenger.records.clear();
        m_messenger.answers.clear();
        m_messenger.tickCheckBox = false;
        m_window.shown.clear();
        m_options.pages.clear();
        m_options.onShow = nullptr;
        // Tests move the clock, so it is reset before the session and the scan are built.
        m_clock.fixToday(QDate(2026, 6, 10));
        m_session = std::make_unique<Session>(m_dir->filePath(QStringLiteral("Vornelle.reg")), m_clock, m_languages,
                                              m_messenger);
        // RemindEverybody is on, so plain window tests see every person without marks.
        settings().setValue<Setting::RemindEverybody>(true);
        m_listFileServices = std::make_unique<NeutralListFileServices>(m_languages, m_messenger);
        m_listFiles = std::make_unique<ListFileModule>(m_languages, m_messenger, m_listFileServices->services());
        m_scan = std::make_unique<ReminderScan>(reminders(), settings(), m_clock, m_languages, m_messenger,
                                                *m_listFiles, m_window, m_options);
    }

    void hitsOfTheWindow_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("passed");
        QTest::addColumn<bool>("coming");
        QTest::addColumn<int>("daysOverdue");
        QTest::addColumn<int>("daysInAdvance");
        QTest::addColumn<QStringList>("expected");
        // Persons of the file: Ada 2 January, Ben 27 December, Cid 28 December, Dag 29 February
        // 2000, Eli 28 February, Fay 1 March, Gus 4 January.
        QTest::newRow("year end, coming") << QDate(2026, 12, 28) << false << true << 2 << 7
                                          << QStringList{"2027-01-02 Ada a.vrn", "2027-01-04 Gus a.vrn"};
        // Passed 2 adds 26 and 27 December, which brings in Ben; hits follow file order: Ada, Ben,
        // Gus.
        QTest::newRow("year end, both ways") << QDate(2026, 12, 28) << true << true << 2 << 7
                                             << QStringList{"2027-01-02 Ada a.vrn", "2026-12-27 Ben a.vrn",
                                                            "2027-01-04 Gus a.vrn"};
        // 27 December to 2 January: Ben, Cid and Ada, listed in file order.
        QTest::newRow("new year, passed") << QDate(2027, 1, 3) << true << false << 7 << 7
                                          << QStringList{"2027-01-02 Ada a.vrn", "2026-12-27 Ben a.vrn",
                                                         "2026-12-28 Cid a.vrn"};
        // In 2027, Dag's 29 February falls on 28 February together with Eli's, and Fay's 1 March
        // is within 7 days.
        QTest::newRow("28 February ahead, other year") << QDate(2027, 2, 25) << false << true << 2 << 7
                                                       << QStringList{"2027-02-28 Dag a.vrn", "2027-02-28 Eli a.vrn",
                                                                      "2027-03-01 Fay a.vrn"};
        QTest::newRow("28 February behind, other year") << QDate(2027, 3, 2) << true << false << 3 << 7
                                                        << QStringList{"2027-02-28 Dag a.vrn", "2027-02-28 Eli a.vrn",
                                                                       "2027-03-01 Fay a.vrn"};
        // In the leap year 2028, Dag keeps 29 February; the passed side (25 and 26 February) holds
        // no birthdays.
        QTest::newRow("leap year") << QDate(2028, 2, 27) << true << true << 2 << 3
                                   << QStringList{"2028-02-29 Dag a.vrn", "2028-02-28 Eli a.vrn",
                                                  "2028-03-01 Fay a.vrn"};
        // The 60 days after 31 December 2028 run to 1 March 2029, a common year, so Dag falls on
        // 28 February.
        QTest::newRow("from a leap year into another") << QDate(2028, 12, 31) << false << true << 2 << 60
                                                       << QStringList{"2029-01-02 Ada a.vrn", "2029-02-28 Dag a.vrn",
                                                                      "2029-02-28 Eli a.vrn", "2029-03-01 Fay a.vrn",
                                                                      "2029-01-04 Gus a.vrn"};
        // Dag and Eli both fall on today and are left out; only Fay, tomorrow, remains.
        QTest::newRow("today is nobody's hit") << QDate(2027, 2, 28) << true << true << 5 << 5
                                               << QStringList{"2027-03-01 Fay a.vrn"};
        // With neither side on, the 60-day lengths give nothing.
        QTest::newRow("neither way") << QDate(2026, 12, 28) << false << false << 60 << 60 << QStringList();
    }
    void hitsOfTheWindow()
    {
        QFETCH(QDate, today);
        QFETCH(bool, passed);
        QFETCH(bool, coming);
        QFETCH(int, daysOverdue);
        QFETCH(int, daysInAdvance);
        QFETCH(QStringList, expected);
        registerFiles({{QStringLiteral("a.vrn"),
                        {person("Ada", 1990, 1, 2), person("Ben", 1985, 12, 27), person("Cid", 1970, 12, 28),
                         person("Dag", 2000, 2, 29), person("Eli", 1999, 2, 28), person("Fay", 1960, 3, 1),
                         person("Gus", 2001, 1, 4)}}});
        m_clock.fixToday(today);
        settings().setValue<Setting::DaysOverdue>(daysOverdue);
        settings().setValue<Setting::DaysInAdvance>(daysInAdvance);
        m_scan->checkReminder(passed, coming, false, false);
        QCOMPARE(shownHits(), expected);
        // All hits arrive in one window, or no window opens at all.
        QCOMPARE(m_window.shown.size(), expected.isEmpty() ? 0 : 1);
        QVERIFY(m_messenger.records.isEmpty());
    }

    // Birthdays without a year (kept in 1604, a leap year) come on their month and day; 29
    // February falls on 28 February in common years as every other.
    void yearlessHitsOfTheWindow_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("daysOverdue");
        QTest::addColumn<int>("daysInAdvance");
        QTest::addColumn<QStringList>("expected");
        // Hal 29 February, Ivy 31 December, Jon 1 March 1990, all but Jon without a year.
        QTest::newRow("28 February, common year") << QDate(2027, 2, 25) << 0 << 3
                                                  << QStringList{"2027-02-28 Hal a.vrn"};
        // 2028 is a leap year, so Hal's yearless 29 February is shown on 29 February.
        QTest::newRow("29 February, leap year") << QDate(2028, 2, 27) << 0 << 2
                                                << QStringList{"2028-02-29 Hal a.vrn"};
        // 27 February 2027 plus 2 days: Hal lands on 28 February and is not moved to 1 March,
        // where Jon falls.
        QTest::newRow("28 February and 1 March, common year")
            << QDate(2027, 2, 27) << 0 << 2 << QStringList{"2027-02-28 Hal a.vrn", "2027-03-01 Jon a.vrn"};
        // 30 December to 1 January: Ivy's yearless 31 December is placed in 2026, the year before
        // today.
        QTest::newRow("over the year end") << QDate(2027, 1, 2) << 3 << 0 << QStringList{"2026-12-31 Ivy a.vrn"};
    }
    void yearlessHitsOfTheWindow()
    {
        QFETCH(QDate, today);
        QFETCH(int, daysOverdue);
        QFETCH(int, daysInAdvance);
        QFETCH(QStringList, expected);
        registerFiles({{QStringLiteral("a.vrn"),
                        {person("Hal", 1604, 2, 29), person("Ivy", 1604, 12, 31), person("Jon", 1990, 3, 1)}}});
        m_clock.fixToday(today);
        settings().setValue<Setting::DaysOverdue>(daysOverdue);
        settings().setValue<Setting::DaysInAdvance>(daysInAdvance);
        // Each side is switched on only when its length is above zero.
        m_scan->checkReminder(daysOverdue > 0, daysInAdvance > 0, false, false);
        QCOMPARE(shownHits(), expected);
    }

    // The five fields of a hit, for a person born 2 January 1990 (day 32875), seen on 2 January
    // 2027 (day 46389).
    void hitCarriesTheFieldsOfThePerson()
    {
        registerFiles({{QStringLiteral("a.vrn"), {person("Ada", 1990, 1, 2, "ada@example.org")}}});
        // The default settings' window must reach 2 January 2027, three days ahead.
        m_clock.fixToday(QDate(2026, 12, 30));
        m_scan->checkReminder(true, true, false, false);
        QCOMPARE(m_window.shown.size(), 1);
        // The file field holds the full path, not just the file name.
        const ReminderHits expected{{46389, QStringLiteral("Ada"), 32875, QStringLiteral("ada@example.org"), file("a.vrn")}};
        QCOMPARE(m_window.shown.first().hits, expected);
        QCOMPARE(m_window.shown.first().manual, false);
    }

    // File order, then person order: the window sorts, the scan does not.
    void hitsComeInFileAndPersonOrder()
    {
        const Person early = person("Early", 1990, 6, 11);
        const Person late = person("Late", 1990, 6, 15);
        // The two files list the persons in opposite orders, and the expected output keeps each
        // file's own order.
        registerFiles({{QStringLiteral("a.vrn"), {late, early}}, {QStringLiteral("b.vrn"), {early, late}}});
        m_scan->checkReminder(true, true, false, false);
        QCOMPARE(shownHits(), (QStringList{"2026-06-15 Late a.vrn", "2026-06-11 Early a.vrn", "2026-06-11 Early b.vrn",
                                           "2026-06-15 Late b.vrn"}));
    }

    void remindingModes_data()
    {
        QTest::addColumn<bool>("everybody");
        QTest::addColumn<bool>("persons");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QStringList>("dismissed");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QStringList>("expected");
        // Birthdays on 11, 12 and 13 June, inside the default window around 10 June.
        const QStringList all{"2026-06-11 Anna a.vrn", "2026-06-12 Bo a.vrn", "2026-06-13 Cleo a.vrn"};
        QTest::newRow("everybody") << true << false << QStringList() << QStringList() << false << all;
        QTest::newRow("everybody wins over marks")
            << true << true << QStringList{"Bo"} << QStringList() << false << all;
        // Marks written as "BO" and "cleo" still select Bo and Cleo, so marks match regardless of
        // the name's letter case.
        QTest::newRow("marked only") << false << true << QStringList{"BO", "cleo"} << QStringList() << false
                                     << QStringList{"2026-06-12 Bo a.vrn", "2026-06-13 Cleo a.vrn"};
        QTest::newRow("nobody marked") << false << true << QStringList() << QStringList() << false << QStringList();
        // A dismissal written in lower case hides Anna in an automatic scan.
        QTest::newRow("dismissed, automatic") << true << false << QStringList() << QStringList{"anna"} << false
                                              << QStringList{"2026-06-12 Bo a.vrn", "2026-06-13 Cleo a.vrn"};
        // Manual scans show dismissed persons as well.
        QTest::newRow("dismissed, manual") << true << false << QStringList() << QStringList{"Anna"} << true << all;
        // Marked and dismissed: in automatic scans the dismissal wins, so Bo is hidden.
        QTest::newRow("marked and dismissed, automatic")
            << false << true << QStringList{"Bo", "Cleo"} << QStringList{"Bo"} << false
            << QStringList{"2026-06-13 Cleo a.vrn"};
        QTest::newRow("marked and dismissed, manual") << false << true << QStringList{"Bo", "Cleo"}
                                                      << QStringList{"Bo"} << true
                                                      << QStringList{"2026-06-12 Bo a.vrn", "2026-06-13 Cleo a.vrn"};
    }
    void remindingModes()
    {
        QFETCH(bool, everybody);
        QFETCH(bool, persons);
        QFETCH(QStringList, marked);
        QFETCH(QStringList, dismissed);
        QFETCH(bool, manual);
        QFETCH(QStringList, expected);
        const PeopleList people{person("Anna", 1980, 6, 11), person("Bo", 1981, 6, 12), person("Cleo", 1982, 6, 13)};
        registerFiles({{QStringLiteral("a.vrn"), people}});
        // Keys by name, in the letter case of the table; the birth dates are the persons'.
        const auto keysOf = [&](const QStringList &names) {
            QStringList keys;
            for (const QString &name : names) {
                for (const Person &p : people) {
                    if (p.name.compare(name, Qt::CaseInsensitive) == 0)
                        keys.append(nameDateOf(name, p.birthdate));
                }
            }
            return keys;
        };
        // The marks for the file are stored as nameDate keys built from the table's spelling and
        // the persons' birth dates.
        reminders().setFileReminderPersons(file("a.vrn"), keysOf(marked));
        for (const QString &key : keysOf(dismissed))
            reminders().changeShownPerson(file("a.vrn"), key, true);
        settings().setValue<Setting::RemindEverybody>(everybody);
        settings().setValue<Setting::RemindPersons>(persons);

        m_scan->checkReminder(true, true, false, manual);
        QCOMPARE(shownHits(), expected);
        if (!expected.isEmpty())
            QCOMPARE(m_window.shown.first().manual, manual);
    }

    // Neither mode: no file is read, no window and no message appear, even for the menu commands.
    void bothModesOffDoesNothing()
    {
        registerFiles({{QStringLiteral("a.vrn"), {person("Anna", 1980, 6, 11)}}, {QStringLiteral("broken.vrn"), {}}});
        // The unreadable file would cause a reader message if it were read, so an empty message
        // log proves that no file was read.
        QVERIFY(TestSupport::writeFile(file("broken.vrn"), "\x07not a list"));
        settings().setValue<Setting::RemindEverybody>(false);
        settings().setValue<Setting::RemindPersons>(false);
        // Every combination of flags is tried, including manual scans that ask for the none
        // message.
        m_scan->checkReminder(false, true, true, true);
        m_scan->checkReminder(true, false, true, true);
        m_scan->checkReminder(true, true, false, false);
        QVERIFY(m_window.shown.isEmpty());
        QVERIFY(m_messenger.records.isEmpty());
    }

    void noOneMessage_data()
    {
        QTest::addColumn<bool>("passed");
        QTest::addColumn<bool>("coming");
        QTest::addColumn<bool>("showNoneMessage");
        QTest::addColumn<int>("daysOverdue");
        QTest::addColumn<int>("daysInAdvance");
        QTest::addColumn<QString>("expected");
        // Coming only, with DaysInAdvance 1, gives the singular wording; DaysOverdue is ignored.
        QTest::newRow("coming, one day") << false << true << true << 3 << 1
                                         << "No one celebrates their birthday within 1 day!";
        QTest::newRow("passed, three days") << true << false << true << 3 << 1
                                            << "No one has celebrated their birthday in the past 3 days!";
        // With both sides on, the coming text comes first, then a blank line written with CRLF,
        // then the passed text.
        QTest::newRow("both ways") << true << true << true << 1 << 7
                                   << "No one celebrates their birthday within 7 days!\r\n\r\n"
                                      "No one has celebrated their birthday in the past 1 day!";
        QTest::newRow("not asked for") << true << true << false << 3 << 7 << QString();
        // With neither side on, no message is given even when one is asked for.
        QTest::newRow("neither way") << false << false << true << 3 << 7 << QString();
    }
    void noOneMessage()
    {
        QFETCH(bool, passed);
        QFETCH(bool, coming);
        QFETCH(bool, showNoneMessage);
        QFETCH(int, daysOverdue);
        QFETCH(int, daysInAdvance);
        QFETCH(QString, expected);
        // Born on 1 January: never within the window around 10 June.
        registerFiles({{QStringLiteral("a.vrn"), {person("Anna", 1980, 1, 1)}}});
        settings().setValue<Setting::DaysOverdue>(daysOverdue);
        settings().setValue<Setting::DaysInAdvance>(daysInAdvance);
        // The scan is manual; the message does not depend on it.
        m_scan->checkReminder(passed, coming, showNoneMessage, true);
        QVERIFY(m_window.shown.isEmpty());
        QCOMPARE(m_messenger.records.size(), expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty()) {
            QCOMPARE(m_messenger.records.first().text, expected);
            // The none message is information with a single OK button.
            QCOMPARE(m_messenger.records.first().kind, MessageKind::Information);
            QCOMPARE(m_messenger.records.first().buttons, MessageButton::OK);
        }
    }

    // A missing file is skipped silently, one that is no list file after the reader's message;
    // the files after them are still scanned.
    void filesThatCannotBeReadAreSkipped()
    {
        // All three files are registered in this order, but only good.vrn is written from a list.
        registerFiles({{QStringLiteral("missing.vrn"), {}},
                       {QStringLiteral("broken.vrn"), {}},
                       {QStringLiteral("good.vrn"), {person("Anna", 1980, 6, 11)}}});
        // Opens as version 2, then a record runs past the end.
        QVERIFY(TestSupport::writeFile(file("broken.vrn"), QByteArray("\x02\x01\x00\x00\x00\xff\xff", 7)));
        // showNoneMessage is on, but a hit is found, so the only message is the reader's.
        m_scan->checkReminder(true, true, true, false);
        QCOMPARE(shownHits(), QStringList{"2026-06-11 Anna good.vrn"});
        // Exactly one message: the missing file is skipped without any.
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.first().text, QStringLiteral("Error reading file. Invalid file format."));
    }

    void samePersonInTwoFiles()
    {
        const Person anna = person("Anna", 1980, 6, 12);
        registerFiles({{QStringLiteral("a.vrn"), {anna}}, {QStringLiteral("b.vrn"), {anna}}});
        // Anna is dismissed only for a.vrn, even though the same name and date sit in b.vrn.
        reminders().changeShownPerson(file("a.vrn"), anna.nameDate(), true);
        m_scan->checkReminder(true, true, false, false);
        // Dismissed for one file, not for the other.
        QCOMPARE(shownHits(), QStringList{"2026-06-12 Anna b.vrn"});
        m_window.shown.clear();
        // The manual scan shows both files' Anna.
        m_scan->checkReminder(true, true, false, true);
        QCOMPARE(shownHits(), (QStringList{"2026-06-12 Anna a.vrn", "2026-06-12 Anna b.vrn"}));
    }

    void birthdayToday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("brokenFirst");
        QTest::addColumn<bool>("found");
        QTest::newRow("birthday today") << QDate(2026, 6, 12) << false << true;
        QTest::newRow("nobody today") << QDate(2026, 6, 13) << false << false;
        // A file that cannot be read does not hide the birthdays of the files after it.
        QTest::newRow("after an unreadable file") << QDate(2026, 6, 12) << true << true;
        // In a common year, Dag's 29 February counts as today on 28 February.
        QTest::newRow("29 February on 28 February") << QDate(2027, 2, 28) << false << true;
        // In a leap year, 28 February is not Dag's day.
        QTest::newRow("29 February, not on 28 in a leap year") << QDate(2028, 2, 28) << false << false;
        QTest::newRow("29 February in a leap year") << QDate(2028, 2, 29) << true << true;
    }
    void birthdayToday()
    {
        QFETCH(QDate, today);
        QFETCH(bool, brokenFirst);
        QFETCH(bool, found);
        // The broken file is always written, but registered only when brokenFirst is set.
        QVERIFY(TestSupport::writeFile(file("broken.vrn"), "\x07not a list"));
        QList<QPair<QString, PeopleList>> files;
        if (brokenFirst)
            files.append({QStringLiteral("broken.vrn"), {}});
        files.append({QStringLiteral("a.vrn"), {person("Anna", 1980, 1, 1)}});
        files.append({QStringLiteral("b.vrn"), {person("Bo", 1981, 6, 12), person("Dag", 2000, 2, 29)}});
        registerFiles(files);
        // The reminding modes do not matter here.
        settings().setValue<Setting::RemindEverybody>(false);
        settings().setValue<Setting::RemindPersons>(false);
        m_clock.fixToday(today);
        QCOMPARE(m_scan->checkBirthdayToday(), found);
        // A message comes exactly when the broken file is registered.
        QCOMPARE(m_messenger.records.size(), brokenFirst ? 1 : 0);
    }

    // The today check does not look for the file first: the reader's own message names it.
    void birthdayTodayWithAFileGone()
    {
        // gone.vrn is never written; Bo's 10 June is the clock's today.
        registerFiles({{QStringLiteral("gone.vrn"), {}}, {QStringLiteral("b.vrn"), {person("Bo", 1981, 6, 10)}}});
        // The result is still true and a message names the missing path, unlike checkReminder,
        // which skips a missing file silently.
        QVERIFY(m_scan->checkBirthdayToday());
        QCOMPARE(m_messenger.records.size(), 1);
        QVERIFY(m_messenger.records.first().text.contains(file("gone.vrn")));
    }

    void pickReminderFile_data()
    {
        // warn and storedAnswer preset the two settings; answer and tick script the user's reply,
        // and the last four columns hold the expected outcome.
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("storedAnswer");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("userAddsFile");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("warnAfter");
        QTest::addColumn<bool>("answerAfter");
        // Yes is stored as the new answer, and the file the user adds makes the result true.
        QTest::newRow("yes, file chosen")
            << true << false << int(MessageResult::Yes) << false << true << true << true << true << true;
        // The dialog opens, but no file is registered afterwards, so the result is false.
        QTest::newRow("yes, nothing chosen")
            << true << false << int(MessageResult::Yes) << false << false << false << true << true << true;
        // No: the dialog stays shut, the stored answer becomes false, and the warning stays on.
        QTest::newRow("no") << true << true << int(MessageResult::No) << false << true << false << false << true << false;
        // Ticking the check box also turns the warning off.
        QTest::newRow("no, not again")
            << true << true << int(MessageResult::No) << true << true << false << false << false << false;
        // Without a question, the stored No means the dialog stays shut and no message is given.
        QTest::newRow("not asked, no") << false << false << 0 << false << true << false << false << false << false;
        // Without a question, the stored Yes opens the dialog straight away.
        QTest::newRow("not asked, yes") << false << true << 0 << false << true << true << true << false << true;
    }
    void pickReminderFile()
    {
        QFETCH(bool, warn);
        QFETCH(bool, storedAnswer);
        QFETCH(int, answer);
        QFETCH(bool, tick);
        QFETCH(bool, userAddsFile);
        QFETCH(bool, result);
        QFETCH(bool, opened);
        QFETCH(bool, warnAfter);
        QFETCH(bool, answerAfter);
        settings().setValue<Setting::ReminderFileWarning>(warn);
        settings().setValue<Setting::ReminderFileWarningAnswer>(storedAnswer);
        // Queued even where no question is asked; 0 marks those rows.
        m_messenger.answers.enqueue(answer);
        m_messenger.tickCheckBox = tick;
        if (userAddsFile)
            m_options.onShow = [this] { reminders().setReminderFiles({file("a.vrn")}); };

        QCOMPARE(m_scan->pickReminderFile(), result);
        QCOMPARE(m_options.pages, opened ? QStringList{"Reminder"} : QStringList());
        QCOMPARE(settings().value<Setting::ReminderFileWarning>(), warnAfter);
        QCOMPARE(settings().value<Setting::ReminderFileWarningAnswer>(), answerAfter);
        // The message appears only when the warning setting is on, and it is a Yes/No warning.
        QCOMPARE(m_messenger.records.size(), warn ? 1 : 0);
        if (warn) {
            QCOMPARE(m_messenger.records.first().text,
                     QStringLiteral("The birthday check could not be executed.\r\n\r\nFile not found.\r\n\r\n"
                                    "To execute this check, a reminder file must be selected.\r\n"
                                    "Do you want to select a file now?"));
            QCOMPARE(m_messenger.records.first().kind, MessageKind::Warning);
            QCOMPARE(m_messenger.records.first().buttons, MessageButton::YesNo);
        }
    }
};

QTEST_GUILESS_MAIN(tst_ReminderScan)
#include "tst_ReminderScan.moc"

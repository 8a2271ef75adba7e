/*
 * Tests the options dialog on its own, without a main window, against real settings, a registry
 * store written into a temporary directory and reminder bookkeeping. init rebuilds the directory,
 * store, settings and bookkeeping before each test, and resets the languages, so no test sees
 * another's files or choices. dialog() builds and fills a dialog with the current stubs. A test
 * edits its controls, clicks OK or Cancel, and then calls applyOptions, saveOptions or
 * restoreLanguage itself. The clicks alone are not what changes the settings or writes the store.
 * The table from changes() drives one data-driven test with an OK row and a Cancel row per entry.
 */
#include "SettingsTestSupport.h"

#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "files/SafeSaving.h"
#include "gui/languages/LanguageEditDialog.h"
#include "gui/options/ColorButton.h"
#include "gui/options/OptionsDialog.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/AcceleratorCheck.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {
using TestSupport::person;

// One change a user makes in the dialog, what the running program then holds and the line the
// store then has.
struct Change
{
    // Also serves as the data row tag, for example "history, OK".
    const char *name;
    // Performs the user's edit on a control looked up by object name.
    std::function<void(OptionsDialog &)> make;
    std::function<bool(const Settings &)> holds;
    // A line of the hive dump, in the form "Section|Name=dword:value".
    QString storeLine;
};

template <class T> T *child(const QWidget &dialog, const char *name)
{
    // qFatal stops the whole test run, so a renamed control fails loudly at once instead of
    // crashing on a null pointer later.
    T *found = dialog.findChild<T *>(QLatin1StringView(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

const std::vector<Change> &changes()
{
    // Built once and shared across data rows, which refer to entries by index. Each change must
    // move a setting away from its default, which changeAppliedOnlyOnOk checks. The colour entry
    // relies on the colour stub in services(), which returns QColor(1, 2, 3). That colour is
    // stored as 0x030201, with blue in the high byte and red in the low byte. The language entry's
    // check always passes, because the language is not checked in Settings here; only its store
    // line is.
    static const std::vector<Change> list{
        {"save settings off", [](OptionsDialog &d) { child<QCheckBox>(d, "cbSaveSettings")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::SaveSettings>(); }, QStringLiteral("General|Save Settings=dword:0")},
        {"history", [](OptionsDialog &d) { child<QSpinBox>(d, "dfnHistory")->setValue(7); },
         [](const Settings &s) { return s.value<Setting::HistoryCount>() == 7; }, QStringLiteral("General|History Files=dword:7")},
        {"open recent", [](OptionsDialog &d) { child<QCheckBox>(d, "cbOpenRecentFile")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::OpenRecentFile>(); }, QStringLiteral("General|Open Recent File=dword:0")},
        {"trash", [](OptionsDialog &d) { child<QCheckBox>(d, "cbUseRecycleBin")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::UseRecycleBin>(); }, QStringLiteral("General|Use Recycle Bin=dword:0")},
        {"country", [](OptionsDialog &d) { child<QComboBox>(d, "cmbCountry")->setCurrentIndex(10); },
         [](const Settings &s) { return s.value<Setting::Country>() == 10; }, QStringLiteral("General|Country=dword:10")},
        {"reminder file warning",
         [](OptionsDialog &d) { child<QCheckBox>(d, "cbReminderFileWarning")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::ReminderFileWarning>(); }, QStringLiteral("Reminder|Warning=dword:0")},
        {"add file question",
         [](OptionsDialog &d) { child<QCheckBox>(d, "cbAddReminderFileQuestion")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::ShowReminderFileQuestion>(); },
         QStringLiteral("General|Show Reminder File Question=dword:0")},
        {"birthday check at start",
         [](OptionsDialog &d) { child<QCheckBox>(d, "cbDialogStartup")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::DialogAtStartup>(); }, QStringLiteral("Reminder\\Dialog|Startup=dword:0")},
        {"daily check off", [](OptionsDialog &d) { child<QCheckBox>(d, "cbExecuteDaily")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::ExecuteDaily>(); }, QStringLiteral("Reminder\\Dialog|Execute=dword:0")},
        {"desktop notifications",
         [](OptionsDialog &d) { child<QCheckBox>(d, "cbDesktopNotifications")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::DesktopNotifications>(); },
         QStringLiteral("Reminder\\Dialog|Desktop Notifications=dword:0")},
        {"remind everybody", [](OptionsDialog &d) { child<QCheckBox>(d, "cbRemindAll")->setChecked(true); },
         [](const Settings &s) { return s.value<Setting::RemindEverybody>(); }, QStringLiteral("Reminder|Everybody=dword:1")},
        {"days in advance", [](OptionsDialog &d) { child<QSpinBox>(d, "dfnDaysInAdvance")->setValue(21); },
         [](const Settings &s) { return s.value<Setting::DaysInAdvance>() == 21; }, QStringLiteral("Reminder|Days=dword:21")},
        {"days overdue", [](OptionsDialog &d) { child<QSpinBox>(d, "dfnDaysOverdue")->setValue(9); },
         [](const Settings &s) { return s.value<Setting::DaysOverdue>() == 9; }, QStringLiteral("Reminder|Days Overdue=dword:9")},
        {"overdue at start", [](OptionsDialog &d) { child<QCheckBox>(d, "cbOverdueStartup")->setChecked(true); },
         [](const Settings &s) { return s.value<Setting::OverdueAtStartup>(); }, QStringLiteral("Reminder|Overdue Startup=dword:1")},
        {"text colour", [](OptionsDialog &d) { child<QPushButton>(d, "pbTextColor")->click(); },
         [](const Settings &s) { return s.value<Setting::TextColor>() == 0x030201; },
         QStringLiteral("Reminder\\Dialog|Text Color=dword:%1").arg(0x030201)},
        {"translucency", [](OptionsDialog &d) { child<QSpinBox>(d, "dfnTranslucent")->setValue(30); },
         [](const Settings &s) { return s.value<Setting::Translucency>() == 30; }, QStringLiteral("Reminder\\Dialog|Translucent=dword:30")},
        {"e-mail links off", [](OptionsDialog &d) { child<QCheckBox>(d, "cbUseEmail")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::UseEmailLinks>(); }, QStringLiteral("Reminder\\Dialog|Use Email=dword:0")},
        {"hover colour used",
         [](OptionsDialog &d) { child<QCheckBox>(d, "cbEmailHoverLinkColor")->setChecked(true); },
         [](const Settings &s) { return s.value<Setting::UseHoverLinkColor>(); },
         QStringLiteral("Reminder\\Dialog|Use ALink Color=dword:1")},
        {"underline", [](OptionsDialog &d) { child<QComboBox>(d, "cmbEmailUnderLine")->setCurrentIndex(2); },
         [](const Settings &s) { return s.value<Setting::UnderlineMode>() == 2; }, QStringLiteral("Reminder\\Dialog|Underline=dword:2")},
        {"tiled", [](OptionsDialog &d) { child<QRadioButton>(d, "rbPictureTiled")->setChecked(true); },
         [](const Settings &s) { return !s.value<Setting::BackgroundStretched>(); }, QStringLiteral("Reminder\\Dialog|Stretched=dword:0")},
        {"report column", [](OptionsDialog &d) { child<QComboBox>(d, "cmbReportSortColumn")->setCurrentIndex(1); },
         [](const Settings &s) { return s.value<Setting::ReportSortColumn>() == 1; },
         QStringLiteral("General\\Report|Column Sort=dword:1")},
        {"report descending",
         [](OptionsDialog &d) { child<QCheckBox>(d, "cbReportSortAscending")->setChecked(false); },
         [](const Settings &s) { return !s.value<Setting::ReportSortAscending>(); },
         QStringLiteral("General\\Report|Column Sort Ascending=dword:0")},
        {"language", [](OptionsDialog &d) { child<QListWidget>(d, "lbLanguages")->setCurrentRow(1); },
         [](const Settings &) { return true; }, QStringLiteral("General|Language=dword:1")},
    };
    return list;
}
} // namespace

class tst_OptionsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // A fixed date, so that anything depending on today gives the same result on every run.
    Clock m_clock{QDate(2026, 5, 10)};
    Languages m_languages;
    RecordingMessenger m_messenger;
    // Members are initialised in declaration order, and each of these takes references to the ones
    // above. Reordering them would pass objects not yet constructed.
    RegionalSettings m_regional{m_languages};
    Drives m_drives;
    SafeSaving m_saving{m_drives, m_languages, m_messenger, QString()};
    NeutralListFileServices m_listFilesServices{m_languages, m_messenger};
    // Takes its services from m_listFilesServices, which must therefore be declared above it.
    ListFileModule m_listFiles{m_languages, m_messenger, m_listFilesServices.services()};
    // Held by pointer, so that init can build fresh ones for every test.
    std::unique_ptr<RegistryStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ReminderBookkeeping> m_reminders;
    // The answers of the file dialog and the person picker.
    std::function<QStringList(const OptionsFileRequest &request)> m_chooseFiles;
    // Stub answers that tests may replace at any time, even after the dialog exists, because
    // services() forwards to them at call time.
    std::function<PeopleList(const QString &path, const PeopleList &people)> m_pickPersons;

    QString file(const QString &name) const { return m_dir->filePath(name); }
    // The store writes its hive here. Its absence after Cancel is how the tests show that nothing
    // was written.
    QString hivePath() const { return file(QStringLiteral("Vornelle.reg")); }
    QStringList hive() const { return SettingsTestSupport::dumpHive(TestSupport::readFile(hivePath())); }

    OptionsDialogServices services()
    {
        // The order follows OptionsDialogServices. The file and person lambdas call m_chooseFiles
        // and m_pickPersons when invoked, not when built, so a stub set after dialog() still takes
        // effect. The colour picker always answers QColor(1, 2, 3).
        return {m_languages,
                *m_settings,
                *m_reminders,
                m_listFiles,
                m_regional,
                m_clock,
                m_messenger,
                *m_store,
                m_saving,
                nullptr,
                [this](const OptionsFileRequest &request) { return m_chooseFiles(request); },
                [](const QColor &) { return QColor(1, 2, 3); },
                [this](const QString &path, const PeopleList &people) { return m_pickPersons(path, people); }};
    }
    std::unique_ptr<OptionsDialog> dialog(const QString &page = QString())
    {
        auto d = std::make_unique<OptionsDialog>(services());
        // The autostart entry lives in the temporary directory and is set before fill, so that
        // fill can read its state from that file.
        d->setAutostart(AutostartEntry(file(QStringLiteral("autostart/vornelle.desktop"))), QStringLiteral("/usr/bin/vornelle"));
        // An empty page name keeps the dialog's first page; "Reminder" opens the reminder page.
        d->fill(page);
        return d;
    }
    // A reminder file with two persons, Anna marked.
    QString reminderFile()
    {
        const QString path = file(QStringLiteral("family.vrn"));
        // Returns an empty path when the file cannot be written; most callers ignore the result
        // and rely on the file's presence.
        if (!TestSupport::writeListFile(path, {person(QStringLiteral("Anna"), 1980, 1, 2), person(QStringLiteral("Bo"), 1990, 6, 15)}))
            return QString();
        m_reminders->setReminderFiles({path});
        // Marks Anna alone for the file under key "1", so the dialog shows one person node at
        // start.
        m_reminders->setReminderPerson(QStringLiteral("1"), {person(QStringLiteral("Anna"), 1980, 1, 2).nameDate()}, 0,
                                       false);
        return path;
    }
    static QStringList personNodes(const OptionsDialog &d)
    {
        QStringList nodes;
        // Flattens the person nodes of every reminder file into one list, in file order.
        for (const ReminderFileChoice &choice : d.reminderChoices())
            nodes += choice.personNodes;
        return nodes;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_regional.normaliseRegionalSettings(TestSupport::isoFormats(QStringLiteral("yyyy-MM-dd"), QStringLiteral(".")));
    }

    void init()
    {
        // Default stubs: every file dialog is cancelled and the person picker chooses nobody.
        m_chooseFiles = [](const OptionsFileRequest &) { return QStringList(); };
        m_pickPersons = [](const QString &, const PeopleList &) { return PeopleList(); };
        // A new temporary directory for each test also gives the hive and autostart paths a fresh
        // location with no files in it.
        m_dir = std::make_unique<QTemporaryDir>();
        m_messenger.clear();
        m_messenger.answers.clear();
        // Back to the default language list. The tests below expect it to hold two entries, with
        // index 0 current.
        m_languages.setLanguageList(LanguageList());
        m_languages.setLanguage(0, m_messenger);
        // The bookkeeping holds references to the store and the settings, so it is destroyed
        // before they are replaced, and rebuilt after them.
        m_reminders.reset();
        m_store = std::make_unique<RegistryStore>(hivePath(), m_clock);
        m_settings = std::make_unique<Settings>(QString());
        m_reminders = std::make_unique<ReminderBookkeeping>(*m_store, *m_settings, m_clock, m_languages, m_messenger);
    }

    // Each change reaches the running program and the store after OK, and nothing after Cancel.
    void changeAppliedOnlyOnOk_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("ok");
        // Two rows per table entry, so every change is tried once with OK and once with Cancel.
        for (int i = 0; i < static_cast<int>(changes().size()); ++i) {
            QTest::addRow("%s, OK", changes()[i].name) << i << true;
            QTest::addRow("%s, Cancel", changes()[i].name) << i << false;
        }
    }
    void changeAppliedOnlyOnOk()
    {
        QFETCH(int, change);
        QFETCH(bool, ok);
        const Change &c = changes().at(change);
        // With a reminder file present every reminder control is enabled, so each change can
        // actually be made.
        reminderFile(); // so that every reminder control is enabled
        const Settings before = *m_settings;
        // Guards the table: if a change already held before the edit, the OK row would prove
        // nothing. The language row is exempt, since its check always passes.
        QVERIFY(!c.holds(before) || c.storeLine.contains(QLatin1StringView("Language")));
        auto d = dialog();
        c.make(*d);
        child<QPushButton>(*d, ok ? "pbOk" : "pbCancel")->click();
        QCOMPARE(d->result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (ok) {
            // OK only closes the dialog. Applying to the settings and saving to the store are
            // separate calls made by the caller.
            QVERIFY(d->applyOptions());
            QVERIFY(d->saveOptions());
            QVERIFY(c.holds(*m_settings));
            QVERIFY2(hive().contains(c.storeLine), qPrintable(hive().join(QLatin1Char('\n'))));
        } else {
            // On Cancel the caller takes the language back; the settings were never touched, and
            // nothing is written.
            d->restoreLanguage();
            QVERIFY(*m_settings == before);
            QVERIFY(!QFile::exists(hivePath()));
            QCOMPARE(m_languages.languageIndex(), 0);
        }
    }

    // With saving switched off only "Save Settings" itself is written.
    void savingOffWritesOnlyThatSwitch()
    {
        auto d = dialog();
        child<QCheckBox>(*d, "cbSaveSettings")->setChecked(false);
        child<QSpinBox>(*d, "dfnHistory")->setValue(9);
        child<QPushButton>(*d, "pbOk")->click();
        QVERIFY(d->applyOptions());
        // The history count still reaches the settings in memory, but with saving off the store
        // receives only the switch itself.
        QVERIFY(d->saveOptions());
        QCOMPARE(m_settings->value<Setting::HistoryCount>(), 9);
        QCOMPARE(hive(), QStringList{QStringLiteral("General|Save Settings=dword:0")});
    }

    void enablingRules_data()
    {
        QTest::addColumn<bool>("files");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("persons");
        QTest::addColumn<bool>("personsBox");
        QTest::addColumn<bool>("tree");
        QTest::addColumn<bool>("days");
        // Columns: files present, everybody box, persons box checked, then whether the persons
        // box, the name tree and the day controls are enabled.
        QTest::newRow("no files") << false << false << true << false << false << false;
        QTest::newRow("no files, everybody") << false << true << false << false << false << false;
        QTest::newRow("nobody chosen") << true << false << false << true << false << false;
        QTest::newRow("everybody") << true << true << false << false << false << true;
        QTest::newRow("chosen persons") << true << false << true << true << true << true;
        // With everybody checked the persons box is disabled, even though it is checked, and the
        // day controls stay enabled.
        QTest::newRow("everybody wins") << true << true << true << false << false << true;
    }
    void enablingRules()
    {
        QFETCH(bool, files);
        QFETCH(bool, all);
        QFETCH(bool, persons);
        QFETCH(bool, personsBox);
        QFETCH(bool, tree);
        QFETCH(bool, days);
        if (files)
            reminderFile();
        auto d = dialog();
        child<QCheckBox>(*d, "cbRemindAll")->setChecked(all);
        child<QCheckBox>(*d, "cbRemindPersons")->setChecked(persons);
        auto *reminderPages = child<QTabWidget>(*d, "pgcReminder");
        // The reminder options tab is enabled exactly when there is a reminder file.
        QCOMPARE(reminderPages->isTabEnabled(reminderPages->indexOf(child<QWidget>(*d, "tabOptions"))), files);
        QCOMPARE(child<QCheckBox>(*d, "cbRemindPersons")->isEnabled(), personsBox);
        QCOMPARE(child<QTreeWidget>(*d, "tvNames")->isEnabled(), tree);
        QCOMPARE(child<QSpinBox>(*d, "dfnDaysInAdvance")->isEnabled(), days);
        QCOMPARE(child<QCheckBox>(*d, "cbOverdueStartup")->isEnabled(), days);
        QCOMPARE(child<QCheckBox>(*d, "cbPlayReminderSound")->isEnabled(), days);
        QCOMPARE(child<QCheckBox>(*d, "cbDialogStartup")->isEnabled(), files);
        QCOMPARE(child<QLabel>(*d, "lblFilename")->isEnabled(), files);
    }

    void fileFieldsFollowTheirBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("browse");
        QTest::addColumn<QString>("page");
        // Each row gives a check box, the file field and browse button it governs, and the outer
        // page they sit on.
        QTest::newRow("name days") << "cbNamedays" << "dfsNamedays" << "pbNamedays" << "tabGeneral";
        QTest::newRow("birthday sound") << "cbPlayCongratSound" << "dfsCongratSound" << "pbCongratSound"
                                        << "tabReminder";
        QTest::newRow("reminder sound") << "cbPlayReminderSound" << "dfsReminderSound" << "pbReminderSound"
                                        << "tabReminder";
        QTest::newRow("background") << "cbUserBackground" << "dfsUserBackground" << "pbUserBackground" << "tabColor";
    }
    void fileFieldsFollowTheirBoxes()
    {
        QFETCH(QString, box);
        QFETCH(QString, field);
        QFETCH(QString, browse);
        QFETCH(QString, page);
        reminderFile();
        auto d = dialog();
        child<QCheckBox>(*d, "cbRemindAll")->setChecked(true); // the reminder sound needs somebody to remind of
        child<QTabWidget>(*d, "pgcOptions")->setCurrentWidget(d->findChild<QWidget *>(page));
        // Fields whose name contains "Reminder" are on the inner tabOptions, and the rest on
        // tabDialogReminder. For example, dfsReminderSound goes to tabOptions and dfsCongratSound
        // to tabDialogReminder.
        child<QTabWidget>(*d, "pgcReminder")->setCurrentWidget(
            child<QWidget>(*d, field.contains(QLatin1StringView("Reminder")) ? "tabOptions" : "tabDialogReminder"));
        auto *check = d->findChild<QCheckBox *>(box);
        auto *edit = d->findChild<QLineEdit *>(field);
        auto *button = d->findChild<QPushButton *>(browse);
        check->setChecked(false);
        QVERIFY(!edit->isEnabled());
        QVERIFY(!button->isEnabled());
        // The browse button's hint is present only while the button is enabled.
        QVERIFY(button->toolTip().isEmpty()); // a disabled browse button has no hint
        check->setChecked(true);
        QVERIFY(edit->isEnabled());
        QVERIFY(button->isEnabled());
        QVERIFY(!button->toolTip().isEmpty());
        // Ctrl+B in the field browses; the chosen file lands in the field.
        const QString chosen = file(QStringLiteral("chosen.file"));
        QVERIFY(TestSupport::writeFile(chosen, "x"));
        // Set after the dialog was built; it still takes effect because services() forwards each
        // call to the current stub.
        m_chooseFiles = [chosen](const OptionsFileRequest &) { return QStringList{chosen}; };
        // The keyboard shortcut is only delivered once the dialog is shown and active.
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
        // The file chosen through Ctrl+B replaces the field's text.
        QCOMPARE(edit->text(), chosen);
    }

    void emailEnabling()
    {
        auto d = dialog();
        auto *useEmail = child<QCheckBox>(*d, "cbUseEmail");
        auto *hover = child<QCheckBox>(*d, "cbEmailHoverLinkColor");
        useEmail->setChecked(true);
        hover->setChecked(false);
        QVERIFY(child<QPushButton>(*d, "pbEmailLinkColor")->isEnabled());
        QVERIFY(!child<QPushButton>(*d, "pbEmailALinkColor")->isEnabled());
        hover->setChecked(true);
        // The hover colour button depends on both boxes: e-mail links on and the hover colour
        // used.
        QVERIFY(child<QPushButton>(*d, "pbEmailALinkColor")->isEnabled());
        useEmail->setChecked(false);
        QVERIFY(!child<QPushButton>(*d, "pbEmailLinkColor")->isEnabled());
        // Turning e-mail links off disables every e-mail control, whatever the hover box says.
        QVERIFY(!child<QComboBox>(*d, "cmbEmailUnderLine")->isEnabled());
        QVERIFY(!child<QPushButton>(*d, "pbEmailALinkColor")->isEnabled());
    }

    // Leaving a days field brings it into 1 to 60, and so does OK.
    void daysFieldsRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        // Out-of-range input is clamped: 0 becomes 1 and 75 becomes 60, while 14 is kept.
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("seventy-five") << "75" << 60;
        QTest::newRow("inside") << "14" << 14;
    }
    void daysFieldsRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, kept);
        reminderFile();
        auto d = dialog();
        child<QCheckBox>(*d, "cbRemindAll")->setChecked(true);
        auto *advance = child<QSpinBox>(*d, "dfnDaysInAdvance");
        auto *overdue = child<QSpinBox>(*d, "dfnDaysOverdue");
        for (QSpinBox *days : {advance, overdue}) {
            // Selecting all first makes the typed text replace the value, not extend it.
            days->selectAll();
            QTest::keyClicks(days, typed);
        }
        // Only the advance field is left with Enter; the overdue field is brought into range by OK
        // alone, as checked next.
        QTest::keyClick(advance, Qt::Key_Enter); // leaves the field as Enter does
        QCOMPARE(advance->value(), kept);
        child<QPushButton>(*d, "pbOk")->click();
        // Still in range after OK, although this field was never left.
        QCOMPARE(overdue->value(), kept);
        QVERIFY(d->applyOptions());
        QCOMPARE(m_settings->value<Setting::DaysInAdvance>(), kept);
        QCOMPARE(m_settings->value<Setting::DaysOverdue>(), kept);
    }

    // A bad time blocks OK with the message, on the reminder page with the field focused.
    void timeFieldBlocksOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Time must be entered!";
        QTest::newRow("no time") << "25:61" << "25:61 is not a valid time!";
    }
    void timeFieldBlocksOk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        reminderFile();
        auto d = dialog();
        // Shown and active because the test then checks which widget holds the application's
        // focus.
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        auto *daily = child<QCheckBox>(*d, "cbExecuteDaily");
        auto *time = child<QLineEdit>(*d, "dftExecTime");
        daily->setChecked(true);
        time->selectAll();
        // Backspace clears the selected text, so the empty row really leaves the field empty.
        QTest::keyClick(time, Qt::Key_Backspace);
        QTest::keyClicks(time, typed);
        // Moving to the first page shows that a blocked OK switches back to the reminder page by
        // itself.
        child<QTabWidget>(*d, "pgcOptions")->setCurrentIndex(0);
        child<QPushButton>(*d, "pbOk")->click();
        // Still visible: OK was refused, so the dialog did not close.
        QVERIFY(d->isVisible());
        QCOMPARE(m_messenger.lastText(), message);
        QCOMPARE(child<QTabWidget>(*d, "pgcOptions")->currentWidget()->objectName(), QStringLiteral("tabReminder"));
        QCOMPARE(child<QTabWidget>(*d, "pgcReminder")->currentWidget()->objectName(),
                 QStringLiteral("tabDialogReminder"));
        QCOMPARE(QApplication::focusWidget(), time);
        // The refused OK wrote nothing.
        QVERIFY(!QFile::exists(hivePath()));
        // A valid time is taken in the short time format.
        time->selectAll();
        // The field's text is replaced by the typed "7:5", which is still selected from the checks
        // above.
        QTest::keyClicks(time, QStringLiteral("7:5"));
        child<QPushButton>(*d, "pbOk")->click();
        QVERIFY(!d->isVisible());
        // The field is normalised to the short time format, so "7:5" becomes "07:05".
        QCOMPARE(time->text(), QStringLiteral("07:05"));
        QVERIFY(d->applyOptions());
        // The time is stored as a fraction of a day: 7:05 is 425 minutes, and 425 / 1440 is about
        // 0.2951.
        QCOMPARE(m_settings->value<Setting::ExecuteTime>(), (7 * 60 + 5) / 1440.0);
    }

    void timeFieldTakesOnlyTimeCharacters()
    {
        reminderFile();
        auto d = dialog();
        auto *time = child<QLineEdit>(*d, "dftExecTime");
        time->clear();
        // Only digits and ':' are taken, so "1x2:;3q0" becomes "12:30".
        QTest::keyClicks(time, QStringLiteral("1x2:;3q0"));
        QCOMPARE(time->text(), QStringLiteral("12:30"));
    }

    // A language file that fails the check is not added, and the language stays.
    void addingAFailingLanguageFile()
    {
        const QString bad = file(QStringLiteral("Bad.lng"));
        QVERIFY(TestSupport::writeFile(bad, "[Badish]\r\nBUTTON_OK=Okay\r\n"));
        auto d = dialog();
        // Answers only requests whose filter mentions lng, so any other file dialog stays
        // cancelled.
        m_chooseFiles = [bad](const OptionsFileRequest &request) {
            return request.filter.contains(QLatin1StringView("lng")) ? QStringList{bad} : QStringList();
        };
        child<QPushButton>(*d, "pbLanguageAdd")->click();
        // Exactly one message, a warning, and the list, the language list and the current language
        // are all unchanged.
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.first().kind, MessageKind::Warning);
        QCOMPARE(child<QListWidget>(*d, "lbLanguages")->count(), 2);
        QCOMPARE(m_languages.languageList().count(), 2);
        QCOMPARE(m_languages.languageIndex(), 0);
        QVERIFY(!child<QPushButton>(*d, "pbLanguageRemove")->isEnabled());
    }

    // A good language file is added through the editor and used at once; removing it takes
    // the entry above; Cancel forgets both.
    void addingAndRemovingALanguageFile()
    {
        // The template comes from the source tree through a compile-time path, so it is a file
        // known to pass the check.
        const QString good = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/languages/Template.lng");
        auto d = dialog();
        m_chooseFiles = [good](const OptionsFileRequest &) { return QStringList{good}; };
        // Queued before the click, because the editor opens modally inside the click and only the
        // event loop can reach it.
        QTimer::singleShot(0, [] {
            auto *editor = qobject_cast<LanguageEditDialog *>(QApplication::activeModalWidget());
            QVERIFY(editor);
            QCOMPARE(editor->description(), QStringLiteral("English (template)"));
            editor->accept();
        });
        child<QPushButton>(*d, "pbLanguageAdd")->click();
        auto *list = child<QListWidget>(*d, "lbLanguages");
        // The accepted file is added as the third row, becomes current and is used as the language
        // at once.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(m_languages.languageIndex(), 2);
        QCOMPARE(m_languages.languageList().fileNames.value(2), good);
        QVERIFY(child<QPushButton>(*d, "pbLanguageRemove")->isEnabled());

        child<QPushButton>(*d, "pbLanguageRemove")->click();
        QCOMPARE(list->count(), 2);
        // Removing the current row 2 makes the row above it, row 1, current and its language
        // active.
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(m_languages.languageIndex(), 1);
        QCOMPARE(m_languages.languageList().count(), 2);

        child<QPushButton>(*d, "pbCancel")->click();
        // Cancel alone does not undo the language; restoreLanguage brings back index 0.
        d->restoreLanguage();
        QCOMPARE(m_languages.languageIndex(), 0);
    }

    // Choosing a language translates the dialog at once; Cancel brings the language back.
    void languageClickAndCancel()
    {
        auto d = dialog();
        child<QListWidget>(*d, "lbLanguages")->setCurrentRow(1);
        QCOMPARE(m_languages.languageIndex(), 1);
        // The dialog is retranslated at once, before OK.
        QCOMPARE(d->windowTitle(), QStringLiteral("Inställningar"));
        child<QPushButton>(*d, "pbCancel")->click();
        d->restoreLanguage();
        QCOMPARE(m_languages.languageIndex(), 0);
        QCOMPARE(d->windowTitle(), QStringLiteral("Options"));
    }

    // Assistive tools select a row without moving the current item: that too chooses the language.
    void languageChosenBySelectionAlone()
    {
        auto d = dialog();
        auto *list = child<QListWidget>(*d, "lbLanguages");
        // Changes only the selection, as assistive tools may do; the dialog then moves the current
        // row and switches the language itself.
        list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(m_languages.languageIndex(), 1);
        QCOMPARE(d->windowTitle(), QStringLiteral("Inställningar"));
    }

    // Reset sets every control to its default (the trash box too) and drops the chosen persons
    // but keeps the reminder files.
    void resetToDefaults()
    {
        const QString path = reminderFile();
        m_settings->setValue<Setting::UseRecycleBin>(false);
        m_settings->setValue<Setting::DaysInAdvance>(30);
        m_settings->setValue<Setting::TextColor>(0x00123456);
        m_settings->setValue<Setting::SaveSettings>(false);
        m_settings->setValue<Setting::RemindPersons>(true);
        m_languages.setLanguage(1, m_messenger);
        auto d = dialog();
        QCOMPARE(personNodes(*d), QStringList{QStringLiteral("Anna, 1980-01-02")});
        child<QPushButton>(*d, "pbDefault")->click();
        // Compared with the values a fresh default Settings gives under the current regional
        // settings, so every control is back at its default.
        QCOMPARE(d->values(), OptionsValues::fromSettings(Settings(QString()), m_regional.current()));
        QCOMPARE(d->reminderFiles(), QStringList{path});
        QCOMPARE(personNodes(*d), QStringList());
        QVERIFY(!child<QTreeWidget>(*d, "tvNames")->isEnabled());
        QVERIFY(!child<QPushButton>(*d, "pbNameAdd")->isEnabled());
        // Reset also switches the language back to index 0, although it was 1 when the dialog
        // opened.
        QCOMPARE(m_languages.languageIndex(), 0);
        // The autostart box is reset too, whatever the entry file says.
        QVERIFY(!d->startsWithSession());
    }

    // The files and persons shown come from the bookkeeping and go back to it on OK.
    void reminderFilesAndPersonsRoundTrip()
    {
        const QString path = reminderFile();
        m_settings->setValue<Setting::RemindPersons>(true);
        auto d = dialog(QStringLiteral("Reminder"));
        QCOMPARE(child<QTabWidget>(*d, "pgcOptions")->currentWidget()->objectName(), QStringLiteral("tabReminder"));
        // Opening on the reminder page puts focus on the reminder file list.
        QCOMPARE(d->focusWidget(), child<QListWidget>(*d, "lbFilename"));
        QCOMPARE(d->reminderFiles(), QStringList{path});
        QCOMPARE(personNodes(*d), QStringList{QStringLiteral("Anna, 1980-01-02")});

        // Bo is picked; Anna, picked again, is not listed twice.
        auto *tree = child<QTreeWidget>(*d, "tvNames");
        // The top-level node is the file node; with it current, the picker is asked about that
        // file.
        tree->setCurrentItem(tree->topLevelItem(0));
        QString pickedFrom;
        m_pickPersons = [&pickedFrom](const QString &file, const PeopleList &people) {
            pickedFrom = file;
            // Returns every person of the file, Anna and Bo. Anna is already chosen and must not
            // appear twice.
            return people;
        };
        QVERIFY(child<QPushButton>(*d, "pbNameAdd")->isEnabled());
        child<QPushButton>(*d, "pbNameAdd")->click();
        QCOMPARE(pickedFrom, path);
        QCOMPARE(personNodes(*d), (QStringList{QStringLiteral("Anna, 1980-01-02"), QStringLiteral("Bo, 1990-06-15")}));
        // Anna is removed again.
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        QVERIFY(child<QPushButton>(*d, "pbNameRemove")->isEnabled());
        child<QPushButton>(*d, "pbNameRemove")->click();
        child<QPushButton>(*d, "pbOk")->click();
        QVERIFY(d->applyOptions());
        // After OK only Bo is listed as a reminder person, and the persons box stays on.
        QCOMPARE(m_reminders->listReminderPersons(QStringLiteral("1")),
                 QStringList{person(QStringLiteral("Bo"), 1990, 6, 15).nameDate()});
        QVERIFY(m_settings->value<Setting::RemindPersons>());

        // A second dialog reads the persons back from the bookkeeping, proving the change was
        // kept.
        auto again = dialog();
        QCOMPARE(personNodes(*again), QStringList{QStringLiteral("Bo, 1990-06-15")});
    }

    // Checking the persons box without choosing anybody stores it off.
    void personsBoxWithoutPersons()
    {
        reminderFile();
        // Clears the persons marked by reminderFile, so the persons box is checked with nobody
        // chosen.
        m_reminders->setReminderPerson(QStringLiteral("1"), {}, 0, false);
        auto d = dialog();
        child<QCheckBox>(*d, "cbRemindPersons")->setChecked(true);
        child<QPushButton>(*d, "pbOk")->click();
        QVERIFY(d->applyOptions());
        QVERIFY(!m_settings->value<Setting::RemindPersons>());
    }

    // The same file again is skipped silently; a copy elsewhere is asked about; a file that is
    // no list is refused with a warning.
    void addingReminderFiles()
    {
        const QString path = reminderFile();
        QDir(m_dir->path()).mkdir(QStringLiteral("copy"));
        const QString copy = file(QStringLiteral("copy/family.vrn"));
        // The copy gets the original's modification time, so apart from its folder it matches the
        // original. That is what makes the dialog ask whether it is the same file.
        QVERIFY(QFile::copy(path, copy));
        QFile copied(copy);
        QVERIFY(copied.open(QIODevice::ReadWrite));
        QVERIFY(copied.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime));
        copied.close();
        const QString notAList = file(QStringLiteral("text.vrn"));
        QVERIFY(TestSupport::writeFile(notAList, "just text"));
        const QString notVrn = file(QStringLiteral("list.csv"));
        // A file without the list extension.
        QVERIFY(TestSupport::writeFile(notVrn, "a;b"));

        auto d = dialog();
        QStringList answer{path, notVrn};
        m_chooseFiles = [&answer](const OptionsFileRequest &request) {
            // Answers only requests that allow several files, so any other file dialog stays
            // cancelled.
            return request.multiple ? answer : QStringList();
        };
        child<QPushButton>(*d, "pbReminderAdd")->click();
        // The file already listed is skipped, and the csv file is dropped, with no message for
        // either.
        QCOMPARE(d->reminderFiles(), QStringList{path});
        QVERIFY(m_messenger.records.isEmpty());

        answer = {copy};
        // The queued No answers the same-file question, so the copy is not added.
        m_messenger.answers.enqueue(MessageResult::No);
        child<QPushButton>(*d, "pbReminderAdd")->click();
        QVERIFY2(m_messenger.records.size() == 1, qPrintable(m_messenger.records.value(0).text));
        QVERIFY(m_messenger.lastText().contains(QLatin1StringView("could be the same file")));
        QCOMPARE(d->reminderFiles(), QStringList{path});
        // With Yes the copy is added as a second reminder file.
        m_messenger.answers.enqueue(MessageResult::Yes);
        child<QPushButton>(*d, "pbReminderAdd")->click();
        QCOMPARE(d->reminderFiles().size(), 2);

        m_messenger.clear();
        answer = {notAList};
        child<QPushButton>(*d, "pbReminderAdd")->click();
        QVERIFY2(m_messenger.records.size() == 1, qPrintable(m_messenger.records.value(0).text));
        // A file with the right extension but no list content is refused with one message, and the
        // two files stay.
        QVERIFY(m_messenger.lastText().contains(QLatin1StringView("is not a Vornelle document")));
        QCOMPARE(d->reminderFiles().size(), 2);

        // Removing the files takes their tree nodes with them and disables the persons page.
        child<QListWidget>(*d, "lbFilename")->selectAll();
        // Removing every file also clears the name tree and disables the persons box.
        child<QPushButton>(*d, "pbReminderRemove")->click();
        QVERIFY(d->reminderFiles().isEmpty());
        QCOMPARE(child<QTreeWidget>(*d, "tvNames")->topLevelItemCount(), 0);
        QVERIFY(!child<QCheckBox>(*d, "cbRemindPersons")->isEnabled());
    }

    // A sound chosen and then deleted before OK is stored off, its name kept.
    void deletedSoundIsStoredOff()
    {
        reminderFile();
        const QString sound = file(QStringLiteral("tada.wav"));
        // A few bytes are enough for the field; only the file's existence matters here.
        QVERIFY(TestSupport::writeFile(sound, "RIFF"));
        auto d = dialog();
        child<QCheckBox>(*d, "cbPlayCongratSound")->setChecked(true);
        child<QLineEdit>(*d, "dfsCongratSound")->setText(sound);
        // The file is gone before OK, so OK stores the sound off but keeps its name.
        QVERIFY(QFile::remove(sound));
        child<QPushButton>(*d, "pbOk")->click();
        QVERIFY(d->applyOptions());
        QVERIFY(!m_settings->value<Setting::PlayCongratSound>());
        QCOMPARE(m_settings->value<Setting::CongratSoundFile>(), sound);
    }

    // The autostart entry is written and removed on OK only; its state comes from the file.
    void autostartEntry()
    {
        const AutostartEntry entry(file(QStringLiteral("autostart/vornelle.desktop")));
        auto d = dialog();
        QVERIFY(!d->startsWithSession());
        child<QCheckBox>(*d, "cbAutostart")->setChecked(true);
        // Checking the box writes nothing; the entry file appears only after OK and applyOptions.
        QVERIFY(!QFile::exists(entry.filePath()));
        child<QPushButton>(*d, "pbOk")->click();
        QVERIFY(d->applyOptions());
        QVERIFY(entry.isEnabled());

        auto again = dialog();
        // The second dialog reads the entry from the file and so starts with the box checked.
        QVERIFY(again->startsWithSession());
        child<QCheckBox>(*again, "cbAutostart")->setChecked(false);
        child<QPushButton>(*again, "pbCancel")->click();
        // Cancel leaves the entry as it was.
        QVERIFY(entry.isEnabled());
        auto third = dialog();
        child<QCheckBox>(*third, "cbAutostart")->setChecked(false);
        child<QPushButton>(*third, "pbOk")->click();
        QVERIFY(third->applyOptions());
        // OK with the box cleared removes the entry file.
        QVERIFY(!QFile::exists(entry.filePath()));
    }

    // No two controls shown together share an accelerator letter, on any page, in either language.
    void accelerators_data()
    {
        // One row per available language.
        TestSupport::addLanguageRows();
    }
    void accelerators()
    {
        QFETCH(int, language);
        reminderFile();
        m_languages.setLanguage(language, m_messenger);
        auto d = dialog();
        // One caption list per set of controls shown together; clashes are looked for only within
        // each list.
        const QList<QStringList> pages = AcceleratorCheck::pageCaptions(d.get());
        QStringList found;
        for (const QStringList &captions : pages)
            found += AcceleratorCheck::clashes(captions);
        // Duplicates are dropped so that each clash is reported once.
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // One set for each page, the reminder page once for each of its own tabs.
        QCOMPARE(pages.size(), 5);
    }

    // Ctrl+Tab turns the dialog's pages, also from inside the reminder page's own tabs.
    void ctrlTabTurnsPages()
    {
        reminderFile();
        auto d = dialog();
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        auto *pages = child<QTabWidget>(*d, "pgcOptions");
        auto *inner = child<QTabWidget>(*d, "pgcReminder");
        pages->setCurrentIndex(1);
        inner->setCurrentIndex(0);
        child<QWidget>(*d, "lbFilename")->setFocus();
        // Ctrl+Tab from a control inside the inner tabs turns the outer pages from 1 to 2, and
        // leaves the inner tab as it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages->currentIndex(), 2);
        QCOMPARE(inner->currentIndex(), 0);
        pages->setCurrentIndex(1);
        child<QWidget>(*d, "lbFilename")->setFocus();
        // Ctrl+Shift+Backtab turns the outer pages back, from 1 to 0.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(inner->currentIndex(), 0);
    }

    // Every control a user reaches has a name for assistive technology, in both languages.
    void everyControlHasAnAccessibleName_data()
    {
        TestSupport::addLanguageRows();
    }
    void everyControlHasAnAccessibleName()
    {
        QFETCH(int, language);
        reminderFile();
        m_languages.setLanguage(language, m_messenger);
        auto d = dialog();
        for (QWidget *widget : d->findChildren<QWidget *>()) {
            // Skipped: widgets that take no focus, tab bars, and the line edit inside a spin box,
            // since the spin box carries the name.
            if (widget->focusPolicy() == Qt::NoFocus || qobject_cast<QTabBar *>(widget)
                || (widget->inherits("QLineEdit") && qobject_cast<QSpinBox *>(widget->parentWidget())))
                continue;
            // Only these kinds of widget must have a non-empty accessible name.
            if (widget->inherits("QAbstractScrollArea") || widget->inherits("QAbstractButton") ||
                widget->inherits("QLineEdit") || widget->inherits("QComboBox") || widget->inherits("QSpinBox")) {
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
                QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                         qPrintable(widget->objectName()));
            }
        }
    }
};

QTEST_MAIN(tst_OptionsDialog)
#include "tst_OptionsDialog.moc"

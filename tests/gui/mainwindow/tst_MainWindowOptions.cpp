/*
 * Tests the main window's options action from the outside: whether it is enabled, and how the
 * options dialog's outcome reaches the window's language, the settings, the registry store and the
 * reminder marks of an open list. Each test builds a Fixture, hands the window the fixture's
 * options services, queues the dialog work with whenOptionsOpen and only then triggers the action.
 * The dialog runs modally, so the trigger returns only after the queued work has clicked OK or
 * Cancel. The test can then check the window and the store. One test changes the settings
 * directly, with no dialog, to show that the window follows them by itself.
 */
#include "MainWindowFixture.h"
#include "SettingsTestSupport.h"

#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "gui/listview/SortableListView.h"
#include "gui/mainwindow/MainStatusBar.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/OptionsCommandOpener.h"
#include "gui/options/OptionsDialog.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "reminders/BookkeepingMarks.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {
// Works in the options dialog once it is open: `work` gets the dialog.
void whenOptionsOpen(const std::function<void(OptionsDialog &)> &work)
{
    // A zero-delay single shot runs at the next turn of the event loop, which is the modal
    // dialog's own loop. It must therefore be queued before the action is triggered. Queued
    // afterwards, it would only run once the dialog had already closed.
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget());
        // QVERIFY returns from this lambda only, not from the test function. The failure is still
        // recorded, and `work` is skipped.
        QVERIFY(dialog);
        work(*dialog);
    });
}

// The main window with what the options dialog works with.
struct Fixture : MainWindowFixture
{
    Fixture()
    {
        // Fixes the regional date pattern to yyyy-MM-dd, so that dates shown by the window and the
        // dialog have a known form.
        regional.normaliseRegionalSettings(TestSupport::isoFormats(QStringLiteral("yyyy-MM-dd"), QStringLiteral(".")));
    }
    // The window gets the marks and the reminder bookkeeping of this fixture; the middle service
    // is left null.
    MainWindowServices services() { return MainWindowFixture::services(&marks, nullptr, &reminders); }

    // Members are built in declaration order, and each of the following uses the ones above it.
    // For example, marks needs reminders, and options needs reminders and saving. Reordering them
    // would hand out references to objects not yet constructed.
    Drives drives;
    SafeSaving saving{drives, languages, messenger, QString()};
    ReminderBookkeeping reminders{*store, settings, clock, languages, messenger};
    BookkeepingMarks marks{reminders};
    // The window keeps a pointer to this bundle through setOptionsServices. The Fixture is always
    // declared before the window, so it is destroyed after it.
    OptionsDialogServices options{languages, settings, reminders, listFiles, regional, clock, messenger, *store, saving};
};
} // namespace

class tst_MainWindowOptions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataHome;

    static QAction *options(const MainWindow &window)
    {
        // Looked up by object name on each call, so the text and state read afterwards are those
        // after any retranslation.
        return window.findChild<QAction *>(QStringLiteral("menuViewOptions"));
    }

private slots:
    void initTestCase()
    {
        // English as the default locale makes the untranslated captions and texts compared below
        // predictable.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dataHome.isValid());
        // Both the data and the config locations point into the temporary directory, so nothing
        // the tests write lands in the real user folders.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dataHome.path()));
    }

    void enabledOnceTheDialogCanBeMade()
    {
        Fixture f;
        MainWindow window(f.services());
        // Without options services the window cannot build the dialog, so the action starts
        // disabled. Supplying the services enables it.
        QVERIFY(!options(window)->isEnabled());
        window.setOptionsServices(&f.options);
        QVERIFY(options(window)->isEnabled());
        QCOMPARE(options(window)->statusTip(), QStringLiteral("Changes the settings of Vornelle."));
    }

    // OK: the window speaks the chosen language, the settings hold the change and the store has it.
    void okAppliesAndSaves()
    {
        Fixture f;
        MainWindow window(f.services());
        window.setOptionsServices(&f.options);
        whenOptionsOpen([](OptionsDialog &dialog) {
            // Row 1 is a language other than the current one, row 0. Choosing it switches the
            // language at once.
            dialog.findChild<QListWidget *>(QStringLiteral("lbLanguages"))->setCurrentRow(1);
            dialog.findChild<QSpinBox *>(QStringLiteral("dfnHistory"))->setValue(6);
            dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
        });
        // Returns only after the queued lambda has clicked OK and the modal dialog has closed.
        options(window)->trigger();
        QCOMPARE(f.languages.languageIndex(), 1);
        // The action's own caption is checked to prove the window was retranslated into the
        // language chosen in the dialog.
        QCOMPARE(options(window)->text(), QStringLiteral("&Inställningar..."));
        QCOMPARE(f.settings.value<Setting::HistoryCount>(), 6);
        // The dump turns the written hive into lines of the form "Section|Name=dword:value", which
        // are matched literally below.
        const QStringList hive = SettingsTestSupport::dumpHive(TestSupport::readFile(f.hivePath()));
        QVERIFY(hive.contains(QStringLiteral("General|Language=dword:1")));
        QVERIFY(hive.contains(QStringLiteral("General|History Files=dword:6")));
    }

    // Cancel: the language of before, nothing changed or written.
    void cancelRestores()
    {
        Fixture f;
        MainWindow window(f.services());
        window.setOptionsServices(&f.options);
        // A copy taken before the dialog opens, compared with operator== after Cancel.
        const Settings before = f.settings;
        whenOptionsOpen([&f](OptionsDialog &dialog) {
            dialog.findChild<QListWidget *>(QStringLiteral("lbLanguages"))->setCurrentRow(1);
            // The language changes as soon as the row is chosen, while the dialog is still open,
            // and not only on OK.
            QCOMPARE(f.languages.languageIndex(), 1);
            dialog.findChild<QSpinBox *>(QStringLiteral("dfnHistory"))->setValue(6);
            dialog.findChild<QPushButton *>(QStringLiteral("pbCancel"))->click();
        });
        options(window)->trigger();
        QCOMPARE(f.languages.languageIndex(), 0);
        QCOMPARE(options(window)->text(), QStringLiteral("&Options..."));
        QVERIFY(f.settings == before);
        // Cancel does not even create the hive file.
        QVERIFY(!QFile::exists(f.hivePath()));
    }

    // The language is set once per change: the window is translated once for a language chosen
    // and kept with OK, once more when Cancel takes it back, and not at all when it stays.
    void languageSetOncePerChange_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("translations");
        QTest::newRow("chosen, OK") << 1 << true << 1;
        // Cancel after a choice counts two changes: one when the row is chosen and one when Cancel
        // takes it back.
        QTest::newRow("chosen, Cancel") << 1 << false << 2;
        // Row 0 is already the current language, so choosing it emits nothing, with OK or Cancel.
        QTest::newRow("kept, OK") << 0 << true << 0;
        QTest::newRow("kept, Cancel") << 0 << false << 0;
    }
    void languageSetOncePerChange()
    {
        QFETCH(int, row);
        QFETCH(bool, ok);
        QFETCH(int, translations);
        Fixture f;
        MainWindow window(f.services());
        window.setOptionsServices(&f.options);
        // Counts each languageChanged emission; the count stands for the number of times the
        // window was translated.
        QSignalSpy changes(&f.languages, &Languages::languageChanged);
        whenOptionsOpen([row, ok](OptionsDialog &dialog) {
            dialog.findChild<QListWidget *>(QStringLiteral("lbLanguages"))->setCurrentRow(row);
            dialog.findChild<QPushButton *>(ok ? QStringLiteral("pbOk") : QStringLiteral("pbCancel"))->click();
        });
        options(window)->trigger();
        QCOMPARE(changes.size(), translations);
        // After OK the chosen row is the language; after Cancel it is always 0 again.
        QCOMPARE(f.languages.languageIndex(), ok ? row : 0);
    }

    // The window shows a changed setting by itself, whoever changed it.
    void windowFollowsTheSettings()
    {
        Fixture f;
        const QString names = f.path(QStringLiteral("names.ini"));
        // A one-entry name-day file; the window reads it only once ShowNameDays is switched on
        // below.
        QVERIFY(TestSupport::writeFile(names, "[Names]\n0510=Vilhelm\n"));
        MainWindow window(f.services());
        auto *nameDay = window.findChild<QLabel *>(QStringLiteral("lblNameDay"));
        // Re-reads the reminder panel on each call, so every check sees the panel after the last
        // settings change.
        const auto reminderPanel = [&window] { return window.mainStatusBar()->panelText(MainStatusBar::ReminderPanel); };
        QCOMPARE(reminderPanel(), QString());
        // The setting is changed directly, with no dialog, and the panel must update from the
        // settings change alone.
        f.settings.setValue<Setting::RemindEverybody>(true);
        QCOMPARE(reminderPanel(), QStringLiteral("All"));
        f.settings.setValue<Setting::RemindEverybody>(false);
        QCOMPARE(reminderPanel(), QString());
        QCOMPARE(nameDay->text(), QString());
        f.settings.setValue<Setting::NameDayFile>(names);
        f.settings.setValue<Setting::ShowNameDays>(true);
        // Trimmed because only the name itself is compared, not any spacing the label puts around
        // it.
        QCOMPARE(nameDay->text().trimmed(), QStringLiteral("Vilhelm"));
        f.settings.setValue<Setting::ShowNameDays>(false);
        QCOMPARE(nameDay->text(), QString());
    }

    // The reminder scan asks for a reminder file through the opener: the reminder page, file list focused.
    void openerShowsTheReminderPage()
    {
        Fixture f;
        MainWindow window(f.services());
        window.setOptionsServices(&f.options);
        // The opener is the path the reminder scan uses to open the dialog, in place of the menu
        // action.
        OptionsCommandOpener opener(window);
        QString page;
        QString focused;
        whenOptionsOpen([&](OptionsDialog &dialog) {
            page = dialog.findChild<QTabWidget *>(QStringLiteral("pgcOptions"))->currentWidget()->objectName();
            // Guarded because the dialog may have no focus widget; an empty name then fails the
            // comparison below.
            focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
            // Reject closes the modal dialog without applying anything, which lets
            // showOptionsDialog return.
            dialog.reject();
        });
        // The page name "Reminder" selects the tab tabReminder and puts focus on the reminder file
        // list.
        opener.showOptionsDialog(QStringLiteral("Reminder"));
        QCOMPARE(page, QStringLiteral("tabReminder"));
        QCOMPARE(focused, QStringLiteral("lbFilename"));
    }

    // The marks of the open reminder file follow the persons chosen in the dialog.
    void marksFollowTheChosenPersons()
    {
        Fixture f;
        const QString path = f.path(QStringLiteral("family.vrn"));
        const Person anna(QStringLiteral("Anna"), QString(), DateValues::encode(1980, 1, 2));
        QVERIFY(TestSupport::writeListFile(path, {anna}));
        // The list file is registered as a reminder file before the window is built, so the dialog
        // lists it and its persons.
        f.reminders.setReminderFiles({path});
        // The picker stub gives back every person offered, so pressing add chooses Anna.
        f.options.pickPersons = [](const QString &, const PeopleList &people) { return people; };
        MainWindow window(f.services());
        window.setOptionsServices(&f.options);
        QVERIFY(window.openFile(path));
        // No person is chosen yet, so the reminder column of Anna's row is empty.
        QCOMPARE(window.list()->model()->index(0, MainWindow::ReminderColumn).data().toString(), QString());
        whenOptionsOpen([](OptionsDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("cbRemindPersons"))->setChecked(true);
            auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("tvNames"));
            // The first top-level node is the reminder file; with it current, pbNameAdd picks
            // persons from that file.
            tree->setCurrentItem(tree->topLevelItem(0));
            dialog.findChild<QPushButton *>(QStringLiteral("pbNameAdd"))->click();
            dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
        });
        options(window)->trigger();
        // Key "1" is the key under which the single reminder file's persons are listed, the same
        // key the dialog tests use.
        QCOMPARE(f.reminders.listReminderPersons(QStringLiteral("1")), QStringList{anna.nameDate()});
        // After OK the open list's reminder column shows "X" for Anna, without the file being
        // reopened.
        QCOMPARE(window.list()->model()->index(0, MainWindow::ReminderColumn).data().toString(), QStringLiteral("X"));
    }
};

QTEST_MAIN(tst_MainWindowOptions)
#include "tst_MainWindowOptions.moc"

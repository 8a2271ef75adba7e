#include "SettingsTestSupport.h"

#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/NativeListFormat.h"
#include "files/SafeSaving.h"
#include "gui/listview/SortableListView.h"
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
#include <QPushButton>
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
    QTimer::singleShot(0, [work] {
        auto *dialog = qobject_cast<OptionsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        work(*dialog);
    });
}
} // namespace

class tst_MainWindowOptions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dataHome;
    std::unique_ptr<QTemporaryDir> m_dir;
    Clock m_clock{QDate(2026, 5, 10)};
    Languages m_languages;
    RecordingMessenger m_messenger;
    RegionalSettings m_regional{m_languages};
    Drives m_drives;
    SafeSaving m_saving{m_drives, m_languages, m_messenger, QString()};
    ListFileModule m_listFiles{m_languages, m_messenger};
    std::unique_ptr<RegistryStore> m_store;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ReminderBookkeeping> m_reminders;
    std::unique_ptr<BookkeepingMarks> m_marks;
    std::unique_ptr<OptionsDialogServices> m_options;

    QString hivePath() const { return m_dir->filePath(QStringLiteral("Vornelle.reg")); }
    MainWindowServices services()
    {
        return {m_languages, m_regional, *m_settings, *m_store, m_listFiles, m_clock, m_messenger, m_marks.get(),
                nullptr, m_reminders.get()};
    }
    static QAction *options(const MainWindow &window)
    {
        return window.findChild<QAction *>(QStringLiteral("menuViewOptions"));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(m_dataHome.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dataHome.path()));
        m_regional.normaliseRegionalSettings(false, TestSupport::isoFormats(QStringLiteral("yyyy-MM-dd"), QStringLiteral(".")));
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_messenger.clear();
        m_languages.setLanguageList(LanguageList());
        m_languages.setLanguage(0, m_messenger);
        m_marks.reset();
        m_reminders.reset();
        m_store = std::make_unique<RegistryStore>(hivePath(), m_clock);
        m_settings = std::make_unique<Settings>(QString());
        m_reminders = std::make_unique<ReminderBookkeeping>(*m_store, *m_settings, m_clock, m_languages, m_messenger);
        m_marks = std::make_unique<BookkeepingMarks>(*m_reminders);
        m_options = std::make_unique<OptionsDialogServices>(OptionsDialogServices{
            m_languages, *m_settings, *m_reminders, m_listFiles, m_regional, m_clock, m_messenger, *m_store, m_saving});
    }

    void enabledOnceTheDialogCanBeMade()
    {
        MainWindow window(services());
        QVERIFY(!options(window)->isEnabled());
        window.setOptionsServices(m_options.get());
        QVERIFY(options(window)->isEnabled());
        QCOMPARE(options(window)->statusTip(), QStringLiteral("Changes the settings of Vornelle."));
    }

    // OK: the window speaks the chosen language, the settings hold the change and the store has it.
    void okAppliesAndSaves()
    {
        MainWindow window(services());
        window.setOptionsServices(m_options.get());
        whenOptionsOpen([](OptionsDialog &dialog) {
            dialog.findChild<QListWidget *>(QStringLiteral("lbLanguages"))->setCurrentRow(1);
            dialog.findChild<QSpinBox *>(QStringLiteral("dfnHistory"))->setValue(6);
            dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
        });
        options(window)->trigger();
        QCOMPARE(m_languages.languageIndex(), 1);
        QCOMPARE(options(window)->text(), QStringLiteral("&Inställningar..."));
        QCOMPARE(m_settings->historyCount(), 6);
        const QStringList hive = SettingsTestSupport::dumpHive(TestSupport::readFile(hivePath()));
        QVERIFY(hive.contains(QStringLiteral("General|Language=dword:1")));
        QVERIFY(hive.contains(QStringLiteral("General|History Files=dword:6")));
    }

    // Cancel: the language of before, nothing changed or written.
    void cancelRestores()
    {
        MainWindow window(services());
        window.setOptionsServices(m_options.get());
        const Settings before = *m_settings;
        whenOptionsOpen([this](OptionsDialog &dialog) {
            dialog.findChild<QListWidget *>(QStringLiteral("lbLanguages"))->setCurrentRow(1);
            QCOMPARE(m_languages.languageIndex(), 1);
            dialog.findChild<QSpinBox *>(QStringLiteral("dfnHistory"))->setValue(6);
            dialog.findChild<QPushButton *>(QStringLiteral("pbCancel"))->click();
        });
        options(window)->trigger();
        QCOMPARE(m_languages.languageIndex(), 0);
        QCOMPARE(options(window)->text(), QStringLiteral("&Options..."));
        QVERIFY(*m_settings == before);
        QVERIFY(!QFile::exists(hivePath()));
    }

    // The reminder scan asks for a reminder file through the opener: the reminder page, file list focused.
    void openerShowsTheReminderPage()
    {
        MainWindow window(services());
        window.setOptionsServices(m_options.get());
        OptionsCommandOpener opener(window);
        QString page;
        QString focused;
        whenOptionsOpen([&](OptionsDialog &dialog) {
            page = dialog.findChild<QTabWidget *>(QStringLiteral("pgcOptions"))->currentWidget()->objectName();
            focused = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
            dialog.reject();
        });
        opener.showOptionsDialog(QStringLiteral("Reminder"));
        QCOMPARE(page, QStringLiteral("tabReminder"));
        QCOMPARE(focused, QStringLiteral("lbFilename"));
    }

    // The first run: questions the user left switched off answer no from then on.
    void firstRunSettlesAnswers()
    {
        MainWindow window(services());
        window.setOptionsServices(m_options.get());
        whenOptionsOpen([](OptionsDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("cbAddReminderFileQuestion"))->setChecked(false);
            dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
        });
        window.showOptions(QString(), true);
        QVERIFY(!m_settings->showReminderFileQuestion());
        QVERIFY(!m_settings->reminderFileAnswer());
        QVERIFY(m_settings->reminderFileWarningAnswer());
    }

    // The marks of the open reminder file follow the persons chosen in the dialog.
    void marksFollowTheChosenPersons()
    {
        const QString path = m_dir->filePath(QStringLiteral("family.vrn"));
        const Person anna(QStringLiteral("Anna"), QString(), DateValues::encode(1980, 1, 2));
        QVERIFY(TestSupport::writeFile(path, QByteArray(1, '\x02') + NativeListFormat::serialise({anna}, 2)));
        m_reminders->setReminderFiles({path});
        MainWindow window(services());
        window.setOptionsServices(m_options.get());
        QVERIFY(window.openFile(path));
        QCOMPARE(window.list()->model()->index(0, MainWindow::ReminderColumn).data().toString(), QString());
        whenOptionsOpen([](OptionsDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("cbRemindPersons"))->setChecked(true);
            auto *tree = dialog.findChild<QTreeWidget *>(QStringLiteral("tvNames"));
            tree->setCurrentItem(tree->topLevelItem(0));
            dialog.pickPersons = [](const QString &, const PeopleList &people) { return people; };
            dialog.findChild<QPushButton *>(QStringLiteral("pbNameAdd"))->click();
            dialog.findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
        });
        options(window)->trigger();
        QCOMPARE(m_reminders->listReminderPersons(QStringLiteral("1")), QStringList{anna.nameDate()});
        QCOMPARE(window.list()->model()->index(0, MainWindow::ReminderColumn).data().toString(), QStringLiteral("X"));
    }
};

QTEST_MAIN(tst_MainWindowOptions)
#include "tst_MainWindowOptions.moc"

/*
 * Tests the first-start welcome dialog, which opens, creates or imports a list file and then sets
 * up reminders, the recent file and an autostart entry. Fixture builds on MainWindowFixture's
 * temporary store and settings. Its ScriptedChooser answers the dialog's file questions in the
 * order the test scripted them, so answers must be queued before OK is clicked. After OK, fresh
 * RegistryStore, Settings and ReminderBookkeeping objects read the store again to show that the
 * results were written out and not only held in memory.
 */
#include "gui/dialogs/WelcomeDialog.h"

#include "gui/mainwindow/MainWindowFixture.h"
#include "reminders/ReminderBookkeeping.h"
#include "support/AcceleratorCheck.h"
#include "support/ScriptedChooser.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Two vCard 3.0 entries, each with a full name and a birthday. Importing them gives the two
// persons expected in the import row.
const QByteArray AddressBook = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Berg\r\nBDAY:1980-05-13\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Olle Ek\r\nBDAY:1955-12-01\r\nEND:VCARD\r\n";

// The welcome step over a temporary settings store, its file questions answered from a script.
struct Fixture : MainWindowFixture
{
    ScriptedChooser chooser;
    // Built on the fixture's store and settings, so reminder changes land in the same temporary
    // store the tests read back.
    ReminderBookkeeping reminders{*store, settings, clock, languages, messenger};
    // The autostart entry lies inside the temporary folder. Whether it exists after OK shows
    // whether autostart was switched on.
    QString entry = path(QStringLiteral("autostart/vornelle.desktop"));
    // The last argument is the folder offered for new lists, which suggestedPlaces checks.
    WelcomeDialog dialog{{languages, settings, *store, reminders, listFiles, messenger, chooser, AutostartEntry(entry),
                          QStringLiteral("/usr/bin/vornelle"), folder.path()}};

    template <typename Widget>
    Widget *widget(const char *name) const
    {
        // Finds the control by its object name among the dialog's descendants.
        return dialog.findChild<Widget *>(QLatin1StringView(name));
    }
    void choose(const char *choice) { widget<QRadioButton>(choice)->setChecked(true); }
    void clickOk() { widget<QPushButton>("pbOk")->click(); }
    // The persons of a list file, "name|yyyy-MM-dd", sorted.
    QStringList namesIn(const QString &file)
    {
        QString name = file;
        // If the file cannot be opened or read, the single entry "unreadable" is returned, which
        // never equals an expected list, so the comparison fails and shows why.
        if (listFiles.openListFile(ListFileModule::listFileKindOfFile(file), name, ListFileAccess::Read)
                != ListFileResult::Success
            || !listFiles.readPeople(name, false))
            return {QStringLiteral("unreadable")};
        QStringList names;
        // Each entry looks like name|1941-12-15. Sorting makes the comparison independent of the
        // order in the file.
        for (const Person &person : listFiles.people())
            names << person.name + QLatin1Char('|') + DateValues::toDate(person.birthdate).toString(Qt::ISODate);
        names.sort();
        return names;
    }
};
} // namespace

class tst_WelcomeDialog : public QObject
{
    Q_OBJECT
private slots:
    // Each choice ends with its list as the reminder file, every birthday reminded, the list
    // opened at the next start, and the start entry as the box says.
    void choices_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<bool>("autostart");
        QTest::addColumn<QStringList>("persons");
        // Open uses a list written beforehand, create starts an empty list, and import brings in
        // the address book's two persons.
        QTest::newRow("open a list") << "rbOpen" << true << QStringList{"Greta Nyberg|1941-12-15"};
        QTest::newRow("create a list") << "rbCreate" << true << QStringList{};
        QTest::newRow("create, no autostart") << "rbCreate" << false << QStringList{};
        QTest::newRow("import an address book")
            << "rbImport" << true << QStringList{"Anna Berg|1980-05-13", "Olle Ek|1955-12-01"};
    }
    void choices()
    {
        QFETCH(QString, choice);
        QFETCH(bool, autostart);
        QFETCH(QStringList, persons);
        Fixture f;
        const QString list = f.path(QStringLiteral("lists/Family.vrn"));
        // The save dialog gives a name in a folder that exists.
        QVERIFY(QDir().mkpath(f.path(QStringLiteral("lists"))));
        if (choice == u"rbOpen") {
            QVERIFY(TestSupport::writeListFile(list, {TestSupport::person(QStringLiteral("Greta Nyberg"), 1941, 12, 15)}));
        } else if (choice == u"rbImport") {
            const QString book = f.path(QStringLiteral("lists/Contacts.vcf"));
            QVERIFY(TestSupport::writeFile(book, AddressBook));
            // For an import the first question picks the address book. The answer queued next is
            // for the question of where to save the list.
            f.chooser.choose(book);
        }
        // A new list is named without its extension, as users type it.
        f.chooser.choose(choice == u"rbCreate" ? f.path(QStringLiteral("lists/Family")) : list);
        // The choice string is also the object name of its radio button.
        f.choose(choice.toLatin1().constData());
        f.widget<QCheckBox>("cbAutostart")->setChecked(autostart);
        f.clickOk();

        // Any message from the dialog fails the test and prints the first message's text.
        QVERIFY2(f.messenger.records.isEmpty(), qPrintable(f.messenger.records.value(0).text));
        QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
        // Even when the name was typed without an extension, the chosen list carries .vrn.
        QCOMPARE(f.dialog.chosenList(), list);
        QCOMPARE(f.namesIn(list), persons);
        QCOMPARE(f.reminders.reminderFiles(), QStringList{list});
        QVERIFY(f.settings.value<Setting::RemindEverybody>());
        QVERIFY(f.settings.value<Setting::OpenRecentFile>());
        QCOMPARE(f.settings.value<Setting::RecentFile>(), list);
        // Stored at once, as the next start reads them.
        RegistryStore stored(f.hivePath(), f.clock);
        // Fresh objects read the stored values back, as the next start would.
        Settings next{QString()};
        next.readSettings(stored);
        QVERIFY(next.value<Setting::RemindEverybody>());
        QVERIFY(next.value<Setting::OpenRecentFile>());
        QCOMPARE(next.value<Setting::RecentFile>(), list);
        ReminderBookkeeping nextReminders(stored, next, f.clock, f.languages, f.messenger);
        nextReminders.loadReminder();
        QCOMPARE(nextReminders.reminderFiles(), QStringList{list});
        // The start entry exists exactly when the box was checked.
        QCOMPARE(QFileInfo::exists(f.entry), autostart);
    }

    // The address book's list is suggested beside it, and a new list where the user keeps lists.
    void suggestedPlaces()
    {
        Fixture f;
        const QString book = f.path(QStringLiteral("cards/Contacts.vcf"));
        QVERIFY(TestSupport::writeFile(book, AddressBook));
        f.chooser.choose(book);
        f.choose("rbImport");
        f.clickOk();
        // Two questions are asked: first the address book to import, then where to save its list.
        QCOMPARE(f.chooser.requests.size(), 2);
        QCOMPARE(f.chooser.requests.at(1).folder, f.path(QStringLiteral("cards")));
        // The suggested name is the book's base name with the list extension, so Contacts.vcf
        // becomes Contacts.vrn.
        QCOMPARE(f.chooser.requests.at(1).fileName, QStringLiteral("Contacts.vrn"));
        QCOMPARE(f.chooser.requests.at(1).mode, FileChooser::Mode::Save);
        // Only the book was scripted, so the save question is cancelled and the dialog stays open
        // for a second choice, whose question is the third request.
        f.choose("rbCreate");
        f.clickOk();
        // A new list is suggested in the folder that was given to the dialog.
        QCOMPARE(f.chooser.requests.at(2).folder, f.folder.path());
        QCOMPARE(f.chooser.requests.at(2).mode, FileChooser::Mode::Save);
    }

    // A file question cancelled, or a list that cannot be made, leaves the dialog open and
    // nothing changed; Cancel leaves everything as it was.
    void nothingChosen_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("message");
        // An empty answer scripts nothing, so the first file question is cancelled.
        QTest::newRow("open cancelled") << "rbOpen" << QString() << false;
        QTest::newRow("create cancelled") << "rbCreate" << QString() << false;
        QTest::newRow("import cancelled") << "rbImport" << QString() << false;
        // These rows give an answer that cannot work, and each must bring a message.
        QTest::newRow("create in a missing folder") << "rbCreate" << "nowhere/sub/List.vrn" << true;
        QTest::newRow("import of no address book") << "rbImport" << "missing.vcf" << true;
        QTest::newRow("open an address book") << "rbOpen" << "Contacts.vcf" << true;
    }
    void nothingChosen()
    {
        QFETCH(QString, choice);
        QFETCH(QString, answer);
        QFETCH(bool, message);
        Fixture f;
        QVERIFY(TestSupport::writeFile(f.path(QStringLiteral("Contacts.vcf")), AddressBook));
        // A second answer, Contacts.vrn, is queued for the save question an import would ask next.
        if (!answer.isEmpty()) {
            f.chooser.choose(f.path(answer));
            f.chooser.choose(f.path(QStringLiteral("Contacts.vrn")));
        }
        f.choose(choice.toLatin1().constData());
        f.clickOk();
        // The result stays Rejected because nothing accepted the dialog. The dialog remains open
        // for the Cancel click below.
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog.chosenList(), QString());
        QCOMPARE(f.messenger.records.isEmpty(), !message);
        QVERIFY(f.reminders.reminderFiles().isEmpty());
        QVERIFY(!f.settings.value<Setting::RemindEverybody>());
        QVERIFY(!QFileInfo::exists(f.entry));

        // Cancel after a failed attempt must still leave no reminders and no start entry.
        f.widget<QPushButton>("pbCancel")->click();
        QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
        QVERIFY(f.reminders.reminderFiles().isEmpty());
        QVERIFY(!QFileInfo::exists(f.entry));
    }

    // Reminder files there are stay, the chosen list comes after them.
    void keepsReminderFiles()
    {
        Fixture f;
        const QString older = f.path(QStringLiteral("Older.vrn"));
        QVERIFY(TestSupport::writeListFile(older, {}));
        f.reminders.setReminderFiles({older});
        // No radio button is set, so OK runs the option the dialog starts with, and New.vrn
        // answers its file question.
        f.chooser.choose(f.path(QStringLiteral("New.vrn")));
        f.clickOk();
        // The older file keeps first place and the chosen list is appended.
        QCOMPARE(f.reminders.reminderFiles(), (QStringList{older, f.path(QStringLiteral("New.vrn"))}));
    }

    // In either language, no two controls share an accelerator letter and every control that
    // takes the focus has a name for assistive tools.
    void keyboardAndNames_data()
    {
        TestSupport::addLanguageRows();
    }
    void keyboardAndNames()
    {
        QFETCH(int, language);
        Fixture f;
        f.languages.setLanguage(language, f.messenger);
        // A second dialog is built after the language switch so that its texts come from that
        // language. The fixture's own dialog was built before the switch.
        WelcomeDialog dialog({f.languages, f.settings, *f.store, f.reminders, f.listFiles, f.messenger, f.chooser,
                              AutostartEntry(f.entry), QString(), f.folder.path()});
        QStringList found;
        found += AcceleratorCheck::windowClashes(&dialog);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        for (const QAbstractButton *control : dialog.findChildren<QAbstractButton *>()) {
            QVERIFY2(!control->text().isEmpty() || !control->accessibleName().isEmpty(),
                     qPrintable(control->objectName()));
            // Also rejects any button text that begins with '<'.
            QVERIFY2(!control->text().startsWith(QLatin1Char('<')), qPrintable(control->text()));
        }
        // The title must match the WELCOME_Caption text of the current language.
        QCOMPARE(dialog.windowTitle(), f.languages.langText(QStringLiteral("WELCOME_Caption")));
    }
};

QTEST_MAIN(tst_WelcomeDialog)
#include "tst_WelcomeDialog.moc"

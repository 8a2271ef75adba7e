// The main window's edit, find and reminder commands and its start-up order, driven through the
// menus, the list's keys and the dialogs they open.
#include "MainWindowFixture.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/PersonUidStore.h"
#include "gui/dialogs/CongratulationsDialog.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/dialogs/WelcomeDialog.h"
#include "gui/listview/SortableListView.h"
#include "gui/mainwindow/MainStatusBar.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/mainwindow/TrayIcon.h"
#include "gui/platform/NotificationSound.h"
#include "gui/search/FindDialog.h"
#include "languages/Languages.h"
#include "reminders/BookkeepingMarks.h"
#include "reminders/PersonProperties.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderScan.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/AcceleratorCheck.h"
#include "support/MailCatcher.h"
#include "support/RecordingReminderWindow.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <algorithm>
#include <memory>

namespace {
// The window with its edit and reminder commands and what they work with.
struct Fixture : MainWindowFixture
{
    bool showCalendarWarning = false;
    std::unique_ptr<DateText> dateText;
    std::unique_ptr<ReminderBookkeeping> reminders;
    std::unique_ptr<BookkeepingMarks> marks;
    std::unique_ptr<PersonPropertiesServices> properties;
    RecordingReminderWindow reminderWindow;
    std::unique_ptr<ReminderScan> scan;
    NotificationSound sound;
    std::unique_ptr<CongratulationsServices> congratulations;
    std::unique_ptr<MainWindow> window;

    Fixture()
    {
        settings.setValue<Setting::PlayCongratSound>(false);
        dateText = std::make_unique<DateText>(regional.current(), clock, languages, messenger, showCalendarWarning);
        start();
    }
    ~Fixture() { window.reset(); }

    // The next run of the program: the window and the bookkeeping anew, over what the last run
    // left in the store.
    void restart()
    {
        window.reset();
        openStore();
        start();
        reminders->loadReminder();
    }

    void start()
    {
        reminders = std::make_unique<ReminderBookkeeping>(*store, settings, clock, languages, messenger);
        marks = std::make_unique<BookkeepingMarks>(*reminders);
        properties = std::make_unique<PersonPropertiesServices>(
            PersonPropertiesServices{languages, regional, clock, messenger, *reminders, *dateText});
        scan = std::make_unique<ReminderScan>(*reminders, settings, clock, languages, messenger, listFiles,
                                              reminderWindow);
        congratulations = std::make_unique<CongratulationsServices>(
            CongratulationsServices{languages, regional.current(), clock, settings, *reminders, sound});
        window = std::make_unique<MainWindow>(services(marks.get(), properties.get(), reminders.get()));
        window->setReminderCommands(*scan, reminderWindow, *congratulations);
    }

    // The list's own keys count only while it has the focus, as with a user at it.
    void focusList()
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->list()->setFocus();
        QCOMPARE(QApplication::focusWidget(), window->list());
    }
    QAction *item(const char *name) const { return window->findChild<QAction *>(QLatin1StringView(name)); }
    SortableListModel *items() const { return window->list()->items(); }

    // Rows as the file commands leave them: added, then the list unmodified.
    void addRows(const QList<Person> &people)
    {
        for (const Person &person : people)
            window->appendPersonRow(person);
    }
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < window->rowCount(); ++row) {
            if (items()->text(row, MainWindow::NameColumn) == name)
                return row;
        }
        return -1;
    }
    void select(const QStringList &names)
    {
        QItemSelectionModel *selection = window->list()->selectionModel();
        selection->clearSelection();
        for (const QString &name : names)
            selection->select(items()->index(rowOf(name), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList names() const
    {
        QStringList texts;
        for (int row = 0; row < window->rowCount(); ++row)
            texts << items()->text(row, MainWindow::NameColumn);
        texts.sort();
        return texts;
    }
    // The UID of each person's event in a calendar made from the list file, by the person's name.
    QHash<QString, QString> calendarUids(const QString &file)
    {
        QHash<QString, QString> uids;
        QString name = file;
        if (listFiles.openListFile(ListFileModule::listFileKindOfFile(file), name, ListFileAccess::Read)
                != ListFileResult::Success
            || !listFiles.readPeople(name, false))
            return uids;
        name = path(QStringLiteral("calendar.ics"));
        if (listFiles.openListFile(ListFileKind::Icalendar, name, ListFileAccess::Write) != ListFileResult::Success
            || !listFiles.writePeople())
            return uids;
        const QByteArray text = TestSupport::readFile(name).replace("\r\n ", "");
        for (qsizetype at = text.indexOf("BEGIN:VEVENT"); at >= 0; at = text.indexOf("BEGIN:VEVENT", at + 1)) {
            const auto valueOf = [&text, at](const QByteArray &property) {
                const qsizetype start = text.indexOf("\r\n" + property + ':', at) + property.size() + 3;
                return QString::fromUtf8(text.mid(start, text.indexOf('\r', start) - start));
            };
            uids.insert(valueOf("SUMMARY").chopped(QStringLiteral("'s birthday").size()), valueOf("UID"));
        }
        return uids;
    }
    // A list file written as another run left it.
    void writeList(const QString &file, const QList<Person> &people)
    {
        listFiles.setPeople(PeopleList(people.begin(), people.end()));
        QString name = file;
        QVERIFY(listFiles.openListFile(ListFileModule::listFileKindOfFile(file), name, ListFileAccess::Write)
                == ListFileResult::Success);
        QVERIFY(listFiles.writePeople());
    }
};

using TestSupport::person;

const QList<Person> Three = {person("Åsa Öberg", 1975, 3, 7, "asa@example.se"),
                             person("Bo Ek", 2007, 5, 9),
                             person("Cecilia Ström", 1990, 1, 2, "cecilia@example.org")};

// Runs `act` on the modal dialog of type T once it is up.
template <typename T>
void onDialog(QObject *context, std::function<void(T *)> act)
{
    QTimer::singleShot(0, context, [act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget()))
            act(dialog);
    });
}

void typeInto(QDialog *dialog, const char *field, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QLatin1StringView(field));
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
} // namespace

class tst_MainWindowEdit : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dataHome;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }

    // Which commands are offered for which selection of an untitled list of three.
    void editStates_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("enabled");
        const QString all = QStringLiteral("add,delete,rename,properties,email,selectall,invert,find");
        QTest::newRow("nothing selected") << QStringList{} << false << "add,selectall,invert,find";
        QTest::newRow("one with e-mail") << QStringList{"Åsa Öberg"} << false << all;
        QTest::newRow("one without e-mail")
            << QStringList{"Bo Ek"} << false << "add,delete,rename,properties,selectall,invert,find";
        QTest::newRow("two") << QStringList{"Bo Ek", "Åsa Öberg"} << false << "add,delete,email,selectall,invert,find";
        QTest::newRow("all") << QStringList{"Bo Ek", "Åsa Öberg", "Cecilia Ström"} << false
                             << "add,delete,email,invert,find";
        QTest::newRow("read-only file, one selected")
            << QStringList{"Åsa Öberg"} << true << "properties,email,selectall,invert,find";
    }
    void editStates()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, readOnly);
        QFETCH(QString, enabled);
        Fixture fixture;
        if (readOnly) {
            const QString file = fixture.path(QStringLiteral("locked.vrn"));
            fixture.writeList(file, Three);
            QFile::setPermissions(file, QFileDevice::ReadOwner);
            QVERIFY(fixture.window->openFile(file));
            QVERIFY(fixture.window->isReadOnly());
        } else {
            fixture.addRows(Three);
        }
        fixture.select(selected);
        const std::pair<const char *, const char *> items[] = {
            {"add", "menuEditAdd"},           {"delete", "menuEditDelete"},          {"rename", "menuEditRename"},
            {"properties", "menuEditProperties"}, {"email", "menuEditEmail"},    {"selectall", "menuEditSelectAll"},
            {"invert", "menuEditInvertSelect"}, {"find", "menuSearchSearch"}};
        QStringList actual;
        for (const auto &[key, name] : items) {
            if (fixture.item(name)->isEnabled())
                actual << QLatin1StringView(key);
        }
        QCOMPARE(actual.join(u','), enabled);
        // The toolbar buttons follow their menu items.
        QCOMPARE(fixture.item("pbAdd")->isEnabled(), fixture.item("menuEditAdd")->isEnabled());
        QCOMPARE(fixture.item("pbDelete")->isEnabled(), fixture.item("menuEditDelete")->isEnabled());
        QCOMPARE(fixture.item("pbProperties")->isEnabled(), fixture.item("menuEditProperties")->isEnabled());
        QCOMPARE(fixture.item("pbSearch")->isEnabled(), fixture.item("menuSearchSearch")->isEnabled());
    }

    // Add opens the properties dialog with a new person; OK adds the row, selected, and the
    // list becomes modified. A duplicate asks first; No brings the dialog back.
    void addPerson()
    {
        Fixture fixture;
        fixture.addRows(Three);
        QString shownName;
        onDialog<PersonPropertiesDialog>(this, [&shownName](PersonPropertiesDialog *dialog) {
            shownName = dialog->findChild<QLineEdit *>(QStringLiteral("dfsName"))->text();
            typeInto(dialog, "dfsName", QStringLiteral("Dag Holm"));
            typeInto(dialog, "dfdBirthday", QStringLiteral("1980-02-29"));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        fixture.item("menuEditAdd")->trigger();
        QCOMPARE(shownName, QStringLiteral("New name"));
        QCOMPARE(fixture.window->rowCount(), 4);
        const int row = fixture.rowOf(QStringLiteral("Dag Holm"));
        QVERIFY(row >= 0);
        QCOMPARE(fixture.items()->text(row, MainWindow::BirthdayColumn), QStringLiteral("1980-02-29"));
        QCOMPARE(fixture.window->selectedRowNumbers(), QList<int>{row});
        QVERIFY(fixture.window->isModified());

        // The same person again: the question in add mode; No returns to the dialog, which is
        // then cancelled.
        fixture.window->setModified(false);
        int shown = 0;
        std::function<void(PersonPropertiesDialog *)> again = [&](PersonPropertiesDialog *dialog) {
            ++shown;
            if (shown == 1) {
                typeInto(dialog, "dfsName", QStringLiteral("Bo Ek"));
                typeInto(dialog, "dfdBirthday", QStringLiteral("2007-05-09"));
                onDialog<PersonPropertiesDialog>(this, again);
                QTest::keyClick(dialog, Qt::Key_Return);
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
            }
        };
        onDialog<PersonPropertiesDialog>(this, again);
        fixture.messenger.answers.enqueue(MessageResult::No);
        fixture.messenger.clear();
        fixture.item("menuEditAdd")->trigger();
        QCOMPARE(shown, 2);
        QCOMPARE(fixture.messenger.records.size(), 1);
        QVERIFY(fixture.messenger.lastText().contains(QStringLiteral("Do you really want to add this person?")));
        QCOMPARE(fixture.window->rowCount(), 4);
        QVERIFY(!fixture.window->isModified());
    }

    // Three selected, answered No then Yes to All: the first stays, deselected; the other two go
    // without further questions.
    void deleteAsksForEachRow()
    {
        Fixture fixture;
        fixture.addRows(Three);
        fixture.select(fixture.names());
        fixture.messenger.answers << MessageResult::No << MessageResult::YesToAll;
        fixture.item("menuEditDelete")->trigger();
        QCOMPARE(fixture.messenger.records.size(), 2);
        QCOMPARE(fixture.messenger.records.first().buttons, unsigned(MessageButton::YesYesToAllNoCancel));
        QCOMPARE(fixture.messenger.records.first().text, QStringLiteral("Do you want to delete 'Åsa Öberg'?"));
        QCOMPARE(fixture.names(), QStringList{"Åsa Öberg"});
        QVERIFY(fixture.window->selectedRowNumbers().isEmpty());
        QVERIFY(fixture.window->isModified());

        // One row: Yes and No only. Cancel is not offered, closing counts as No.
        fixture.select({QStringLiteral("Åsa Öberg")});
        fixture.messenger.clear();
        fixture.messenger.answers << MessageResult::No;
        fixture.item("menuEditDelete")->trigger();
        QCOMPARE(fixture.messenger.records.first().buttons, unsigned(MessageButton::YesNo));
        QCOMPARE(fixture.window->rowCount(), 1);
    }

    // Emptying an untitled list leaves nothing to save; emptying an opened file is a change.
    void deletingEveryRow_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("untitled") << false;
        QTest::newRow("opened file") << true;
    }
    void deletingEveryRow()
    {
        QFETCH(bool, opened);
        Fixture fixture;
        if (opened) {
            const QString file = fixture.path(QStringLiteral("list.vrn"));
            fixture.writeList(file, Three);
            QVERIFY(fixture.window->openFile(file));
        } else {
            fixture.addRows(Three);
        }
        fixture.window->selectAllRows();
        fixture.focusList();
        fixture.messenger.answers << MessageResult::YesToAll;
        // Delete runs when its key comes up.
        QTest::keyRelease(fixture.window->list(), Qt::Key_Delete);
        QCOMPARE(fixture.window->rowCount(), 0);
        QCOMPARE(fixture.window->isModified(), opened);
    }

    // A name edited in place is trimmed and cut to 80 characters; an empty one or a duplicate the
    // user declines keeps the old name.
    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("asked");
        const QString eighty = QString(79, QLatin1Char('x')) + QLatin1Char('y');
        QTest::newRow("trimmed") << "  Bosse Ek  " << 0 << "Bosse Ek" << false;
        QTest::newRow("81 characters cut to 80") << eighty + QLatin1Char('z') << 0 << eighty << false;
        QTest::newRow("empty keeps the old name") << "   " << 0 << "Bo Ek" << false;
        QTest::newRow("duplicate declined") << "Twin" << int(MessageResult::No) << "Bo Ek" << true;
        QTest::newRow("duplicate accepted") << "Twin" << int(MessageResult::Yes) << "Twin" << true;
        QTest::newRow("non-ASCII") << "Bö Ëk" << 0 << "Bö Ëk" << false;
    }
    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(QString, expected);
        QFETCH(bool, asked);
        Fixture fixture;
        fixture.addRows(Three);
        fixture.addRows({person("Twin", 2007, 5, 9)});
        fixture.focusList();
        fixture.select({QStringLiteral("Bo Ek")});
        if (answer)
            fixture.messenger.answers << answer;
        QTest::keyRelease(fixture.window->list(), Qt::Key_F2);
        QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("Bo Ek"));
        editor->setText(typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view hands the edit over once the key is handled.
        QTRY_VERIFY(!editor || !editor->isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(fixture.messenger.records.size(), asked ? 1 : 0);
        if (asked)
            QVERIFY(fixture.messenger.lastText().contains(QStringLiteral("change the selected person's name")));
        QVERIFY(fixture.rowOf(expected) >= 0);
        QCOMPARE(fixture.window->isModified(), expected != QLatin1StringView("Bo Ek"));
        QCOMPARE(fixture.window->rowCount(), 4);
    }

    // A person renamed or given another birth date in the window keeps the UID its event has in
    // a calendar made from the list, in this run and the next: in a native or XML list through
    // the UIDs kept beside it, in an address book through its card.
    void changedPersonKeepsItsUid_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("redated"); // else renamed
        QTest::newRow("native, renamed") << "uids.vrn" << false;
        QTest::newRow("native, new birth date") << "uids.vrn" << true;
        QTest::newRow("xml, renamed") << "uids.xml" << false;
        QTest::newRow("vcard, renamed") << "uids.vcf" << false;
        QTest::newRow("vcard, new birth date") << "uids.vcf" << true;
    }
    void changedPersonKeepsItsUid()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, redated);
        Fixture fixture;
        QTemporaryDir store;
        fixture.listFiles.setPersonUidStore(PersonUidStore(store.path()));
        const QString file = fixture.path(fileName);
        if (fileName.endsWith(QStringLiteral(".vcf")))
            QVERIFY(TestSupport::writeFile(file, "BEGIN:VCARD\nVERSION:3.0\nFN:Åsa Öberg\nUID:card-1\nBDAY:1975-03-07\nEND:VCARD\n"
                                                 "BEGIN:VCARD\nVERSION:3.0\nFN:Bo Ek\nUID:card-2\nBDAY:2007-05-09\nEND:VCARD\n"
                                                 "BEGIN:VCARD\nVERSION:3.0\nFN:Cecilia Ström\nBDAY:1990-01-02\nEND:VCARD\n"));
        else
            fixture.writeList(file, Three);
        const QHash<QString, QString> before = fixture.calendarUids(file);
        QCOMPARE(before.size(), 3);

        QString name = QStringLiteral("Bo Ek");
        const auto change = [&](const QString &newName, const QString &birthday) {
            fixture.focusList();
            fixture.select({name});
            if (redated) {
                onDialog<PersonPropertiesDialog>(this, [&birthday](PersonPropertiesDialog *dialog) {
                    typeInto(dialog, "dfdBirthday", birthday);
                    QTest::keyClick(dialog, Qt::Key_Return);
                });
                fixture.item("menuEditProperties")->trigger();
            } else {
                QTest::keyRelease(fixture.window->list(), Qt::Key_F2);
                QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                QVERIFY(editor);
                editor->setText(newName);
                QTest::keyClick(editor, Qt::Key_Return);
                QTRY_VERIFY(!editor || !editor->isVisible());
                QCoreApplication::processEvents();
                name = newName;
            }
            QVERIFY(fixture.window->isModified());
            QVERIFY(fixture.window->saveDocument());
            QHash<QString, QString> expected = before;
            expected.insert(name, expected.take(QStringLiteral("Bo Ek")));
            QCOMPARE(fixture.calendarUids(file), expected);
        };
        QVERIFY(fixture.window->openFile(file));
        change(QStringLiteral("Bosse Ek"), QStringLiteral("2007-05-10"));
        // The next run opens the list with the UIDs its persons carry.
        fixture.restart();
        QVERIFY(fixture.window->openFile(file));
        change(QStringLiteral("Bo Eklund"), QStringLiteral("2007-06-10"));
    }

    // No two controls of the find dialog share an accelerator letter, in either language.
    void findDialogAccelerators_data()
    {
        TestSupport::addLanguageRows();
    }
    void findDialogAccelerators()
    {
        QFETCH(int, language);
        Languages languages;
        RecordingMessenger messenger;
        languages.setLanguage(language, messenger);
        FindDialog dialog(languages);
        QStringList found;
        found += AcceleratorCheck::windowClashes(&dialog);
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Find looks in names, date texts, e-mails and ages, from the row after the selected one,
    // and says so at the end instead of wrapping around.
    void findAndFindNext()
    {
        Fixture fixture;
        fixture.addRows(Three);
        fixture.item("menuSearchSearch")->trigger();
        FindDialog *dialog = fixture.window->findDialog();
        QVERIFY(dialog && dialog->isVisible());
        dialog->textEdit()->setText(QStringLiteral("STRÖM"));
        QTest::mouseClick(dialog->findNextButton(), Qt::LeftButton);
        QCOMPARE(fixture.window->selectedRowNumbers(), QList<int>{fixture.rowOf(QStringLiteral("Cecilia Ström"))});

        dialog->textEdit()->setText(QStringLiteral("19"));
        fixture.window->list()->selectionModel()->clearSelection();
        QStringList found;
        for (int i = 0; i < 4; ++i) {
            fixture.item("menuSearchNext")->trigger();
            const QList<int> rows = fixture.window->selectedRowNumbers();
            found << (rows.isEmpty() ? QString() : fixture.items()->text(rows.first(), 0));
        }
        // Åsa (1975) and Cecilia (1990) by their dates, Bo by his age (19 since yesterday); the
        // fourth search finds nothing more and keeps the selection.
        QCOMPARE(found.join(u','), QStringLiteral("Åsa Öberg,Bo Ek,Cecilia Ström,Cecilia Ström"));
        QCOMPARE(fixture.messenger.lastText(), QStringLiteral("Cannot find \"19\""));

        // Upwards from the bottom, with the case that must match.
        fixture.window->list()->selectionModel()->clearSelection();
        dialog->upButton()->setChecked(true);
        dialog->matchCaseBox()->setChecked(true);
        dialog->textEdit()->setText(QStringLiteral("EK"));
        fixture.messenger.clear();
        fixture.item("menuSearchNext")->trigger();
        QCOMPARE(fixture.messenger.lastText(), QStringLiteral("Cannot find \"EK\""));
        dialog->matchCaseBox()->setChecked(false);
        fixture.item("menuSearchNext")->trigger();
        QCOMPARE(fixture.window->selectedRowNumbers(), QList<int>{fixture.rowOf(QStringLiteral("Bo Ek"))});
        dialog->close();
    }

    // The mark on a reminder file: two selected, one marked, show no check mark, and marking
    // marks both in the bookkeeping. On a file that is no reminder file the item is disabled.
    void reminderMark()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("family.vrn"));
        fixture.writeList(file, Three);
        fixture.reminders->addReminderFile(file);
        fixture.reminders->addReminderPerson(file, Three[0]);
        QVERIFY(fixture.window->openFile(file));
        fixture.select({QStringLiteral("Åsa Öberg"), QStringLiteral("Bo Ek")});
        QAction *mark = fixture.item("menuEditReminder");
        QVERIFY(mark->isEnabled());
        QVERIFY(!mark->isChecked());
        mark->trigger();
        QVERIFY(fixture.reminders->isReminderPerson(file, Three[0]));
        QVERIFY(fixture.reminders->isReminderPerson(file, Three[1]));
        QCOMPARE(fixture.items()->text(fixture.rowOf(QStringLiteral("Bo Ek")), MainWindow::ReminderColumn),
                 QStringLiteral("X"));
        QVERIFY(mark->isChecked());
        QVERIFY(!fixture.window->isModified());
        mark->trigger();
        QVERIFY(!fixture.reminders->isReminderPerson(file, Three[0]));
        QVERIFY(!fixture.reminders->isReminderPerson(file, Three[1]));

        fixture.reminders->removeReminderFile(file);
        fixture.select({QStringLiteral("Bo Ek")});
        QVERIFY(!mark->isEnabled());
    }

    // E-mail goes to every selected person with an address; with none, the warning.
    void sendEmail()
    {
        Fixture fixture;
        MailCatcher mail;
        fixture.addRows(Three);
        fixture.select(fixture.names());
        fixture.item("menuEditEmail")->trigger();
        QCOMPARE(mail.urls.size(), 2);
        QVERIFY(mail.urls.first().toString().startsWith(QStringLiteral("mailto:")));
        fixture.select({QStringLiteral("Bo Ek")});
        fixture.window->sendEmailToSelected();
        QCOMPARE(fixture.messenger.lastText(), QStringLiteral("No e-mail addresses entered for the selected people!"));
    }

    void selectAllAndInvert()
    {
        Fixture fixture;
        fixture.addRows(Three);
        fixture.select({QStringLiteral("Bo Ek")});
        fixture.item("menuEditInvertSelect")->trigger();
        QCOMPARE(fixture.window->selectedRowNumbers().size(), 2);
        QVERIFY(!fixture.window->selectedRowNumbers().contains(fixture.rowOf(QStringLiteral("Bo Ek"))));
        fixture.item("menuEditSelectAll")->trigger();
        QCOMPARE(fixture.window->selectedRowNumbers().size(), 3);
        QVERIFY(!fixture.item("menuEditSelectAll")->isEnabled());
    }

    // Today's birthdays by hand: nobody says so; somebody gets the congratulations window.
    void birthdayCheck()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("family.vrn"));
        fixture.writeList(file, Three);
        fixture.reminders->addReminderFile(file);
        fixture.window->refreshSearchMenu();
        QVERIFY(fixture.item("menuReminderToday")->isEnabled());
        fixture.item("menuReminderToday")->trigger();
        QCOMPARE(fixture.messenger.lastText(),
                 QStringLiteral("Did not find anyone in the selected files who is celebrating their birthday today."));
        QCOMPARE(fixture.reminderWindow.closed, 1);

        fixture.clock.fixToday(QDate(2026, 5, 9));
        fixture.messenger.clear();
        QString shown;
        onDialog<CongratulationsDialog>(this, [&shown](CongratulationsDialog *dialog) {
            shown = dialog->rowLabel(0)->text();
            dialog->close();
        });
        fixture.window->runBirthdayCheck(false);
        QVERIFY2(shown.contains(QStringLiteral("Bo Ek")), qPrintable(shown));
        QVERIFY(fixture.messenger.records.isEmpty());
    }

    // The automatic checks greet a person once a day, also after a restart; the user's own check
    // greets everybody born today.
    void birthdayGreetedOncePerDay()
    {
        Fixture fixture;
        fixture.clock.fixToday(QDate(2026, 5, 9));
        const QString file = fixture.path(QStringLiteral("family.vrn"));
        fixture.writeList(file, Three);
        fixture.reminders->addReminderFile(file);
        int greeted = 0;
        const auto count = [&greeted](const TodaysBirthdays &) { ++greeted; };
        fixture.window->setTodayAnnouncement(count);
        onDialog<CongratulationsDialog>(this, [](CongratulationsDialog *dialog) { dialog->closeByButton(); });
        fixture.window->runBirthdayCheck(false);
        QCOMPARE(greeted, 1);
        fixture.window->runBirthdayCheck(false);
        QCOMPARE(greeted, 1);

        QVERIFY(fixture.reminders->saveReminder());
        QVERIFY(fixture.reminders->saveShownReminderNames());
        fixture.restart();
        fixture.window->setTodayAnnouncement(count);
        fixture.messenger.clear();
        fixture.window->runBirthdayCheck(false);
        QCOMPARE(greeted, 1);
        QVERIFY2(fixture.messenger.records.isEmpty(), qPrintable(fixture.messenger.lastText()));

        QString shown;
        onDialog<CongratulationsDialog>(this, [&shown](CongratulationsDialog *dialog) {
            shown = dialog->rowLabel(0)->text();
            dialog->close();
        });
        fixture.item("menuReminderToday")->trigger();
        QCOMPARE(greeted, 2);
        QVERIFY2(shown.contains(QStringLiteral("Bo Ek")), qPrintable(shown));

        // Once the birthday has left the days reminded of, the next year's is greeted again.
        fixture.clock.fixToday(QDate(2026, 6, 1));
        fixture.reminders->deleteExpiredPersons();
        fixture.clock.fixToday(QDate(2027, 5, 9));
        onDialog<CongratulationsDialog>(this, [](CongratulationsDialog *dialog) { dialog->close(); });
        fixture.window->runBirthdayCheck(false);
        QCOMPARE(greeted, 3);
    }

    // The notification-area icon names what the last automatic scan found; the user's own scans
    // leave it as it is.
    void trayToolTipAfterTheScan()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("family.vrn"));
        fixture.writeList(file, Three);
        fixture.reminders->addReminderFile(file);
        const auto toolTip = [&fixture] {
            return fixture.window->trayIcon()->findChild<QSystemTrayIcon *>()->toolTip();
        };
        fixture.clock.fixToday(QDate(2026, 5, 6));
        fixture.scan->checkReminder(false, true, false, false);
        QCOMPARE(toolTip(), QStringLiteral("Vornelle"));
        fixture.settings.setValue<Setting::RemindEverybody>(true);
        fixture.scan->checkReminder(false, true, false, false);
        QCOMPARE(toolTip(), QStringLiteral("Vornelle\nComing birthdays: Bo Ek 2026-05-09"));
        fixture.clock.fixToday(QDate(2026, 5, 9));
        fixture.scan->checkReminder(true, true, false, true);
        QCOMPARE(toolTip(), QStringLiteral("Vornelle\nComing birthdays: Bo Ek 2026-05-09"));
        fixture.scan->checkReminder(false, true, false, false);
        QCOMPARE(toolTip(), QStringLiteral("Vornelle\nBirthdays today: Bo Ek"));
    }

    // Coming and Passed run the scan on the user's request for one side only.
    void comingAndPassed()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("family.vrn"));
        fixture.writeList(file, Three);
        fixture.reminders->addReminderFile(file);
        fixture.window->refreshSearchMenu();
        QVERIFY(!fixture.item("menuReminderComing")->isEnabled());
        fixture.settings.setValue<Setting::RemindEverybody>(true);
        fixture.window->refreshSearchMenu();
        fixture.clock.fixToday(QDate(2026, 5, 7));
        fixture.item("menuReminderComing")->trigger();
        QCOMPARE(fixture.reminderWindow.shown.size(), 1);
        const ReminderHits &hits = fixture.reminderWindow.shown.first().hits;
        QVERIFY(std::any_of(hits.cbegin(), hits.cend(), [](const ReminderHit &hit) { return hit.name == u"Bo Ek"; }));
        fixture.item("menuReminderPassed")->trigger();
        QCOMPARE(fixture.reminderWindow.shown.size(), 1);
        QVERIFY(fixture.messenger.records.size() >= 1);
    }

    // The start-up in its order, as the debug log tells it: the passed file, the first run's
    // welcome step, the birthday check, the reminder scan. The welcome step skipped leaves the
    // passed list open, and the window says that nothing is reminded yet.
    void startUpOrder()
    {
        QTemporaryDir logFolder;
        QVERIFY(QFile::copy(QStringLiteral(DEBUGLOG_LIBRARY), logFolder.filePath(QStringLiteral("libdebuglog.so"))));
        const QString log = logFolder.filePath(QStringLiteral("debug.log"));
        qputenv("VORNELLE_DEBUG_LOG", QFile::encodeName(log));
        DebugLog::loadDebugLog(logFolder.path());
        QVERIFY(DebugLog::active());
        {
            Fixture fixture;
            const QString file = fixture.path(QStringLiteral("family.vrn"));
            fixture.writeList(file, Three);
            StartUpRequest request;
            request.fileName = file;
            request.firstRun = true;
            QString introduction;
            onDialog<WelcomeDialog>(fixture.window.get(), [&](WelcomeDialog *welcome) {
                introduction = welcome->findChild<QLabel *>(QStringLiteral("lblIntro"))->text();
                QTest::keyClick(welcome, Qt::Key_Escape);
            });
            QVERIFY(fixture.window->startUp(request));
            QVERIFY(introduction.startsWith(QStringLiteral("Since this is the first time you run Vornelle")));
            QVERIFY(fixture.window->isVisible());
            QCOMPARE(fixture.window->currentFileName(), file);
            QVERIFY(fixture.messenger.records.isEmpty());
            QCOMPARE(fixture.window->mainStatusBar()->currentMessage().trimmed(),
                     fixture.languages.langText(QStringLiteral("WELCOME_NoList")));
            QVERIFY(fixture.reminders->reminderFiles().isEmpty());

            // Only the dialog: the window is never shown.
            Fixture only;
            request = StartUpRequest();
            request.onlyDialog = true;
            QVERIFY(!only.window->startUp(request));
            QVERIFY(!only.window->isVisible());
        }
        DebugLog::unloadDebugLog();
        QStringList lines;
        for (const QString &line : QString::fromUtf8(TestSupport::readFile(log)).split(u'\n')) {
            for (const char *step :
                 {"Translate MainForm", "Fetching default values from Registry", "Open the passed file...",
                  "Vornelle is run for the first time - show the welcome step.", "Check if someone is having a birthday",
                  "MainForm. Terminate application!", "No file passed - prepare mainform for input",
                  "Check Reminders", "MainForm.FormCreate complete"}) {
                if (line.endsWith(QLatin1StringView(step)))
                    lines << QLatin1StringView(step);
            }
        }
        QCOMPARE(lines, (QStringList{"Translate MainForm", "Fetching default values from Registry",
                                     "Open the passed file...", "Vornelle is run for the first time - show the welcome step.",
                                     "Check if someone is having a birthday", "Check Reminders",
                                     "MainForm.FormCreate complete", "Translate MainForm",
                                     "Fetching default values from Registry", "Check if someone is having a birthday",
                                     "MainForm. Terminate application!"}));
    }

    // With the recent file gone, the program starts with an empty, untitled list; with it there,
    // the list comes back.
    void recentFileAtStart()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("recent.vrn"));
        fixture.writeList(file, Three);
        fixture.settings.setValue<Setting::OpenRecentFile>(true);
        fixture.settings.setValue<Setting::RecentFile>(file);
        Fixture again;
        again.settings.setValue<Setting::OpenRecentFile>(true);
        again.settings.setValue<Setting::RecentFile>(fixture.path(QStringLiteral("gone.vrn")));

        MainWindow window(fixture.services());
        QVERIFY(window.startUp(StartUpRequest()));
        QCOMPARE(window.currentFileName(), file);
        QCOMPARE(window.rowCount(), 3);
        QVERIFY(again.window->startUp(StartUpRequest()));
        QCOMPARE(again.window->currentFileName(), QString());
        QCOMPARE(again.window->rowCount(), 0);
    }

    // A file named at start that is not there is named, and another list is offered.
    void missingStartFile()
    {
        Fixture fixture;
        StartUpRequest request;
        request.missingFileName = fixture.path(QStringLiteral("nowhere.vrn"));
        fixture.messenger.answers << MessageResult::No;
        QVERIFY(fixture.window->startUp(request));
        QVERIFY(fixture.messenger.records.first().text.contains(request.missingFileName));
        QCOMPARE(fixture.window->currentFileName(), QString());
    }

    // More hand-overs than can wait while a dialog is open: the rest are named in one warning
    // once the dialog is closed, and those that waited are carried out in order.
    void handOversBeyondTheBound()
    {
        Fixture fixture;
        fixture.addRows({person("Listed", 2000, 1, 1)});
        fixture.item("menuSearchSearch")->trigger();
        QVERIFY(fixture.window->findDialog());
        for (int i = 0; i < 66; ++i)
            fixture.window->handleHandOver(QStringLiteral("open(%1)").arg(fixture.path(QStringLiteral("%1.vrn").arg(i))));
        const QString last = fixture.path(QStringLiteral("63.vrn"));
        fixture.writeList(last, Three);
        fixture.window->findDialog()->close();
        QTRY_COMPARE(fixture.window->currentFileName(), last);
        const QList<RecordingMessenger::Record> warnings = fixture.messenger.records;
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings.first().kind, MessageKind::Warning);
        QVERIFY2(warnings.first().text.startsWith(QStringLiteral(
                     "2 more lists were handed over by other starts of Vornelle while a window was open, "
                     "and were not opened: at most 64 can wait.")),
                 qPrintable(warnings.first().text));
    }

    // A hand-over opens its file after the save question; Cancel keeps the list; a hand-over
    // while a dialog is open waits until it is closed.
    void handOver()
    {
        Fixture fixture;
        const QString file = fixture.path(QStringLiteral("handed.vrn"));
        fixture.writeList(file, Three);
        fixture.addRows({person("Unsaved", 2000, 1, 1)});
        fixture.window->setModified(true);
        fixture.messenger.answers << MessageResult::Cancel;
        fixture.window->handleHandOver(QStringLiteral("open(") + file + QLatin1Char(')'));
        QTRY_VERIFY(fixture.messenger.answers.isEmpty());
        QCOMPARE(fixture.names(), QStringList{"Unsaved"});
        QVERIFY(fixture.window->isVisible());

        fixture.item("menuSearchSearch")->trigger();
        fixture.messenger.answers << MessageResult::No;
        const qsizetype asked = fixture.messenger.records.size();
        fixture.window->handleHandOver(QStringLiteral("open(") + file + QLatin1Char(')'));
        // The waiting hand-over is looked at again every tenth of a second.
        QTest::qWait(350);
        QCOMPARE(fixture.messenger.records.size(), asked);
        QCOMPARE(fixture.names(), QStringList{"Unsaved"});
        fixture.window->findDialog()->close();
        QTRY_COMPARE(fixture.window->currentFileName(), file);
        QCOMPARE(fixture.window->rowCount(), 3);
    }
};

QTEST_MAIN(tst_MainWindowEdit)
#include "tst_MainWindowEdit.moc"

/*
 * Drives the main window through its public methods, named actions and widgets, with a fresh
 * fixture in each test so the hive, the fixed day and the messenger start empty. Rows come either
 * from opening the bundled example list or from addPeople, and tests read back column texts, row
 * images, status panels and stored values. Birthdays in 1604 mark an unknown year, and sort date
 * 1, 2 or 3 picks ordering by year, by month or by next birthday. Tests of the store finish with
 * endProgram and reopen the hive to see what a later run would read.
 */
#include "MainWindowFixture.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "gui/pictures/MainPictures.h"
#include "listview/ReminderMarks.h"
#include "gui/mainwindow/MainStatusBar.h"
#include "gui/listview/SortableListView.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/mainwindow/MainWindow.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/search/DaySearchDialog.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QScopeGuard>
#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QDialog>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include "support/AcceleratorCheck.h"
#include "support/TestSupport.h"
#include "gui/mainwindow/TrayIcon.h"
#include <QTest>
#include <functional>
#include <QToolButton>
#include <memory>

namespace {
// Several tests rely on this bundled list holding exactly 30 persons.
const QString Example = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn");

// Marks of a reminder file that the test names.
class FakeReminderMarks : public ReminderMarks
{
public:
    // Only the path stored here counts as a reminder file; every other path reports no marks at
    // all.
    QString file;
    QStringList marked; // nameDate keys
    // Returned as is by countReminderPersons, so a test can set what a recount finds without
    // marking anyone.
    qsizetype count = 0;
    bool isReminderFile(const QString &path) const override { return path == file; }
    bool isReminderPerson(const QString &path, const Person &person) const override
    {
        // A person counts as marked only when the path matches and its name-and-date key is
        // listed, so the same person in another file stays unmarked.
        return path == file && marked.contains(person.nameDate());
    }
    qsizetype countReminderPersons() const override { return count; }
};

using Fixture = MainWindowFixture;

// Adds people as the commands do: without re-sorting row by row.
void addPeople(MainWindow &window, const QList<std::pair<QString, QDate>> &people)
{
    SortableListView *list = window.list();
    // Off while filling, so the rows stay in the order they were added; yearlessRows and
    // languageChange read them back in that order.
    list->setAutoResort(false);
    for (const auto &[name, birthdate] : people) {
        // Each person first gets an empty row, then fillListRow writes its cells and image; the
        // false argument leaves the row without a reminder mark.
        const int row = list->items()->addRow({});
        window.fillListRow(row, Person(name, QString(), DateValues::fromDate(birthdate)), false);
    }
    list->setAutoResort(true);
}

QStringList columnTexts(const MainWindow &window, int column)
{
    QStringList texts;
    // Texts come in the current row order, so after a sort the list shows the sorted sequence.
    for (int row = 0; row < window.rowCount(); ++row)
        texts << window.list()->items()->text(row, column);
    return texts;
}

QAction *item(const MainWindow &window, const QString &name)
{
    // The search covers all of the window's descendants by object name, so tray and popup actions
    // are found as well.
    return window.findChild<QAction *>(name);
}

QString panel(const MainWindow &window, MainStatusBar::Panel which)
{
    return window.mainStatusBar()->panelText(which);
}
} // namespace

class tst_MainWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dataHome;

private slots:
    void initTestCase()
    {
        // Pins the default locale, so collation and locale formatting do not vary with the machine
        // that runs the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Opened files go to a recently-used list of the test's own.
        QVERIFY(m_dataHome.isValid());
        // Sends the XDG data home to a temporary folder for the whole run, so the recently-used
        // list and the recovered copies written under the app data location stay out of the user's
        // home.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    }

    void printNeedsRows()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QAction *print = item(window, QStringLiteral("menuFilePrint"));
        QAction *button = item(window, QStringLiteral("pbPrint"));
        // With no list open there is nothing to print, so the menu item and the toolbar button
        // both start disabled.
        QVERIFY(!print->isEnabled());
        QVERIFY(!button->isEnabled());
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        // Opening a list that has rows enables both of them.
        QVERIFY(window.openFile(Example));
        QVERIFY(print->isEnabled());
        QVERIFY(button->isEnabled());
        QCOMPARE(print->statusTip(), QStringLiteral("Prints the list."));
    }

    void checkForUpdatesIsOffered()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QAction *check = item(window, QStringLiteral("menuHelpCheckUpdate"));
        // The update check needs no open list and is enabled from the start.
        QVERIFY(check->isEnabled());
        QCOMPARE(check->statusTip(), QStringLiteral("Looks for a newer version of Vornelle on the Internet."));
    }

    void showsTheExampleList()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(Example));
        QCOMPARE(window.rowCount(), 30);
        // The [*] placeholder stays in the title; Qt shows a mark there only while the window is
        // flagged modified, which a freshly opened file is not.
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - Example.vrn[*]"));
        QVERIFY(!window.isWindowModified());
        const SortableListModel *items = window.list()->items();
        // Model columns 0 to 4 are name, birthday, e-mail, age and reminder, and the MainWindow
        // column constants index the same columns.
        QCOMPARE(items->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(items->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Birthday"));
        QCOMPARE(items->headerData(2, Qt::Horizontal).toString(), QStringLiteral("E-mail"));
        QCOMPARE(items->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Age"));
        QCOMPARE(items->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Reminder"));

        const int astrid = columnTexts(window, 0).indexOf(QStringLiteral("Astrid Lindqvist"));
        QVERIFY(astrid >= 0);
        QCOMPARE(items->text(astrid, 1), QStringLiteral("1952-01-04"));
        QCOMPARE(items->text(astrid, 2), QStringLiteral("astrid.lindqvist@example.se"));
        // The age is counted at the fixture's fixed day, not at the real clock's date.
        QCOMPARE(items->text(astrid, 3), QStringLiteral("74 years"));
        // No reminder marks are passed, so the reminder cell stays empty and the row gets the
        // plain user image.
        QCOMPARE(items->text(astrid, 4), QString());
        QCOMPARE(items->image(astrid), int(MainPictures::User));

        // Sorted by name, the stored default.
        const QStringList names = columnTexts(window, 0);
        // A case-sensitive collator checks each neighbouring pair, so names that differ only in
        // case must also follow the collator's order.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseSensitive);
        for (int row = 1; row < names.size(); ++row)
            QVERIFY2(collator.compare(names.at(row - 1), names.at(row)) <= 0, qPrintable(names.at(row)));
        QCOMPARE(panel(window, MainStatusBar::CountPanel), QStringLiteral("30 persons"));
        // After opening, the first row becomes the current one.
        QCOMPARE(window.list()->currentIndex().row(), 0);

        // The average of the whole years, worked out from the file's own dates.
        QString name = Example;
        // Reads the same file again through the list-file module, so the expected average does not
        // depend on what the window computed.
        QCOMPARE(fixture.listFiles.openListFile(1, name, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(fixture.listFiles.readPeople(name, false));
        int years = 0;
        for (const Person &person : fixture.listFiles.people()) {
            const QDate birth = DateValues::toDate(person.birthdate);
            // Whole years at the fixed day: the difference of years, minus one when the birthday
            // falls after the fixed month and day. A birth early in January 1952 gives 2026 - 1952
            // = 74 with nothing taken off, matching the row's "74 years".
            years += 2026 - birth.year() - ((birth.month() > 5 || (birth.month() == 5 && birth.day() > 10)) ? 1 : 0);
        }
        // One decimal with a comma as separator, since the panel shows the average that way even
        // under the English default locale.
        const QString average = QString::number(years / 30.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
        QCOMPARE(panel(window, MainStatusBar::AgePanel), QStringLiteral("Average age: %1 years").arg(average));
    }

    void handOverOpensTheNamedFile()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // The handover message has the form open(path); QTRY_COMPARE keeps the event loop running
        // in case the file is opened after handleHandOver returns.
        window.handleHandOver(QStringLiteral("open(") + Example + QLatin1Char(')'));
        QTRY_COMPARE(window.currentFileName(), Example);
        QCOMPARE(window.rowCount(), 30);
        // Handling the handover also shows the window.
        QVERIFY(window.isVisible());
    }

    void reminderMarksOfAReminderFile()
    {
        Fixture fixture;
        FakeReminderMarks marks;
        marks.file = Example;
        // The key joins the name with the birthdate value, the same form Person::nameDate gives
        // and FakeReminderMarks compares.
        marks.marked << nameDateOf(QStringLiteral("Astrid Lindqvist"), DateValues::fromDate(QDate(1952, 1, 4)));
        MainWindow window(fixture.services(&marks));
        QVERIFY(window.openFile(Example));
        const QStringList reminders = columnTexts(window, 4);
        // Exactly one X in the whole column: only the listed person in the matching file is
        // marked.
        QCOMPARE(reminders.count(QStringLiteral("X")), 1);
        const int astrid = columnTexts(window, 0).indexOf(QStringLiteral("Astrid Lindqvist"));
        QCOMPARE(reminders.at(astrid), QStringLiteral("X"));
        // A marked row gets the reminder image instead of the user image.
        QCOMPARE(window.list()->items()->image(astrid), int(MainPictures::Reminder));
    }

    void rowCellsAndImages()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        SortableListModel *items = window.list()->items();
        // With auto-resort off, rows 0 to 3 stay where they were added, so the fixed indices below
        // keep pointing at the intended persons.
        window.list()->setAutoResort(false);
        for (int i = 0; i < 4; ++i)
            items->addRow({});
        window.fillListRow(0, Person(QStringLiteral("Valid"), QStringLiteral("a@b.se"), DateValues::fromDate(QDate(2000, 1, 2))), false);
        window.fillListRow(1, Person(QStringLiteral("Invalid"), QStringLiteral("not an address"), DateValues::fromDate(QDate(2000, 1, 2))), false);
        window.fillListRow(2, Person(QStringLiteral("Marked"), QString(), DateValues::fromDate(QDate(1990, 6, 1))), true);
        window.fillListRow(3, Person(QStringLiteral("Today"), QString(), DateValues::fromDate(QDate(1990, 5, 10))), true);
        // An e-mail that is no valid address is not shown, and its cell stays empty like those of
        // persons without one.
        QCOMPARE(columnTexts(window, 2), (QStringList{"a@b.se", "", "", ""}));
        // Ages at the fixed day: a birth in January 2000 gives 26 for both; June 1990 gives 35
        // because June comes after May; the birthday on the fixed day itself already counts,
        // giving 36.
        QCOMPARE(columnTexts(window, 3), (QStringList{"26 years", "26 years", "35 years", "36 years"}));
        QCOMPARE(columnTexts(window, 4), (QStringList{"", "", "X", "X"}));
        QCOMPARE(items->image(0), int(MainPictures::User));
        QCOMPARE(items->image(2), int(MainPictures::Reminder));
        // A birthday on the fixed day shows the cake even though this row was marked for a
        // reminder; the marked row without a birthday today shows the reminder image.
        QCOMPARE(items->image(3), int(MainPictures::Cake));
    }

    void birthdayOrders_data()
    {
        // sortDate 1, 2 and 3 select year, month and next birthday, the same order as the three
        // menu items checked at the end of birthdayOrders.
        QTest::addColumn<int>("sortDate");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QList<QDate>>("births");
        QTest::addColumn<QList<QDate>>("sorted");
        const QDate may10(2026, 5, 10);
        QTest::newRow("by year, oldest first")
            << 1 << may10 << QList<QDate>{{1990, 1, 1}, {1950, 12, 31}, {2001, 6, 5}}
            << QList<QDate>{{1950, 12, 31}, {1990, 1, 1}, {2001, 6, 5}};
        // By month and day with the year ignored: mid-January before early May before December.
        QTest::newRow("by month")
            << 2 << may10 << QList<QDate>{{1990, 12, 1}, {2001, 1, 15}, {1950, 5, 9}}
            << QList<QDate>{{2001, 1, 15}, {1950, 5, 9}, {1990, 12, 1}};
        // 29 February counts as 28 February, and at the same day the earlier birth year comes
        // first, so 1980 goes ahead of 1990.
        QTest::newRow("by month, 29 February as 28 February")
            << 2 << may10 << QList<QDate>{{1970, 3, 1}, {1990, 2, 28}, {1980, 2, 29}}
            << QList<QDate>{{1980, 2, 29}, {1990, 2, 28}, {1970, 3, 1}};
        // Counted from the fixed day: the birthday on that day is first, the 11th next, and the
        // 9th has just passed, so it is almost a year away and comes last; of the two on the 11th,
        // the older birth comes first.
        QTest::newRow("by next birthday")
            << 3 << may10 << QList<QDate>{{2000, 5, 9}, {1985, 5, 11}, {1990, 5, 10}, {1970, 5, 11}}
            << QList<QDate>{{1990, 5, 10}, {1970, 5, 11}, {1985, 5, 11}, {2000, 5, 9}};
        // Birthdays without a year (kept in 1604): after every dated one by year, among themselves
        // by month and day; by month and by next birthday at their day as everyone.
        QTest::newRow("by year, no year last")
            << 1 << may10 << QList<QDate>{{1604, 3, 1}, {1990, 1, 1}, {1604, 2, 29}, {1500, 6, 1}}
            << QList<QDate>{{1500, 6, 1}, {1990, 1, 1}, {1604, 2, 29}, {1604, 3, 1}};
        // By month the yearless 1 March falls between 28 February and 1 April like any other date.
        QTest::newRow("by month, no year among the others")
            << 2 << may10 << QList<QDate>{{1604, 3, 1}, {1980, 4, 1}, {1990, 2, 28}}
            << QList<QDate>{{1990, 2, 28}, {1604, 3, 1}, {1980, 4, 1}};
        QTest::newRow("by next birthday, no year")
            << 3 << may10 << QList<QDate>{{1604, 5, 9}, {1990, 5, 11}, {1604, 5, 10}}
            << QList<QDate>{{1604, 5, 10}, {1990, 5, 11}, {1604, 5, 9}};
        // On the same day the dated persons come first, as in the order by birth date.
        QTest::newRow("by next birthday, same day")
            << 3 << may10 << QList<QDate>{{1604, 5, 11}, {1990, 5, 11}, {1604, 5, 10}, {1980, 5, 10}}
            << QList<QDate>{{1980, 5, 10}, {1604, 5, 10}, {1990, 5, 11}, {1604, 5, 11}};
        // At the same day the dated 28 February and 29 February come by birth year, and the
        // yearless one follows them.
        QTest::newRow("by month, same day, leap day") << 2 << may10
                                                      << QList<QDate>{{1604, 2, 29}, {1980, 2, 29}, {1970, 2, 28}}
                                                      << QList<QDate>{{1970, 2, 28}, {1980, 2, 29}, {1604, 2, 29}};
        // Counted from 30 December: the 31st is one day away, 2 January three days, and the 29th
        // has passed, so it wraps round to the next year.
        QTest::newRow("by next birthday over the new year")
            << 3 << QDate(2026, 12, 30) << QList<QDate>{{1990, 1, 2}, {1990, 12, 29}, {1990, 12, 31}}
            << QList<QDate>{{1990, 12, 31}, {1990, 1, 2}, {1990, 12, 29}};
    }
    void birthdayOrders()
    {
        QFETCH(int, sortDate);
        QFETCH(QDate, today);
        QFETCH(QList<QDate>, births);
        QFETCH(QList<QDate>, sorted);
        Fixture fixture;
        // The day is fixed before the window exists, so ages and next-birthday distances use it
        // from the start.
        fixture.clock.fixToday(today);
        MainWindow window(fixture.services());
        QList<std::pair<QString, QDate>> people;
        for (const QDate &birth : births)
            people.append({birth.toString(Qt::ISODate), birth});
        addPeople(window, people);
        window.sortByDate(sortDate);
        QStringList expected;
        for (const QDate &birth : sorted)
            expected << birth.toString(Qt::ISODate);
        QCOMPARE(columnTexts(window, 0), expected);
        // sortByDate keeps its choice in the settings as well.
        QCOMPARE(fixture.settings.value<Setting::SortDate>(), sortDate);
        // Whatever the date order, the list sorts ascending on the birthday column and the first
        // Arrange item is checked.
        QCOMPARE(window.list()->currentSortColumn(), 1);
        QVERIFY(window.list()->currentSortAscending());
        QVERIFY(item(window, QStringLiteral("menuArrange1"))->isChecked());
        static const char *const dateItems[] = {"menuSortByYear", "menuSortByMonth", "menuSortByBirthday"};
        // Maps sortDate 1 to 3 onto its menu item; only those three values index this array.
        QVERIFY(item(window, QLatin1StringView(dateItems[sortDate - 1]))->isChecked());
    }

    void ageOrderRunsFromTheYoungest()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // Age texts "11 months", "1½ years", "9 years", "10 years": their text order differs.
        addPeople(window, {{QStringLiteral("ten"), QDate(2016, 1, 1)},
                           {QStringLiteral("months"), QDate(2025, 6, 1)},
                           {QStringLiteral("nine"), QDate(2017, 2, 1)},
                           {QStringLiteral("half"), QDate(2024, 11, 1)}});
        // Sorting by the age column compares real ages, not their texts, and ascending runs from
        // the youngest.
        window.arrangeBy(MainWindow::AgeColumn);
        QCOMPARE(columnTexts(window, 0), (QStringList{"months", "half", "nine", "ten"}));
        // Choosing the current sort column again reverses the direction.
        window.arrangeBy(MainWindow::AgeColumn);
        QVERIFY(!window.list()->currentSortAscending());
        QCOMPARE(columnTexts(window, 0), (QStringList{"ten", "nine", "half", "months"}));
    }

    // No year, no age: such persons come after every dated one, in either direction.
    void ageOrderPutsTheYearUnknownLast()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, {{QStringLiteral("ten"), QDate(2016, 1, 1)},
                           {QStringLiteral("June"), QDate(1604, 6, 1)},
                           {QStringLiteral("months"), QDate(2025, 6, 1)},
                           {QStringLiteral("January"), QDate(1604, 1, 1)}});
        window.arrangeBy(MainWindow::AgeColumn);
        // Ascending: the youngest dated person first, then the yearless ones by month and day.
        QCOMPARE(columnTexts(window, 0), (QStringList{"months", "ten", "January", "June"}));
        window.arrangeBy(MainWindow::AgeColumn);
        // Descending reverses the dated ones and the yearless ones among themselves, yet the
        // yearless still come last.
        QCOMPARE(columnTexts(window, 0), (QStringList{"ten", "months", "June", "January"}));
        // Switches to the birthday column by year, ascending, so the oldest dated birth comes
        // first, followed by the yearless ones in day order.
        window.sortByDate(1);
        QCOMPARE(columnTexts(window, 0), (QStringList{"ten", "months", "January", "June"}));
        // The birthday column is already current, so choosing it reverses it: newest dated birth
        // first, the yearless last in reversed day order.
        window.arrangeBy(MainWindow::BirthdayColumn);
        QCOMPARE(columnTexts(window, 0), (QStringList{"months", "ten", "June", "January"}));
    }

    // A birthday without a year shows its day and month in the short date format (here
    // yyyy-mm-dd), no age, and the cake on its day; the average leaves it out.
    void yearlessRows()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, {{QStringLiteral("today"), QDate(1604, 5, 10)},
                           {QStringLiteral("thirty"), QDate(1996, 5, 10)},
                           {QStringLiteral("leap"), QDate(1604, 2, 29)}});
        QCOMPARE(columnTexts(window, 0), (QStringList{"today", "thirty", "leap"}));
        // Under the yyyy-mm-dd short format a yearless birthday shows only its month and day.
        QCOMPARE(columnTexts(window, 1), (QStringList{"05-10", "1996-05-10", "02-29"}));
        QCOMPARE(columnTexts(window, 3), (QStringList{"", "30 years", ""}));
        // The yearless person whose month and day match the fixed day gets the cake; the yearless
        // leap day gets the user image.
        QCOMPARE(window.list()->items()->image(0), int(MainPictures::Cake));
        QCOMPARE(window.list()->items()->image(2), int(MainPictures::User));
        // Only the one dated person counts: 30 / 1 gives 30,0.
        window.updateAverageAge();
        QCOMPARE(panel(window, MainStatusBar::AgePanel), QStringLiteral("Average age: 30,0 years"));
        // A new day renews the ages: still none without a year.
        window.refreshAges();
        QCOMPARE(columnTexts(window, 3), (QStringList{"", "30 years", ""}));
    }

    // By birth date and by age the birthdays without a year come after the dated ones in either
    // direction; among themselves by month and day, reversed with the rest.
    void yearlessRowsSortLast()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, {{QStringLiteral("March"), QDate(1604, 3, 1)},
                           {QStringLiteral("old"), QDate(1930, 8, 8)},
                           {QStringLiteral("January"), QDate(1604, 1, 20)},
                           {QStringLiteral("young"), QDate(2020, 2, 2)}});
        window.sortByDate(1);
        // By year ascending: 1930 before 2020, then January before March among the yearless.
        QCOMPARE(columnTexts(window, 0), (QStringList{"old", "young", "January", "March"}));
        window.arrangeBy(MainWindow::BirthdayColumn);
        // The same column again: descending for the dated ones and for the yearless among
        // themselves.
        QCOMPARE(columnTexts(window, 0), (QStringList{"young", "old", "March", "January"}));
        window.arrangeBy(MainWindow::AgeColumn);
        // Age ascending runs from the youngest, so the dated order turns round compared with by
        // year, while the yearless keep their month-and-day order.
        QCOMPARE(columnTexts(window, 0), (QStringList{"young", "old", "January", "March"}));
        window.arrangeBy(MainWindow::AgeColumn);
        // Choosing age again reverses both groups, and the yearless still follow the dated ones.
        QCOMPARE(columnTexts(window, 0), (QStringList{"old", "young", "March", "January"}));
    }

    void unreadableBirthdays()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, {{QStringLiteral("early"), QDate(1899, 12, 29)},
                           {QStringLiteral("broken"), QDate(2000, 1, 1)},
                           {QStringLiteral("late"), QDate(1900, 1, 1)}});
        const int broken = columnTexts(window, 0).indexOf(QStringLiteral("broken"));
        // Puts a birthday text into the cell that no date parser can read.
        window.list()->items()->setText(broken, 1, QStringLiteral("garbage"));
        // The image is worked out again from the changed cell and falls back to the plain user
        // image.
        window.updateRowIcon(broken);
        QCOMPARE(window.list()->items()->image(broken), int(MainPictures::User));

        // By year it counts as 30 December 1899 ...
        window.sortByDate(1);
        // By year it falls between the end of 1899 and the start of 1900, as the fallback in the
        // comment above puts it.
        QCOMPARE(columnTexts(window, 0), (QStringList{"early", "broken", "late"}));
        // ... by month as 1 January of year 1 ...
        window.sortByDate(2);
        // By month, 1 January of year 1 ties on the day with 1 January 1900 and comes first by
        // year; 29 December follows both.
        QCOMPARE(columnTexts(window, 0), (QStringList{"broken", "late", "early"}));
        // ... and in the age order too: the oldest.
        window.arrangeBy(MainWindow::AgeColumn);
        // Ages ascending, youngest first: the 1900 birth is younger by a few days than the one
        // late in 1899, and the unreadable row counts as the oldest, so it ends the list.
        QCOMPARE(columnTexts(window, 0), (QStringList{"late", "early", "broken"}));
    }

    void textColumnsUseTheLocaleCollation()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        SortableListModel *items = window.list()->items();
        addPeople(window, {{QStringLiteral("beta"), QDate(2000, 1, 1)},
                           {QStringLiteral("Alpha"), QDate(2000, 1, 2)},
                           {QStringLiteral("alpha"), QDate(2000, 1, 3)}});
        window.arrangeBy(MainWindow::NameColumn);
        // Name is the stored sort column: choosing it again reverses.
        QCOMPARE(columnTexts(window, 0), (QStringList{"beta", "Alpha", "alpha"}));
        window.arrangeBy(MainWindow::NameColumn);
        // Ascending under the locale collation, lower case comes before upper case of the same
        // letters and both come before b; a plain code-point order would put Alpha first.
        QCOMPARE(columnTexts(window, 0), (QStringList{"alpha", "Alpha", "beta"}));

        items->setText(0, 2, QStringLiteral("z@x.se"));
        items->setText(1, 2, QStringLiteral("10@x.se"));
        items->setText(2, 2, QStringLiteral("9@x.se"));
        window.arrangeBy(MainWindow::EmailColumn);
        // The collation compares digits as text, so 10 comes before 9 because 1 sorts before 9.
        QCOMPARE(columnTexts(window, 2), (QStringList{"10@x.se", "9@x.se", "z@x.se"}));
        // Arrange item n matches column n, so the e-mail column checks the second one.
        QVERIFY(item(window, QStringLiteral("menuArrange2"))->isChecked());

        items->setText(0, 4, QStringLiteral("X"));
        window.arrangeBy(MainWindow::ReminderColumn);
        // Ascending, empty reminder cells sort before the X.
        QCOMPARE(columnTexts(window, 4), (QStringList{"", "", "X"}));
    }

    void headerClickTogglesAndMovesTheMarks()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        addPeople(window, {{QStringLiteral("b"), QDate(2000, 1, 1)}, {QStringLiteral("a"), QDate(1990, 1, 1)}});
        QHeaderView *header = window.list()->header();
        // Clicks 10 pixels inside the section's left edge at half the header's height, so the
        // click lands on the section whatever its width.
        const auto click = [&](int column) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        // A header click on a column works like arrangeBy: it sorts that column ascending and
        // checks the matching Arrange item.
        click(1);
        QCOMPARE(columnTexts(window, 0), (QStringList{"a", "b"}));
        QVERIFY(item(window, QStringLiteral("menuArrange1"))->isChecked());
        QCOMPARE(header->sortIndicatorSection(), 1);
        // A second click on the same section reverses the order and the header's sort indicator.
        click(1);
        QCOMPARE(columnTexts(window, 0), (QStringList{"b", "a"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void statusTexts()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // An empty list shows 0,0 as its average.
        QCOMPARE(panel(window, MainStatusBar::AgePanel), QStringLiteral("Average age: 0,0 years"));
        QCOMPARE(panel(window, MainStatusBar::CountPanel), QStringLiteral("0 persons"));
        // The date panel shows the fixed day in the ISO short format.
        QCOMPARE(panel(window, MainStatusBar::DatePanel), QStringLiteral("2026-05-10"));
        // With no marks and no reminder setting, the reminder panel is empty.
        QCOMPARE(panel(window, MainStatusBar::ReminderPanel), QString());

        addPeople(window, {{QStringLiteral("a"), QDate(1996, 5, 10)}, // 30 today
                           {QStringLiteral("b"), QDate(1984, 12, 1)}, // 41
                           {QStringLiteral("c"), QDate(1986, 5, 11)}}); // 39, 40 tomorrow
        // Refreshed by hand after addPeople; the selection changes below update the count panel on
        // their own.
        window.updatePersonCount();
        window.updateAverageAge();
        QCOMPARE(panel(window, MainStatusBar::CountPanel), QStringLiteral("3 persons"));
        // Ages 30, 41 and 39 (the third turns 40 only tomorrow): 110 / 3 = 36,67, shown with one
        // decimal as 36,7.
        QCOMPARE(panel(window, MainStatusBar::AgePanel), QStringLiteral("Average age: 36,7 years"));

        QItemSelectionModel *selection = window.list()->selectionModel();
        const SortableListModel *items = window.list()->items();
        selection->select(items->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // While rows are selected the count panel counts those instead, in the singular for one.
        QCOMPARE(panel(window, MainStatusBar::CountPanel), QStringLiteral("1 selected person"));
        selection->select(items->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(panel(window, MainStatusBar::CountPanel), QStringLiteral("2 selected persons"));
        selection->clearSelection();
        // Clearing the selection brings back the total.
        QCOMPARE(panel(window, MainStatusBar::CountPanel), QStringLiteral("3 persons"));

        // Hints: the short part of each panel's hint text.
        QCOMPARE(window.mainStatusBar()->panelLabel(MainStatusBar::AgePanel)->toolTip(),
                 QStringLiteral("Average age of the people in the list"));
        QCOMPARE(window.mainStatusBar()->panelLabel(MainStatusBar::NumPanel)->toolTip(), QStringLiteral("Num Lock"));
    }

    void reminderPanel()
    {
        Fixture fixture;
        FakeReminderMarks marks;
        // Set before the window is built, so the constructor already shows All.
        fixture.settings.setValue<Setting::RemindEverybody>(true);
        MainWindow window(fixture.services(&marks));
        QCOMPARE(panel(window, MainStatusBar::ReminderPanel), QStringLiteral("All"));

        fixture.settings.setValue<Setting::RemindEverybody>(false);
        fixture.settings.setValue<Setting::RemindPersons>(true);
        // false shows the panel from the settings without counting the marks again.
        window.updateReminderPanel(false);
        QCOMPARE(panel(window, MainStatusBar::ReminderPanel), QStringLiteral("Persons"));
        // A recount finds nobody marked.
        window.updateReminderPanel(true);
        // A recount that finds no marked person clears the RemindPersons setting itself and
        // empties the panel.
        QVERIFY(!fixture.settings.value<Setting::RemindPersons>());
        QCOMPARE(panel(window, MainStatusBar::ReminderPanel), QString());
        marks.count = 2;
        // A recount that finds marked persons shows Persons again.
        window.updateReminderPanel(true);
        QCOMPARE(panel(window, MainStatusBar::ReminderPanel), QStringLiteral("Persons"));
    }

    void statusTextHidesThePanels()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // 400 pixels leaves far too little room for the long path, so it has to be shortened.
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MainStatusBar *bar = window.mainStatusBar();
        const QString path = QStringLiteral("/home/ann/documents/a/very/long/list/of/folders/that/goes/on/and/on/"
                                            "and/on/until/it/cannot/fit/in/any/status/bar/at/all/down/to/friends.vrn");
        // Showing a path message turns the bar into a single panel and hides the others while the
        // message stands.
        window.showStatusPath(QStringLiteral("Opening %1..."), path);
        QVERIFY(bar->isSinglePanel());
        QVERIFY(!bar->panelLabel(MainStatusBar::AgePanel)->isVisible());
        const QString shown = bar->currentMessage();
        // The path is cut in the middle: its start and its file end stay, with ... in place of the
        // folders between; the message begins with a space and keeps its own trailing dots.
        QVERIFY2(shown.startsWith(QStringLiteral(" Opening /home/.../")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("/to/friends.vrn...")), qPrintable(shown));
        // An empty text ends the message and brings the panels back.
        window.showStatusText(QString());
        QVERIFY(!bar->isSinglePanel());
        QVERIFY(bar->panelLabel(MainStatusBar::AgePanel)->isVisible());
    }

    void columnLayoutRoundTrip()
    {
        Fixture fixture;
        // Writes a hand-made layout straight into the General key before any window reads it.
        fixture.store->openKey(QStringLiteral("General"), true);
        // Five widths, one for each column; the 0 at the end hides the reminder column.
        fixture.store->writeString(QStringLiteral("Column Width"), QStringLiteral("30,100,120,60,0"));
        // A faulty order: too few entries, one out of range and one that is no number.
        fixture.store->writeString(QStringLiteral("Column Order"), QStringLiteral("4,9,x"));
        // Column 9 does not exist; the window turns out to sort by column 4, descending as stored.
        fixture.store->writeInteger(QStringLiteral("Column Sort"), 9);
        fixture.store->writeBool(QStringLiteral("Column Sort Ascending"), false);
        fixture.store->closeKey();
        // Sort date 3 should check the next-birthday item.
        fixture.settings.setValue<Setting::SortDate>(3);
        {
            MainWindow window(fixture.services());
            SortableListView *list = window.list();
            QCOMPARE(list->columnWidth(0), 60);
            QVERIFY(list->isColumnHidden(4));
            // 4, 1, 0, 3, 4 handed over: each column is placed once.
            QCOMPARE(list->columnOrder(), (QList<int>{4, 1, 0, 3, 2}));
            QCOMPARE(list->currentSortColumn(), 4);
            QVERIFY(!list->currentSortAscending());
            QVERIFY(item(window, QStringLiteral("menuArrange4"))->isChecked());
            QVERIFY(item(window, QStringLiteral("menuSortByBirthday"))->isChecked());
            QVERIFY(item(window, QStringLiteral("menuViewDetails"))->isChecked());

            // The user's changes ...
            list->setColumnWidth(0, 222);
            // Moves logical column 2 to the front, so the order becomes 2, 4, 1, 0, 3.
            list->header()->moveSection(list->header()->visualIndex(2), 0);
            item(window, QStringLiteral("menuArrange3"))->trigger();
            item(window, QStringLiteral("menuSortByMonth"))->trigger();
            // Two triggers of one Arrange item: the first sorts column 2 ascending and the second
            // reverses it, so the stored direction is descending.
            item(window, QStringLiteral("menuArrange2"))->trigger();
            item(window, QStringLiteral("menuArrange2"))->trigger();
            item(window, QStringLiteral("menuViewToolbar"))->trigger();
            item(window, QStringLiteral("menuViewList"))->trigger();
            QVERIFY(window.isListView());
            // endProgram writes the layout to the store; the window is then destroyed at the end
            // of the block.
            QVERIFY(window.endProgram(true));
        }
        fixture.openStore(); // as a new run would
        const auto stored = [&](const char *name) {
            return fixture.store->readString(QStringLiteral("General"), QLatin1StringView(name), QStringLiteral("missing"));
        };
        // Only the width of column 0 changed; the others keep the values the window loaded.
        QCOMPARE(stored("Column Width"), QStringLiteral("222,100,120,60,0"));
        QCOMPARE(stored("Column Order"), QStringLiteral("2,4,1,0,3"));
        QCOMPARE(fixture.store->readInteger(QStringLiteral("General"), QStringLiteral("Column Sort"), -1), 2);
        QCOMPARE(fixture.store->readBool(QStringLiteral("General"), QStringLiteral("Column Sort Ascending"), true), false);
        QCOMPARE(fixture.store->readBool(QStringLiteral("General"), QStringLiteral("View List"), false), true);
        QCOMPARE(fixture.store->readBool(QStringLiteral("General"), QStringLiteral("Toolbar"), true), false);
        // The status bar was never switched off, so it is stored as shown.
        QCOMPARE(fixture.store->readBool(QStringLiteral("General"), QStringLiteral("Statusbar"), false), true);
        // The month order is stored as 2.
        QCOMPARE(fixture.store->readInteger(QStringLiteral("General"), QStringLiteral("Sort Date"), 0), 2);

        // A second window on the reopened store restores everything that was written.
        MainWindow again(fixture.services());
        QCOMPARE(again.list()->columnWidth(0), 222);
        QCOMPARE(again.list()->columnOrder(), (QList<int>{2, 4, 1, 0, 3}));
        QCOMPARE(again.list()->currentSortColumn(), 2);
        QVERIFY(!again.list()->currentSortAscending());
        QVERIFY(again.isListView());
        QVERIFY(!item(again, QStringLiteral("menuViewToolbar"))->isChecked());
    }

    void nothingWrittenWithoutSaveSettings()
    {
        Fixture fixture;
        // With SaveSettings off, endProgram writes no Column Width, so the read below falls back
        // to its default.
        fixture.settings.setValue<Setting::SaveSettings>(false);
        {
            MainWindow window(fixture.services());
            window.list()->setColumnWidth(0, 222);
            QVERIFY(window.endProgram(true));
        }
        fixture.openStore();
        QCOMPARE(fixture.store->readString(QStringLiteral("General"), QStringLiteral("Column Width"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void headerMenuShowsAndHidesColumns()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *popup = window.findChild<QMenu *>(QStringLiteral("popupList"));
        QVERIFY(popup);
        QAction *age = item(window, QStringLiteral("popupColumn3"));
        QAction *name = item(window, QStringLiteral("popupColumn0"));
        QAction *reminder = item(window, QStringLiteral("popupColumn4"));

        // Emitting the header's signal opens the shared list popup in its column mode.
        emit window.list()->header()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(popup->actions().contains(age));
        QVERIFY(name->isChecked());
        // The name column's item is checked but disabled, so the name column can never be hidden.
        QVERIFY(!name->isEnabled());
        QVERIFY(age->isChecked());
        QVERIFY(!reminder->isChecked()); // hidden by the default widths
        // In column mode the list's normal items are left out of the popup.
        QVERIFY(!popup->actions().contains(item(window, QStringLiteral("menuEditProperties"))));
        QCOMPARE(age->text(), QStringLiteral("Age"));
        popup->hide();

        age->trigger();
        QVERIFY(window.list()->isColumnHidden(MainWindow::AgeColumn));
        window.list()->setColumnWidth(MainWindow::AgeColumn, 200); // forgotten while hidden
        age->trigger();
        QVERIFY(!window.list()->isColumnHidden(MainWindow::AgeColumn));
        // Shown again, the column gets back the 60 pixels it had before it was hidden, not the 200
        // set in between.
        QCOMPARE(window.list()->columnWidth(MainWindow::AgeColumn), 60);

        // Any other opening shows the normal items only.
        emit window.list()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(!popup->actions().contains(age));
        QVERIFY(popup->actions().contains(item(window, QStringLiteral("menuEditProperties"))));
        // The normal items are visible again, not just present.
        QVERIFY(item(window, QStringLiteral("menuEditProperties"))->isVisible());
        popup->hide();
    }

    // The header's column menu leaves the Edit and View menus and the views button's menu whole.
    void headerMenuLeavesTheOtherMenusWhole()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *popup = window.findChild<QMenu *>(QStringLiteral("popupList"));
        QVERIFY(popup);
        QList<QMenu *> others;
        // Collects each menu of the menu bar and each tool button's drop-down menu, the menus
        // whose visible items are compared before and after.
        for (QAction *top : window.menuBar()->actions()) {
            if (top->menu())
                others << top->menu();
        }
        for (QToolButton *button : window.findChildren<QToolButton *>()) {
            if (button->menu())
                others << button->menu();
        }
        // The Edit and View menus and the views button's menu together make at least three; fewer
        // would mean the comparison covers too little.
        QVERIFY(others.size() >= 3);
        // Lists menu/action object names of every visible item, so any item the popup hid or
        // showed would change the list.
        const auto shown = [&others] {
            QStringList names;
            for (QMenu *menu : std::as_const(others)) {
                for (QAction *action : menu->actions()) {
                    if (action->isVisible())
                        names << menu->objectName() + QLatin1Char('/') + action->objectName();
                }
            }
            return names;
        };
        const QStringList before = shown();
        QVERIFY2(before.contains(QStringLiteral("mnuEdit/menuEditAdd")), qPrintable(before.join(QLatin1Char(' '))));

        emit window.list()->header()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(popup->isVisible());
        // Compared while the popup is open and again after it closes.
        QCOMPARE(shown(), before);
        popup->hide();
        QCOMPARE(shown(), before);
        // Opened again from the header, still whole; the list's own popup then has its items back.
        emit window.list()->header()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
        QCOMPARE(shown(), before);
        emit window.list()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(popup->isVisible());
        // The list's own popup must carry the normal items again after column mode.
        QVERIFY(popup->actions().contains(item(window, QStringLiteral("menuEditAdd"))));
        popup->hide();
        QCOMPARE(shown(), before);
    }

    // The list view shows whole names, a long one after a short one included.
    void wholeNamesInTheListView()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        window.resize(900, 500);
        const QString longName = QStringLiteral("Maximiliana Bernadotte-Lindqvist af Wisborg");
        addPeople(window, {{QStringLiteral("Bo"), QDate(1980, 1, 1)}, {longName, QDate(1981, 2, 2)}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The list view shows the names in a separate QListView.
        item(window, QStringLiteral("menuViewList"))->trigger();
        auto *names = window.findChild<QListView *>(QStringLiteral("lvNames"));
        QVERIFY(names);
        int longRow = -1;
        for (int row = 0; row < window.rowCount(); ++row) {
            if (window.list()->items()->text(row, MainWindow::NameColumn) == longName)
                longRow = row;
        }
        QVERIFY(longRow >= 0);
        const QModelIndex index = window.list()->items()->index(longRow, MainWindow::NameColumn);
        // Waits for the layout, then needs the long name's item rect to be wider than the name's
        // text advance.
        QTRY_VERIFY(names->visualRect(index).width() > names->fontMetrics().horizontalAdvance(longName));
    }

    // With a larger font the status bar's panels take the room their texts need.
    void largerFontClipsNothing()
    {
        const QFont before = QApplication::font();
        QFont large = before;
        large.setPointSize(22);
        QApplication::setFont(large);
        // The guard restores the application font even when a check fails and leaves the test
        // early.
        const auto restore = qScopeGuard([&before] { QApplication::setFont(before); });
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, {{QStringLiteral("Anna Berg"), QDate(1980, 1, 1)}});
        window.updatePersonCount();
        window.resize(1600, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each named panel must be at least as wide as its text plus the frame on both sides.
        for (const char *name : {"pnlCount", "pnlReminder", "pnlCaps", "pnlNum", "pnlDate"}) {
            auto *label = window.findChild<QLabel *>(QLatin1StringView(name));
            QVERIFY(label);
            const int needed = label->fontMetrics().horizontalAdvance(label->text()) + 2 * label->frameWidth();
            QTRY_VERIFY2(label->contentsRect().width() + 2 * label->frameWidth() >= needed, name);
        }
        const QModelIndex first = window.list()->items()->index(0, MainWindow::NameColumn);
        // Rows must grow with the font as well.
        QVERIFY(window.list()->visualRect(first).height() >= window.list()->fontMetrics().height());
    }

    void viewsSwitch()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QVERIFY(!window.isListView());
        item(window, QStringLiteral("menuViewList"))->trigger();
        QVERIFY(window.isListView());
        QVERIFY(item(window, QStringLiteral("menuViewList"))->isChecked());
        // Triggering the list item a second time keeps the list view; only the details item
        // switches back.
        item(window, QStringLiteral("menuViewList"))->trigger();
        QVERIFY(window.isListView());
        item(window, QStringLiteral("menuViewDetails"))->trigger();
        QVERIFY(!window.isListView());
    }

    void laterCommandsAreDisabled()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        // With no list open the print, add, search and row commands are disabled in the menus and
        // on the toolbar alike.
        for (const char *name : {"menuFilePrint", "menuEditAdd", "menuSearchSearch", "pbPrint", "pbAdd",
                                 "pbDelete", "pbProperties"})
            QVERIFY2(!item(window, QLatin1StringView(name))->isEnabled(), name);
        // A disabled item shows no hint; an enabled one its long hint.
        QCOMPARE(item(window, QStringLiteral("menuEditAdd"))->statusTip(), QString());
        QCOMPARE(item(window, QStringLiteral("menuFileNew"))->statusTip(), QStringLiteral("Creates a new document."));
        QCOMPARE(item(window, QStringLiteral("menuViewList"))->statusTip(), QStringLiteral("Shows the names only."));
        // Toolbar buttons carry the short hint as their tooltip, menu items the long one as status
        // tip.
        QCOMPARE(item(window, QStringLiteral("pbNew"))->toolTip(), QStringLiteral("New"));
        QCOMPARE(item(window, QStringLiteral("menuFileNew"))->text(), QStringLiteral("&New"));
    }

    void aboutOpensTheAboutBox()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QAction *about = item(window, QStringLiteral("menuHelpAbout"));
        QVERIFY(about->isEnabled());
        about->trigger();
        // QPointer turns null when the dialog is deleted, which QTRY_VERIFY below waits for after
        // close.
        QPointer<AboutDialog> box = window.findChild<AboutDialog *>(QStringLiteral("dlgAbout"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("About Vornelle"));
        box->close();
        QTRY_VERIFY(!box); // it frees itself
    }

    // No two items of one menu share an accelerator letter, in either language.
    void menuAccelerators_data()
    {
        TestSupport::addLanguageRows();
    }
    void menuAccelerators()
    {
        QFETCH(int, language);
        Fixture fixture;
        MainWindow window(fixture.services());
        // The language is switched after the window is built, so the translated captions are
        // checked.
        fixture.languages.setLanguage(language, fixture.messenger);
        QList<const QMenu *> menus;
        QStringList bar;
        for (const QAction *action : window.menuBar()->actions()) {
            bar << action->text();
            menus << action->menu();
        }
        QVERIFY(window.trayIcon());
        // Adds the list popup and the tray icon's menu to the menu bar's menus.
        menus << window.findChild<QMenu *>(QStringLiteral("popupList")) << window.trayIcon()->menu();
        QStringList found = AcceleratorCheck::clashes(bar);
        // The list grows while it is walked: each submenu not yet listed is appended and checked
        // in a later pass, so nested menus of any depth are reached.
        for (qsizetype i = 0; i < menus.size(); ++i) {
            QVERIFY(menus.at(i));
            found += AcceleratorCheck::clashes(AcceleratorCheck::menuCaptions(menus.at(i)));
            for (const QAction *action : menus.at(i)->actions()) {
                if (action->menu() && !menus.contains(action->menu()))
                    menus << action->menu();
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // More than eight menus shows the walk did reach the submenus.
        QVERIFY(menus.size() > 8);
    }

    void languageChange()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, {{QStringLiteral("a"), QDate(1996, 1, 1)}, {QStringLiteral("b"), QDate(1990, 1, 1)}});
        // Language 1 gives the Swedish texts checked below; captions, panels and cells follow at
        // once.
        fixture.languages.setLanguage(1, fixture.messenger);
        QCOMPARE(window.list()->items()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Namn"));
        QCOMPARE(item(window, QStringLiteral("menuArrange1"))->text(), QStringLiteral("&Födelsedag"));
        QCOMPARE(item(window, QStringLiteral("popupColumn0"))->text(), QStringLiteral("Namn"));
        QCOMPARE(panel(window, MainStatusBar::CountPanel), QStringLiteral("2 personer"));
        // Ages at the fixed day are 30 and 36, so the average is 33,0.
        QCOMPARE(panel(window, MainStatusBar::AgePanel), QStringLiteral("Medelålder: 33,0 år"));
        // Row 0 is the first person added, since addPeople keeps the order.
        QCOMPARE(window.list()->items()->text(0, 3), QStringLiteral("30 år"));
        // The hints follow each change of language.
        QCOMPARE(item(window, QStringLiteral("menuFileNew"))->statusTip(), QStringLiteral("Skapar ett nytt dokument."));
        QCOMPARE(item(window, QStringLiteral("pbNew"))->toolTip(), QStringLiteral("Nytt"));
        fixture.languages.setLanguage(0, fixture.messenger);
        QCOMPARE(item(window, QStringLiteral("menuFileNew"))->statusTip(), QStringLiteral("Creates a new document."));
        QCOMPARE(item(window, QStringLiteral("pbNew"))->toolTip(), QStringLiteral("New"));
    }

    // The columns fill the window: the cut e-mail column widens, the last column takes the rest;
    // what is stored stays the chosen widths, which come back in a narrow window.
    void columnsFillTheWindow()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        window.appendPersonRow(Person(QStringLiteral("Åsa"), QStringLiteral("a.rather.long.address.indeed@example.org"),
                                      DateValues::fromDate(QDate(1980, 3, 7))));
        window.resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SortableListView *list = window.list();
        // Sum of the shown columns' widths; hidden columns count as zero.
        const auto shownWidth = [list] {
            int sum = 0;
            for (int column = 0; column < MainWindow::ColumnCount; ++column)
                sum += list->isColumnHidden(column) ? 0 : list->columnWidth(column);
            return sum;
        };
        // The visible columns together fill the viewport exactly once the layout has settled.
        QTRY_COMPARE(shownWidth(), list->viewport()->width());
        // Wider than its chosen 120, so the long address fits in full.
        QVERIFY(list->columnWidth(MainWindow::EmailColumn) > 120);
        QVERIFY(list->columnWidth(MainWindow::EmailColumn)
                >= list->fontMetrics().horizontalAdvance(QStringLiteral("a.rather.long.address.indeed@example.org")));
        // The stored widths are the chosen ones, not those widened for the window: the e-mail
        // column is stored as 120.
        window.writeColumnLayout();
        QCOMPARE(fixture.store->readString(QStringLiteral("General"), QStringLiteral("Column Width"), QString()),
                 QStringLiteral("150,100,120,60,0"));

        // A narrow window leaves no room to spare, so the e-mail column goes back to its chosen
        // 120.
        window.resize(250, 400);
        QTRY_COMPARE(list->columnWidth(MainWindow::EmailColumn), 120);
        QCOMPARE(list->columnWidth(MainWindow::AgeColumn), 60);
    }

    // At the window's design width a child's age with its half shows whole beside a long e-mail
    // address: the column that lacks least is widened first.
    void ageFitsBesideALongAddress_data()
    {
        QTest::addColumn<bool>("swedish");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("age");
        QTest::newRow("English, 6 and a half") << false << QDate(2019, 10, 1) << QString::fromUtf8("6\u00BD years");
        QTest::newRow("English, 12 and a half") << false << QDate(2013, 10, 1) << QString::fromUtf8("12\u00BD years");
        QTest::newRow("Swedish, 12 and a half") << true << QDate(2013, 10, 1) << QString::fromUtf8("12\u00BD \u00E5r");
    }
    void ageFitsBesideALongAddress()
    {
        QFETCH(bool, swedish);
        QFETCH(QDate, birthdate);
        QFETCH(QString, age);
        Fixture fixture;
        if (swedish)
            fixture.languages.setLanguage(1, fixture.messenger);
        MainWindow window(fixture.services());
        window.appendPersonRow(Person(QStringLiteral("Ebba"), QStringLiteral("a.rather.long.address.indeed@example.org"),
                                      DateValues::fromDate(birthdate)));
        // The age text with its half is checked first, so the width check below is on the intended
        // text.
        QCOMPARE(window.list()->items()->text(0, MainWindow::AgeColumn), age);
        // 510 x 300 is the default window size that windowSizeFromTheSettings also checks.
        window.resize(510, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SortableListView *list = window.list();
        // The room the list's delegate asks for the column's texts, margins included.
        QTRY_VERIFY2(list->columnWidth(MainWindow::AgeColumn) >= list->contentWidth(MainWindow::AgeColumn),
                     qPrintable(QStringLiteral("%1 < %2").arg(list->columnWidth(MainWindow::AgeColumn))
                                    .arg(list->contentWidth(MainWindow::AgeColumn))));
    }

    // At the window's design width the average age shows whole, in English and in Swedish: the
    // lock-key and reminder panels take no room while they are empty, and the progress bar of a
    // file operation lies over the panels at the right instead of pushing them.
    void averageAgeFitsTheDesignWidth_data()
    {
        QTest::addColumn<bool>("swedish");
        QTest::addColumn<bool>("remindEverybody");
        QTest::addColumn<bool>("progress");
        QTest::newRow("English") << false << false << false;
        QTest::newRow("Swedish") << true << false << false;
        QTest::newRow("English, everybody reminded") << false << true << false;
        QTest::newRow("Swedish, everybody reminded") << true << true << false;
        QTest::newRow("English, file operation") << false << true << true;
        QTest::newRow("Swedish, file operation") << true << true << true;
    }
    void averageAgeFitsTheDesignWidth()
    {
        QFETCH(bool, swedish);
        QFETCH(bool, remindEverybody);
        QFETCH(bool, progress);
        Fixture fixture;
        if (swedish)
            fixture.languages.setLanguage(1, fixture.messenger);
        fixture.settings.setValue<Setting::RemindEverybody>(remindEverybody);
        MainWindow window(fixture.services());
        // Shows the reminder panel from the settings set above; with everybody reminded it is no
        // longer empty.
        window.updateReminderPanel(false);
        // Shows the progress bar as a file operation does, to check that it lies over the panels
        // instead of taking their room.
        if (progress)
            window.mainStatusBar()->progressBar()->show();
        addPeople(window, {{QStringLiteral("a"), QDate(1980, 3, 7)}, {QStringLiteral("b"), QDate(1975, 12, 31)}});
        // A selected row makes the count panel show its longer selection text.
        window.list()->selectionModel()->select(window.list()->items()->index(0, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        window.resize(510, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QLabel *age = window.mainStatusBar()->panelLabel(MainStatusBar::AgePanel);
        // The average age must fit unclipped once the layout settles; the count panel is checked
        // next.
        QTRY_VERIFY2(age->contentsRect().width() >= age->fontMetrics().horizontalAdvance(age->text()),
                     qPrintable(age->text()));
        QLabel *count = window.mainStatusBar()->panelLabel(MainStatusBar::CountPanel);
        QVERIFY(count->contentsRect().width() >= count->fontMetrics().horizontalAdvance(count->text()));
    }

    void newDayRefreshesAgesAndImages()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        addPeople(window, {{QStringLiteral("tomorrow"), QDate(1996, 5, 11)}});
        QCOMPARE(window.list()->items()->text(0, 3), QStringLiteral("29 years"));
        QCOMPARE(window.list()->items()->image(0), int(MainPictures::User));
        // Moves the fixed day forward by one; refreshNewDay then renews ages, images, the average
        // and the date panel in one call.
        fixture.clock.fixToday(QDate(2026, 5, 11));
        window.refreshNewDay();
        QCOMPARE(window.list()->items()->text(0, 3), QStringLiteral("30 years"));
        // The new day is the birthday, so the cake replaces the user image.
        QCOMPARE(window.list()->items()->image(0), int(MainPictures::Cake));
        QCOMPARE(panel(window, MainStatusBar::AgePanel), QStringLiteral("Average age: 30,0 years"));
        QCOMPARE(panel(window, MainStatusBar::DatePanel), QStringLiteral("2026-05-11"));
    }
    // Enter or a double-click on a row opens the person for editing; OK writes the edit into
    // that row alone, Esc leaves the list as it was.
    void propertiesEditTheRow()
    {
        Fixture fixture;
        // The real properties dialog needs reminder bookkeeping and date text, built here on the
        // fixture's store, clock and messenger.
        ReminderBookkeeping reminders(*fixture.store, fixture.settings, fixture.clock, fixture.languages,
                                      fixture.messenger);
        bool showCalendarWarning = true;
        const DateText dateText(fixture.regional.current(), fixture.clock, fixture.languages, fixture.messenger,
                                showCalendarWarning);
        const PersonPropertiesServices properties{fixture.languages, fixture.regional, fixture.clock,
                                                  fixture.messenger, reminders, dateText};
        MainWindowServices services = fixture.services();
        // Only the properties hook is added; everything else stays as the fixture provides it.
        services.properties = &properties;
        MainWindow window(services);
        QVERIFY(window.openFile(Example));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QStringList namesBefore = columnTexts(window, 0);
        const int astrid = namesBefore.indexOf(QStringLiteral("Astrid Lindqvist"));
        QVERIFY(astrid >= 0);
        SortableListView *list = window.list();
        // Makes the chosen row current and selected, the row that Enter acts on.
        list->selectionModel()->setCurrentIndex(list->items()->index(astrid, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

        // Runs `edit` on the dialog once it is up, then closes it with `key`.
        QString title;
        // The dialog is modal and blocks inside the key press, so the work is queued on a zero
        // timer and runs from the dialog's own event loop.
        const auto answer = [&](const std::function<void(QDialog *)> &edit, Qt::Key key) {
            QTimer::singleShot(0, this, [&title, edit, key] {
                auto *dialog = qobject_cast<PersonPropertiesDialog *>(QApplication::activeModalWidget());
                // With no properties dialog up nothing is done, and the title stays empty, so the
                // title check afterwards fails.
                if (!dialog)
                    return;
                title = dialog->windowTitle();
                edit(dialog);
                QTest::keyClick(dialog, key);
            });
        };
        answer([](QDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("dfsName"));
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Astrid Berg"));
            auto *date = dialog->findChild<QLineEdit *>(QStringLiteral("dfdBirthday"));
            date->selectAll();
            // The date is typed as digits without separators; the row then shows it in ISO form.
            QTest::keyClicks(date, QStringLiteral("19520105"));
        }, Qt::Key_Return);
        // Enter on the list opens the dialog; the queued edit fills it and confirms it before
        // keyClick returns.
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(title, QStringLiteral("Astrid Lindqvist Properties"));
        QCOMPARE(window.rowCount(), 30);
        const QStringList namesAfter = columnTexts(window, 0);
        const int berg = namesAfter.indexOf(QStringLiteral("Astrid Berg"));
        QVERIFY(berg >= 0);
        QCOMPARE(list->items()->text(berg, 1), QStringLiteral("1952-01-05"));
        QCOMPARE(list->items()->text(berg, 2), QStringLiteral("astrid.lindqvist@example.se"));
        // Every other name must be unchanged; both lists are sorted because the edited row may
        // have moved.
        QStringList others = namesBefore;
        others.removeOne(QStringLiteral("Astrid Lindqvist"));
        QStringList othersAfter = namesAfter;
        othersAfter.removeOne(QStringLiteral("Astrid Berg"));
        others.sort();
        othersAfter.sort();
        QCOMPARE(othersAfter, others);

        const QStringList datesBefore = columnTexts(window, 1);
        title.clear();
        answer([](QDialog *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("dfsName")), QStringLiteral("xyz"));
        }, Qt::Key_Escape);
        // The renamed row is selected and scrolled into view, so its rect lies on screen for the
        // mouse.
        list->selectionModel()->setCurrentIndex(list->items()->index(berg, 0),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list->scrollTo(list->items()->index(berg, 0));
        const QPoint row = list->visualRect(list->items()->index(berg, 0)).center();
        // The first click of a double-click comes alone, as from a real mouse.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        QCOMPARE(title, QStringLiteral("Astrid Berg Properties"));
        // After Escape the names and dates are as before, and the typed xyz is dropped.
        QCOMPARE(columnTexts(window, 0), namesAfter);
        QCOMPARE(columnTexts(window, 1), datesBefore);
        // Neither edit showed any message.
        QVERIFY(fixture.messenger.records.isEmpty());
    }

    // Find Birthdays searches the open list as it stands, unsaved changes included.
    void searchDayOverTheOpenList()
    {
        Fixture fixture;
        {
            // Without properties services the Find Birthdays item is disabled.
            MainWindow without(fixture.services());
            QVERIFY(!item(without, QStringLiteral("menuSearchDay"))->isEnabled());
        }
        ReminderBookkeeping reminders(*fixture.store, fixture.settings, fixture.clock, fixture.languages,
                                      fixture.messenger);
        bool showCalendarWarning = true;
        const DateText dateText(fixture.regional.current(), fixture.clock, fixture.languages, fixture.messenger,
                                showCalendarWarning);
        const PersonPropertiesServices properties{fixture.languages, fixture.regional, fixture.clock,
                                                  fixture.messenger, reminders, dateText};
        MainWindowServices services = fixture.services();
        services.properties = &properties;
        MainWindow window(services);
        QVERIFY(window.openFile(Example));
        // Renames row 0 in the model only; the file on disk keeps the old name.
        window.list()->items()->setText(0, 0, QStringLiteral("Renamed, not saved"));
        // The last five characters of an ISO date are its month and day, the day searched for.
        const QString monthDay = window.list()->items()->text(0, 1).right(5);

        QStringList entries;
        QStringList found;
        // The search dialog is modal, so the queued lambda fills in the day, runs the query,
        // collects name|document pairs and rejects the dialog.
        QTimer::singleShot(0, this, [&entries, &found, &monthDay] {
            auto *dialog = qobject_cast<DaySearchDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            entries = dialog->files().entries();
            dialog->findChild<QLineEdit *>(QStringLiteral("dfFromDate"))->setText(monthDay);
            dialog->findChild<QPushButton *>(QStringLiteral("pbQuery"))->click();
            for (int row = 0; row < dialog->results()->items()->count(); ++row)
                found << dialog->results()->items()->text(row, DaySearchDialog::NameColumn) + QLatin1Char('|')
                             + dialog->results()->items()->text(row, DaySearchDialog::DocumentColumn);
            dialog->reject();
        });
        item(window, QStringLiteral("menuSearchDay"))->trigger();
        // The open list appears as one entry under its own name, not as a file path.
        QCOMPARE(entries, QStringList{"** Example **"});
        QVERIFY2(found.contains(QStringLiteral("Renamed, not saved|** Example **")), qPrintable(found.join(u',')));
    }

    // The stored size within the screen's and the window's limits, or the default size: 510 x
    // 300, or what the window's bars need in this font where that is more.
    void windowSizeFromTheSettings_data()
    {
        // The rows depend on the primary screen's size, read when the data is built.
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<bool>("defaultWidth");
        QTest::addColumn<bool>("defaultHeight");
        QTest::newRow("fits") << QSize(400, 250) << false << false;
        QTest::newRow("screen size") << screen << false << false;
        // A dimension outside the limits falls back to the default in that dimension alone; the
        // other keeps its stored value.
        QTest::newRow("wider than the screen") << QSize(5000, 250) << true << false;
        QTest::newRow("taller than the screen") << QSize(400, screen.height() + 1) << false << true;
        // 111 is one pixel under the minimum width of 112.
        QTest::newRow("too narrow") << QSize(111, 250) << true << false;
        // 26 is one pixel under the minimum height of 27.
        QTest::newRow("too low") << QSize(400, 26) << false << true;
        QTest::newRow("smallest") << QSize(112, 27) << false << false;
        // An invalid size writes nothing, so both dimensions take the default.
        QTest::newRow("none stored") << QSize() << true << true;
    }
    void windowSizeFromTheSettings()
    {
        QFETCH(QSize, stored);
        QFETCH(bool, defaultWidth);
        QFETCH(bool, defaultHeight);
        Fixture fixture;
        if (stored.isValid()) {
            QVERIFY(fixture.store->openKey(QStringLiteral("General"), true));
            fixture.store->writeInteger(QStringLiteral("Width"), stored.width());
            fixture.store->writeInteger(QStringLiteral("Height"), stored.height());
            fixture.store->closeKey();
        }
        MainWindow window(fixture.services());
        // The default, 510 x 300, grown to the window's size hint where that is larger.
        const QSize fitted = QSize(510, 300).expandedTo(window.sizeHint());
        QCOMPARE(window.width(), defaultWidth ? fitted.width() : stored.width());
        QCOMPARE(window.height(), defaultHeight ? fitted.height() : stored.height());
        QCOMPARE(window.minimumSize(), QSize(112, 27));
        // Centred on the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Only the horizontal centre is checked, within one pixel for rounding.
        QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1);
    }

    // The home page item names the address it opens.
    void homePageItem()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QAction *homepage = item(window, QStringLiteral("menuHelpHomepage"));
        QVERIFY(homepage->isEnabled());
        // The status tip quotes the home page address given to the build.
        QCOMPARE(homepage->statusTip(), QStringLiteral("Opens Vornelle's home page " VORNELLE_HOMEPAGE "."));
    }

    // The user's guide of the current language lies beside the program or not; the Help menu
    // looks when it opens.
    void guideItemFollowsTheFile_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("English guide") << 0 << "VornelleEn.pdf" << true;
        QTest::newRow("no guide") << 0 << QString() << false;
        // A guide in the other language does not count; the file must match the current language.
        QTest::newRow("Swedish guide, English program") << 0 << "VornelleSv.pdf" << false;
        QTest::newRow("Swedish guide") << 1 << "VornelleSv.pdf" << true;
        // Only the PDF guide counts; a file with another extension leaves the item disabled.
        QTest::newRow("old help file") << 0 << "VornelleEn.hlp" << false;
    }

    void guideItemFollowsTheFile()
    {
        QFETCH(int, language);
        QFETCH(QString, guide);
        QFETCH(bool, enabled);
        Fixture fixture;
        fixture.languages.setLanguage(language, fixture.messenger);
        QTemporaryDir program;
        QVERIFY(program.isValid());
        // A tiny PDF header and end marker are enough here; the item follows only whether the file
        // is there.
        if (!guide.isEmpty())
            QVERIFY(TestSupport::writeFile(program.filePath(guide), QByteArray("%PDF-1.4\n%%EOF\n")));
        // These settings take the temporary folder as the program's folder, where the guide is
        // looked for.
        Settings settings(program.path());
        // Built without the optional hooks, with the local settings in place of the fixture's.
        MainWindow window({fixture.languages, fixture.regional, settings, *fixture.store, fixture.listFiles,
                           fixture.clock, fixture.messenger});
        // The guide is looked for when the Help menu is about to show, so the signal is emitted by
        // hand.
        emit window.findChild<QMenu *>(QStringLiteral("mnuHelp"))->aboutToShow();
        QCOMPARE(item(window, QStringLiteral("menuHelpGuide"))->isEnabled(), enabled);
    }

    // Where no program reads PDF files, the guide item says so instead of opening nothing.
    void guideWithoutViewer()
    {
        QTemporaryDir desktop;
        QVERIFY(desktop.isValid());
        // All three XDG variables point at an empty folder, so desktop lookups find no program for
        // PDF files.
        const char *const variables[] = {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS"};
        QList<QByteArray> before;
        for (const char *variable : variables) {
            before << qgetenv(variable);
            qputenv(variable, QFile::encodeName(desktop.path()));
        }
        // Restores each variable, unsetting those that were empty before.
        const auto restore = qScopeGuard([&] {
            for (int i = 0; i < 3; ++i) {
                if (before.at(i).isEmpty())
                    qunsetenv(variables[i]);
                else
                    qputenv(variables[i], before.at(i));
            }
        });
        Fixture fixture;
        QTemporaryDir program;
        QVERIFY(program.isValid());
        QVERIFY(TestSupport::writeFile(program.filePath(QStringLiteral("VornelleEn.pdf")), QByteArray("%PDF-1.4\n%%EOF\n")));
        Settings settings(program.path());
        MainWindow window({fixture.languages, fixture.regional, settings, *fixture.store, fixture.listFiles,
                           fixture.clock, fixture.messenger});
        emit window.findChild<QMenu *>(QStringLiteral("mnuHelp"))->aboutToShow();
        item(window, QStringLiteral("menuHelpGuide"))->trigger();
        // Exactly one error message, naming the extension.
        QCOMPARE(fixture.messenger.records.size(), 1);
        QCOMPARE(fixture.messenger.records.constFirst().kind, MessageKind::Error);
        QCOMPARE(fixture.messenger.lastText(), QStringLiteral("There is no program associated with the extension \"PDF\"!"));
    }

    // Without a notification area (as offscreen) the close box and File > Close minimise the
    // window, and File offers Exit.
    void closingWithoutNotificationArea()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // close() returns false: the window is minimised instead of closed.
        QVERIFY(!window.close());
        QVERIFY(window.isMinimized());
        QVERIFY(!window.isHiddenInTray());
        // restoreFromTray brings it back even though it was only minimised.
        window.restoreFromTray();
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
        item(window, QStringLiteral("menuFileClose"))->trigger();
        QVERIFY(window.isMinimized());

        auto *fileMenu = window.findChild<QMenu *>(QStringLiteral("mnuFile"));
        // The Exit item's state is settled when the File menu is about to show.
        emit fileMenu->aboutToShow();
        QAction *exit = item(window, QStringLiteral("menuFileExit"));
        QVERIFY(exit->isVisible());
        QVERIFY(exit->isEnabled());
        QCOMPARE(exit->text(), QStringLiteral("E&xit"));
        QCOMPARE(exit->shortcut(), QKeySequence(QKeySequence::Quit));
        // Nothing to say where the window goes: no notice.
        QVERIFY(fixture.messenger.records.isEmpty());
    }

    // A click on the notification-area icon shows the window and hides it again.
    void trayClickToggles()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each click toggles: the first minimises the shown window, the second restores it.
        emit window.trayIcon()->clicked();
        QVERIFY(window.isMinimized());
        emit window.trayIcon()->clicked();
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    // The orderly end writes the window's values and the reminder bookkeeping, once; then the
    // window may close.
    void theOrderlyEndWritesEverything()
    {
        Fixture fixture;
        ReminderBookkeeping reminders(*fixture.store, fixture.settings, fixture.clock, fixture.languages,
                                      fixture.messenger);
        // Set before the run, so the stored false can be told apart from its default of true.
        fixture.settings.setValue<Setting::ShowCalendarWarning>(false);
        MainWindowServices services = fixture.services();
        services.reminderFiles = &reminders;
        {
            MainWindow window(services);
            QVERIFY(window.openFile(Example));
            window.resize(420, 280);
            window.list()->setColumnWidth(0, 210);
            // The opened list is unmodified, so nothing is asked and the end goes through.
            QVERIFY(window.endProgram(true));
            QVERIFY(fixture.messenger.records.isEmpty());
            // After a successful end the window accepts close, and a second endProgram still
            // succeeds.
            QVERIFY(window.close());
            QVERIFY(window.endProgram(true));
        }
        fixture.openStore();
        RegistryStore &store = *fixture.store;
        const QString general = QStringLiteral("General");
        QCOMPARE(store.readInteger(general, QStringLiteral("Width"), 0), 420);
        QCOMPARE(store.readInteger(general, QStringLiteral("Height"), 0), 280);
        // The opened file becomes the recent file.
        QCOMPARE(store.readString(general, QStringLiteral("Recent File"), QString()), Example);
        QCOMPARE(store.readBool(general, QStringLiteral("Show Calendar Warning"), true), false);
        QVERIFY(store.readString(general, QStringLiteral("Column Width"), QString()).startsWith(QStringLiteral("210,")));
        // The reminder bookkeeping was written too.
        QVERIFY(store.openKey(general, false));
        QVERIFY(store.valueExists(QStringLiteral("Show Reminder File Question")));
        store.closeKey();
    }

    // A modified list asks; Cancel keeps the program and its window, and writes nothing.
    void aRefusedEndKeepsTheWindow()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(Example));
        window.setModified(true);
        // Minimised first, so the test sees endProgram bring the window up to ask.
        window.showMinimized();
        // The messenger returns its queued answers in order; Cancel refuses the end.
        fixture.messenger.answers.enqueue(int(MessageResult::Cancel));
        QVERIFY(!window.endProgram(true));
        QCOMPARE(fixture.messenger.records.size(), 1);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
        // After a refused end the window still refuses to close.
        QVERIFY(!window.close());
        fixture.openStore();
        // Reading back -1, the default, shows that no width was written.
        QCOMPARE(fixture.store->readInteger(QStringLiteral("General"), QStringLiteral("Width"), -1), -1);

        // Answering No lets the end go through after one more question.
        fixture.messenger.answers.enqueue(int(MessageResult::No));
        QVERIFY(window.endProgram(true));
        QCOMPARE(fixture.messenger.records.size(), 2);
    }

    // Where nobody can be asked (a signal, a session that allows no questions) the modified list
    // is kept in a copy of its own; the user's file stays as it was.
    void withoutAskingTheListIsKeptInACopy()
    {
        Fixture fixture;
        const QString own = fixture.folder.filePath(QStringLiteral("own.vrn"));
        QVERIFY(QFile::copy(Example, own));
        // Makes the copy writable for its owner, whatever permissions the copied source file had.
        QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = TestSupport::readFile(own);
        MainWindow window(fixture.services());
        QVERIFY(window.openFile(own));
        window.appendPersonRow(Person(QStringLiteral("Nova Unsaved"), QString(), DateValues::encode(2001, 2, 3)));
        window.setModified(true);
        const int rows = window.rowCount();
        // false means nobody may be asked: the end still succeeds and the user's file stays byte
        // for byte as it was.
        QVERIFY(window.endProgram(false));
        QVERIFY(fixture.messenger.records.isEmpty());
        QCOMPARE(TestSupport::readFile(own), before);

        // Recovered copies go to a Recovered folder under the app data location, which
        // initTestCase moved into a temporary folder.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               + QStringLiteral("/Recovered");
        // The copy's name starts with the list's base name and a space.
        const QFileInfoList copies = QDir(folder).entryInfoList({QStringLiteral("own *.vrn")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QString copy = copies.first().filePath();
        QCOMPARE(fixture.listFiles.openListFile(ListFileKind::Native, copy, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(fixture.listFiles.readPeople(copy, false));
        QCOMPARE(int(fixture.listFiles.people().size()), rows);
        QVERIFY(std::any_of(fixture.listFiles.people().begin(), fixture.listFiles.people().end(),
                            [](const Person &person) { return person.name == QStringLiteral("Nova Unsaved"); }));
        // Removed, so that a later run of this test in the same data home again finds exactly one
        // copy.
        QVERIFY(QFile::remove(copy));
    }

    // The notification area's menu runs the main window's items and follows their state; while
    // a modal dialog is open only the reminder items may be enabled.
    void trayMenuFollowsTheWindow()
    {
        Fixture fixture;
        MainWindow window(fixture.services());
        QMenu *menu = window.trayIcon()->menu();
        const auto trayItem = [menu](const char *name) { return menu->findChild<QAction *>(QLatin1StringView(name)); };
        QStringList captions;
        for (QAction *action : menu->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Separators show as -; the order and the accelerators are fixed.
        QCOMPARE(captions, (QStringList{"&Options...", "-", "&Reminder", "-", "&About Vornelle...", "-",
                                        "Open &Vornelle", "E&xit"}));
        QCOMPARE(menu->defaultAction(), trayItem("popupTrayOpen"));

        QAction *options = item(window, QStringLiteral("menuViewOptions"));
        QAction *coming = item(window, QStringLiteral("menuReminderComing"));
        int optionsRun = 0;
        connect(options, &QAction::triggered, this, [&] { ++optionsRun; });
        // The tray items take their enabled state from the main window's items when the menu is
        // about to show.
        emit menu->aboutToShow();
        QCOMPARE(trayItem("popupTrayOptions")->isEnabled(), options->isEnabled());
        QCOMPARE(trayItem("popupTrayReminderComing")->isEnabled(), coming->isEnabled());
        options->setEnabled(true);
        coming->setEnabled(true);
        emit menu->aboutToShow();
        QVERIFY(trayItem("popupTrayOptions")->isEnabled());
        QVERIFY(trayItem("popupTrayReminderComing")->isEnabled());
        trayItem("popupTrayOptions")->trigger();
        QCOMPARE(optionsRun, 1);

        bool checked = false;
        QDialog modal(&window);
        // Queued on the modal dialog, so it runs inside exec(); the dialog rejects itself after
        // the checks.
        QTimer::singleShot(0, &modal, [&] {
            emit menu->aboutToShow();
            for (const char *name : {"popupTrayOptions", "popupTrayAbout", "popupTrayOpen", "popupTrayClose"})
                QVERIFY2(!trayItem(name)->isEnabled(), name);
            QVERIFY(trayItem("popupTrayReminderComing")->isEnabled());
            checked = true;
            modal.reject();
        });
        modal.exec();
        // Shows that the queued checks ran at all.
        QVERIFY(checked);

        // Open brings the window back; the captions follow the language.
        window.hide();
        emit menu->aboutToShow();
        trayItem("popupTrayOpen")->trigger();
        QVERIFY(window.isVisible());
        // The captions follow the language without reopening the menu.
        fixture.languages.setLanguage(1, fixture.messenger);
        QCOMPARE(trayItem("popupTrayClose")->text(), QStringLiteral("A&vsluta"));
        QCOMPARE(trayItem("popupTrayOpen")->text(), QStringLiteral("&Öppna Vornelle"));
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_MainWindow.moc"

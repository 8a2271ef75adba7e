/*
 * Exercises the main window TfrmMain against a Fixture that wires real languages, regional
 * settings, default settings, a registry store on a temporary file and a clock held at one day.
 * Each slot builds its own Fixture and window, fills the list by opening the example file or
 * through addPeople, then checks cell texts, row images, sort order, menu check marks and status
 * bar panels. The layout tests write the store, destroy the window so it saves on close, reopen
 * the store and build a second window to read the values back. The default QLocale is set to US
 * English once, before any slot runs.
 */
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "mainwindow/MainPictures.h"
#include "mainwindow/ReminderMarks.h"
#include "mainwindow/TMainStatusBar.h"
#include "mainwindow/TVrnListView.h"
#include "mainwindow/TfrmMain.h"
#include "settings/RegistryStore.h"
#include "settings/TDefaultSettings.h"

#include <QAction>
#include <QCollator>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// The path is joined to the source directory at compile time; every test that opens this file
// expects 30 people in it.
const QString Example = QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn");

// Only the short date pattern varies, so a test can switch the date format and keep the rest. The
// comma decimal separator is why average ages read "36,7" and not "36.7".
RegionalSettings::LocaleFormats isoFormats(const QString &shortDate = QStringLiteral("yyyy-MM-dd"))
{
    RegionalSettings::LocaleFormats formats;
    formats.ShortDateFormat = shortDate;
    formats.LongDateFormat = QStringLiteral("dddd d MMMM yyyy");
    formats.ShortTimeFormat = QStringLiteral("HH:mm");
    formats.LongTimeFormat = QStringLiteral("HH:mm:ss");
    formats.DecimalSeparator = QStringLiteral(",");
    return formats;
}

// Marks of a reminder file that the test names.
class FakeReminderMarks : public ReminderMarks
{
public:
    // The path that counts as the reminder file; it is compared as an exact string, so another
    // spelling of the same file does not match.
    QString file;
    QStringList marked; // NameDate keys
    qsizetype count = 0;
    bool IsReminderFile(const QString &path) const override { return path == file; }
    // A person counts as marked only when both the path equals file and the person's NameDate key
    // is listed in marked.
    bool IsReminderPerson(const QString &path, const TPerson &person) const override
    {
        return path == file && marked.contains(person.NameDate());
    }
    // Returns the stored count as is, so a test sets how many marked persons a recount will find.
    qsizetype CountReminderPersons() const override { return count; }
};

// Everything the window works with, on a temporary settings file and a fixed day (10 May 2026).
struct Fixture
{
    // Holds the settings hive and is removed when the fixture is destroyed.
    QTemporaryDir folder;
    // Tests move this day with fixToday, either before the window is built or before
    // RefreshNewDay.
    Clock clock{QDate(2026, 5, 10)};
    Languages languages;
    RecordingMessenger messenger;
    // Members are initialised in declaration order, so languages must stay above regional and
    // listFiles, which take it in their constructors.
    RegionalSettings regional{languages};
    TDefaultSettings settings{QString()};
    ListFileModule listFiles{languages, messenger};
    // Kept behind a pointer so openStore can drop it and build a fresh store on the same file.
    std::unique_ptr<RegistryStore> store;

    Fixture()
    {
        // Every date text the tests expect, such as "2026-05-10", comes from this short date
        // format.
        regional.NormaliseRegionalSettings(false, isoFormats());
        openStore();
    }
    QString hivePath() const { return folder.filePath(QStringLiteral("Vornelle.reg")); }
    void openStore()
    {
        // Resetting first destroys the old store before the new one is made, so two stores never
        // exist at once on the same hive.
        store.reset();
        store = std::make_unique<RegistryStore>(hivePath(), clock);
    }
    // A null marks pointer means the window gets no reminder marks. The store is dereferenced, so
    // openStore must have run, which the constructor ensures.
    MainWindowServices services(const ReminderMarks *marks = nullptr)
    {
        // The brace order must follow the member order of MainWindowServices.
        return {languages, regional, settings, *store, listFiles, clock, marks};
    }
};

// Adds people as the commands do: without re-sorting row by row.
void addPeople(TfrmMain &window, const QList<std::pair<QString, QDate>> &people)
{
    TVrnListView *list = window.List();
    // Auto resort stays off while rows are added, so each FillListRow leaves the rows where they
    // are.
    list->SetAutoResort(false);
    for (const auto &[name, birthdate] : people) {
        // An empty row is appended and its index is handed to FillListRow, which writes all cells
        // and the image. The e-mail is left empty and false means the person is not marked for a
        // reminder.
        const int row = list->Items()->AddRow({});
        window.FillListRow(row, TPerson(name, QString(), DateValues::fromDate(birthdate)), false);
    }
    list->SetAutoResort(true);
}

// Reads the column in model row order, which is the sorted order the tests compare.
QStringList columnTexts(const TfrmMain &window, int column)
{
    QStringList texts;
    for (int row = 0; row < window.rowCount(); ++row)
        texts << window.List()->Items()->Text(row, column);
    return texts;
}

// Looks the action up by object name; a missing name gives null, which callers here dereference
// without checking.
QAction *item(const TfrmMain &window, const QString &name)
{
    return window.findChild<QAction *>(name);
}

QString panel(const TfrmMain &window, TMainStatusBar::Panel which)
{
    return window.StatusBar()->PanelText(which);
}
} // namespace

class tst_TfrmMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void showsTheExampleList()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        // openFile returns true when the list was read.
        QVERIFY(window.openFile(Example));
        QCOMPARE(window.rowCount(), 30);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vornelle - Example.vrn"));
        const VrnListModel *items = window.List()->Items();
        QCOMPARE(items->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(items->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Birthday"));
        QCOMPARE(items->headerData(2, Qt::Horizontal).toString(), QStringLiteral("E-mail"));
        QCOMPARE(items->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Age"));
        QCOMPARE(items->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Reminder"));

        // Rows are found by name because their position depends on the sort.
        const int astrid = columnTexts(window, 0).indexOf(QStringLiteral("Astrid Lindqvist"));
        QVERIFY(astrid >= 0);
        QCOMPARE(items->Text(astrid, 1), QStringLiteral("1952-01-04"));
        QCOMPARE(items->Text(astrid, 2), QStringLiteral("astrid.lindqvist@example.se"));
        // Born 4 January 1952, the birthday has passed by 10 May 2026, so the age is 2026 - 1952 =
        // 74.
        QCOMPARE(items->Text(astrid, 3), QStringLiteral("74 years"));
        QCOMPARE(items->Text(astrid, 4), QString());
        QCOMPARE(items->Image(astrid), int(MainPictures::User));

        // Sorted by name, the stored default.
        const QStringList names = columnTexts(window, 0);
        // Neighbours are compared with a case-sensitive collator; a result of zero is allowed, so
        // equal names may sit side by side.
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseSensitive);
        for (int row = 1; row < names.size(); ++row)
            QVERIFY2(collator.compare(names.at(row - 1), names.at(row)) <= 0, qPrintable(names.at(row)));
        QCOMPARE(panel(window, TMainStatusBar::CountPanel), QStringLiteral("30 persons"));
        QCOMPARE(window.List()->currentIndex().row(), 0);

        // The average of the whole years, worked out from the file's own dates.
        QString name = Example;
        // The same file is read again through the list file module alone, so the expected average
        // comes from the file's dates and not from the window.
        QCOMPARE(fixture.listFiles.OpenListFile(1, name, name, 2, false, false), ListFileResult::Success);
        QVERIFY(fixture.listFiles.ReadPeople(name, false));
        int years = 0;
        for (const TPerson &person : fixture.listFiles.fh_PeopleList) {
            const QDate birth = DateValues::toDate(person.Birthdate);
            // One year is taken off when the birthday falls after 10 May: born 24 December 1990
            // gives 2026 - 1990 - 1 = 35, born 4 January 1952 gives 74.
            years += 2026 - birth.year() - ((birth.month() > 5 || (birth.month() == 5 && birth.day() > 10)) ? 1 : 0);
        }
        // One decimal, with the dot swapped for the comma that isoFormats sets as the decimal
        // separator.
        const QString average = QString::number(years / 30.0, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
        QCOMPARE(panel(window, TMainStatusBar::AgePanel), QStringLiteral("Average age: %1 years").arg(average));
    }

    void handOverOpensTheNamedFile()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        // The hand-over text has the form "open(<path>)"; the window opens that file and is shown.
        window.handleHandOver(QStringLiteral("open(") + Example + QLatin1Char(')'));
        QCOMPARE(window.currentFileName(), Example);
        QCOMPARE(window.rowCount(), 30);
        QVERIFY(window.isVisible());
    }

    void reminderMarksOfAReminderFile()
    {
        Fixture fixture;
        FakeReminderMarks marks;
        marks.file = Example;
        // Only Astrid is marked, so exactly one row may show "X", and her image changes from User
        // to Reminder.
        marks.marked << NameDateOf(QStringLiteral("Astrid Lindqvist"), DateValues::fromDate(QDate(1952, 1, 4)));
        TfrmMain window(fixture.services(&marks));
        QVERIFY(window.openFile(Example));
        const QStringList reminders = columnTexts(window, 4);
        QCOMPARE(reminders.count(QStringLiteral("X")), 1);
        const int astrid = columnTexts(window, 0).indexOf(QStringLiteral("Astrid Lindqvist"));
        QCOMPARE(reminders.at(astrid), QStringLiteral("X"));
        QCOMPARE(window.List()->Items()->Image(astrid), int(MainPictures::Reminder));
    }

    void rowCellsAndImages()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        VrnListModel *items = window.List()->Items();
        // Resort is off for good here, so the rows keep the order in which they were filled.
        window.List()->SetAutoResort(false);
        for (int i = 0; i < 4; ++i)
            items->AddRow({});
        window.FillListRow(0, TPerson(QStringLiteral("Valid"), QStringLiteral("a@b.se"), DateValues::fromDate(QDate(2000, 1, 2))), false);
        // An e-mail that is not an address is left out of the cell, as the empty second text in
        // the e-mail column shows.
        window.FillListRow(1, TPerson(QStringLiteral("Invalid"), QStringLiteral("not an address"), DateValues::fromDate(QDate(2000, 1, 2))), false);
        window.FillListRow(2, TPerson(QStringLiteral("Marked"), QString(), DateValues::fromDate(QDate(1990, 6, 1))), true);
        window.FillListRow(3, TPerson(QStringLiteral("Today"), QString(), DateValues::fromDate(QDate(1990, 5, 10))), true);
        QCOMPARE(columnTexts(window, 2), (QStringList{"a@b.se", "", "", ""}));
        // Against 10 May 2026: 2 January 2000 gives 26, 1 June 1990 is not yet reached and gives
        // 35, and 10 May 1990 is today and gives 36.
        QCOMPARE(columnTexts(window, 3), (QStringList{"26 years", "26 years", "35 years", "36 years"}));
        QCOMPARE(columnTexts(window, 4), (QStringList{"", "", "X", "X"}));
        QCOMPARE(items->Image(0), int(MainPictures::User));
        QCOMPARE(items->Image(2), int(MainPictures::Reminder));
        // The row whose birthday is today shows the cake, even though it is marked for a reminder
        // like row 2.
        QCOMPARE(items->Image(3), int(MainPictures::Cake));
    }

    void birthdayOrders_data()
    {
        // sortDate 1 sorts by year, 2 by month and day, 3 by the next coming birthday, as the menu
        // items in birthdayOrders show.
        QTest::addColumn<int>("sortDate");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QList<QDate>>("births");
        QTest::addColumn<QList<QDate>>("sorted");
        const QDate may10(2026, 5, 10);
        QTest::newRow("by year, oldest first")
            << 1 << may10 << QList<QDate>{{1990, 1, 1}, {1950, 12, 31}, {2001, 6, 5}}
            << QList<QDate>{{1950, 12, 31}, {1990, 1, 1}, {2001, 6, 5}};
        // The year is ignored: 15 January, 9 May, 1 December.
        QTest::newRow("by month")
            << 2 << may10 << QList<QDate>{{1990, 12, 1}, {2001, 1, 15}, {1950, 5, 9}}
            << QList<QDate>{{2001, 1, 15}, {1950, 5, 9}, {1990, 12, 1}};
        // 29 February and 28 February then share a key, and the expected order puts the 1980 row
        // first.
        QTest::newRow("by month, 29 February as 28 February")
            << 2 << may10 << QList<QDate>{{1970, 3, 1}, {1990, 2, 28}, {1980, 2, 29}}
            << QList<QDate>{{1980, 2, 29}, {1990, 2, 28}, {1970, 3, 1}};
        // Counting from 10 May: the birthday today comes first, then the two on 11 May with 1970
        // before 1985, and 9 May last because it is almost a year away.
        QTest::newRow("by next birthday")
            << 3 << may10 << QList<QDate>{{2000, 5, 9}, {1985, 5, 11}, {1990, 5, 10}, {1970, 5, 11}}
            << QList<QDate>{{1990, 5, 10}, {1970, 5, 11}, {1985, 5, 11}, {2000, 5, 9}};
        // On 30 December the next birthday is 31 December, then 2 January of the coming year, and
        // 29 December comes last.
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
        fixture.clock.fixToday(today);
        TfrmMain window(fixture.services());
        QList<std::pair<QString, QDate>> people;
        for (const QDate &birth : births)
            people.append({birth.toString(Qt::ISODate), birth});
        addPeople(window, people);
        window.SortByDate(sortDate);
        QStringList expected;
        for (const QDate &birth : sorted)
            expected << birth.toString(Qt::ISODate);
        QCOMPARE(columnTexts(window, 0), expected);
        // SortByDate stores its choice, sorts column 1 ascending, checks the birthday arrange item
        // and the matching date item.
        QCOMPARE(fixture.settings.GetSortDate(), sortDate);
        QCOMPARE(window.List()->CurrentSortColumn(), 1);
        QVERIFY(window.List()->CurrentSortAscending());
        QVERIFY(item(window, QStringLiteral("menuArrange1"))->isChecked());
        static const char *const dateItems[] = {"menuSortByYear", "menuSortByMonth", "menuSortByBirthday"};
        // The date items are indexed from zero, so sortDate 1 maps to menuSortByYear.
        QVERIFY(item(window, QLatin1StringView(dateItems[sortDate - 1]))->isChecked());
    }

    void ageOrderRunsFromTheYoungest()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        // Age texts "11 months", "1½ years", "9 years", "10 years": their text order differs.
        addPeople(window, {{QStringLiteral("ten"), QDate(2016, 1, 1)},
                           {QStringLiteral("months"), QDate(2025, 6, 1)},
                           {QStringLiteral("nine"), QDate(2017, 2, 1)},
                           {QStringLiteral("half"), QDate(2024, 11, 1)}});
        // The first choice of the age column sorts ascending by age, youngest first, not by the
        // age texts.
        window.ArrangeBy(TfrmMain::AgeColumn);
        QCOMPARE(columnTexts(window, 0), (QStringList{"months", "half", "nine", "ten"}));
        // Choosing the same column again reverses the direction.
        window.ArrangeBy(TfrmMain::AgeColumn);
        QVERIFY(!window.List()->CurrentSortAscending());
        QCOMPARE(columnTexts(window, 0), (QStringList{"ten", "nine", "half", "months"}));
    }

    void unreadableBirthdays()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        addPeople(window, {{QStringLiteral("early"), QDate(1899, 12, 29)},
                           {QStringLiteral("broken"), QDate(2000, 1, 1)},
                           {QStringLiteral("late"), QDate(1900, 1, 1)}});
        const int broken = columnTexts(window, 0).indexOf(QStringLiteral("broken"));
        // Only the shown birthday text is changed, so the window has to make do with a text it
        // cannot read as a date.
        window.List()->Items()->SetText(broken, 1, QStringLiteral("garbage"));
        // With no readable date the row can have neither a cake nor an age-based image, and it
        // falls back to User.
        window.UpdateRowIcon(broken);
        QCOMPARE(window.List()->Items()->Image(broken), int(MainPictures::User));

        // By year it counts as 30 December 1899 ...
        window.SortByDate(1);
        QCOMPARE(columnTexts(window, 0), (QStringList{"early", "broken", "late"}));
        // ... by month as 1 January of year 1 ...
        window.SortByDate(2);
        QCOMPARE(columnTexts(window, 0), (QStringList{"broken", "late", "early"}));
        // ... and in the age order too: the oldest.
        window.ArrangeBy(TfrmMain::AgeColumn);
        QCOMPARE(columnTexts(window, 0), (QStringList{"late", "early", "broken"}));
    }

    void textColumnsUseTheLocaleCollation()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        VrnListModel *items = window.List()->Items();
        addPeople(window, {{QStringLiteral("beta"), QDate(2000, 1, 1)},
                           {QStringLiteral("Alpha"), QDate(2000, 1, 2)},
                           {QStringLiteral("alpha"), QDate(2000, 1, 3)}});
        // Because Name is already the sort column, this first choice gives the descending order.
        window.ArrangeBy(TfrmMain::NameColumn);
        // Name is the stored sort column: choosing it again reverses.
        QCOMPARE(columnTexts(window, 0), (QStringList{"beta", "Alpha", "alpha"}));
        window.ArrangeBy(TfrmMain::NameColumn);
        // Ascending, the collation puts lowercase "alpha" before "Alpha".
        QCOMPARE(columnTexts(window, 0), (QStringList{"alpha", "Alpha", "beta"}));

        // The rows are alpha, Alpha, beta at this point, so those three get z, 10 and 9.
        items->SetText(0, 2, QStringLiteral("z@x.se"));
        items->SetText(1, 2, QStringLiteral("10@x.se"));
        items->SetText(2, 2, QStringLiteral("9@x.se"));
        window.ArrangeBy(TfrmMain::EmailColumn);
        QCOMPARE(columnTexts(window, 2), (QStringList{"10@x.se", "9@x.se", "z@x.se"}));
        QVERIFY(item(window, QStringLiteral("menuArrange2"))->isChecked());

        items->SetText(0, 4, QStringLiteral("X"));
        window.ArrangeBy(TfrmMain::ReminderColumn);
        // Ascending puts the empty reminder cells before "X".
        QCOMPARE(columnTexts(window, 4), (QStringList{"", "", "X"}));
    }

    void headerClickTogglesAndMovesTheMarks()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        window.show();
        // The header only reacts to real mouse clicks once the window is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        addPeople(window, {{QStringLiteral("b"), QDate(2000, 1, 1)}, {QStringLiteral("a"), QDate(1990, 1, 1)}});
        QHeaderView *header = window.List()->header();
        const auto click = [&](int column) {
            // Clicks 10 pixels into the section, away from the section edge, at half the header
            // height.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        // Clicking the Birthday header sorts ascending by date, so "a" (1990) comes before "b"
        // (2000).
        click(1);
        QCOMPARE(columnTexts(window, 0), (QStringList{"a", "b"}));
        QVERIFY(item(window, QStringLiteral("menuArrange1"))->isChecked());
        QCOMPARE(header->sortIndicatorSection(), 1);
        // A second click on the same header reverses the order and turns the sort indicator
        // around.
        click(1);
        QCOMPARE(columnTexts(window, 0), (QStringList{"b", "a"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void statusTexts()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        // With no rows the average is shown as 0,0, not left empty.
        QCOMPARE(panel(window, TMainStatusBar::AgePanel), QStringLiteral("Average age: 0,0 years"));
        QCOMPARE(panel(window, TMainStatusBar::CountPanel), QStringLiteral("0 persons"));
        QCOMPARE(panel(window, TMainStatusBar::DatePanel), QStringLiteral("2026-05-10"));
        QCOMPARE(panel(window, TMainStatusBar::ReminderPanel), QString());

        addPeople(window, {{QStringLiteral("a"), QDate(1996, 5, 10)}, // 30 today
                           {QStringLiteral("b"), QDate(1984, 12, 1)}, // 41
                           {QStringLiteral("c"), QDate(1986, 5, 11)}}); // 39, 40 tomorrow
        // addPeople does not refresh the panels, so the count and the average are updated here by
        // hand.
        window.UpdatePersonCount();
        window.UpdateAverageAge();
        QCOMPARE(panel(window, TMainStatusBar::CountPanel), QStringLiteral("3 persons"));
        // 30 + 41 + 39 = 110, and 110 / 3 = 36.67, shown with one decimal as 36,7.
        QCOMPARE(panel(window, TMainStatusBar::AgePanel), QStringLiteral("Average age: 36,7 years"));

        QItemSelectionModel *selection = window.List()->selectionModel();
        const VrnListModel *items = window.List()->Items();
        // Once rows are selected the count panel counts the selection, in singular or plural, and
        // clearing it brings back the total.
        selection->select(items->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(panel(window, TMainStatusBar::CountPanel), QStringLiteral("1 selected person"));
        selection->select(items->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(panel(window, TMainStatusBar::CountPanel), QStringLiteral("2 selected persons"));
        selection->clearSelection();
        QCOMPARE(panel(window, TMainStatusBar::CountPanel), QStringLiteral("3 persons"));

        // Hints: the short part of each panel's hint text.
        QCOMPARE(window.StatusBar()->PanelLabel(TMainStatusBar::AgePanel)->toolTip(),
                 QStringLiteral("Average age of the people in the list"));
        QCOMPARE(window.StatusBar()->PanelLabel(TMainStatusBar::NumPanel)->toolTip(), QStringLiteral("Num Lock"));
    }

    void reminderPanel()
    {
        Fixture fixture;
        FakeReminderMarks marks;
        fixture.settings.SetRemindEverybody(true);
        TfrmMain window(fixture.services(&marks));
        // With remind everybody on, the panel reads "All" as soon as the window is built.
        QCOMPARE(panel(window, TMainStatusBar::ReminderPanel), QStringLiteral("All"));

        fixture.settings.SetRemindEverybody(false);
        fixture.settings.SetRemindPersons(true);
        // false shows the setting as it is, with no recount.
        window.UpdateReminderPanel(false);
        QCOMPARE(panel(window, TMainStatusBar::ReminderPanel), QStringLiteral("Persons"));
        // A recount finds nobody marked.
        window.UpdateReminderPanel(true);
        QVERIFY(!fixture.settings.GetRemindPersons());
        QCOMPARE(panel(window, TMainStatusBar::ReminderPanel), QString());
        marks.count = 2;
        // With two marked persons counted, the panel reads "Persons" again, though the previous
        // recount had cleared the setting.
        window.UpdateReminderPanel(true);
        QCOMPARE(panel(window, TMainStatusBar::ReminderPanel), QStringLiteral("Persons"));
    }

    void statusTextHidesThePanels()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        // A small window makes sure the long path cannot fit the status bar.
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TMainStatusBar *bar = window.StatusBar();
        const QString path = QStringLiteral("/home/ann/documents/a/very/long/list/of/folders/that/goes/on/and/on/"
                                            "and/on/until/it/cannot/fit/in/any/status/bar/at/all/down/to/friends.vrn");
        // A status path switches the bar to one panel and hides the others while the message is
        // shown.
        window.ShowStatusPath(QStringLiteral("Opening %1..."), path);
        QVERIFY(bar->IsSinglePanel());
        QVERIFY(!bar->PanelLabel(TMainStatusBar::AgePanel)->isVisible());
        const QString shown = bar->currentMessage();
        // The path is shortened in the middle: the first folder and the last two parts stay,
        // joined by "...", and the message begins with a space.
        QVERIFY2(shown.startsWith(QStringLiteral(" Opening /home/.../")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("/to/friends.vrn...")), qPrintable(shown));
        // An empty text leaves single panel mode and shows the panels again.
        window.ShowStatusText(QString());
        QVERIFY(!bar->IsSinglePanel());
        QVERIFY(bar->PanelLabel(TMainStatusBar::AgePanel)->isVisible());
    }

    void columnLayoutRoundTrip()
    {
        Fixture fixture;
        fixture.store->OpenKey(QStringLiteral("General"), true);
        // A stored width of 30 is expected back as 60, and the width 0 hides the last column.
        fixture.store->WriteString(QStringLiteral("Column Width"), QStringLiteral("30,100,120,60,0"));
        fixture.store->WriteString(QStringLiteral("Column Order"), QStringLiteral("4,9,x"));
        // Column 9 is out of range, and the window is expected to sort by column 4 instead.
        fixture.store->WriteInteger(QStringLiteral("Column Sort"), 9);
        fixture.store->WriteBool(QStringLiteral("Column Sort Ascending"), false);
        fixture.store->CloseKey();
        // Sort date 3 is expected to check menuSortByBirthday.
        fixture.settings.SetSortDate(3);
        {
            TfrmMain window(fixture.services());
            TVrnListView *list = window.List();
            QCOMPARE(list->columnWidth(0), 60);
            QVERIFY(list->isColumnHidden(4));
            // 4, 1, 0, 3, 4 handed over: each column is placed once.
            QCOMPARE(list->GetColumnOrder(), (QList<int>{4, 1, 0, 3, 2}));
            QCOMPARE(list->CurrentSortColumn(), 4);
            QVERIFY(!list->CurrentSortAscending());
            QVERIFY(item(window, QStringLiteral("menuArrange4"))->isChecked());
            QVERIFY(item(window, QStringLiteral("menuSortByBirthday"))->isChecked());
            QVERIFY(item(window, QStringLiteral("menuViewDetails"))->isChecked());

            // The user's changes ...
            list->setColumnWidth(0, 222);
            list->header()->moveSection(list->header()->visualIndex(2), 0);
            // menuArrange3 sorts by age, the date choice is set to month, and menuArrange2 twice
            // sorts by e-mail and then reverses it, so the stored direction is descending.
            item(window, QStringLiteral("menuArrange3"))->trigger();
            item(window, QStringLiteral("menuSortByMonth"))->trigger();
            item(window, QStringLiteral("menuArrange2"))->trigger();
            item(window, QStringLiteral("menuArrange2"))->trigger();
            item(window, QStringLiteral("menuViewToolbar"))->trigger();
            item(window, QStringLiteral("menuViewList"))->trigger();
            QVERIFY(window.IsListView());
            // Closing writes the layout to the store; nothingWrittenWithoutSaveSettings shows that
            // no write happens when SaveSettings is off.
            window.close();
        }
        fixture.openStore(); // as a new run would
        // The "missing" default makes an absent value show up in the comparisons.
        const auto stored = [&](const char *name) {
            return fixture.store->ReadString(QStringLiteral("General"), QLatin1StringView(name), QStringLiteral("missing"));
        };
        QCOMPARE(stored("Column Width"), QStringLiteral("222,100,120,60,0"));
        // Section 2 moved to the front of 4, 1, 0, 3, 2 gives 2, 4, 1, 0, 3.
        QCOMPARE(stored("Column Order"), QStringLiteral("2,4,1,0,3"));
        QCOMPARE(fixture.store->ReadInteger(QStringLiteral("General"), QStringLiteral("Column Sort"), -1), 2);
        QCOMPARE(fixture.store->ReadBool(QStringLiteral("General"), QStringLiteral("Column Sort Ascending"), true), false);
        QCOMPARE(fixture.store->ReadBool(QStringLiteral("General"), QStringLiteral("View List"), false), true);
        QCOMPARE(fixture.store->ReadBool(QStringLiteral("General"), QStringLiteral("Toolbar"), true), false);
        QCOMPARE(fixture.store->ReadBool(QStringLiteral("General"), QStringLiteral("Statusbar"), false), true);
        QCOMPARE(fixture.store->ReadInteger(QStringLiteral("General"), QStringLiteral("Sort Date"), 0), 2);

        // A second window built on the reopened store has to restore what the first one saved.
        TfrmMain again(fixture.services());
        QCOMPARE(again.List()->columnWidth(0), 222);
        QCOMPARE(again.List()->GetColumnOrder(), (QList<int>{2, 4, 1, 0, 3}));
        QCOMPARE(again.List()->CurrentSortColumn(), 2);
        QVERIFY(!again.List()->CurrentSortAscending());
        QVERIFY(again.IsListView());
        QVERIFY(!item(again, QStringLiteral("menuViewToolbar"))->isChecked());
    }

    void nothingWrittenWithoutSaveSettings()
    {
        Fixture fixture;
        fixture.settings.SetSaveSettings(false);
        {
            TfrmMain window(fixture.services());
            window.List()->setColumnWidth(0, 222);
            window.close();
        }
        fixture.openStore();
        // The "none" default coming back proves that no width was written.
        QCOMPARE(fixture.store->ReadString(QStringLiteral("General"), QStringLiteral("Column Width"), QStringLiteral("none")),
                 QStringLiteral("none"));
    }

    void headerMenuShowsAndHidesColumns()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *popup = window.findChild<QMenu *>(QStringLiteral("popupList"));
        QVERIFY(popup);
        QAction *age = item(window, QStringLiteral("popupColumn3"));
        QAction *name = item(window, QStringLiteral("popupColumn0"));
        QAction *reminder = item(window, QStringLiteral("popupColumn4"));

        // A context menu requested from the header shows the column items as well as the normal
        // ones.
        emit window.List()->header()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(age->isVisible());
        QVERIFY(name->isChecked());
        // The name column stays checked and cannot be unchecked, so it can never be hidden.
        QVERIFY(!name->isEnabled());
        QVERIFY(age->isChecked());
        // The default widths hide the reminder column, so its item starts unchecked.
        QVERIFY(!reminder->isChecked()); // hidden by the default widths
        QVERIFY(!item(window, QStringLiteral("menuEditProperties"))->isVisible());
        QCOMPARE(age->text(), QStringLiteral("Age"));
        popup->hide();

        age->trigger();
        QVERIFY(window.List()->isColumnHidden(TfrmMain::AgeColumn));
        window.List()->setColumnWidth(TfrmMain::AgeColumn, 200); // forgotten while hidden
        age->trigger();
        QVERIFY(!window.List()->isColumnHidden(TfrmMain::AgeColumn));
        // Showing the column again gives it width 60, not the 200 set while it was hidden.
        QCOMPARE(window.List()->columnWidth(TfrmMain::AgeColumn), 60);

        // Any other opening shows the normal items only.
        emit window.List()->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(!age->isVisible());
        QVERIFY(item(window, QStringLiteral("menuEditProperties"))->isVisible());
        popup->hide();
    }

    void viewsSwitch()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        QVERIFY(!window.IsListView());
        item(window, QStringLiteral("menuViewList"))->trigger();
        QVERIFY(window.IsListView());
        QVERIFY(item(window, QStringLiteral("menuViewList"))->isChecked());
        item(window, QStringLiteral("menuViewList"))->trigger();
        // Choosing the list view again leaves it on: the view items behave as a choice of one, not
        // as a toggle.
        QVERIFY(window.IsListView());
        item(window, QStringLiteral("menuViewDetails"))->trigger();
        QVERIFY(!window.IsListView());
    }

    void laterCommandsAreDisabled()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        for (const char *name : {"menuFileNew", "menuFileOpen", "menuEditAdd", "menuSearchSearch", "menuHelpAbout",
                                 "pbNew", "pbOpen", "pbSave", "pbAdd", "pbDelete", "pbProperties"})
            QVERIFY2(!item(window, QLatin1StringView(name))->isEnabled(), name);
        // A disabled item shows no hint; an enabled one its long hint.
        QCOMPARE(item(window, QStringLiteral("menuFileNew"))->statusTip(), QString());
        // Disabled items get no status tip. Enabled ones get the long hint, toolbar buttons the
        // short one as tooltip, and menu texts keep their "&" mnemonic.
        QCOMPARE(item(window, QStringLiteral("menuViewList"))->statusTip(), QStringLiteral("Shows the names only."));
        QCOMPARE(item(window, QStringLiteral("pbNew"))->toolTip(), QStringLiteral("New"));
        QCOMPARE(item(window, QStringLiteral("menuFileNew"))->text(), QStringLiteral("&New"));
    }

    void languageChange()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        addPeople(window, {{QStringLiteral("a"), QDate(1996, 1, 1)}, {QStringLiteral("b"), QDate(1990, 1, 1)}});
        // The window follows the language change by itself. Header, menu, popup and panel texts
        // and the age cells are all rewritten without a call from the test.
        fixture.languages.SetLanguage(1, fixture.messenger);
        QCOMPARE(window.List()->Items()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Namn"));
        QCOMPARE(item(window, QStringLiteral("menuArrange1"))->text(), QStringLiteral("&Födelsedag"));
        QCOMPARE(item(window, QStringLiteral("popupColumn0"))->text(), QStringLiteral("Namn"));
        QCOMPARE(panel(window, TMainStatusBar::CountPanel), QStringLiteral("2 personer"));
        // Ages 30 and 36 give 66 / 2 = 33,0.
        QCOMPARE(panel(window, TMainStatusBar::AgePanel), QStringLiteral("Medelålder: 33,0 år"));
        QCOMPARE(window.List()->Items()->Text(0, 3), QStringLiteral("30 år"));
    }

    void regionalChangeRewritesTheDates()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        addPeople(window, {{QStringLiteral("a"), QDate(1952, 1, 4)}, {QStringLiteral("b"), QDate(1990, 12, 24)}});
        window.List()->Items()->SetText(1, 1, QStringLiteral("garbage"));
        // true makes the window rewrite every birthday cell it can read into the new short format;
        // the unreadable text stays as it is.
        fixture.regional.NormaliseRegionalSettings(true, isoFormats(QStringLiteral("d.M.yyyy")));
        QCOMPARE(columnTexts(window, 1), (QStringList{"4.1.1952", "garbage"}));
        QCOMPARE(panel(window, TMainStatusBar::DatePanel), QStringLiteral("10.5.2026"));
        // The new texts sort by their dates.
        window.SortByDate(1);
        // The unreadable text still counts as 30 December 1899, so "b" sorts before 1952 by year.
        QCOMPARE(columnTexts(window, 0), (QStringList{"b", "a"}));
    }

    void newDayRefreshesAgesAndImages()
    {
        Fixture fixture;
        TfrmMain window(fixture.services());
        addPeople(window, {{QStringLiteral("tomorrow"), QDate(1996, 5, 11)}});
        // Born 11 May 1996, the person is 29 on 10 May 2026 and turns 30 the next day.
        QCOMPARE(window.List()->Items()->Text(0, 3), QStringLiteral("29 years"));
        QCOMPARE(window.List()->Items()->Image(0), int(MainPictures::User));
        fixture.clock.fixToday(QDate(2026, 5, 11));
        // RefreshNewDay recomputes ages, images, the average and the date panel against the
        // clock's new day.
        window.RefreshNewDay();
        QCOMPARE(window.List()->Items()->Text(0, 3), QStringLiteral("30 years"));
        QCOMPARE(window.List()->Items()->Image(0), int(MainPictures::Cake));
        QCOMPARE(panel(window, TMainStatusBar::AgePanel), QStringLiteral("Average age: 30,0 years"));
        QCOMPARE(panel(window, TMainStatusBar::DatePanel), QStringLiteral("2026-05-11"));
    }
};

// Creates the application object and runs every private slot of the test class in order.
QTEST_MAIN(tst_TfrmMain)
#include "tst_TfrmMain.moc"

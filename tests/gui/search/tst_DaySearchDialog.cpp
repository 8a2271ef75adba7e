/*
 * Tests the birthday search dialog against a fixed date of 15 December 2026, US date formats and
 * three list files in a temporary folder, one of them registered as a reminder file. Each test
 * builds a fresh Fixture, hands its services to a DaySearchDialog, adds files and drives the
 * controls by object name through the helpers in the anonymous namespace. After each search, the
 * helpers read the result list row by row in its current order. findsAsTheCommandLine also runs
 * the command-line tool over the same files and compares both outputs line by line. Messages go to
 * a RecordingMessenger, so tests count and read them instead of showing boxes.
 */
#include "../../cli/CliRun.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateText.h"
#include "core/DateValue.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "gui/listview/SortableListView.h"
#include "gui/search/DaySearchDialog.h"
#include "support/AcceleratorCheck.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/MailCatcher.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {
// Month-first short dates, so the dialog's day field expects 'MM/dd'; dayFirstAndIso starts from
// these and swaps only the short date format.
RegionalSettings::LocaleFormats usFormats()
{
    RegionalSettings::LocaleFormats formats;
    formats.shortDateFormat = QStringLiteral("MM/dd/yyyy");
    formats.longDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    formats.shortTimeFormat = QStringLiteral("HH:mm");
    formats.longTimeFormat = QStringLiteral("HH:mm:ss");
    formats.decimalSeparator = QStringLiteral(".");
    return formats;
}

using TestSupport::person;

// Two list files and a reminder file on a temporary store, on 15 December 2026, with US dates.
struct Fixture
{
    Fixture()
    {
        // Settings are read from the store before any value is set, and both reminder-file
        // settings are in place before addReminderFile below runs.
        regional.normaliseRegionalSettings(usFormats());
        settings.readSettings(store);
        settings.setValue<Setting::ShowReminderFileQuestion>(false);
        settings.setValue<Setting::ReminderFileAnswer>(true);
        // Birthdays chosen for the search rows: 29 February in a leap year (Cia, Hugo), 28
        // February, the first of March, two on 24 December in different files, and an address
        // without a domain for the e-mail warning.
        write(family(), {person("Åsa", 1976, 1, 5, "asa@example.se"), person("Bo", 1976, 12, 24),
                         person("Cia", 1980, 2, 29, "cia@"), person("Dag", 1970, 2, 28, "dag@example.org")});
        write(work(), {person("Dan", 1990, 12, 24, "dan@example.org"), person("Eva", 1966, 3, 1),
                       person("Fia", 1976, 6, 15, "fia@example.org")});
        write(friends(), {person("Gun", 1975, 12, 15, "gun@example.org"), person("Hugo", 1996, 2, 29)});
        // Only friends.vrn becomes a reminder file, which is why the dialog's box reads '(1
        // file)'.
        if (!reminders.addReminderFile(friends()))
            qFatal("The reminder file could not be set up");
    }
    // Aborts the whole run on a failed write, since no test could mean anything without its files.
    static void write(const QString &path, const PeopleList &people)
    {
        if (!TestSupport::writeListFile(path, people))
            qFatal("The list file could not be written");
    }
    QString family() const { return folder.filePath(QStringLiteral("family.vrn")); }
    QString work() const { return folder.filePath(QStringLiteral("work.vrn")); }
    QString friends() const { return folder.filePath(QStringLiteral("friends.vrn")); }
    // Each dialog gets references to this fixture's members, so the fixture must outlive the
    // dialog; every test declares the Fixture first for that reason.
    PersonPropertiesServices services() { return {languages, regional, clock, messenger, reminders, dateText}; }

    // Declared first because members are built in declaration order and the store's path comes
    // from this folder; regional likewise precedes dateText, and store and settings precede
    // reminders.
    QTemporaryDir folder;
    // Fixes today at 15 December 2026; the dialog's default From text '12/15' and the command
    // line's --today argument both rest on it.
    Clock clock{QDate(2026, 12, 15)};
    Languages languages;
    RecordingMessenger messenger;
    RegionalSettings regional{languages};
    RegistryStore store{folder.filePath(QStringLiteral("Vornelle.reg")), clock};
    Settings settings{QString()};
    ReminderBookkeeping reminders{store, settings, clock, languages, messenger};
    bool showCalendarWarning = true;
    DateText dateText{regional.current(), clock, languages, messenger, showCalendarWarning};
};

// Looks a child up by object name and stops the run with the name when it is absent, so a renamed
// control fails loudly instead of dereferencing null.
template <typename T>
T *control(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1StringView(name));
    if (!found)
        qFatal("No control %s", name);
    return found;
}

// With age 0 the age box is unchecked and the spin box is left at its value; a positive age checks
// the box and sets the spin box. The tests read the results right after the Find click returns.
void search(DaySearchDialog &dialog, const QString &from, const QString &to, int age = 0)
{
    control<QLineEdit>(&dialog, "dfFromDate")->setText(from);
    control<QLineEdit>(&dialog, "dfToDate")->setText(to);
    control<QCheckBox>(&dialog, "cbSpecificAge")->setChecked(age > 0);
    if (age > 0)
        control<QSpinBox>(&dialog, "dfSpecificAge")->setValue(age);
    control<QPushButton>(&dialog, "pbQuery")->click();
}

// Collects one column's texts in the list's current row order, so sorting changes what it returns.
QStringList column(const DaySearchDialog &dialog, int column)
{
    QStringList texts;
    for (int row = 0; row < dialog.results()->items()->count(); ++row)
        texts << dialog.results()->items()->text(row, column);
    return texts;
}

// Clears the selection, then selects whole rows whose name is in the list; a name shared by
// several rows selects them all, and a name not found selects nothing.
void selectRows(DaySearchDialog &dialog, const QStringList &names)
{
    SortableListView *list = dialog.results();
    list->clearSelection();
    for (int row = 0; row < list->items()->count(); ++row) {
        if (names.contains(list->items()->text(row, DaySearchDialog::NameColumn)))
            list->selectionModel()->select(list->items()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// The menu is never opened; only its aboutToShow signal is emitted, and the caller then reads the
// named action's enabled and checked state for the current selection.
QAction *popupItem(DaySearchDialog &dialog, const char *name)
{
    emit control<QMenu>(&dialog, "popupMain")->aboutToShow();
    return control<QAction>(&dialog, name);
}
} // namespace

class tst_DaySearchDialog : public QObject
{
    Q_OBJECT

private slots:
    // Object names as the language files address them; every control has an accessible name.
    // No two controls shown together share an accelerator letter, in either language.
    void accelerators_data()
    {
        // One row per language, so the check runs for each language.
        TestSupport::addLanguageRows();
    }
    void accelerators()
    {
        QFETCH(int, language);
        Fixture f;
        f.languages.setLanguage(language, f.messenger);
        DaySearchDialog dialog(f.services());
        // Opens the advanced part so its controls are shown and take part in the clash check.
        control<QPushButton>(&dialog, "pbAdvanced")->click();
        QStringList found;
        found += AcceleratorCheck::windowClashes(&dialog);
        for (const QMenu *menu : dialog.findChildren<QMenu *>())
            found += AcceleratorCheck::clashes(AcceleratorCheck::menuCaptions(menu));
        // A clash found both in the window and in a menu would otherwise be reported twice.
        found.removeDuplicates();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void controlsAndNames()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        QCOMPARE(dialog.objectName(), QStringLiteral("dlgSearchDay"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Find Birthdays"));
        // Each missing name fails with that name as the message.
        for (const char *name : {"picTab", "tabQuery", "lblFromDate", "dfFromDate", "lblToDate", "dfToDate",
                                 "elvResult", "pbAdvanced", "grpFiles", "lbFilename", "pbAdd", "pbRemove",
                                 "cbReminderFiles", "cbSpecificAge", "dfSpecificAge", "pbQuery", "pbCancel", "pbClear",
                                 "pbClose", "aniFind", "barStatus", "popupMain"})
            QVERIFY2(dialog.findChild<QObject *>(QLatin1StringView(name)), name);
        // Every named widget that takes tab focus needs an accessible name or a text of its own;
        // tab bars and unnamed or 'qt_' widgets are left out of the check.
        for (QWidget *widget : dialog.findChildren<QWidget *>()) {
            if (widget->focusPolicy() & Qt::TabFocus && !qobject_cast<QTabBar *>(widget)
                && !widget->objectName().startsWith(QLatin1String("qt_")) && !widget->objectName().isEmpty())
                QVERIFY2(!widget->accessibleName().isEmpty() || !widget->property("text").toString().isEmpty(),
                         qPrintable(widget->objectName()));
        }
        // Today's month and day, the age at 50 and disabled, Find enabled only with a file.
        QCOMPARE(control<QLineEdit>(&dialog, "dfFromDate")->text(), QStringLiteral("12/15"));
        // The age starts at 50 but stays disabled until its box is checked.
        QCOMPARE(control<QSpinBox>(&dialog, "dfSpecificAge")->value(), 50);
        QVERIFY(!control<QSpinBox>(&dialog, "dfSpecificAge")->isEnabled());
        // Find is disabled here because no file has been added yet; adding one below enables it.
        QVERIFY(!control<QPushButton>(&dialog, "pbQuery")->isEnabled());
        QCOMPARE(control<QCheckBox>(&dialog, "cbReminderFiles")->text(),
                 QStringLiteral("Include the &reminder files (1 file)"));
        QCOMPARE(control<QPushButton>(&dialog, "pbAdvanced")->text(), QStringLiteral("&Advanced >>"));
        control<QPushButton>(&dialog, "pbAdvanced")->click();
        QCOMPARE(control<QPushButton>(&dialog, "pbAdvanced")->text(), QStringLiteral("&Advanced <<"));
        dialog.addFiles({f.family()});
        QVERIFY(control<QPushButton>(&dialog, "pbQuery")->isEnabled());
    }

    // A screen reader reads the results under the four column headers the dialog shows; the
    // reminder mark and the file's path stay unread.
    void resultsReadByScreenReaders()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.work(), f.family()});
        // This period wraps almost the whole year, so the table has rows to describe.
        search(dialog, QStringLiteral("02/10"), QStringLiteral("02/05"), 0);
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(dialog.results());
        QVERIFY(list && list->tableInterface());
        QAccessibleTableInterface *table = list->tableInterface();
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers << table->columnDescription(column);
        // Only four headers are described, although the list also holds the reminder mark and path
        // columns.
        QCOMPARE(headers, (QStringList{"Name", "Birthday", "E-mail", "Document"}));
        QVERIFY(table->rowCount() > 0);
        // The list's accessible name is the dialog's title.
        QCOMPARE(list->text(QAccessible::Name), dialog.windowTitle());
    }

    // The dialog finds what `vornelle-cli search` finds over the same files, in the same order.
    void findsAsTheCommandLine_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("age");
        QTest::addColumn<QStringList>("names");
        // Both 24 December birthdays are found, one in each file; the form without a separator and
        // the same day given as both ends give the same result.
        QTest::newRow("one day") << "12/24" << "" << 0 << QStringList{"Bo", "Dan"};
        QTest::newRow("one day, short form") << "1224" << "" << 0 << QStringList{"Bo", "Dan"};
        QTest::newRow("same day twice") << "12/24" << "12/24" << 0 << QStringList{"Bo", "Dan"};
        // Both ends are inclusive: Dag on 28 February and Fia on 15 June, the last day, are both
        // found.
        QTest::newRow("period within the year") << "02/27" << "06/15" << 0 << QStringList{"Dag", "Cia", "Eva", "Fia"};
        // A From after the To wraps over the year end: 20 December through 10 January finds Bo and
        // Dan on 24 December and Åsa on 5 January.
        QTest::newRow("period over the year end") << "12/20" << "01/10" << 0 << QStringList{"Bo", "Dan", "Åsa"};
        // The age counts in the year each birthday falls: Bo, born 1976, turns 50 on 24 December
        // 2026, while Åsa, born 1976 too, turns 51 on 5 January 2027, so 50 finds Bo and 51 finds
        // Åsa.
        QTest::newRow("age in this year") << "12/20" << "01/10" << 50 << QStringList{"Bo"};
        QTest::newRow("age in the next year") << "12/20" << "01/10" << 51 << QStringList{"Åsa"};
        // 29 February and 28 February are kept apart, and a one-digit month is read; Cia, born
        // 1980, still counts as 46 in the common year 2026.
        QTest::newRow("29 February alone") << "02/29" << "" << 0 << QStringList{"Cia"};
        QTest::newRow("28 February alone") << "2/28" << "" << 0 << QStringList{"Dag"};
        QTest::newRow("29 February's age in a common year") << "02/29" << "" << 46 << QStringList{"Cia"};
        // From 10 February round to 5 February covers everyone in both files; the expected order
        // starts at 24 December and runs through Åsa, Dag and Cia to Fia on 15 June.
        QTest::newRow("over the year end through 29 February")
            << "02/10" << "02/05" << 0 << QStringList{"Bo", "Dan", "Åsa", "Dag", "Cia", "Eva", "Fia"};
        QTest::newRow("over the year end from 29 February")
            << "02/29" << "01/10" << 0 << QStringList{"Bo", "Dan", "Åsa", "Dag", "Cia", "Eva", "Fia"};
        QTest::newRow("to 29 February") << "02/01" << "02/29" << 0 << QStringList{"Dag", "Cia"};
        // No match; the command line then exits with 1 and the dialog shows its 'no data' message.
        QTest::newRow("nobody") << "07/01" << "" << 0 << QStringList{};
    }
    void findsAsTheCommandLine()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, age);
        QFETCH(QStringList, names);
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.work(), f.family()});
        search(dialog, from, to, age);
        // The same rows must come out of the dialog in this order before they are compared with
        // the command line's.
        QCOMPARE(column(dialog, DaySearchDialog::NameColumn), names);

        QStringList found;
        for (int row = 0; row < dialog.results()->items()->count(); ++row) {
            // The birthday text is read back with the current regional format, with 2026 given as
            // the year argument, and written as an ISO date so it can match the command line's
            // second field.
            const auto birthdate = DateFormat::strToDate(dialog.results()->items()->text(row, DaySearchDialog::BirthdayColumn),
                                                         f.regional.current(), 2026);
            QVERIFY(birthdate);
            found << dialog.results()->items()->text(row, DaySearchDialog::NameColumn) + QLatin1Char('\t')
                         + birthdate->toString(Qt::ISODate) + QLatin1Char('\t')
                         + dialog.results()->items()->text(row, DaySearchDialog::PathColumn);
        }
        // The dialog's slashes become dashes for the command line, so '12/24' is passed as '12-24'
        // and '1224' unchanged; an empty To and a zero age are left out.
        QStringList arguments{QStringLiteral("search"), QStringLiteral("--today"), QStringLiteral("2026-12-15"),
                              QStringLiteral("--from"), QString(from).replace(QLatin1Char('/'), QLatin1Char('-'))};
        if (!to.isEmpty())
            arguments << QStringLiteral("--to") << QString(to).replace(QLatin1Char('/'), QLatin1Char('-'));
        if (age > 0)
            arguments << QStringLiteral("--age") << QString::number(age);
        // The dialog reads its files in the list's alphabetical order.
        arguments << f.family() << f.work();
        const CliRun cli = runCli(arguments);
        // The command line exits with 1 when nothing is found and 0 otherwise.
        QCOMPARE(cli.exitCode, names.isEmpty() ? 1 : 0);
        QStringList cliFound;
        for (const QString &line : cli.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            // Only fields 0, 1 and 4 of each tab-separated line are kept: name, birthday and path,
            // matching the three dialog columns read above.
            cliFound << fields.at(0) + QLatin1Char('\t') + fields.at(1) + QLatin1Char('\t') + fields.at(4);
        }
        QCOMPARE(found, cliFound);

        // "No data found!" only when nothing was found.
        QCOMPARE(f.messenger.lastText() == QStringLiteral("No data found!"), names.isEmpty());
        // One hit uses the singular; every other count, zero included, reads '%1 persons found.'.
        QCOMPARE(control<QLabel>(&dialog, "lblHits")->text(),
                 names.size() == 1 ? QStringLiteral("1 person found.")
                                   : QStringLiteral("%1 persons found.").arg(names.size()));
    }

    // The birthday column is marked as sorted; its header sorts by the same rule, both ways.
    void birthdayColumnSorts()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family(), f.work()});
        search(dialog, QStringLiteral("02/10"), QStringLiteral("02/05"));
        // The order after the search is kept to check that a birthday sort in either direction
        // reproduces it.
        const QStringList found = column(dialog, DaySearchDialog::NameColumn);
        QCOMPARE(dialog.results()->currentSortColumn(), int(DaySearchDialog::BirthdayColumn));
        dialog.results()->sortBy(DaySearchDialog::NameColumn, true);
        // The ascending name sort puts Åsa before Bo.
        QCOMPARE(column(dialog, DaySearchDialog::NameColumn),
                 (QStringList{"Åsa", "Bo", "Cia", "Dag", "Dan", "Eva", "Fia"}));
        dialog.results()->sortBy(DaySearchDialog::BirthdayColumn, true);
        QCOMPARE(column(dialog, DaySearchDialog::NameColumn), found);
        dialog.results()->sortBy(DaySearchDialog::BirthdayColumn, false);
        // A descending birthday sort gives exactly the reverse of the search order.
        QStringList reversed(found.crbegin(), found.crend());
        QCOMPARE(column(dialog, DaySearchDialog::NameColumn), reversed);
    }

    void invalidDates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("focused");
        // Each case gives one format message; the focus goes to the field that failed, the From
        // field being checked before the To field.
        QTest::newRow("month 13") << "13/01" << "" << "dfFromDate";
        QTest::newRow("30 February") << "02/30" << "" << "dfFromDate";
        QTest::newRow("leading separator") << "/35" << "" << "dfFromDate";
        QTest::newRow("invalid To") << "03/01" << "04/31" << "dfToDate";
    }
    void invalidDates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, focused);
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family()});
        // Shown and waited on until active, because the focus check below needs an active window.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        search(dialog, from, to);
        QCOMPARE(f.messenger.records.size(), 1);
        QCOMPARE(f.messenger.lastText(),
                 QStringLiteral("Invalid date format. Enter 'MM/dd'! Also accepted: 'MM-DD' (ISO 8601)."));
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(dialog.results()->items()->count(), 0);
        // After the error no rows are listed and Find stays enabled for another try.
        QVERIFY(control<QPushButton>(&dialog, "pbQuery")->isEnabled());
    }

    // Short texts are completed and written back.
    void completion()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family()});
        // A space separator and a three-digit form are both completed: '12 24' becomes '12/24' and
        // '315' becomes '03/15'.
        search(dialog, QStringLiteral("12 24"), QStringLiteral("315"));
        QCOMPARE(control<QLineEdit>(&dialog, "dfFromDate")->text(), QStringLiteral("12/24"));
        QCOMPARE(control<QLineEdit>(&dialog, "dfToDate")->text(), QStringLiteral("03/15"));
    }

    // Where the regional date puts the day first, the day is typed first; ISO 8601 is read too,
    // and the hints and the message say both.
    void dayFirstAndIso_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("day first") << "24/12" << "24/12";
        QTest::newRow("day first, short") << "2412" << "24/12";
        QTest::newRow("ISO") << "12-24" << "24/12";
        QTest::newRow("ISO with year") << "2026-12-24" << "24/12";
    }
    void dayFirstAndIso()
    {
        QFETCH(QString, typed);
        Fixture f;
        RegionalSettings::LocaleFormats formats = usFormats();
        formats.shortDateFormat = QStringLiteral("dd/MM/yyyy");
        // Switches the short date to day first after the Fixture is built and before the dialog
        // reads it.
        f.regional.normaliseRegionalSettings(formats);
        DaySearchDialog dialog(f.services());
        QCOMPARE(control<QLineEdit>(&dialog, "dfFromDate")->text(), QStringLiteral("15/12"));
        QCOMPARE(control<QLineEdit>(&dialog, "dfFromDate")->toolTip(),
                 QStringLiteral("From month and day in the format 'dd/MM'. Also accepted: 'MM-DD' (ISO 8601)."));
        dialog.addFiles({f.family(), f.work()});
        // Every typed form, the ISO ones included, ends up written back day first.
        search(dialog, typed, QString());
        QVERIFY(f.messenger.records.isEmpty());
        QTEST(control<QLineEdit>(&dialog, "dfFromDate")->text(), "written");
        // Sorted here because only which persons are found matters, not their order.
        QStringList names = column(dialog, 0);
        names.sort();
        QCOMPARE(names, (QStringList{"Bo", "Dan"}));

        // Month first is now rejected: '12/24' reads as month 24, and the message names 'dd/MM'.
        search(dialog, QStringLiteral("12/24"), QString());
        QCOMPARE(f.messenger.lastText(),
                 QStringLiteral("Invalid date format. Enter 'dd/MM'! Also accepted: 'MM-DD' (ISO 8601)."));
    }

    // A file that cannot be read is named; the other files are still searched.
    void unreadableFileAmongReadable()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family(), f.work()});
        // The file is overwritten after it was added, so it fails only when the search reads it.
        QVERIFY(TestSupport::writeFile(f.work(), QByteArray("\x07not a list")));
        search(dialog, QStringLiteral("12/24"), QString());
        QCOMPARE(f.messenger.records.size(), 1);
        QVERIFY2(f.messenger.lastText().contains(f.work()), qPrintable(f.messenger.lastText()));
        // The failure message names the path, and the family file still gives Bo.
        QCOMPARE(column(dialog, DaySearchDialog::NameColumn), QStringList{"Bo"});
    }

    // Only native list files are added, each once; the open list's entry gives way to files
    // and comes back when the last is removed.
    void fileList()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        // The open list's entry stands alone at first and cannot be removed.
        dialog.setOpenList(QStringLiteral("** family **"), {person("Ola", 1980, 5, 1), person("Per", 1981, 5, 2)},
                           {false, true});
        auto *files = control<QListWidget>(&dialog, "lbFilename");
        QCOMPARE(files->count(), 1);
        QVERIFY(!control<QPushButton>(&dialog, "pbRemove")->isEnabled());

        const QString text = f.folder.filePath(QStringLiteral("list.txt"));
        const QString broken = f.folder.filePath(QStringLiteral("broken.vrn"));
        QVERIFY(TestSupport::writeFile(text, "Ola\t1980-05-01\n"));
        QVERIFY(TestSupport::writeFile(broken, "\x09garbage"));
        // Of the five paths only the two native list files are kept, each once and sorted, and the
        // open list's entry leaves the list; only the broken .vrn file produces a message.
        dialog.addFiles({f.work(), text, broken, f.work(), f.family()});
        QCOMPARE(f.messenger.records.size(), 1);
        QCOMPARE(f.messenger.lastText(), QStringLiteral("Invalid file format! broken.vrn is not a Vornelle document."));
        QCOMPARE(dialog.files().entries(), (QStringList{f.family(), f.work()}));
        QCOMPARE(files->count(), 2);

        files->selectAll();
        QVERIFY(control<QPushButton>(&dialog, "pbRemove")->isEnabled());
        files->setFocus();
        // Delete removes the selected files; with none left the open list's entry returns.
        QTest::keyClick(files, Qt::Key_Delete);
        QCOMPARE(dialog.files().entries(), QStringList{"** family **"});
    }

    // A copy of a listed file under another path is added only when the user says so.
    void possibleCopyAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("entries");
        QTest::newRow("yes") << int(MessageResult::Yes) << 2;
        QTest::newRow("no") << int(MessageResult::No) << 1;
    }
    void possibleCopyAsks()
    {
        QFETCH(int, answer);
        QFETCH(int, entries);
        Fixture f;
        const QString copy = f.folder.filePath(QStringLiteral("other/family.vrn"));
        // The copy lies in another folder and gets the original's modification time, so the dialog
        // sees a possible duplicate of a listed file.
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        QVERIFY(QFile::copy(f.family(), copy));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QFileInfo(f.family()).lastModified(), QFileDevice::FileModificationTime));
        file.close();
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family()});
        // The queued answer is what the messenger returns for the question asked next.
        f.messenger.answers.enqueue(answer);
        dialog.addFiles({copy});
        QCOMPARE(f.messenger.records.size(), 1);
        // Exactly one question, naming the copy's path; Yes adds it as a second entry, No leaves
        // one.
        QVERIFY(f.messenger.lastText().startsWith(QLatin1Char('\'') + copy + QStringLiteral("' could be the same file")));
        QCOMPARE(dialog.files().entries().size(), entries);
    }

    // The reminder files' box adds and takes out the reminder files and follows the list.
    void reminderFilesBox()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family()});
        auto *box = control<QCheckBox>(&dialog, "cbReminderFiles");
        // Enabled because a reminder file is registered.
        QVERIFY(box->isEnabled());
        box->click();
        QCOMPARE(dialog.files().entries(), (QStringList{f.family(), f.friends()}));
        box->click();
        QCOMPARE(dialog.files().entries(), QStringList{f.family()});
        // Adding the reminder file by hand checks the box, just as clicking it lists the file.
        dialog.addFiles({f.friends()});
        QVERIFY(box->isChecked());
        // Clear takes the reminder file back out, empties the From text and leaves Find disabled,
        // though family is still listed.
        control<QPushButton>(&dialog, "pbClear")->click();
        QCOMPARE(dialog.files().entries(), QStringList{f.family()});
        QCOMPARE(control<QLineEdit>(&dialog, "dfFromDate")->text(), QString());
        QVERIFY(!control<QPushButton>(&dialog, "pbQuery")->isEnabled());
    }

    // With the open list's entry alone, the main window's rows are searched with their own marks.
    void openList()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        // The marks list gives the rows' reminder marks in order: Ola unmarked and Per marked.
        dialog.setOpenList(QStringLiteral("** family **"), {person("Ola", 1980, 5, 1), person("Per", 1981, 5, 2)},
                           {false, true});
        search(dialog, QStringLiteral("05/01"), QStringLiteral("05/02"));
        QCOMPARE(column(dialog, DaySearchDialog::NameColumn), (QStringList{"Ola", "Per"}));
        QCOMPARE(column(dialog, DaySearchDialog::DocumentColumn), (QStringList{"** family **", "** family **"}));
        QCOMPARE(column(dialog, DaySearchDialog::ReminderColumn), (QStringList{"", "X"}));
        selectRows(dialog, {"Per"});
        // The reminder item stays disabled for rows of the open list, while properties can still
        // be opened.
        QVERIFY(!popupItem(dialog, "popupReminder")->isEnabled());
        QVERIFY(popupItem(dialog, "popupProperties")->isEnabled());
    }

    // Marking from the results shows in the bookkeeping; only reminder files' persons can be marked.
    void markingForTheReminder()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family()});
        // Includes friends.vrn, so 15 to 24 December finds Gun from it and Bo from family; Dan's
        // work file is not searched.
        dialog.setReminderFilesIncluded(true);
        search(dialog, QStringLiteral("12/15"), QStringLiteral("12/24"));
        QCOMPARE(column(dialog, DaySearchDialog::NameColumn), (QStringList{"Gun", "Bo"}));
        const Person gun = person("Gun", 1975, 12, 15, "gun@example.org");

        selectRows(dialog, {"Gun", "Bo"});
        // A selection that mixes a reminder file's person with another disables the item; Gun
        // alone enables it.
        QVERIFY(!popupItem(dialog, "popupReminder")->isEnabled());
        selectRows(dialog, {"Gun"});
        QAction *reminder = popupItem(dialog, "popupReminder");
        QVERIFY(reminder->isEnabled());
        QVERIFY(!reminder->isChecked());
        // Triggering marks Gun in the bookkeeping and sets the row's mark; the second trigger
        // below clears both.
        reminder->trigger();
        QVERIFY(f.reminders.isReminderPerson(f.friends(), gun));
        QCOMPARE(dialog.results()->items()->text(0, DaySearchDialog::ReminderColumn), QStringLiteral("X"));

        reminder = popupItem(dialog, "popupReminder");
        QVERIFY(reminder->isChecked());
        reminder->trigger();
        QVERIFY(!f.reminders.isReminderPerson(f.friends(), gun));
        QCOMPARE(dialog.results()->items()->text(0, DaySearchDialog::ReminderColumn), QString());
    }

    // E-mail goes to the valid addresses of the selected rows; none valid gives the warning.
    void email_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("messages");
        const QString invalid = QStringLiteral("'cia@' is not a valid e-mail address!");
        const QString none = QStringLiteral("No e-mail addresses entered for the selected people!");
        // Dag has a valid address and Eva none, so Eva is skipped without a message; Cia's 'cia@'
        // is reported, and when nothing valid remains, the second warning follows.
        QTest::newRow("valid") << QStringList{"Dag"} << QStringList{"dag@example.org"} << QStringList{};
        QTest::newRow("valid and without") << QStringList{"Dag", "Eva"} << QStringList{"dag@example.org"}
                                           << QStringList{};
        QTest::newRow("invalid only") << QStringList{"Cia"} << QStringList{} << QStringList{invalid, none};
        QTest::newRow("invalid and valid") << QStringList{"Cia", "Dag"} << QStringList{"dag@example.org"}
                                           << QStringList{invalid};
    }
    void email()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, messages);
        Fixture f;
        MailCatcher mail;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family(), f.work()});
        // 28 February to 1 March finds Dag and Cia in family and Eva in work.
        search(dialog, QStringLiteral("02/28"), QStringLiteral("03/01"));
        selectRows(dialog, selected);
        QAction *email = popupItem(dialog, "popupEmail");
        QVERIFY(email->isEnabled());
        // Cleared so only the messages from triggering the e-mail item are compared.
        f.messenger.clear();
        email->trigger();

        QStringList sentTo;
        // Every URL must carry the fixed subject; its path is the one recipient address.
        for (const QUrl &url : mail.urls) {
            QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                     QStringLiteral("Happy Birthday!"));
            sentTo << url.path();
        }
        QCOMPARE(sentTo, addresses);
        QStringList shown;
        for (const RecordingMessenger::Record &record : f.messenger.records)
            shown << record.text;
        QCOMPARE(shown, messages);
    }

    // The e-mail item needs an address among the selected rows.
    void emailItemNeedsAnAddress()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.work()});
        // Eva alone is found and has no address, so the item is disabled.
        search(dialog, QStringLiteral("03/01"), QString());
        selectRows(dialog, {"Eva"});
        QVERIFY(!popupItem(dialog, "popupEmail")->isEnabled());
    }

    // The properties of a person found open in the viewing form, and a mark applied there shows.
    void properties()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.friends()});
        search(dialog, QStringLiteral("12/15"), QString());
        selectRows(dialog, {"Gun"});
        bool shown = false;
        // Queued before the modal form opens, so it runs inside that form's event loop, marks Gun
        // as the form's Apply would, then closes it; without it the trigger below would block.
        QTimer::singleShot(0, [&shown, &f]() {
            auto *properties = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(properties);
            shown = properties->objectName() == QStringLiteral("dlgProperty");
            // Marked meanwhile, as the viewing form's Apply does.
            f.reminders.addReminderPerson(f.friends(), person("Gun", 1975, 12, 15, "gun@example.org"));
            properties->reject();
        });
        popupItem(dialog, "popupProperties")->trigger();
        QVERIFY(shown);
        // The mark made while the form was open shows in the row once it closes.
        QCOMPARE(dialog.results()->items()->text(0, DaySearchDialog::ReminderColumn), QStringLiteral("X"));
    }

    // Cancel during the reading of the files leaves no results and no "no data" message.
    void cancelWhileReading()
    {
        Fixture f;
        DaySearchDialog dialog(f.services());
        dialog.addFiles({f.family(), f.work()});
        // The first file's turn of the message loop delivers the Cancel click.
        QTimer::singleShot(0, &dialog, [&dialog]() {
            auto *cancel = control<QPushButton>(&dialog, "pbCancel");
            QVERIFY(cancel->isEnabled());
            cancel->click();
        });
        // The click lands while the files are read; afterwards no rows are listed, no message was
        // shown and Close is enabled again.
        search(dialog, QStringLiteral("12/24"), QString());
        QCOMPARE(dialog.results()->items()->count(), 0);
        QVERIFY(f.messenger.records.isEmpty());
        QVERIFY(control<QPushButton>(&dialog, "pbClose")->isEnabled());
    }
};

// The moc output included after this builds the meta-object for the Q_OBJECT class declared in
// this file.
QTEST_MAIN(tst_DaySearchDialog)
#include "tst_DaySearchDialog.moc"

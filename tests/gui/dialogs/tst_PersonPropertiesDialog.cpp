/*
 * Tests PersonPropertiesDialog, the window for adding, editing and viewing one person's name,
 * birthday and e-mail, with an astrology page and a reminder mark. Each test builds a Fixture,
 * which fixes the date formats and today's date, presets the reminder-file question and registers
 * one reminder file with Anna marked. Most tests build a dialog directly and fill it with
 * setPerson, passing the PropertyForm, the file, the mark and the person. Others open it through
 * the static showPersonProperties for a PropertySlot; that call blocks, so they inspect and close
 * the dialog from a zero-delay timer. Controls are found by object name, and messages are read
 * back from the RecordingMessenger.
 */
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"
#include "support/AcceleratorCheck.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Lets PropertyForm be used as a QTest column type in forms_data.
Q_DECLARE_METATYPE(PropertyForm)

namespace {
RegionalSettings::LocaleFormats formatsOf(const QString &shortDate)
{
    // Only the short date format is a parameter; the long date and time formats and the "."
    // separator are fixed values.
    RegionalSettings::LocaleFormats formats;
    formats.shortDateFormat = shortDate;
    formats.longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    formats.shortTimeFormat = QStringLiteral("HH:mm");
    formats.longTimeFormat = QStringLiteral("HH:mm:ss");
    formats.decimalSeparator = QStringLiteral(".");
    return formats;
}

// The services on a temporary store and a fixed day (14 December 2026), with one reminder file
// in which Anna is marked.
struct Fixture
{
    Fixture()
    {
        // The yyyy-MM-dd format is why the dates in these tests read like 1980-03-07.
        regional.normaliseRegionalSettings(formatsOf(QStringLiteral("yyyy-MM-dd")));
        settings.readSettings(store);
        // Both values are set before addReminderFile runs, so it runs with the question turned off
        // and the answer already given.
        settings.setValue<Setting::ShowReminderFileQuestion>(false);
        settings.setValue<Setting::ReminderFileAnswer>(true);
        // Without the reminder file no test's reminder state would mean anything, so the run
        // stops.
        if (!reminders.addReminderFile(reminderFile()))
            qFatal("The reminder file could not be set up");
        reminders.addReminderPerson(reminderFile(), anna);
    }
    QString reminderFile() const { return folder.filePath(QStringLiteral("friends.vrn")); }
    // Gathers the services the dialog takes; each dialog in a test gets them from the same
    // fixture.
    PersonPropertiesServices services() { return {languages, regional, clock, messenger, reminders, dateText}; }

    // Members are built in declaration order: the folder exists before store takes its path,
    // regional is built before dateText, and store, settings and clock are built before reminders.
    QTemporaryDir folder;
    // Today is 14 December 2026, which fixes Anna's age at 46 and the upper year limit of 2026 in
    // the refusal rows.
    Clock clock{QDate(2026, 12, 14)};
    Languages languages;
    RecordingMessenger messenger;
    RegionalSettings regional{languages};
    RegistryStore store{folder.filePath(QStringLiteral("Vornelle.reg")), clock};
    // Made with an empty path; the values are read from store in the constructor.
    Settings settings{QString()};
    ReminderBookkeeping reminders{store, settings, clock, languages, messenger};
    // dateText refers to this flag, so it is declared first.
    bool showCalendarWarning = true;
    DateText dateText{regional.current(), clock, languages, messenger, showCalendarWarning};
    // Anna is the marked person; Bo, who has no e-mail, is not marked.
    const Person anna{QStringLiteral("Anna"), QStringLiteral("anna@example.org"), DateValues::encode(1980, 3, 7)};
    const Person bo{QStringLiteral("Bo"), QString(), DateValues::encode(1975, 6, 1)};
};

template <typename T>
T *control(QWidget *dialog, const char *name)
{
    // Finds a child by object name and ends the run if it is absent, so callers never receive
    // null.
    T *found = dialog->findChild<T *>(QLatin1StringView(name));
    if (!found)
        qFatal("No control %s", name);
    return found;
}

QLineEdit *edit(QWidget *dialog, const char *name)
{
    return control<QLineEdit>(dialog, name);
}
QPushButton *button(QWidget *dialog, const char *name)
{
    return control<QPushButton>(dialog, name);
}
QTabWidget *pages(QWidget *dialog)
{
    return control<QTabWidget>(dialog, "picTab");
}
} // namespace

class tst_PersonPropertiesDialog : public QObject
{
    Q_OBJECT

private slots:
    // No two controls shown together share an accelerator letter, in either language.
    void accelerators_data()
    {
        TestSupport::addLanguageRows();
    }
    void accelerators()
    {
        QFETCH(int, language);
        Fixture f;
        f.languages.setLanguage(language, f.messenger);
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        QStringList found;
        found += AcceleratorCheck::windowClashes(&dialog);
        found.removeDuplicates();
        // Duplicates are dropped so that each clash appears only once in the failure message.
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The object names are the ones the language files address; every control a user works
    // with has an accessible name.
    void controlsAndNames()
    {
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        QCOMPARE(dialog.objectName(), QStringLiteral("dlgProperty"));
        // These are the names the language files address; each must exist, and a missing one
        // becomes the failure message.
        for (const char *name : {"picTab", "tabGeneral", "tabAstrology", "imgPerson", "lblName", "dfsName", "lblAge",
                                 "lblAgeValue", "lblBirthday", "dfdBirthday", "lblEmail", "dfsEmail", "grpStarSign",
                                 "lblZodiac", "imgZodiac", "grpChinese", "lblChinese", "lblElement", "lblElementValue",
                                 "lblPolarity", "lblPolarityValue", "imgChinese", "cbReminder", "cbNoYear", "pbOk",
                                 "pbCancel"})
            QVERIFY2(dialog.findChild<QWidget *>(QLatin1StringView(name)), name);

        QCOMPARE(control<QLabel>(&dialog, "lblName")->text(), QStringLiteral("&Name:"));
        QCOMPARE(control<QLabel>(&dialog, "lblBirthday")->text(), QStringLiteral("&Birthday:"));
        QCOMPARE(control<QLabel>(&dialog, "lblEmail")->text(), QStringLiteral("&E-mail:"));
        // The buddies let each label's accelerator letter move the focus to its edit.
        QCOMPARE(control<QLabel>(&dialog, "lblName")->buddy(), edit(&dialog, "dfsName"));
        QCOMPARE(control<QLabel>(&dialog, "lblBirthday")->buddy(), edit(&dialog, "dfdBirthday"));
        QCOMPARE(control<QLabel>(&dialog, "lblEmail")->buddy(), edit(&dialog, "dfsEmail"));
        QCOMPARE(control<QLabel>(&dialog, "lblAge")->text(), QStringLiteral("Age:"));
        QCOMPARE(control<QGroupBox>(&dialog, "grpStarSign")->title(), QStringLiteral("Star Sign"));
        QCOMPARE(control<QGroupBox>(&dialog, "grpChinese")->title(), QStringLiteral("Chinese Astrology"));
        QCOMPARE(control<QCheckBox>(&dialog, "cbReminder")->text(), QStringLiteral("&Reminder"));
        QCOMPARE(control<QCheckBox>(&dialog, "cbReminder")->toolTip(),
                 QStringLiteral("Adds or removes the person from the Reminder."));
        QCOMPARE(control<QCheckBox>(&dialog, "cbNoYear")->text(), QStringLiteral("&Year not known"));
        QCOMPARE(control<QCheckBox>(&dialog, "cbNoYear")->toolTip(),
                 QStringLiteral("Only the day and month of the birthday are known: no age is shown."));
        QCOMPARE(pages(&dialog)->tabText(0), QStringLiteral("General"));
        QCOMPARE(pages(&dialog)->tabText(1), QStringLiteral("Astrology"));

        QCOMPARE(edit(&dialog, "dfsName")->accessibleName(), QStringLiteral("Name"));
        QCOMPARE(edit(&dialog, "dfdBirthday")->accessibleName(), QStringLiteral("Birthday"));
        QCOMPARE(edit(&dialog, "dfsEmail")->accessibleName(), QStringLiteral("E-mail"));
        // A button without text must still have an accessible name; a failure is named by the
        // button's object name.
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
            QVERIFY2(!b->text().isEmpty() || !b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    }

    void forms_data()
    {
        QTest::addColumn<PropertyForm>("form");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("editsEnabled");
        QTest::addColumn<bool>("reminderEnabled");
        QTest::addColumn<bool>("reminderChecked");
        QTest::addColumn<QString>("okText");
        QTest::addColumn<QString>("cancelText");
        QTest::addColumn<bool>("cancelEnabled");
        QTest::addColumn<QString>("focused");

        // The columns are the title, whether the edits are on, the mark's enabled and checked
        // state, the two button captions, whether the second button is enabled, and the control
        // that has the focus.
        QTest::newRow("adding") << PropertyForm::Adding << "friends.vrn" << "Add Person" << true << true << false
                                << "OK" << "Cancel" << true << "dfsName";
        // Editing starts with the focus in the birthday field; adding starts in the name field.
        QTest::newRow("editing") << PropertyForm::Editing << "friends.vrn" << "Anna Properties" << true << true << true
                                 << "OK" << "Cancel" << true << "dfdBirthday";
        // Viewing without a file: nothing can be edited or marked, the buttons read Close and
        // &Apply, and Apply stays off.
        QTest::newRow("viewing, no file") << PropertyForm::Viewing << "" << "Anna Properties" << false << false << false
                                          << "Close" << "&Apply" << false << "pbOk";
    }
    void forms()
    {
        QFETCH(PropertyForm, form);
        QFETCH(QString, path);
        Fixture f;
        // An empty path row gives a null file name.
        const QString file = path.isEmpty() ? QString() : f.folder.filePath(path);
        if (form == PropertyForm::Viewing) {
            // The viewing form is opened through its slot; the test looks at it while it runs.
            PersonPropertiesDialog *shown = nullptr;
            // Queued before showPersonProperties blocks: it checks the dialog and then closes the
            // slot, which also happens when a check inside check() fails and returns early.
            QTimer::singleShot(0, this, [&] {
                shown = qobject_cast<PersonPropertiesDialog *>(QApplication::activeModalWidget());
                if (shown)
                    check(shown);
                PersonPropertiesDialog::closeProperty(PropertySlot::ReminderWindow);
            });
            PersonPropertiesDialog::showPersonProperties(PropertySlot::ReminderWindow, f.anna, file, f.services());
            // shown stays null if no modal dialog was active when the timer fired.
            QVERIFY(shown);
            return;
        }
        PersonPropertiesDialog dialog(f.services());
        // A new person is never marked yet.
        dialog.setPerson(form, file, form != PropertyForm::Adding && f.reminders.isReminderPerson(file, f.anna), f.anna);
        dialog.show();
        // Waits for activation so that the focus checks see the dialog's real focus widget.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        check(&dialog);
    }

    void refusalsFocusTheField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("dateAfter");

        // dateAfter is the birthday field's text after the refusal; in every row it is the date
        // the dialog opened with.
        QTest::newRow("no name") << "dfsName" << "" << "Name must be entered!" << "1980-03-07";
        QTest::newRow("invalid date") << "dfdBirthday" << "1980-3" << "1980-3 is not a valid date!" << "1980-03-07";
        // The upper year bound is the clock's year, 2026.
        QTest::newRow("future date") << "dfdBirthday" << "2027-01-01" << "Year must be between 0001 and 2026."
                                     << "1980-03-07";
        QTest::newRow("not a leap year") << "dfdBirthday" << "1981-02-29" << "1981 is not a leap year!" << "1980-03-07";
        QTest::newRow("invalid e-mail") << "dfsEmail" << "anna@@example.org"
                                        << "'anna@@example.org' is not a valid e-mail address!" << "1980-03-07";
    }
    // Enter runs OK: a refused field gets the focus on the general page and the dialog stays open.
    void refusalsFocusTheField()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *typedInto = edit(&dialog, qPrintable(field));
        typedInto->setFocus();
        typedInto->selectAll();
        // The selection is deleted first so that the typed text replaces the field, including in
        // the no-name row where nothing is typed.
        QTest::keyClick(typedInto, Qt::Key_Delete);
        QTest::keyClicks(typedInto, typed);
        // Return presses OK, which runs the checks.
        QTest::keyClick(typedInto, Qt::Key_Return);

        QVERIFY(dialog.isVisible());
        // The result stays Rejected, QDialog's starting value, because OK was refused.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Each refusal shows exactly one message.
        QCOMPARE(f.messenger.records.size(), 1);
        QTEST(f.messenger.lastText(), "message");
        QCOMPARE(pages(&dialog)->currentIndex(), 0);
        QCOMPARE(dialog.focusWidget(), typedInto);
        // In the date rows the refused text is replaced by the opening date; in the other rows the
        // date is untouched.
        QTEST(edit(&dialog, "dfdBirthday")->text(), "dateAfter");
    }

    void enterAcceptsAValidEdit()
    {
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *date = edit(&dialog, "dfdBirthday");
        QCOMPARE(dialog.focusWidget(), date);
        date->selectAll();
        // Letters and other separators are not taken.
        QTest::keyClicks(date, QStringLiteral("1x9.8/1a0501"));
        QCOMPARE(date->text(), QStringLiteral("19810501"));
        // Once the date is edited the reminder box is disabled, and reminderEnabled() is still
        // false after accepting.
        QVERIFY(!control<QCheckBox>(&dialog, "cbReminder")->isEnabled());
        QTest::keyClick(date, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.person(), Person(QStringLiteral("Anna"), QStringLiteral("anna@example.org"),
                                         DateValues::encode(1981, 5, 1)));
        QVERIFY(!dialog.reminderEnabled());
        QVERIFY(f.messenger.records.isEmpty());
    }

    void escapeCancels()
    {
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Adding, f.reminderFile(), false, f.bo);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *name = edit(&dialog, "dfsName");
        QCOMPARE(dialog.focusWidget(), name);
        name->selectAll();
        // 81 characters are typed and 80 kept, so the name is cut off at 80.
        QTest::keyClicks(name, QString(81, QLatin1Char('n')));
        QCOMPARE(name->text(), QString(80, QLatin1Char('n')));
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Leaving the date for another control shows the calendar-reform warning once; closing the
    // dialog with Esc does not check the date at all.
    void reformWarningOnlyOnLeavingTheField()
    {
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *date = edit(&dialog, "dfdBirthday");
        date->selectAll();
        // 1500 lies before the calendar reform, so leaving the field by Tab gives one warning.
        QTest::keyClicks(date, QStringLiteral("1500-01-01"));
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(f.messenger.records.size(), 1);
        QCOMPARE(f.messenger.records.first().kind, MessageKind::Warning);
        // The box beside the date is next.
        QCOMPARE(dialog.focusWidget(), control<QCheckBox>(&dialog, "cbNoYear"));

        date->setFocus();
        date->selectAll();
        // An even earlier date, left by Esc: no second warning, and the count stays at 1.
        QTest::keyClicks(date, QStringLiteral("1400-01-01"));
        QTest::keyClick(date, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.messenger.records.size(), 1);
    }

    void astrologyPage()
    {
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *date = edit(&dialog, "dfdBirthday");
        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("1981-02-29"));
        // Turning the page checks the date: it stays on the general page with the date of the opening.
        pages(&dialog)->setCurrentIndex(1);
        QCOMPARE(pages(&dialog)->currentIndex(), 0);
        QCOMPARE(f.messenger.lastText(), QStringLiteral("1981 is not a leap year!"));
        QCOMPARE(date->text(), QStringLiteral("1980-03-07"));
        QCOMPARE(dialog.focusWidget(), date);

        date->selectAll();
        QTest::keyClicks(date, QStringLiteral("1990-06-15"));
        // Ctrl+Tab turns the page from the date field once the valid date is accepted.
        QTest::keyClick(date, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(pages(&dialog)->currentIndex(), 1);
        // These texts are for 1990-06-15, which the fixed clock places at 36 years.
        QCOMPARE(control<QLabel>(&dialog, "lblZodiac")->text(), QStringLiteral("Gemini  (22 May - 21 Jun)"));
        QCOMPARE(control<QLabel>(&dialog, "lblChinese")->text(), QStringLiteral("15 Jun 1990 is The Year of The Horse"));
        QCOMPARE(control<QLabel>(&dialog, "lblElementValue")->text(), QStringLiteral("Metal"));
        QCOMPARE(control<QLabel>(&dialog, "lblPolarityValue")->text(), QStringLiteral("Yang"));
        QVERIFY(!control<QLabel>(&dialog, "imgZodiac")->pixmap().isNull());
        QVERIFY(!control<QLabel>(&dialog, "imgChinese")->pixmap().isNull());
        QCOMPARE(control<QLabel>(&dialog, "imgChinese")->accessibleName(), QStringLiteral("Horse"));
        QCOMPARE(control<QLabel>(&dialog, "lblAgeValue")->text(), QStringLiteral("36 years"));
        // The tooltip gives the weekday, the day of the year and the week; 31+28+31+30+31+15 = 166
        // for 15 June 1990.
        QCOMPARE(edit(&dialog, "dfdBirthday")->toolTip(), QStringLiteral("Friday, day 166, week 24"));
    }

    // The viewing form of a reminder file's person: a click on the mark offers Apply, which marks
    // at once; the slot's dialog follows a change of formats and closes on request.
    void viewingAppliesTheMark()
    {
        Fixture f;
        bool ran = false;
        // Runs inside the modal dialog; a failed QVERIFY returns from this lambda only, so ran
        // stays false and the QVERIFY(ran) below catches it.
        const auto checks = [&] {
            auto *dialog = qobject_cast<PersonPropertiesDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QPushButton *ok = button(dialog, "pbOk");
            // In the viewing form the second button, pbCancel, is the Apply button.
            QPushButton *apply = button(dialog, "pbCancel");
            auto *mark = control<QCheckBox>(dialog, "cbReminder");
            QVERIFY(mark->isEnabled());
            QVERIFY(!mark->isChecked());
            QVERIFY(!apply->isEnabled());
            QVERIFY(!edit(dialog, "dfsName")->isEnabled());

            // Ticking the mark turns the first button into Cancel and makes Apply the default, but
            // stores nothing yet.
            QTest::mouseClick(mark, Qt::LeftButton);
            QCOMPARE(ok->text(), QStringLiteral("Cancel"));
            QVERIFY(!ok->isDefault());
            QVERIFY(apply->isEnabled());
            QVERIFY(apply->isDefault());
            QVERIFY(!f.reminders.isReminderPerson(f.reminderFile(), f.bo));

            // Apply stores Bo's mark at once and keeps Anna's.
            QTest::mouseClick(apply, Qt::LeftButton);
            QVERIFY(f.reminders.isReminderPerson(f.reminderFile(), f.bo));
            QVERIFY(f.reminders.isReminderPerson(f.reminderFile(), f.anna));
            QCOMPARE(ok->text(), QStringLiteral("Close"));
            QVERIFY(!apply->isEnabled());
            ran = true;
        };
        // The dialog is closed whatever the checks find.
        QTimer::singleShot(0, this, [&] {
            checks();
            // Closing the slot ends the blocking showPersonProperties call below.
            PersonPropertiesDialog::closeProperty(PropertySlot::DaySearch);
        });
        PersonPropertiesDialog::showPersonProperties(PropertySlot::DaySearch, f.bo, f.reminderFile(), f.services());
        QVERIFY(ran);
        QVERIFY(f.messenger.records.isEmpty());
        // The slot is free again: closing it finds nothing to close.
        PersonPropertiesDialog::closeProperty(PropertySlot::DaySearch);
    }

    // Every caption fits its control, in both built-in languages and on both pages.
    void nothingClipped_data()
    {
        TestSupport::addLanguageRows();
    }
    void nothingClipped()
    {
        QFETCH(int, language);
        Fixture f;
        f.languages.setLanguage(language, f.messenger);
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        // Shows the dialog and checks every named widget on both pages against its minimum size.
        checkNothingClipped(dialog);
    }

    // The year-less forms of the texts fit too.
    void nothingClippedWithoutAYear_data()
    {
        TestSupport::addLanguageRows();
    }
    void nothingClippedWithoutAYear()
    {
        QFETCH(int, language);
        Fixture f;
        f.languages.setLanguage(language, f.messenger);
        PersonPropertiesDialog dialog(f.services());
        // The year 1604 is what the dialog stores for a birthday without a known year, as
        // yearUnknownByKeyboard shows, so here the box starts ticked.
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), false,
                         Person(QStringLiteral("Cleo"), QString(), DateValues::encode(1604, 12, 24)));
        checkNothingClipped(dialog);
    }

    // The whole of it by keyboard: Tab to the box, Space ticks it, the date keeps its day and
    // month and loses its year, Enter accepts.
    void yearUnknownByKeyboard()
    {
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *date = edit(&dialog, "dfdBirthday");
        auto *noYear = control<QCheckBox>(&dialog, "cbNoYear");
        QVERIFY(!noYear->isChecked());
        // Tab moves from the date to the year box beside it.
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(dialog.focusWidget(), noYear);
        QTest::keyClick(noYear, Qt::Key_Space);
        QVERIFY(noYear->isChecked());
        // The date drops its year and keeps MM-DD from the yyyy-MM-dd format.
        QCOMPARE(date->text(), QStringLiteral("03-07"));
        QCOMPARE(control<QLabel>(&dialog, "lblAgeValue")->text(), QStringLiteral("Year not known"));
        // The date is to be looked at again in its new form.
        QCOMPARE(dialog.focusWidget(), date);
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting stores the year-less birthday under the year 1604.
        QCOMPARE(dialog.person(), Person(QStringLiteral("Anna"), QStringLiteral("anna@example.org"),
                                         DateValues::encode(1604, 3, 7)));
        QVERIFY(f.messenger.records.isEmpty());
    }

    // Typed as "--MM-DD", the date ticks the box when the field is left.
    void isoFormTicksTheBox()
    {
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        dialog.setPerson(PropertyForm::Adding, f.reminderFile(), false, f.bo);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QLineEdit *date = edit(&dialog, "dfdBirthday");
        date->setFocus();
        date->selectAll();
        // The two leading dashes leave the year out.
        QTest::keyClicks(date, QStringLiteral("--12-24"));
        QTest::keyClick(date, Qt::Key_Tab);
        QVERIFY(control<QCheckBox>(&dialog, "cbNoYear")->isChecked());
        // The dashes are dropped and the box is ticked, as if it had been clicked.
        QCOMPARE(date->text(), QStringLiteral("12-24"));
        QCOMPARE(control<QLabel>(&dialog, "lblAgeValue")->text(), QStringLiteral("Year not known"));
    }

    // A person of a list that cannot be changed: the box shows the state and cannot be changed.
    void yearUnknownFollowsTheEdits_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << false;
        QTest::newRow("read-only") << true;
    }
    void yearUnknownFollowsTheEdits()
    {
        QFETCH(bool, readOnly);
        Fixture f;
        PersonPropertiesDialog dialog(f.services());
        // The read-only state decides only whether the box can be changed; the box still shows the
        // year-less state.
        dialog.setListReadOnly(readOnly);
        dialog.setPerson(PropertyForm::Editing, f.reminderFile(), false,
                         Person(QStringLiteral("Cleo"), QString(), DateValues::encode(1604, 2, 29)));
        auto *noYear = control<QCheckBox>(&dialog, "cbNoYear");
        QVERIFY(noYear->isChecked());
        QCOMPARE(noYear->isEnabled(), !readOnly);
        // 29 February is shown without a year in MM-DD form.
        QCOMPARE(edit(&dialog, "dfdBirthday")->text(), QStringLiteral("02-29"));
        QCOMPARE(control<QLabel>(&dialog, "lblAgeValue")->text(), QStringLiteral("Year not known"));
    }

private:
    // Fails for any named, visible widget smaller than its minimum size hint in either dimension,
    // on each of the two pages.
    void checkNothingClipped(PersonPropertiesDialog &dialog)
    {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        for (int page = 0; page < 2; ++page) {
            pages(&dialog)->setCurrentIndex(page);
            QCOMPARE(pages(&dialog)->currentIndex(), page);
            // The dialog grows to what the page's texts ask for.
            QCoreApplication::processEvents();
            for (QWidget *widget : dialog.findChildren<QWidget *>()) {
                // Only named widgets are checked; hidden ones and those without a name are
                // skipped.
                if (!widget->isVisible() || widget->objectName().isEmpty())
                    continue;
                QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(widget->objectName()));
                QVERIFY2(widget->height() >= widget->minimumSizeHint().height(), qPrintable(widget->objectName()));
            }
        }
    }

    // Compares a dialog against the current forms_data row; QFETCH and QTEST read that row, so
    // this works only while forms runs, including from its timer.
    void check(PersonPropertiesDialog *dialog)
    {
        QTEST(dialog->windowTitle(), "title");
        QFETCH(bool, editsEnabled);
        for (const char *name : {"dfsName", "dfdBirthday", "dfsEmail"})
            QCOMPARE(edit(dialog, name)->isEnabled(), editsEnabled);
        QCOMPARE(edit(dialog, "dfsName")->text(), QStringLiteral("Anna"));
        QCOMPARE(edit(dialog, "dfdBirthday")->text(), QStringLiteral("1980-03-07"));
        QCOMPARE(edit(dialog, "dfsEmail")->text(), QStringLiteral("anna@example.org"));
        // From 1980-03-07 to 2026-12-14 is 46 whole years.
        QCOMPARE(control<QLabel>(dialog, "lblAgeValue")->text(), QStringLiteral("46 years"));
        QTEST(control<QCheckBox>(dialog, "cbReminder")->isEnabled(), "reminderEnabled");
        QTEST(control<QCheckBox>(dialog, "cbReminder")->isChecked(), "reminderChecked");
        QTEST(button(dialog, "pbOk")->text(), "okText");
        QVERIFY(button(dialog, "pbOk")->isEnabled());
        // OK is the default button in every form, so Return presses it.
        QVERIFY(button(dialog, "pbOk")->isDefault());
        QTEST(button(dialog, "pbCancel")->text(), "cancelText");
        QTEST(button(dialog, "pbCancel")->isEnabled(), "cancelEnabled");
        QFETCH(QString, focused);
        QVERIFY(dialog->focusWidget());
        // The object name of the focus widget must match the row's focused column.
        QCOMPARE(dialog->focusWidget()->objectName(), focused);
        QCOMPARE(pages(dialog)->currentIndex(), 0);
    }
};

QTEST_MAIN(tst_PersonPropertiesDialog)
#include "tst_PersonPropertiesDialog.moc"

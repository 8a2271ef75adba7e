/*
 * Tests the person properties logic without any widgets. Each test builds a Fixture with a fixed
 * clock, languages, regional settings, a recording messenger and a session on a temporary folder,
 * then hands the fixture's services to PersonProperties. The test loads a person with setPerson
 * and a form, then drives the object through the edit, leave, click, confirm and apply calls a
 * dialog would make. Results are read from the object's getters, from the messages the
 * RecordingMessenger recorded, and from the session's reminder bookkeeping, whose marked entries
 * are strings like Anna and Bo. The default clock date 2026-12-14 fixes every age, future-date and
 * birthday-icon outcome unless a test passes another date.
 */
#include "ReminderTestSupport.h"

#include "core/DateText.h"
#include "core/RegionalSettings.h"
#include "reminders/PersonProperties.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace ReminderTestSupport;

// Registering these enums lets them serve as QTest data columns, so QFETCH and QTEST can carry
// them from the _data slots into the tests.
Q_DECLARE_METATYPE(PropertyForm)
Q_DECLARE_METATYPE(PropertyControl)
Q_DECLARE_METATYPE(PersonIcon)

namespace {
// Builds a complete LocaleFormats in which only the short date form varies. The long forms, the
// time forms and the '.' decimal separator stay fixed, so any difference between rows comes from
// the short date alone.
RegionalSettings::LocaleFormats formatsOf(const QString &shortDate)
{
    RegionalSettings::LocaleFormats formats;
    formats.shortDateFormat = shortDate;
    formats.longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    formats.shortTimeFormat = QStringLiteral("HH:mm");
    formats.longTimeFormat = QStringLiteral("HH:mm:ss");
    formats.decimalSeparator = QStringLiteral(".");
    return formats;
}

// The dialog's services on a temporary store, with one reminder file in which Anna is marked.
struct Fixture
{
    // Members are built in declaration order, not in the order of this initializer list. The
    // folder, clock, languages and messenger are declared before session and dateText, which take
    // them as arguments, and showCalendarWarning is declared before dateText.
    explicit Fixture(const QDate &today = QDate(2026, 12, 14))
        : clock(today), session(folder.filePath(QStringLiteral("Vornelle.reg")), clock, languages, messenger),
          dateText(regional.current(), clock, languages, messenger, showCalendarWarning)
    {
        // Every test starts from the ISO short date form; tests that need another form call
        // normaliseRegionalSettings again after construction.
        regional.normaliseRegionalSettings(formatsOf(QStringLiteral("yyyy-MM-dd")));
        // Both settings are stored before addReminderFile runs, so the file is added under these
        // values.
        session.settings.setValue<Setting::ShowReminderFileQuestion>(false);
        session.settings.setValue<Setting::ReminderFileAnswer>(true);
        // The list file is written empty first. If writing it or adding it fails, qFatal ends the
        // whole run, since every test relies on the file being registered.
        if (!writeListFile(reminderFile(), {}) || !session.reminders.addReminderFile(reminderFile()))
            qFatal("The reminder file could not be set up");
        // Anna is both a reminder person and an already shown person in the reminder file. That is
        // why marked() starts as {Anna} and listShownPersons gives {Anna}.
        session.reminders.addReminderPerson(reminderFile(), anna);
        session.reminders.addAlreadyShownPerson(reminderFile(), anna);
    }
    QString reminderFile() const { return folder.filePath(QStringLiteral("friends.vrn")); }
    // This path is never written or added to the reminders, so a person opened with it is not in
    // the reminder file.
    QString otherFile() const { return folder.filePath(QStringLiteral("other.vrn")); }
    PersonPropertiesServices services()
    {
        // The order of these services must match the members of PersonPropertiesServices, since
        // they are passed as a braced list.
        return {languages, regional, clock, messenger, session.reminders, dateText};
    }
    // The marks are read with the argument "0" rather than a file path. Their entries take the
    // form of the Anna and Bo constants below.
    QStringList marked() const { return session.reminders.listReminderPersons(QStringLiteral("0")); }

    QTemporaryDir folder;
    Clock clock;
    Languages languages;
    RecordingMessenger messenger;
    RegionalSettings regional{languages};
    Session session;
    // DateText receives this flag in the constructor. The calendarReform test reads it back to see
    // whether the user's tick in the warning turned it off.
    bool showCalendarWarning = true;
    DateText dateText;
    // person() comes from the test support header. Anna's 1980-03-07 birthdate gives "46 years" on
    // 2026-12-14, because her birthday has already passed that year.
    const Person anna = person(QStringLiteral("Anna"), 1980, 3, 7, QStringLiteral("anna@example.org"));
    // Bo's birthday, 12-14, falls on the fixture's default today.
    const Person bo = person(QStringLiteral("Bo"), 1975, 12, 14);
};

// A marked entry is the name, character code 31, then a numeric suffix. In okAppliesTheMark, Cleo
// is added with Bo's date and gets Bo's suffix, so the suffix follows the birthdate rather than
// the name.
const QString Anna = QStringLiteral("Anna") + QChar(31) + QStringLiteral("29287");
const QString Bo = QStringLiteral("Bo") + QChar(31) + QStringLiteral("27742");
} // namespace

class tst_PersonProperties : public QObject
{
    Q_OBJECT

private slots:
    // Each row fixes the form, whether the person's file is the reminder file, and whether the
    // list is read-only. The remaining columns are the dialog state expected from that setup.
    void forms_data()
    {
        QTest::addColumn<PropertyForm>("form");
        QTest::addColumn<bool>("inReminderFile");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("editsEnabled");
        QTest::addColumn<bool>("reminderEnabled");
        QTest::addColumn<bool>("reminderChecked");
        QTest::addColumn<QString>("okCaption");
        QTest::addColumn<QString>("cancelCaption");
        QTest::addColumn<bool>("cancelEnabled");
        QTest::addColumn<PropertyControl>("firstFocus");
        QTest::addColumn<PersonIcon>("icon");

        QTest::newRow("adding") << PropertyForm::Adding << true << false << "Add Person" << true << true << false
                                << "BUTTON_OK" << "BUTTON_Cancel" << true << PropertyControl::Name
                                << PersonIcon::AddUser;
        // Editing opens with focus on the birthday and the box ticked, because Anna is marked in
        // the reminder file.
        QTest::newRow("editing a marked person") << PropertyForm::Editing << true << false << "Anna Properties" << true
                                                 << true << true << "BUTTON_OK" << "BUTTON_Cancel" << true
                                                 << PropertyControl::Birthday << PersonIcon::User;
        // With an empty path, isReminderPerson is asked about no file, and the row expects the box
        // unticked. A read-only list also disables both the edits and the box.
        QTest::newRow("editing, list read-only") << PropertyForm::Editing << false << true << "Anna Properties"
                                                 << false << false << false << "BUTTON_OK" << "BUTTON_Cancel" << true
                                                 << PropertyControl::Birthday << PersonIcon::User;
        // In the Viewing form, OK reads Close and the second button reads Apply but starts
        // disabled. Focus goes to the OK button, and the edits stay disabled whether or not a file
        // is given.
        QTest::newRow("viewing without a file") << PropertyForm::Viewing << false << false << "Anna Properties"
                                                << false << false << false << "BUTTON_Close" << "BUTTON_Apply"
                                                << false << PropertyControl::OkButton << PersonIcon::User;
        QTest::newRow("viewing a marked person") << PropertyForm::Viewing << true << false << "Anna Properties"
                                                 << false << true << true << "BUTTON_Close" << "BUTTON_Apply"
                                                 << false << PropertyControl::OkButton << PersonIcon::User;
    }
    void forms()
    {
        QFETCH(PropertyForm, form);
        QFETCH(bool, inReminderFile);
        QFETCH(bool, readOnly);
        Fixture f;
        PersonProperties properties(f.services());
        // This must come before setPerson, which sets the enabled states.
        properties.setListReadOnly(readOnly);
        const QString path = inReminderFile ? f.reminderFile() : QString();
        // A new person is never marked yet.
        const bool marked = form != PropertyForm::Adding && f.session.reminders.isReminderPerson(path, f.anna);
        properties.setPerson(form, path, marked, f.anna);
        // useViewingButtons is called only after setPerson, and only for the Viewing form. Without
        // it, the Close and Apply captions in the Viewing rows would not appear.
        if (form == PropertyForm::Viewing)
            properties.useViewingButtons();

        QTEST(properties.caption(), "caption");
        QTEST(properties.editsEnabled(), "editsEnabled");
        QTEST(properties.reminderEnabled(), "reminderEnabled");
        QTEST(properties.reminderChecked(), "reminderChecked");
        QTEST(properties.okButton().captionKey, "okCaption");
        QVERIFY(properties.okButton().enabled);
        QVERIFY(properties.okButton().isDefault);
        QTEST(properties.cancelButton().captionKey, "cancelCaption");
        QTEST(properties.cancelButton().enabled, "cancelEnabled");
        QTEST(properties.firstFocus(), "firstFocus");
        QTEST(properties.icon(), "icon");
        // 1980-03-07 in the ISO form set by the fixture. The date text does not depend on the form
        // or row.
        QCOMPARE(properties.dateText(), QStringLiteral("1980-03-07"));
        QCOMPARE(properties.ageText(), QStringLiteral("46 years"));
        QCOMPARE(properties.page(), PropertyPage::General);
        // The edits' hints show while they can be edited.
        QFETCH(bool, editsEnabled);
        QCOMPARE(properties.nameHint().toolTip, editsEnabled ? QStringLiteral("The person's name.") : QString());
        // In the tooltip, day 67 is 31 days of January, plus 29 of leap-year February, plus 7. The
        // description part is empty whenever the edits are disabled.
        QCOMPARE(properties.dateHint(),
                 (PropertyHint{QStringLiteral("Friday, day 67, week 10"),
                               editsEnabled ? QStringLiteral("Year, month and day when the person is born. "
                                                             "Type it as 'YYYY-MM-DD'.")
                                            : QString()}));
        // Opening the dialog in any form shows no message.
        QVERIFY(f.messenger.records.isEmpty());
    }

    // Each row is one invalid entry. The columns give the single message expected, the control
    // that should take focus, and the date text left in the edit after refusal.
    void confirmRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::addColumn<PropertyControl>("focus");
        QTest::addColumn<QString>("dateAfter");

        const QString given = QStringLiteral("1980-03-07");
        // An empty name and a name of blanks give the same message, so the name is checked after
        // trimming.
        QTest::newRow("no name") << "" << given << "" << "Name must be entered!" << PropertyControl::Name << given;
        QTest::newRow("blanks for a name")
            << "   " << given << "" << "Name must be entered!" << PropertyControl::Name << given;
        QTest::newRow("no date") << "Anna" << "" << "" << "Date must be entered!" << PropertyControl::Birthday << given;
        QTest::newRow("one separator")
            << "Anna" << "1980-3" << "" << "1980-3 is not a valid date!" << PropertyControl::Birthday << given;
        QTest::newRow("no such day")
            << "Anna" << "1980-02-30" << "" << "1980-02-30 is not a valid date!" << PropertyControl::Birthday << given;
        // 2026-12-15 is one day after the fixture's today, so it is refused as a future date. A
        // date in the next year, shown below, gets the year-range message instead, whose upper
        // bound 2026 is the current year.
        QTest::newRow("future date") << "Anna" << "2026-12-15" << ""
                                     << "It is not possible to enter a future date!" << PropertyControl::Birthday << given;
        QTest::newRow("next year") << "Anna" << "2027-01-01" << "" << "Year must be between 0001 and 2026."
                                   << PropertyControl::Birthday << given;
        // 1900 is divisible by 100 but not by 400, so it has no 29 February. The refusal names the
        // leap year rather than giving the general invalid-date message.
        QTest::newRow("not a leap year")
            << "Anna" << "1900-02-29" << "" << "1900 is not a leap year!" << PropertyControl::Birthday << given;
        // In the e-mail rows the date is valid, so the typed date stays in the edit. In the date
        // rows it reverts to Anna's given 1980-03-07.
        QTest::newRow("two at signs") << "Anna" << "1990-05-01" << "a@b@example.org"
                                      << "'a@b@example.org' is not a valid e-mail address!" << PropertyControl::Email
                                      << "1990-05-01";
        QTest::newRow("blank in the address") << "Anna" << "1990-05-01" << "an na@example.org"
                                              << "'an na@example.org' is not a valid e-mail address!"
                                              << PropertyControl::Email << "1990-05-01";
    }
    void confirmRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, date);
        QFETCH(QString, email);
        QFETCH(QString, message);
        Fixture f;
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        properties.nameEdited(name);
        properties.dateEdited(date);
        properties.emailEdited(email);

        // A refusal shows exactly one message and stays on the General page. It leaves the marks
        // as they were.
        QVERIFY(!properties.confirm());
        QCOMPARE(f.messenger.records.size(), 1);
        QCOMPARE(f.messenger.lastText(), message);
        QCOMPARE(properties.page(), PropertyPage::General);
        // takeFocusRequest hands over the pending request once. A second call gives None, so a
        // refusal queues exactly one focus change.
        QTEST(properties.takeFocusRequest(), "focus");
        QCOMPARE(properties.takeFocusRequest(), PropertyControl::None);
        QTEST(properties.dateText(), "dateAfter");
        QCOMPARE(f.marked(), QStringList{Anna});
    }

    // Each row is a date and address that confirm accepts. The columns give the stored birthdate
    // and how the edits read back after confirm.
    void confirmAccepts_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("dateAfter");
        QTest::addColumn<QString>("emailAfter");

        QTest::newRow("normal") << "1990-05-01" << "" << QDate(1990, 5, 1) << "1990-05-01" << "";
        // Eight digits without separators are read as year, month and day, and rewritten with the
        // separators.
        QTest::newRow("eight digits") << "19800307" << "" << QDate(1980, 3, 7) << "1980-03-07" << "";
        // The row expects 1927. Reading it as 2027-01-01 would give a date after the fixture's
        // today.
        QTest::newRow("two-digit year") << "27-01-01" << "" << QDate(1927, 1, 1) << "1927-01-01" << "";
        QTest::newRow("29 February of a leap year") << "2000-02-29" << "" << QDate(2000, 2, 29) << "2000-02-29" << "";
        // The fixture's today is itself accepted: only dates after it are refused.
        QTest::newRow("today") << "2026-12-14" << "" << QDate(2026, 12, 14) << "2026-12-14" << "";
        QTest::newRow("address trimmed") << "1990-05-01" << " bo@example.org " << QDate(1990, 5, 1) << "1990-05-01"
                                         << "bo@example.org";
        // A blank inside a quoted local part is accepted, while the same blank unquoted is refused
        // in confirmRefuses.
        QTest::newRow("quoted blank") << "1990-05-01" << "\"b o\"@example.org" << QDate(1990, 5, 1) << "1990-05-01"
                                      << "\"b o\"@example.org";
    }
    void confirmAccepts()
    {
        QFETCH(QString, date);
        QFETCH(QString, email);
        QFETCH(QDate, birthdate);
        Fixture f;
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Adding, f.reminderFile(), false, f.bo);
        // The leading and trailing blanks are dropped in the stored person, which compares equal
        // to plain "Cleo".
        properties.nameEdited(QStringLiteral("  Cleo "));
        properties.dateEdited(date);
        properties.emailEdited(email);

        QVERIFY(properties.confirm());
        QVERIFY(f.messenger.records.isEmpty());
        QTEST(properties.dateText(), "dateAfter");
        QTEST(properties.email(), "emailAfter");
        QFETCH(QString, emailAfter);
        // The stored person is rebuilt from the edits. Bo's original name, address and date play
        // no part.
        QCOMPARE(properties.person(), Person(QStringLiteral("Cleo"), emailAfter, DateValues::fromDate(birthdate)));
        // The check box was not clicked: the marks stay as they were.
        QCOMPARE(f.marked(), QStringList{Anna});
    }

    // ISO 8601 is read under every regional form, and the date's hint names the forms.
    void isoDateUnderEachForm_data()
    {
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("dateAfter");
        QTest::addColumn<QString>("forms");
        // Under a non-ISO form, the hint names the region's form and adds ISO 8601 as a second
        // accepted form. The ISO row below gives no "Also accepted" part.
        const QString dmyForms = QStringLiteral("Type it as 'DD.MM.YYYY'. Also accepted: 'YYYY-MM-DD' (ISO 8601).");
        QTest::newRow("day first, ISO") << "dd.MM.yyyy" << "1980-03-07" << "07.03.1980" << dmyForms;
        QTest::newRow("day first, own form") << "dd.MM.yyyy" << "7.3.1980" << "07.03.1980" << dmyForms;
        // The month-first form M/d/yyyy shows without leading zeros, so 1980-03-07 comes back as
        // 3/7/1980.
        QTest::newRow("month first, ISO")
            << "M/d/yyyy" << "1980-03-07" << "3/7/1980"
            << QStringLiteral("Type it as 'M/D/YYYY'. Also accepted: 'YYYY-MM-DD' (ISO 8601).");
        QTest::newRow("ISO form") << "yyyy-MM-dd" << "1980-03-07" << "1980-03-07"
                                  << QStringLiteral("Type it as 'YYYY-MM-DD'.");
    }
    void isoDateUnderEachForm()
    {
        QFETCH(QString, shortDate);
        QFETCH(QString, typed);
        QFETCH(QString, forms);
        Fixture f;
        f.regional.normaliseRegionalSettings(formatsOf(shortDate));
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Adding, f.reminderFile(), false, f.bo);
        properties.nameEdited(QStringLiteral("Cleo"));
        QCOMPARE(properties.dateHint().description,
                 QStringLiteral("Year, month and day when the person is born. ") + forms);
        // Every character of the typed text must pass the key filter for the region's separator.
        // That includes '-' in the ISO text under the '.' and '/' forms.
        for (QChar c : typed)
            QVERIFY(PersonProperties::acceptsDateCharacter(c, f.regional.current().dateSeparator));
        properties.dateEdited(typed);
        // Whatever form is typed, the stored birthdate is the same 1980-03-07. Only the displayed
        // text follows the region.
        QVERIFY(properties.confirm());
        QVERIFY(f.messenger.records.isEmpty());
        QTEST(properties.dateText(), "dateAfter");
        QCOMPARE(properties.person().birthdate, DateValues::fromDate(QDate(1980, 3, 7)));
    }

    // Dates before the calendar reform are accepted after a warning that can be switched off.
    void calendarReform_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<bool>("warnNextTime");

        // 1582-10-14 is the last day that warns. 1582-10-15 gives no warning, and the warning text
        // names 4 October 1582.
        QTest::newRow("the day before") << "1582-10-14" << false << 1 << true;
        // Ticking the box inside the warning sets the fixture's showCalendarWarning to false. That
        // is what warnNextTime checks.
        QTest::newRow("the day before, not again") << "1582-10-14" << true << 1 << false;
        QTest::newRow("year 1") << "0001-01-01" << false << 1 << true;
        QTest::newRow("the first day") << "1582-10-15" << false << 0 << true;
    }
    void calendarReform()
    {
        QFETCH(QString, date);
        QFETCH(bool, tick);
        Fixture f;
        // The RecordingMessenger answers the warning's check box with this value.
        f.messenger.tickCheckBox = tick;
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        properties.dateEdited(date);
        // Leaving the field checks quietly, but the warning is shown; OK does not show it again.
        properties.dateLeft();
        QVERIFY(properties.confirm());
        // At most one warning is recorded for the dateLeft and confirm pair, so confirm does not
        // repeat a warning that dateLeft showed.
        QTEST(int(f.messenger.records.size()), "warnings");
        for (const auto &record : std::as_const(f.messenger.records)) {
            QCOMPARE(record.kind, MessageKind::Warning);
            QVERIFY(record.text.contains(QStringLiteral("October 4, 1582")));
        }
        QTEST(f.showCalendarWarning, "warnNextTime");
        // A warned date is still accepted and stored unchanged. The ISO text converts back to
        // exactly that QDate.
        QCOMPARE(properties.dateText(), date);
        QCOMPARE(DateValues::toDate(properties.person().birthdate), QDate::fromString(date, Qt::ISODate));
    }

    void leavingTheDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("hint");

        // Six digits are read as a two-digit year, month and day. "800307" becomes 1980-03-07,
        // with Anna's age and day 67 as in forms.
        QTest::newRow("six digits") << "800307" << "1980-03-07" << "46 years" << "Friday, day 67, week 10";
        // The leading and trailing separators are dropped. 2026-11-01 is day 305, being 304 days
        // through October plus 1, and it is 1 month before 2026-12-14.
        QTest::newRow("separators at the ends") << "-2026-11-01-" << "2026-11-01" << "1 month"
                                                << "Sunday, day 305, week 44";
        // A refused date keeps the facts of the last date that passed.
        QTest::newRow("unreadable stays") << "1980-3" << "1980-3" << "46 years" << "Friday, day 67, week 10";
        // A future date is neither rewritten nor reported on leaving. The refusal with a message
        // comes only from confirm.
        QTest::newRow("future date stays") << "2026-12-24" << "2026-12-24" << "46 years" << "Friday, day 67, week 10";
    }
    void leavingTheDate()
    {
        QFETCH(QString, typed);
        Fixture f;
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        properties.dateEdited(typed);
        QFETCH(QString, shown);
        // dateLeft returns true exactly when leaving rewrote the text, as with six digits or
        // trimmed separators.
        QCOMPARE(properties.dateLeft(), shown != typed);
        QVERIFY(f.messenger.records.isEmpty());
        QCOMPARE(properties.dateText(), shown);
        QTEST(properties.ageText(), "age");
        QTEST(properties.dateHint().toolTip, "hint");
    }

    // Bo starts unmarked, and the box starts enabled in both forms.
    void editingTheDateDisablesTheMark_data()
    {
        QTest::addColumn<PropertyForm>("form");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("editing") << PropertyForm::Editing << false;
        QTest::newRow("adding") << PropertyForm::Adding << true;
    }
    void editingTheDateDisablesTheMark()
    {
        QFETCH(PropertyForm, form);
        Fixture f;
        PersonProperties properties(f.services());
        properties.setPerson(form, f.reminderFile(), false, f.bo);
        QVERIFY(properties.reminderEnabled());
        // Changing the name leaves the box enabled, so only a date change disables it.
        properties.nameEdited(QStringLiteral("Bob"));
        QVERIFY(properties.reminderEnabled());
        properties.dateEdited(QStringLiteral("1975-12-15"));
        // When editing, a changed date disables the mark. When adding, the box stays enabled.
        QTEST(properties.reminderEnabled(), "enabledAfter");
        // The dialog keeps it so until it closes, even with the old date typed again.
        properties.dateEdited(QStringLiteral("1975-12-14"));
        properties.dateLeft();
        QTEST(properties.reminderEnabled(), "enabledAfter");
    }

    // OK applies a clicked mark in the bookkeeping, under the person as edited.
    void okAppliesTheMark_data()
    {
        QTest::addColumn<PropertyForm>("form");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QStringList>("marked");
        // Cleo gets Bo's suffix because the adding form keeps Bo's date, 1975-12-14, and only the
        // name is edited.
        QTest::newRow("adding, ticked") << PropertyForm::Adding << true
                                        << QStringList{Anna, QStringLiteral("Cleo") + QChar(31) + QStringLiteral("27742")};
        QTest::newRow("editing, cleared") << PropertyForm::Editing << false << QStringList{};
    }
    void okAppliesTheMark()
    {
        QFETCH(PropertyForm, form);
        QFETCH(bool, tick);
        Fixture f;
        PersonProperties properties(f.services());
        if (form == PropertyForm::Adding) {
            properties.setPerson(form, f.reminderFile(), false, f.bo);
            properties.nameEdited(QStringLiteral("Cleo"));
        } else {
            properties.setPerson(form, f.reminderFile(), true, f.anna);
        }
        // The click alone changes nothing in the bookkeeping. The marks are written by confirm.
        properties.reminderClicked(tick);
        QVERIFY(properties.confirm());
        QTEST(f.marked(), "marked");
        // After confirm, the box shows the clicked state and remains enabled.
        QCOMPARE(properties.reminderChecked(), tick);
        QVERIFY(properties.reminderEnabled());
    }

    // Viewing: Apply changes the person's mark at once and nothing else of the bookkeeping.
    void viewingApply_data()
    {
        QTest::addColumn<bool>("annaMarked");
        QTest::addColumn<QList<bool>>("clicks");
        QTest::addColumn<QStringList>("marked");
        // Bo, unmarked, is ticked and then applied, so both Anna and Bo end up marked.
        QTest::newRow("mark Bo") << false << QList<bool>{true} << QStringList{Anna, Bo};
        QTest::newRow("unmark Anna") << true << QList<bool>{false} << QStringList{};
        // Clearing and ticking again still counts as a change, so Apply is enabled. Applying it
        // leaves Anna marked as before.
        QTest::newRow("Anna cleared and ticked again") << true << QList<bool>{false, true} << QStringList{Anna};
    }
    void viewingApply()
    {
        QFETCH(bool, annaMarked);
        QFETCH(QList<bool>, clicks);
        Fixture f;
        const Person &shown = annaMarked ? f.anna : f.bo;
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Viewing, f.reminderFile(),
                             f.session.reminders.isReminderPerson(f.reminderFile(), shown), shown);
        properties.useViewingButtons();
        QCOMPARE(properties.reminderChecked(), annaMarked);

        // Any click in the Viewing form swaps the buttons. OK reads Cancel and stops being the
        // default, while Apply becomes enabled and the default. The marks stay untouched until
        // apply.
        for (bool checked : clicks)
            properties.reminderClicked(checked);
        QCOMPARE(properties.okButton(), (PropertyButton{QStringLiteral("BUTTON_Cancel"), true, false}));
        QCOMPARE(properties.cancelButton(), (PropertyButton{QStringLiteral("BUTTON_Apply"), true, true}));
        QCOMPARE(f.marked(), QStringList{Anna});

        // apply writes the mark at once and restores Close as the enabled default, while Apply is
        // disabled again. The reminder files and the shown persons stay unchanged.
        properties.apply(true);
        QTEST(f.marked(), "marked");
        QCOMPARE(properties.okButton(), (PropertyButton{QStringLiteral("BUTTON_Close"), true, true}));
        QCOMPARE(properties.cancelButton(), (PropertyButton{QStringLiteral("BUTTON_Apply"), false, false}));
        QCOMPARE(f.session.reminders.reminderFiles(), QStringList{f.reminderFile()});
        QCOMPARE(f.session.reminders.listShownPersons(f.reminderFile()), QStringList{Anna});
        QVERIFY(f.messenger.records.isEmpty());
    }

    void astrologyPage()
    {
        Fixture f;
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        // The astrology page uses the date typed in the edit, not the one given at the opening,
        // which is why 29 February 1980 is valid here.
        properties.dateEdited(QStringLiteral("1980-02-29"));
        QVERIFY(properties.turnToAstrology());
        QCOMPARE(properties.page(), PropertyPage::Astrology);
        QCOMPARE(properties.astrology().sign, 3);
        QCOMPARE(properties.astrology().zodiac, QStringLiteral("Pisces  (20 Feb - 20 Mar)"));
        QCOMPARE(properties.astrology().animal, 9);
        QCOMPARE(properties.astrology().chinese, QStringLiteral("29 Feb 1980 is The Year of The Monkey"));
        QCOMPARE(properties.astrology().element, QStringLiteral("Metal"));
        QCOMPARE(properties.astrology().polarity, QStringLiteral("Yang"));
        // Turning pages also refreshes the date's tooltip. 29 February 1980 is day 60, being 31
        // plus 29.
        QCOMPARE(properties.dateHint().toolTip, QStringLiteral("Friday, day 60, week 9"));
        properties.turnToGeneral();
        QCOMPARE(properties.page(), PropertyPage::General);
    }

    // An invalid date keeps the General page and reports the same leap-year message as confirm. It
    // then puts Anna's date back in the edit.
    void astrologyRefusesAnInvalidDate()
    {
        Fixture f;
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Editing, f.reminderFile(), true, f.anna);
        properties.dateEdited(QStringLiteral("1981-02-29"));
        QVERIFY(!properties.turnToAstrology());
        QCOMPARE(f.messenger.lastText(), QStringLiteral("1981 is not a leap year!"));
        QCOMPARE(properties.page(), PropertyPage::General);
        QCOMPARE(properties.takeFocusRequest(), PropertyControl::Birthday);
        QCOMPARE(properties.dateText(), QStringLiteral("1980-03-07"));
        // The astrology values are left as they were before the call, since the refused date
        // computed nothing.
        QCOMPARE(properties.astrology().sign, 0);
    }

    // The table of Chinese years covers 13 February 1516 (3 February in the Julian calendar) to
    // 21 January 2080.
    void astrologyAtTheTableBounds_data()
    {
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("zodiac");
        QTest::addColumn<int>("animal");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("polarity");

        // Outside the table the zodiac is still given, but the Chinese year becomes an
        // unknown-date line, with the animal 0 and "..." for the element and polarity.
        QTest::newRow("before") << QDate(1516, 2, 12) << "Aquarius  (21 Jan - 19 Feb)" << 0
                                << "** Unknown date (1516-02-12) **" << "..." << "...";
        QTest::newRow("first day") << QDate(1516, 2, 13) << "Aquarius  (21 Jan - 19 Feb)" << 1
                                   << "13 Feb 1516 is The Year of The Rat" << "Fire" << "Yang";
        QTest::newRow("last day") << QDate(2080, 1, 21) << "Aquarius  (21 Jan - 19 Feb)" << 12
                                  << "21 Jan 2080 is The Year of The Pig" << "Earth" << "Yin";
        QTest::newRow("after") << QDate(2080, 1, 22) << "Aquarius  (21 Jan - 19 Feb)" << 0
                               << "** Unknown date (2080-01-22) **" << "..." << "...";
        // Capricorn spans the year end. 2079-12-22 still lies inside the table's last year, the
        // Pig.
        QTest::newRow("capricorn to the year's end") << QDate(2079, 12, 22) << "Capricorn  (22 Dec - 20 Jan)" << 12
                                                     << "22 Dec 2079 is The Year of The Pig" << "Earth" << "Yin";
    }
    void astrologyAtTheTableBounds()
    {
        QFETCH(QDate, birthdate);
        // A today of 2081-06-01 keeps every birthdate in the rows, up to 2080-01-22, from being a
        // future date.
        Fixture f(QDate(2081, 6, 1));
        PersonProperties properties(f.services());
        // Viewing without a file shows the astrology page for any person the test builds, with no
        // reminder bookkeeping involved.
        properties.setPerson(PropertyForm::Viewing, QString(), false,
                             Person(QStringLiteral("Eva"), QString(), DateValues::fromDate(birthdate)));
        QVERIFY(properties.turnToAstrology());
        QTEST(properties.astrology().zodiac, "zodiac");
        QTEST(properties.astrology().animal, "animal");
        QTEST(properties.astrology().chinese, "chinese");
        QTEST(properties.astrology().element, "element");
        QTEST(properties.astrology().polarity, "polarity");
        QVERIFY(f.messenger.records.isEmpty());
    }

    // A person whose birth year is not known shows day and month alone and no age.
    void yearlessPerson_data()
    {
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("forms");
        // Without a year, the date text is day and month in the region's order. The ISO form
        // accepted for it is --MM-DD.
        QTest::newRow("year first") << "yyyy-MM-dd" << "12-14"
                                    << "Type it as 'MM-DD'. Also accepted: '--MM-DD' (ISO 8601).";
        QTest::newRow("day first") << "dd.MM.yyyy" << "14.12"
                                   << "Type it as 'DD.MM'. Also accepted: '--MM-DD' (ISO 8601).";
        QTest::newRow("month first") << "M/d/yyyy" << "12/14"
                                     << "Type it as 'M/D'. Also accepted: '--MM-DD' (ISO 8601).";
    }
    void yearlessPerson()
    {
        QFETCH(QString, shortDate);
        QFETCH(QString, forms);
        Fixture f;
        f.regional.normaliseRegionalSettings(formatsOf(shortDate));
        PersonProperties properties(f.services());
        // In these tests, a stored year of 1604 is the one for which yearUnknown() is true.
        const Person cleo(QStringLiteral("Cleo"), QString(), DateValues::encode(1604, 12, 14));
        properties.setPerson(PropertyForm::Editing, f.reminderFile(), false, cleo);
        QVERIFY(properties.yearUnknown());
        QTEST(properties.dateText(), "dateText");
        QCOMPARE(properties.ageText(), QStringLiteral("Year not known"));
        // With no year, the tooltip has no weekday, day or week facts, so it repeats the
        // description.
        QCOMPARE(properties.dateHint().toolTip, properties.dateHint().description);
        QCOMPARE(properties.dateHint().description, QStringLiteral("Year, month and day when the person is born. ") + forms);
        // Today is the 14th of December.
        QCOMPARE(properties.icon(), PersonIcon::Cake);
        QVERIFY(properties.turnToAstrology());
        QCOMPARE(properties.astrology().zodiac, QStringLiteral("Sagittarius  (23 Nov - 21 Dec)"));
        // The zodiac needs only day and month. The Chinese year needs the year, so the animal is 0
        // and the text says the year is not known.
        QCOMPARE(properties.astrology().animal, 0);
        QCOMPARE(properties.astrology().chinese, QStringLiteral("Year not known"));
        QVERIFY(properties.confirm());
        // Confirming without a change gives back the same encoded date, 1604 included.
        QCOMPARE(properties.person(), cleo);
        QVERIFY(f.messenger.records.isEmpty());
    }

    // What the user types and clicks ("check" and "uncheck" the "year not known" box, "leave"
    // the date edit), and what OK makes of it.
    void enteringWithoutAYear_data()
    {
        // Each row starts from Bo's full date, 1975-12-14, opened with the file that is not the
        // reminder file. It then runs the steps in order.
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("yearUnknown");
        QTest::addColumn<QString>("dateAfter");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("message");
        const QDate march7(1604, 3, 7);
        // A refused date puts back the one given at the opening, with its year.
        QTest::newRow("ISO form ticks the box") << "dd.MM.yyyy" << QStringList{"--03-07"} << true << true << "07.03"
                                                << march7 << "";
        // Leaving "--0307" rewrites it, so dateLeft returns true and the text becomes 3/7 under
        // M/d/yyyy.
        QTest::newRow("ISO form, left") << "M/d/yyyy" << QStringList{"--0307", "leave"} << true << true << "3/7"
                                        << march7 << "";
        // Ticking the box after a full date keeps only day and month. The stored date takes year
        // 1604.
        QTest::newRow("box drops the typed year") << "yyyy-MM-dd" << QStringList{"1980-03-07", "check"} << true
                                                  << true << "03-07" << march7 << "";
        QTest::newRow("box, then day and month") << "dd.MM.yyyy" << QStringList{"check", "7.3"} << true << true
                                                 << "07.03" << march7 << "";
        // 29 February is valid without a year because 1604 is a leap year.
        QTest::newRow("leap day") << "yyyy-MM-dd" << QStringList{"check", "2-29"} << true << true << "02-29"
                                  << QDate(1604, 2, 29) << "";
        // Each refused row puts back Bo's 1975-12-14 with its year, and the box ends unticked.
        QTest::newRow("no such day") << "yyyy-MM-dd" << QStringList{"check", "02-30"} << false << false << "1975-12-14"
                                     << QDate(1975, 12, 14) << "02-30 is not a valid date!";
        QTest::newRow("a year where none is known") << "yyyy-MM-dd" << QStringList{"check", "1980-03-07"} << false
                                                    << false << "1975-12-14" << QDate(1975, 12, 14)
                                                    << "1980-03-07 is not a valid date!";
        // With the box cleared, the day and month alone no longer pass as a date.
        QTest::newRow("box cleared: the year is needed") << "yyyy-MM-dd" << QStringList{"check", "03-07", "uncheck"}
                                                         << false << false << "1975-12-14" << QDate(1975, 12, 14)
                                                         << "03-07 is not a valid date!";
        QTest::newRow("box cleared, year typed") << "yyyy-MM-dd"
                                                 << QStringList{"check", "03-07", "uncheck", "1980-03-07"} << true
                                                 << false << "1980-03-07" << QDate(1980, 3, 7) << "";
        // For the accepted rows, the expected last message is empty.
        QTest::newRow("nothing typed") << "yyyy-MM-dd" << QStringList{"check", ""} << false << false << "1975-12-14"
                                       << QDate(1975, 12, 14) << "Date must be entered!";
    }
    void enteringWithoutAYear()
    {
        QFETCH(QString, shortDate);
        QFETCH(QStringList, steps);
        QFETCH(QDate, birthdate);
        QFETCH(QString, message);
        Fixture f;
        f.regional.normaliseRegionalSettings(formatsOf(shortDate));
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Editing, f.otherFile(), false, f.bo);
        for (const QString &step : steps) {
            if (step == QLatin1StringView("check") || step == QLatin1StringView("uncheck")) {
                // Each click on the box, whether ticking or clearing, asks for focus on the
                // birthday edit.
                properties.yearUnknownClicked(step == QLatin1StringView("check"));
                QCOMPARE(properties.takeFocusRequest(), PropertyControl::Birthday);
            } else if (step == QLatin1StringView("leave")) {
                QVERIFY(properties.dateLeft());
            } else {
                properties.dateEdited(step);
            }
        }
        QTEST(properties.confirm(), "accepted");
        QTEST(properties.yearUnknown(), "yearUnknown");
        QTEST(properties.dateText(), "dateAfter");
        QCOMPARE(properties.person().birthdate, DateValues::fromDate(birthdate));
        QCOMPARE(f.messenger.lastText(), message);
    }

    // A 29 February birthday is kept on 28 February in other years.
    void birthdayOn29February_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<PersonIcon>("icon");
        QTest::addColumn<QString>("age");
        // In 2027, which has no 29 February, the birthday icon shows on 28 February. The age
        // reaches 27 there, being 2027 minus 2000, and stays 27 on 1 March.
        QTest::newRow("28 February, not a leap year") << QDate(2027, 2, 28) << PersonIcon::Cake << "27 years";
        QTest::newRow("1 March, not a leap year") << QDate(2027, 3, 1) << PersonIcon::User << "27 years";
        // In the leap year 2028, 28 February is not yet the birthday: the age is still 27, and it
        // turns 28 only on the 29th.
        QTest::newRow("28 February, leap year") << QDate(2028, 2, 28) << PersonIcon::User << "27 years";
        QTest::newRow("29 February, leap year") << QDate(2028, 2, 29) << PersonIcon::Cake << "28 years";
    }
    void birthdayOn29February()
    {
        QFETCH(QDate, today);
        Fixture f(today);
        PersonProperties properties(f.services());
        properties.setPerson(PropertyForm::Editing, f.reminderFile(), false,
                             person(QStringLiteral("Leap"), 2000, 2, 29));
        QTEST(properties.icon(), "icon");
        QTEST(properties.ageText(), "age");
        QVERIFY(properties.confirm());
        // Keeping the birthday on 28 February in other years changes only the display. The stored
        // birthdate stays 29 February.
        QCOMPARE(DateValues::toDate(properties.person().birthdate), QDate(2000, 2, 29));
    }

    void typedCharacters_data()
    {
        // Each row gives one character and whether the date filter, with '-' as separator, and the
        // e-mail filter accept it.
        QTest::addColumn<QChar>("c");
        QTest::addColumn<bool>("date");
        QTest::addColumn<bool>("email");
        QTest::newRow("digit") << QChar(u'7') << true << true;
        QTest::newRow("separator") << QChar(u'-') << true << true;
        // The date filter takes only the separator it is given. A '.' is refused when the
        // separator is '-'.
        QTest::newRow("other separator") << QChar(u'.') << false << true;
        QTest::newRow("blank") << QChar(u' ') << true << true;
        QTest::newRow("letter") << QChar(u'a') << false << true;
        QTest::newRow("line feed") << QChar(u'\n') << false << false;
        QTest::newRow("tab") << QChar(u'\t') << false << false;
        // The e-mail filter accepts code 177 and refuses code 178. The line feed and tab are
        // refused by both filters.
        QTest::newRow("code 177") << QChar(177) << false << true;
        QTest::newRow("code 178") << QChar(178) << false << false;
    }
    void typedCharacters()
    {
        QFETCH(QChar, c);
        QTEST(PersonProperties::acceptsDateCharacter(c, QLatin1Char('-')), "date");
        QTEST(PersonProperties::acceptsEmailCharacter(c), "email");
    }
};

// Generates a main that runs every private slot of the test class, with its _data rows, without
// creating a GUI application.
QTEST_GUILESS_MAIN(tst_PersonProperties)
#include "tst_PersonProperties.moc"

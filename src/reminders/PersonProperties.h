#pragma once

#include "calendar/LunarAnimals.h"
#include "core/FormatSettings.h"
#include "core/Person.h"

#include <QDate>
#include <QString>
#include <utility>

class Clock;
class DateText;
class Languages;
class Messenger;
class RegionalSettings;
class ReminderBookkeeping;

// What the person properties dialog works with; all of it outlives the dialog.
struct PersonPropertiesServices
{
    const Languages &languages;
    RegionalSettings &regional;
    const Clock &clock;
    Messenger &messenger;
    ReminderBookkeeping &reminders;
    // Checks typed birth dates with the regional formats in force.
    const DateText &dateText;
};

// The three uses of the dialog: a new person, a person of the open list, a person of some file
// that can only be looked at (and marked for the reminder).
enum class PropertyForm { Adding, Editing, Viewing };
enum class PropertyPage { General, Astrology };
// The control that is to get the focus.
enum class PropertyControl { None, Name, Birthday, Email, OkButton };
enum class PersonIcon { AddUser, User, Cake };

struct PropertyButton
{
    QString captionKey;
    bool enabled = false;
    bool isDefault = false;
    bool operator==(const PropertyButton &) const = default;
};

// A control's hint: the tool tip and the longer description.
struct PropertyHint
{
    QString toolTip;
    QString description;
    bool operator==(const PropertyHint &) const = default;
};

// The decisions of the person properties dialog, without a window: which fields and buttons are
// enabled, what they say, which checks run when, what the reminder mark does in the bookkeeping
// and which person comes out. The window shows this state after every call and passes on what
// the user does.
//
// The second button is Cancel in the adding and editing forms; in the viewing form the first
// button is Close (or Cancel, once the mark was clicked and not applied) and the second is Apply.
class PersonProperties
{
public:
    explicit PersonProperties(const PersonPropertiesServices &services);

    // The open list cannot be changed: the three edits stay disabled.
    void setListReadOnly(bool readOnly);
    // Fills the dialog; `reminderMark` is whether the person is marked in `path` (may be empty).
    void setPerson(PropertyForm form, const QString &path, bool reminderMark, const Person &person);
    // The viewing form's buttons: Close (default and cancel) and a disabled Apply.
    void useViewingButtons();

    // What the user did.
    void nameEdited(const QString &text);
    void dateEdited(const QString &text);
    void emailEdited(const QString &text);
    // The "year not known" check box: the date is then day and month alone; what was typed keeps
    // its day and month (and loses its year) when it reads as a date.
    void yearUnknownClicked(bool checked);
    // The focus left the date edit: a date that passes the quiet check is written normalised
    // (true then).
    bool dateLeft();
    // False (the general page stays, with the date given at the opening) when the date fails its check.
    bool turnToAstrology();
    void turnToGeneral() { m_page = PropertyPage::General; }
    void reminderClicked(bool checked);
    // Marks or unmarks the person in the bookkeeping as the check box says.
    void apply(bool byButton);
    // OK of the adding and editing forms: true when the dialog may close with the OK result.
    bool confirm();

    // The control to focus after the last call (None when nothing is to move); reading clears it.
    PropertyControl takeFocusRequest();
    // The control focused when the dialog is shown first.
    PropertyControl firstFocus() const;

    PropertyForm form() const { return m_form; }
    QString caption() const;
    const QString &name() const { return m_name; }
    const QString &dateText() const { return m_dateText; }
    const QString &email() const { return m_email; }
    const QString &ageText() const { return m_ageText; }
    bool yearUnknown() const { return m_yearUnknown; }
    bool editsEnabled() const { return m_form != PropertyForm::Viewing && !m_listReadOnly; }
    PropertyHint nameHint() const;
    const PropertyHint &dateHint() const { return m_dateHint; }
    PropertyHint emailHint() const;
    bool reminderEnabled() const { return m_reminderEnabled; }
    bool reminderChecked() const { return m_reminderChecked; }
    const PropertyButton &okButton() const { return m_okButton; }
    const PropertyButton &cancelButton() const { return m_cancelButton; }
    PersonIcon icon() const { return m_icon; }
    PropertyPage page() const { return m_page; }
    // The astrology page's texts, filled when the page is turned to; sign and animal 0 before.
    const AstrologyTexts &astrology() const { return m_astrology; }

    // The person of the three edits, the birth date read in the regional short date format.
    Person person() const;

    // The characters the edits take as typed or pasted.
    static bool acceptsDateCharacter(QChar c, QChar dateSeparator);
    static bool acceptsEmailCharacter(QChar c);

private:
    const FormatSettings &format() const;
    QDate typedDate() const;
    // The birth date in the form the dialog shows it: without a year for a year-less one.
    QString shownDate(DateValue birthdate) const;
    bool validateYearlessDate(QString &text, bool showMessages) const;
    // A date typed as "--MM-DD" ticks "year not known".
    void takeYearlessForm(const QString &text);
    bool validateDate();
    bool validateEmail();
    void showDateFacts();
    // The forms the date may be typed in: the regional short date, and ISO 8601 where that differs.
    QString dateFormsHint() const;
    void chooseIcon();
    PropertyHint editHint(const char *key) const;

    const PersonPropertiesServices m_services;
    PropertyForm m_form = PropertyForm::Editing;
    bool m_listReadOnly = false;
    QString m_path;
    bool m_reminderMark = false;
    DateValue m_givenBirthdate = NoDate;
    QString m_personName;
    QString m_name;
    QString m_dateText;
    QString m_email;
    QString m_ageText;
    bool m_yearUnknown = false;
    PropertyHint m_dateHint;
    bool m_dateValidated = true;
    bool m_emailValidated = true;
    bool m_reminderApplied = true;
    bool m_reminderEnabled = false;
    bool m_reminderChecked = false;
    PropertyButton m_okButton{QStringLiteral("BUTTON_OK"), false, true};
    PropertyButton m_cancelButton{QStringLiteral("BUTTON_Cancel"), true, false};
    PersonIcon m_icon = PersonIcon::User;
    PropertyPage m_page = PropertyPage::General;
    PropertyControl m_focusRequest = PropertyControl::None;
    AstrologyTexts m_astrology;
};

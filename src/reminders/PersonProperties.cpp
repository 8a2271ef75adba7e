/*
 * Keeps the person properties dialog's state without widgets. setPerson fills it, and the edit
 * handlers record the typed text and mark the date or e-mail as unchecked. dateLeft, validateDate,
 * validateEmail and confirm run the checks and normalise the text. After changes, showDateFacts
 * and chooseIcon recompute the age text, date hint and icon from the typed date, and apply writes
 * the reminder mark into the bookkeeping. The validated and applied flags carry what is still
 * pending between calls, so confirm only re-checks what was edited, and a focus request is handed
 * out once by takeFocusRequest.
 */
#include "reminders/PersonProperties.h"

#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/EmailAddress.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"

namespace {
// The part of a hint after "|", or the whole hint.
QString longPart(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // For "Name|Enter the full name" this gives "Enter the full name"; a hint without a bar comes
    // back whole and untrimmed.
    return bar < 0 ? hint : hint.mid(bar + 1).trimmed();
}
} // namespace

PersonProperties::PersonProperties(const PersonPropertiesServices &services)
    : m_services(services)
{
}

const FormatSettings &PersonProperties::format() const
{
    return m_services.regional.current();
}

void PersonProperties::setListReadOnly(bool readOnly)
{
    m_listReadOnly = readOnly;
    // The date hint depends on editsEnabled, so it is rebuilt whenever the read-only state
    // changes.
    showDateFacts();
}

void PersonProperties::setPerson(PropertyForm form, const QString &path, bool reminderMark, const Person &person)
{
    m_form = form;
    m_personName = person.name;
    // m_personName keeps the name as opened, for the caption; m_name follows the edits.
    m_name = person.name;
    m_givenBirthdate = person.birthdate;
    m_yearUnknown = BirthdateRule::isYearless(person.birthdate);
    m_dateText = shownDate(person.birthdate);
    m_email = person.email;
    showDateFacts();

    m_path = path;
    m_reminderMark = reminderMark;
    // The mark can only be changed when the person's file is one of the reminder files.
    m_reminderEnabled = m_services.reminders.isReminderFile(path);
    m_reminderChecked = reminderMark;
    chooseIcon();

    // The opening values count as checked and applied, so confirm without edits re-checks nothing.
    m_dateValidated = true;
    m_emailValidated = true;
    m_reminderApplied = true;
    // OK starts enabled here, unlike the member's default, which is disabled.
    m_okButton = {QStringLiteral("BUTTON_OK"), true, true};
    m_cancelButton = {QStringLiteral("BUTTON_Cancel"), true, false};
    m_page = PropertyPage::General;
    m_astrology = {};
}

void PersonProperties::useViewingButtons()
{
    m_okButton = {QStringLiteral("BUTTON_Close"), true, true};
    // Apply takes the second button's place, disabled until reminderClicked enables it.
    m_cancelButton = {QStringLiteral("BUTTON_Apply"), false, false};
}

QString PersonProperties::caption() const
{
    if (m_form == PropertyForm::Adding)
        return m_services.languages.langText(QStringLiteral("ADDITEM_Caption"));
    return Languages::formatText(m_services.languages.langText(QStringLiteral("PROPERTY_Caption")), {m_personName});
}

PropertyHint PersonProperties::editHint(const char *key) const
{
    // In the viewing form or on a read-only list the edits show no hint at all; otherwise tool tip
    // and description are the same long text.
    if (!editsEnabled())
        return {};
    const QString text = longPart(m_services.languages.langText(QLatin1StringView(key)));
    return {text, text};
}

PropertyHint PersonProperties::nameHint() const
{
    return editHint("ADDITEM_NameHint");
}

PropertyHint PersonProperties::emailHint() const
{
    return editHint("ADDITEM_EmailHint");
}

QString PersonProperties::shownDate(DateValue birthdate) const
{
    // NoDate shows as an empty edit.
    return birthdate == NoDate ? QString() : DateFormat::birthdateToStr(birthdate, format());
}

QDate PersonProperties::typedDate() const
{
    // Without a year only the day-and-month form counts; text that does not read gives an invalid
    // QDate.
    if (m_yearUnknown)
        return DateFormat::strToYearlessDate(m_dateText, format()).value_or(QDate());
    // Day and month alone are no date with a year: the year is still to be typed.
    if (DateFormat::strToYearlessDate(m_dateText, format()))
        return {};
    return DateFormat::strToDate(m_dateText, format(), m_services.clock.today().year()).value_or(QDate());
}

bool PersonProperties::validateYearlessDate(QString &text, bool showMessages) const
{
    const Languages &languages = m_services.languages;
    const QString typed = text.trimmed();
    // An empty date gets a warning; text that does not read as a date gets an error.
    if (typed.isEmpty()) {
        if (showMessages)
            m_services.messenger.showWarning(languages.langText(QStringLiteral("MSG_MustEnterDate")));
        return false;
    }
    const std::optional<QDate> date = DateFormat::strToYearlessDate(typed, format());
    if (!date) {
        if (showMessages)
            m_services.messenger.showError(
                languages.formattedText(QStringLiteral("MSG_InvalidDate"), {escapeAmpersands(typed)}));
        return false;
    }
    // The text is written back normalised; the callers keep it only when true comes back.
    text = DateFormat::birthdateToStr(*date, format());
    return true;
}

QString PersonProperties::dateFormsHint() const
{
    const Languages &languages = m_services.languages;
    // Example: short format "dd/MM/yyyy" becomes "DD/MM/YYYY", and with separator "." it becomes
    // "DD.MM.YYYY", which differs from the ISO form, so the ISO note is added.
    QString regional = m_yearUnknown ? DateFormat::yearlessDateFormat(format().shortDateFormat).toUpper()
                                     : format().shortDateFormat.toUpper();
    regional.replace(QLatin1Char('/'), format().dateSeparator);
    const QString iso = m_yearUnknown ? QStringLiteral("--MM-DD") : QStringLiteral("YYYY-MM-DD");
    QString hint = languages.formattedText(QStringLiteral("ADDITEM_DateFormHint"), {regional});
    if (regional != iso)
        hint += QLatin1Char(' ') + languages.formattedText(QStringLiteral("TEXT_IsoDateAccepted"), {iso});
    return hint;
}

void PersonProperties::showDateFacts()
{
    const QString longHint = editsEnabled() ? longPart(m_services.languages.langText(QStringLiteral("ADDITEM_DateHint")))
                                                  + QLatin1Char(' ') + dateFormsHint()
                                            : QString();
    const QDate date = typedDate();
    // An empty or unreadable date clears the age, and the hint only describes the forms a date may
    // be typed in.
    if (!date.isValid()) {
        m_ageText.clear();
        m_dateHint = {longHint, longHint};
        return;
    }
    const Languages &languages = m_services.languages;
    if (m_yearUnknown) {
        // No year: no age, and no weekday or week to tell.
        m_ageText = languages.langText(QStringLiteral("PROPERTY_NoYear"));
        m_dateHint = {longHint, longHint};
        return;
    }
    m_ageText = ::ageText(date, m_services.clock.today(), languages);
    // The short tool tip carries the weekday, the day of the year and the week number, while the
    // description stays the typing guidance.
    QString facts = Languages::formatText(languages.langText(QStringLiteral("PROPERTY_DateHint")),
                                          {languages.longDayName(date.dayOfWeek()), QString::number(date.dayOfYear()),
                                           QString::number(weekNumber(date))});
    facts.replace(QLatin1Char('|'), QLatin1Char('/'));
    m_dateHint = {facts, longHint};
}

void PersonProperties::chooseIcon()
{
    if (m_form == PropertyForm::Adding)
        m_icon = PersonIcon::AddUser;
    else
        m_icon = isBirthdayToday(typedDate(), m_services.clock.today()) ? PersonIcon::Cake : PersonIcon::User;
}

void PersonProperties::nameEdited(const QString &text)
{
    m_name = text;
    // On a read-only list OK keeps its state.
    if (!m_listReadOnly)
        m_okButton.enabled = true;
}

void PersonProperties::dateEdited(const QString &text)
{
    m_dateText = text;
    if (!m_listReadOnly)
        m_okButton.enabled = true;
    // The typed date must be checked again when the focus leaves the edit or at confirm.
    m_dateValidated = false;
    // A person of the list is marked under the birth date; a new date would leave the mark behind.
    if (m_form != PropertyForm::Adding)
        m_reminderEnabled = m_listReadOnly;
}

void PersonProperties::yearUnknownClicked(bool checked)
{
    if (checked == m_yearUnknown)
        return;
    // The date is read under the old year setting before the flag changes. Example: "15/03/1980"
    // with the box checked becomes day 15 of month 3 in BirthdateRule::YearlessYear. Unchecking
    // keeps the text and marks it unchecked through dateEdited.
    const QDate date = typedDate();
    m_yearUnknown = checked;
    if (checked && date.isValid())
        dateEdited(DateFormat::birthdateToStr(QDate(BirthdateRule::YearlessYear, date.month(), date.day()), format()));
    else
        dateEdited(m_dateText);
    // The year is to be typed now, or the date changes its form.
    m_focusRequest = PropertyControl::Birthday;
    showDateFacts();
    chooseIcon();
}

void PersonProperties::emailEdited(const QString &text)
{
    m_email = text;
    if (!m_listReadOnly)
        m_okButton.enabled = true;
    m_emailValidated = text.isEmpty();
}

bool PersonProperties::dateLeft()
{
    // Already checked: nothing changes, and false tells the window there is no new text to show.
    if (m_dateValidated)
        return false;
    QString text = m_dateText;
    takeYearlessForm(text);
    // The quiet check shows no messages while the focus moves; text that fails stays as typed for
    // confirm to report.
    if (m_yearUnknown ? !validateYearlessDate(text, false) : !m_services.dateText.validateDateText(text, false))
        return false;
    m_dateText = text;
    m_dateValidated = true;
    showDateFacts();
    chooseIcon();
    return true;
}

void PersonProperties::takeYearlessForm(const QString &text)
{
    // "--MM-DD" says itself that the year is not known.
    if (!m_yearUnknown && BirthdateRule::fromYearlessText(text.trimmed()) != NoDate)
        m_yearUnknown = true;
}

bool PersonProperties::validateDate()
{
    QString text = m_dateText;
    takeYearlessForm(text);
    if (m_yearUnknown ? validateYearlessDate(text, true) : m_services.dateText.validateDateText(text, true)) {
        m_dateText = text;
        m_dateValidated = true;
        return true;
    }
    // On failure the typed text is dropped: the year flag and the text go back to the birth date
    // given at the opening, and the date edit gets the focus.
    m_page = PropertyPage::General;
    m_focusRequest = PropertyControl::Birthday;
    m_yearUnknown = BirthdateRule::isYearless(m_givenBirthdate);
    m_dateText = shownDate(m_givenBirthdate);
    showDateFacts();
    return false;
}

bool PersonProperties::validateEmail()
{
    const QString address = m_email.trimmed();
    if (::validateEmail(address, false, m_services.languages, m_services.messenger)) {
        // Only an address that passes is kept, trimmed.
        m_email = address;
        m_emailValidated = true;
        return true;
    }
    // Unlike a failed date, a failed address keeps the typed text for correcting.
    m_page = PropertyPage::General;
    m_focusRequest = PropertyControl::Email;
    return false;
}

bool PersonProperties::turnToAstrology()
{
    // A date already checked skips the check; a failing one leaves the general page in place.
    if (!m_dateValidated && !validateDate())
        return false;
    QDate date = typedDate();
    if (!date.isValid())
        date = m_services.clock.today();
    DEBUG_LOG(QStringLiteral("Date is set to '%1-%2-%3'")
                  .arg(date.year(), 4, 10, QLatin1Char('0'))
                  .arg(date.month(), 2, 10, QLatin1Char('0'))
                  .arg(date.day(), 2, 10, QLatin1Char('0')));
    m_astrology = LunarAnimals::astrologyPageTexts(date, m_services.languages, format());
    showDateFacts();
    chooseIcon();
    m_page = PropertyPage::Astrology;
    return true;
}

void PersonProperties::reminderClicked(bool checked)
{
    m_reminderChecked = checked;
    // Apply is enabled; in the viewing form the first button turns to Cancel and Apply becomes the
    // default, so Enter applies the mark.
    m_cancelButton.enabled = true;
    if (m_form == PropertyForm::Viewing) {
        m_okButton.captionKey = QStringLiteral("BUTTON_Cancel");
        m_okButton.isDefault = false;
        m_cancelButton.isDefault = true;
    }
    m_okButton.enabled = true;
    m_reminderApplied = false;
}

void PersonProperties::apply(bool byButton)
{
    // The mark is added or removed under the person as the edits now stand, including an edited
    // date, in the file m_path.
    const Person edited = person();
    showDateFacts();
    if (m_reminderChecked)
        m_services.reminders.addReminderPerson(m_path, edited);
    else
        m_services.reminders.removeReminderPerson(m_path, edited);
    m_reminderApplied = true;
    if (byButton) {
        m_cancelButton.enabled = false;
        // Enter closes again once nothing is left to apply.
        m_cancelButton.isDefault = false;
        m_okButton.isDefault = true;
    }
    // Once the mark is applied, the first button reads Close in every form.
    m_okButton.captionKey = QStringLiteral("BUTTON_Close");
}

bool PersonProperties::confirm()
{
    bool passed = false;
    // The name is checked first, so an empty name stops the dialog before any date or e-mail
    // message.
    if (m_name.trimmed().isEmpty()) {
        m_services.messenger.showError(m_services.languages.langText(QStringLiteral("MSG_MustEnterName")));
        m_page = PropertyPage::General;
        m_focusRequest = PropertyControl::Name;
    } else if ((m_dateValidated || validateDate()) && (m_emailValidated || validateEmail())) {
        passed = true;
        if (!m_reminderApplied) {
            // When the mark cannot be set (not a reminder file, or the date was edited) the click
            // is dropped, yet it still counts as applied.
            if (m_reminderEnabled)
                apply(false);
            m_reminderApplied = true;
        }
    }
    chooseIcon();
    return passed;
}

PropertyControl PersonProperties::takeFocusRequest()
{
    // Reading resets the request to None, so each request is acted on once.
    return std::exchange(m_focusRequest, PropertyControl::None);
}

PropertyControl PersonProperties::firstFocus() const
{
    switch (m_form) {
    case PropertyForm::Viewing:
        return PropertyControl::OkButton;
    case PropertyForm::Adding:
        return PropertyControl::Name;
    case PropertyForm::Editing:
        break;
    }
    // The editing form starts at the birthday edit.
    return PropertyControl::Birthday;
}

Person PersonProperties::person() const
{
    const QDate date = typedDate();
    // An empty or unreadable typed date gives NoDate.
    return Person(m_name, m_email, date.isValid() ? DateValues::fromDate(date) : NoDate);
}

bool PersonProperties::acceptsDateCharacter(QChar c, QChar dateSeparator)
{
    // "-" for ISO 8601, which is read whatever the regional separator.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == dateSeparator || c == QLatin1Char(' ')
           || c == QLatin1Char('-');
}

bool PersonProperties::acceptsEmailCharacter(QChar c)
{
    return c.unicode() >= 32 && c.unicode() <= 177;
}

/*
 * Shows one person's properties in a modal two-page dialog whose decisions all live in a
 * PersonProperties object. Each edit, click or page change is passed to that object, and showState
 * then copies its whole state back into the widgets. m_showingState marks those copies so that the
 * text handlers do not report the dialog's own updates as edits. The static showPersonProperties
 * runs the viewing form and records the dialog in a per-caller slot while exec runs, so
 * closeProperty can close it. Pictures remember the index last drawn and are redrawn only when it
 * changes.
 */
#include "gui/dialogs/PersonPropertiesDialog.h"

#include "gui/dialogs/DialogHelpers.h"

#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "gui/calendar/CalendarPictures.h"
#include "gui/dialogs/CharacterValidator.h"
#include "gui/languages/FormTranslator.h"
#include "gui/pictures/MainPictures.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <exception>
#include <utility>

namespace {
// Page indexes follow the addTab order in the constructor; showState and pageChanged rely on it.
constexpr int GeneralPage = 0;
constexpr int AstrologyPage = 1;
// Used both for the label's fixed size and for the pixmap asked for in showState, so the icon is
// never scaled by the label.
constexpr QSize PersonIconSize(32, 32);

// The captions the language gives the dialog's controls; the rest is set as the state changes.
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "tabGeneral=TAB_General\n"
    "tabAstrology=TAB_Astrology\n"
    "lblAge=PROPERTY_AgeCaption\n"
    "grpStarSign=PROPERTY_StarSignCaption\n"
    "grpChinese=PROPERTY_ChineseCaption\n"
    "lblElement=PROPERTY_ElementCaption\n"
    "lblPolarity=PROPERTY_PolarityCaption\n"
    "cbReminder=PROPERTY_ReminderCaption\n"
    "cbNoYear=PROPERTY_NoYearCaption\n"
    "pbOk=BUTTON_OK\n"
    "pbCancel=BUTTON_Cancel\n"
    "[Hint]\n"
    "cbReminder=PROPERTY_ReminderHint\n"
    "cbNoYear=PROPERTY_NoYearHint\n");

// The viewing dialog each caller has open.
std::array<QPointer<PersonPropertiesDialog>, 5> &openDialogs()
{
    // One entry per PropertySlot value; a QPointer turns null by itself if its dialog is deleted
    // while still registered.
    static std::array<QPointer<PersonPropertiesDialog>, 5> dialogs;
    return dialogs;
}

QPointer<PersonPropertiesDialog> &slotOf(PropertySlot slot)
{
    // at() throws std::out_of_range for a value outside 0–4, so every enumerator must stay below
    // the array size.
    return openDialogs().at(static_cast<std::size_t>(slot));
}

// "&Name:" and the like, from a column caption.
QString fieldCaption(const Languages &languages, const char *key)
{
    // A column caption "Name" yields "&Name:", giving the label an Alt accelerator that focuses
    // its buddy edit.
    return QStringLiteral("&%1:").arg(languages.langText(QLatin1StringView(key)));
}

// The same description serves as status-bar text and as what a screen reader announces; the tool
// tip may differ.
void setHint(QWidget *widget, const PropertyHint &hint)
{
    widget->setToolTip(hint.toolTip);
    widget->setStatusTip(hint.description);
    widget->setAccessibleDescription(hint.description);
}

// QLineEdit::setText clears the undo history and moves the cursor to the end even for equal text,
// so an unchanged field is left alone while the user types in it.
void setTextIfChanged(QLineEdit *edit, const QString &text)
{
    if (edit->text() != text)
        edit->setText(text);
}
} // namespace

// The pages are built before the tab order and captions because those steps use the edits and
// labels that createGeneralPage creates.
PersonPropertiesDialog::PersonPropertiesDialog(const PersonPropertiesServices &services, QWidget *parent)
    : QDialog(parent), m_services(services), m_properties(services), m_pages(new QTabWidget(this)),
      m_generalPage(new QWidget), m_astrologyPage(new QWidget)
{
    setObjectName(QStringLiteral("dlgProperty"));
    setModal(true);

    m_pages->setObjectName(QStringLiteral("picTab"));
    m_generalPage->setObjectName(QStringLiteral("tabGeneral"));
    m_astrologyPage->setObjectName(QStringLiteral("tabAstrology"));
    // Tabs start untitled; the translation table keys their captions by the object names set
    // above.
    m_pages->addTab(m_generalPage, QString());
    m_pages->addTab(m_astrologyPage, QString());
    createGeneralPage(m_generalPage);
    createAstrologyPage(m_astrologyPage);

    m_reminder = new QCheckBox(this);
    m_reminder->setObjectName(QStringLiteral("cbReminder"));
    m_okButton = new QPushButton(this);
    m_okButton->setObjectName(QStringLiteral("pbOk"));
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("pbCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_reminder);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    // One chain from the tabs through the general page's controls to the buttons; the astrology
    // page has no inputs.
    setTabOrder(m_pages, m_nameEdit);
    setTabOrder(m_nameEdit, m_birthdayEdit);
    setTabOrder(m_birthdayEdit, m_noYear);
    setTabOrder(m_noYear, m_emailEdit);
    setTabOrder(m_emailEdit, m_reminder);
    setTabOrder(m_reminder, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    const Languages &languages = m_services.languages;
    m_nameLabel->setText(fieldCaption(languages, "COLUMN_Name"));
    m_birthdayLabel->setText(fieldCaption(languages, "COLUMN_Birthday"));
    m_emailLabel->setText(fieldCaption(languages, "COLUMN_Email"));
    // Created after the three column captions are set and before the accessibility lines below,
    // which read the captions it sets.
    new FormTranslator(this, languages, Translations);
    // Accessible names drop the accelerator and colon, e.g. "&Name:" becomes "Name".
    for (QLabel *label : {m_nameLabel, m_birthdayLabel, m_emailLabel})
        label->buddy()->setAccessibleName(QString(label->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // A value label is read with its caption.
    m_ageValue->setAccessibleDescription(m_ageLabel->text());
    m_elementValue->setAccessibleDescription(m_elementLabel->text());
    m_polarityValue->setAccessibleDescription(m_polarityLabel->text());

    // Text set from outside the keyboard (a screen reader, a paste through the accessibility
    // bus) counts as typed; only the dialog's own updates do not.
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Text that showState sets through setTextIfChanged would otherwise come back here as an
        // edit and call showState again.
        if (m_showingState)
            return;
        m_properties.nameEdited(text);
        showState();
    });
    connect(m_birthdayEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_showingState)
            return;
        m_properties.dateEdited(text);
        showState();
    });
    // clicked, unlike toggled, is not emitted by setChecked, so showState's updates cannot
    // re-enter this handler and it needs no m_showingState check.
    connect(m_noYear, &QCheckBox::clicked, this, [this](bool checked) {
        m_properties.yearUnknownClicked(checked);
        showState();
    });
    connect(m_emailEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_showingState)
            return;
        m_properties.emailEdited(text);
        showState();
    });
    // The filter reacts to the date edit losing focus; see eventFilter.
    m_birthdayEdit->installEventFilter(this);
    connect(m_pages, &QTabWidget::currentChanged, this, &PersonPropertiesDialog::pageChanged);
    connect(m_reminder, &QCheckBox::clicked, this, [this](bool checked) {
        m_properties.reminderClicked(checked);
        showState();
    });
    connect(m_okButton, &QPushButton::clicked, this, &PersonPropertiesDialog::okClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &PersonPropertiesDialog::cancelClicked);

    m_pages->setCurrentIndex(GeneralPage);
    // A first focus only; showEvent moves it to the form's first control when the dialog is shown.
    m_cancelButton->setFocus();
    // The remembered picture indexes start at -1, so this first call draws every picture.
    showState();
    // The design width leaves room for the astrology texts; longer ones widen the dialog.
    resize(sizeHint().expandedTo(QSize(360, 0)));
}

// Fills the member pointers that the constructor later chains, captions and connects, so it must
// run before they are used.
void PersonPropertiesDialog::createGeneralPage(QWidget *page)
{
    m_personIcon = DialogHelpers::newLabel("imgPerson", page);
    m_personIcon->setFixedSize(PersonIconSize);
    m_nameLabel = DialogHelpers::newLabel("lblName", page);
    m_nameEdit = new QLineEdit(page);
    m_nameEdit->setObjectName(QStringLiteral("dfsName"));
    m_nameEdit->setMaxLength(80);
    m_birthdayLabel = DialogHelpers::newLabel("lblBirthday", page);
    m_birthdayEdit = new QLineEdit(page);
    m_birthdayEdit->setObjectName(QStringLiteral("dfdBirthday"));
    const RegionalSettings &regional = m_services.regional;
    // The lambda reads the current date separator on every character, so a change of regional
    // settings takes effect without a new validator.
    m_birthdayEdit->setValidator(new CharacterValidator(
        [&regional](QChar c) { return PersonProperties::acceptsDateCharacter(c, regional.current().dateSeparator); },
        m_birthdayEdit));
    m_noYear = new QCheckBox(page);
    m_noYear->setObjectName(QStringLiteral("cbNoYear"));
    m_ageLabel = DialogHelpers::newLabel("lblAge", page);
    m_ageValue = DialogHelpers::newLabel("lblAgeValue", page);
    // The age can be selected and copied but not edited.
    m_ageValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_emailLabel = DialogHelpers::newLabel("lblEmail", page);
    m_emailEdit = new QLineEdit(page);
    m_emailEdit->setObjectName(QStringLiteral("dfsEmail"));
    m_emailEdit->setValidator(new CharacterValidator(&PersonProperties::acceptsEmailCharacter, m_emailEdit));
    // Buddies let each label's accelerator move focus to its edit.
    m_nameLabel->setBuddy(m_nameEdit);
    m_birthdayLabel->setBuddy(m_birthdayEdit);
    m_emailLabel->setBuddy(m_emailEdit);

    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // The person heads the page; the facts follow below a line.
    auto *head = new QHBoxLayout;
    head->addWidget(m_personIcon);
    head->addSpacing(6);
    head->addWidget(m_nameLabel);
    head->addWidget(m_nameEdit, 1);
    auto *facts = new QFormLayout;
    // Lets the birthday row and the e-mail field widen with the dialog.
    facts->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto *birthday = new QHBoxLayout;
    birthday->addWidget(m_birthdayEdit, 1);
    birthday->addWidget(m_noYear);
    facts->addRow(m_birthdayLabel, birthday);
    facts->addRow(m_ageLabel, m_ageValue);
    facts->addRow(m_emailLabel, m_emailEdit);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(head);
    layout->addWidget(line);
    layout->addLayout(facts);
    layout->addStretch(1);
}

// Only display labels; showState fills their texts and pictures from the state's astrology texts.
void PersonPropertiesDialog::createAstrologyPage(QWidget *page)
{
    auto *starSign = new QGroupBox(page);
    starSign->setObjectName(QStringLiteral("grpStarSign"));
    m_zodiacPicture = DialogHelpers::newLabel("imgZodiac", starSign);
    // The same size is requested for the zodiac pixmap in showState, so the picture fits exactly.
    m_zodiacPicture->setFixedSize(CalendarPictures::astrologySize);
    m_zodiacText = DialogHelpers::newLabel("lblZodiac", starSign);
    auto *signRow = new QHBoxLayout(starSign);
    signRow->addWidget(m_zodiacText, 1);
    signRow->addWidget(m_zodiacPicture);

    auto *chinese = new QGroupBox(page);
    chinese->setObjectName(QStringLiteral("grpChinese"));
    m_chineseText = DialogHelpers::newLabel("lblChinese", chinese);
    m_elementLabel = DialogHelpers::newLabel("lblElement", chinese);
    m_elementValue = DialogHelpers::newLabel("lblElementValue", chinese);
    m_polarityLabel = DialogHelpers::newLabel("lblPolarity", chinese);
    m_polarityValue = DialogHelpers::newLabel("lblPolarityValue", chinese);
    m_chinesePicture = DialogHelpers::newLabel("imgChinese", chinese);
    m_chinesePicture->setFixedSize(CalendarPictures::astrologySize);
    auto *values = new QFormLayout;
    values->addRow(m_elementLabel, m_elementValue);
    values->addRow(m_polarityLabel, m_polarityValue);
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_chineseText);
    texts->addLayout(values);
    auto *chineseRow = new QHBoxLayout(chinese);
    chineseRow->addLayout(texts, 1);
    // Keeps the animal picture at the top when the text column grows taller than it.
    chineseRow->addWidget(m_chinesePicture, 0, Qt::AlignTop);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(starSign);
    layout->addWidget(chinese);
    layout->addStretch(1);
}

// The state takes the form, the list path, whether the person is marked for reminders and the
// person; the widgets then show it.
void PersonPropertiesDialog::setPerson(Form form, const QString &path, bool reminderMark, const Person &person)
{
    m_properties.setPerson(form, path, reminderMark, person);
    showState();
}

void PersonPropertiesDialog::setListReadOnly(bool readOnly)
{
    m_properties.setListReadOnly(readOnly);
    showState();
}

// Every handler ends here, so it must set widgets without producing new edits. The rollback keeps
// m_showingState true until the function returns, even by an exception, and restores the earlier
// value on nested calls.
void PersonPropertiesDialog::showState()
{
    const QScopedValueRollback showing(m_showingState, true);
    const Languages &languages = m_services.languages;
    const PersonProperties &state = m_properties;
    setWindowTitle(state.caption());

    const qreal ratio = devicePixelRatioF();
    const int icon = static_cast<int>(state.icon());
    // std::exchange stores the new index and returns the old one, so the pixmap is loaded only on
    // a change; the icon value indexes the three names in this table in order.
    if (std::exchange(m_shownIcon, icon) != icon) {
        static const char *const icons[] = {"ADD", "USER", "CAKE"};
        m_personIcon->setPixmap(MainPictures::picture(QLatin1StringView(icons[icon])).pixmap(PersonIconSize, ratio));
    }
    setTextIfChanged(m_nameEdit, state.name());
    setTextIfChanged(m_birthdayEdit, state.dateText());
    setTextIfChanged(m_emailEdit, state.email());
    // The no-year box is enabled and disabled together with the three edits.
    for (QWidget *edit : std::initializer_list<QWidget *>{m_nameEdit, m_birthdayEdit, m_noYear, m_emailEdit})
        edit->setEnabled(state.editsEnabled());
    // setChecked emits toggled, not clicked, so the no-year handler is not triggered.
    m_noYear->setChecked(state.yearUnknown());
    setHint(m_nameEdit, state.nameHint());
    setHint(m_birthdayEdit, state.dateHint());
    setHint(m_emailEdit, state.emailHint());
    m_ageValue->setText(state.ageText());

    m_reminder->setEnabled(state.reminderEnabled());
    m_reminder->setChecked(state.reminderChecked());
    // Each button's caption key, enabled state and default flag come from the state, so the same
    // two buttons can act as OK/Cancel or as the viewing form's Close/Apply.
    const auto showButton = [&languages](QPushButton *button, const PropertyButton &look) {
        button->setText(languages.langText(look.captionKey));
        button->setEnabled(look.enabled);
        button->setDefault(look.isDefault);
    };
    showButton(m_okButton, state.okButton());
    showButton(m_cancelButton, state.cancelButton());

    const AstrologyTexts &astrology = state.astrology();
    m_zodiacText->setText(astrology.zodiac);
    m_chineseText->setText(astrology.chinese);
    m_elementValue->setText(astrology.element);
    m_polarityValue->setText(astrology.polarity);
    // A sign of 0 clears the picture and its accessible name; any other value is drawn at the
    // astrology size and named by the language.
    if (std::exchange(m_shownSign, astrology.sign) != astrology.sign) {
        m_zodiacPicture->setPixmap(astrology.sign ? CalendarPictures::zodiacPicture(
                                                        astrology.sign, CalendarPictures::astrologySize, ratio)
                                                  : QPixmap());
        m_zodiacPicture->setAccessibleName(astrology.sign ? languages.zodiacName(astrology.sign) : QString());
    }
    // Same rule as the sign: 0 clears the picture and its name.
    if (std::exchange(m_shownAnimal, astrology.animal) != astrology.animal) {
        m_chinesePicture->setPixmap(astrology.animal ? CalendarPictures::animalPicture(
                                                           astrology.animal, CalendarPictures::astrologySize, ratio)
                                                     : QPixmap());
        m_chinesePicture->setAccessibleName(astrology.animal ? languages.animalName(astrology.animal) : QString());
    }

    {
        // Blocked so that turning the tab here does not call pageChanged and report the change
        // back to the state.
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentIndex(state.page() == PropertyPage::General ? GeneralPage : AstrologyPage);
    }
    // The request is taken from the state, so a focus move happens once; moveFocus ignores None
    // and disabled controls.
    moveFocus(m_properties.takeFocusRequest());
}

// None maps to no widget, which moveFocus treats as no move.
QWidget *PersonPropertiesDialog::controlOf(PropertyControl control) const
{
    switch (control) {
    case PropertyControl::Name:
        return m_nameEdit;
    case PropertyControl::Birthday:
        return m_birthdayEdit;
    case PropertyControl::Email:
        return m_emailEdit;
    case PropertyControl::OkButton:
        return m_okButton;
    case PropertyControl::None:
        break;
    }
    return nullptr;
}

void PersonPropertiesDialog::moveFocus(PropertyControl control)
{
    // A disabled target is skipped and focus stays where it is.
    if (QWidget *widget = controlOf(control); widget && widget->isEnabled())
        widget->setFocus(Qt::OtherFocusReason);
}

// The tab snaps back to General at once; the astrology page appears only when the state's page
// becomes Astrology, which showState then selects with signals blocked.
void PersonPropertiesDialog::pageChanged(int index)
{
    if (index == AstrologyPage) {
        // The general page stays in view while the date is checked.
        const QSignalBlocker blocker(m_pages);
        m_pages->setCurrentIndex(GeneralPage);
        m_properties.turnToAstrology();
    } else {
        m_properties.turnToGeneral();
    }
    showState();
}

void PersonPropertiesDialog::okClicked()
{
    // In the viewing form this button only closes the dialog, as a rejection.
    if (m_properties.form() == Form::Viewing) {
        reject();
        return;
    }
    // showState runs even when confirm refuses, so the state's hints and focus request are shown
    // before the dialog stays open.
    const bool accepted = m_properties.confirm();
    showState();
    if (accepted)
        accept();
}

void PersonPropertiesDialog::cancelClicked()
{
    // Outside the viewing form this is a plain Cancel; in it the button applies the state at once
    // and the dialog stays open.
    if (m_properties.form() != Form::Viewing) {
        reject();
        return;
    }
    m_properties.apply(true);
    showState();
    // The Apply button is disabled now; Close takes the focus.
    m_okButton->setFocus(Qt::OtherFocusReason);
}

// Focus goes to the form's first control on the first show only; later shows keep the user's
// focus. The base runs first, so the widget is visible and can take focus.
void PersonPropertiesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_firstActivation) {
        m_firstActivation = false;
        moveFocus(m_properties.firstFocus());
    }
}

bool PersonPropertiesDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the date for another control of the dialog, not for another window.
    if (watched == m_birthdayEdit && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // ActiveWindow and Popup reasons mean focus went to another window or a popup, so the date
        // is not checked; showState runs only when dateLeft reports true. The event is then passed
        // on unchanged.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && m_properties.dateLeft())
            showState();
    }
    return QDialog::eventFilter(watched, event);
}

void PersonPropertiesDialog::showPersonProperties(PropertySlot slot, const Person &person, const QString &path,
                                                  const PersonPropertiesServices &services, QWidget *parent)
{
    PersonPropertiesDialog *dialog = nullptr;
    try {
        dialog = new PersonPropertiesDialog(services, parent);
    } catch (const std::exception &) {
        // If construction throws a std::exception, a warning naming the properties dialog is shown
        // and nothing opens.
        services.messenger.showWarning(Languages::formatText(services.languages.langText(QStringLiteral("MSG_ErrorCreatingDlg")),
                                                             {services.languages.langText(QStringLiteral("TEXT_Property"))}));
        return;
    }
    // Registered before exec so another window's closeProperty can close it while the modal loop
    // runs; cleared before delete.
    slotOf(slot) = dialog;
    dialog->setPerson(Form::Viewing, path, services.reminders.isReminderPerson(path, person), person);
    // The viewing buttons are set after setPerson, so showState is called again to show their
    // captions.
    dialog->m_properties.useViewingButtons();
    dialog->showState();
    dialog->exec();
    slotOf(slot) = nullptr;
    delete dialog;
}

void PersonPropertiesDialog::closeProperty(PropertySlot slot)
{
    DEBUG_LOG(QStringLiteral("Property.CloseProperty"));
    // An empty slot does nothing; close() on the modal dialog ends its exec, after which
    // showPersonProperties clears the slot and deletes the dialog.
    if (PersonPropertiesDialog *dialog = slotOf(slot))
        dialog->close();
}


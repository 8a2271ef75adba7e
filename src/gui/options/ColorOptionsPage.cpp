/*
 * Builds the options page for the dialog colours, the e-mail link colours and the background
 * picture, and moves those values between the widgets and OptionsValues through load and save. The
 * colour dialog's custom colours are kept as text in m_customColors. That text is pushed into
 * QColorDialog before each colour choice and read back after it. Enabling of the link widgets and
 * the display group is recomputed from the check boxes, both when they toggle and after load.
 * showExample runs save into a temporary OptionsValues, so the example dialog shows the unsaved
 * state.
 */
#include "gui/options/ColorOptionsPage.h"

#include "core/Messenger.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/ExampleDialog.h"
#include "gui/options/ColorButton.h"
#include "languages/Languages.h"
#include "settings/OptionsValues.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The custom colours of the colour dialog as the settings keep them: "ColorA=bbggrr" lines.
void loadCustomColors(const QString &text)
{
    // Lines are split on CRLF; a usable line has at least eight characters, starts with Color and
    // has '=' at position 6.
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.size() < 8 || !line.startsWith(QLatin1StringView("Color")) || line.at(6) != QLatin1Char('='))
            continue;
        // The letter after Color is the slot, case ignored: for ColorC=FF0000 the index is 2 and
        // the value 0xFF0000, which ColorButton::toColor reads as blue.
        const int index = line.at(5).toUpper().unicode() - 'A';
        bool ok = false;
        const uint value = line.mid(7).toUInt(&ok, 16);
        // A line with bad hex or a slot beyond the dialog's custom-colour count is skipped, and
        // that slot keeps its colour.
        if (ok && index >= 0 && index < QColorDialog::customCount())
            QColorDialog::setCustomColor(index, ColorButton::toColor(static_cast<ColorValue>(value)));
    }
}

QString savedCustomColors()
{
    QStringList lines;
    // At most 16 slots are written, so the letters stay within A to P.
    for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i) {
        const ColorValue value = ColorButton::fromColor(QColorDialog::customColor(i));
        // Each value is written as six zero-padded lowercase hex digits, so a pure red slot 0
        // becomes ColorA=0000ff; loadCustomColors parses either case.
        lines.append(QStringLiteral("Color%1=%2").arg(QChar('A' + i)).arg(value, 6, 16, QLatin1Char('0')));
    }
    // Joined with CRLF, the separator loadCustomColors splits on.
    return lines.join(QStringLiteral("\r\n"));
}
} // namespace

ColorOptionsPage::ColorOptionsPage(const OptionsDialogServices &services, QWidget *parent)
    : OptionsPage(services, parent)
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("grpDialogColor"));

    // Creates a label and a colour button in the group and makes the button the label's buddy, so
    // the label's accelerator focuses the button.
    const auto colorRow = [group](const char *labelName, const char *buttonName, QLabel *&label, ColorButton *&button) {
        label = new QLabel(group);
        label->setObjectName(QLatin1StringView(labelName));
        button = new ColorButton(group);
        button->setObjectName(QLatin1StringView(buttonName));
        label->setBuddy(button);
    };
    colorRow("lblTextColor", "pbTextColor", m_textColorLabel, m_textColor);
    colorRow("lblShadowColor", "pbShadowColor", m_shadowColorLabel, m_shadowColor);
    m_translucentLabel = new QLabel(group);
    m_translucentLabel->setObjectName(QStringLiteral("lblTranslucent"));
    m_translucent = new QSpinBox(group);
    m_translucent->setObjectName(QStringLiteral("dfnTranslucent"));
    // The spin box takes its limits from the translucency setting's declared range.
    const SettingRange &translucency = *declarationOf(Setting::Translucency).range;
    m_translucent->setRange(translucency.minimum, translucency.maximum);
    m_translucentLabel->setBuddy(m_translucent);

    m_useEmail = new QCheckBox(group);
    m_useEmail->setObjectName(QStringLiteral("cbUseEmail"));
    m_emailLinks = new QGroupBox(group);
    m_emailLinks->setObjectName(QStringLiteral("grpEmailLinks"));
    m_linkLabel = new QLabel(m_emailLinks);
    m_linkLabel->setObjectName(QStringLiteral("lblEmailLinkColor"));
    m_linkColor = new ColorButton(m_emailLinks);
    m_linkColor->setObjectName(QStringLiteral("pbEmailLinkColor"));
    m_linkLabel->setBuddy(m_linkColor);
    m_visitedLinkLabel = new QLabel(m_emailLinks);
    m_visitedLinkLabel->setObjectName(QStringLiteral("lblEmailVLinkColor"));
    m_visitedLinkColor = new ColorButton(m_emailLinks);
    m_visitedLinkColor->setObjectName(QStringLiteral("pbEmailVLinkColor"));
    m_visitedLinkLabel->setBuddy(m_visitedLinkColor);
    m_useHoverLinkColor = new QCheckBox(m_emailLinks);
    m_useHoverLinkColor->setObjectName(QStringLiteral("cbEmailHoverLinkColor"));
    m_hoverLinkColor = new ColorButton(m_emailLinks);
    m_hoverLinkColor->setObjectName(QStringLiteral("pbEmailALinkColor"));
    m_underlineLabel = new QLabel(m_emailLinks);
    m_underlineLabel->setObjectName(QStringLiteral("lblEmailUnderLine"));
    m_underline = new QComboBox(m_emailLinks);
    m_underline->setObjectName(QStringLiteral("cmbEmailUnderLine"));
    m_underlineLabel->setBuddy(m_underline);
    auto *linkLayout = new QGridLayout(m_emailLinks);
    linkLayout->addWidget(m_linkLabel, 0, 0);
    linkLayout->addWidget(m_linkColor, 0, 1);
    linkLayout->addWidget(m_visitedLinkLabel, 1, 0);
    linkLayout->addWidget(m_visitedLinkColor, 1, 1);
    linkLayout->addWidget(m_useHoverLinkColor, 2, 0);
    linkLayout->addWidget(m_hoverLinkColor, 2, 1);
    linkLayout->addWidget(m_underlineLabel, 3, 0);
    linkLayout->addWidget(m_underline, 3, 1);
    // Column 2 takes the spare width, so labels and buttons keep their natural size.
    linkLayout->setColumnStretch(2, 1);

    m_userBackground = OptionsFileRow::create(group, "cbUserBackground", "dfsUserBackground", "pbUserBackground", 7);
    m_display = new QGroupBox(group);
    m_display->setObjectName(QStringLiteral("grpDisplay"));
    m_stretched = new QRadioButton(m_display);
    m_stretched->setObjectName(QStringLiteral("rbPictureStretched"));
    m_tiled = new QRadioButton(m_display);
    m_tiled->setObjectName(QStringLiteral("rbPictureTiled"));
    auto *displayLayout = new QHBoxLayout(m_display);
    displayLayout->addWidget(m_stretched);
    displayLayout->addWidget(m_tiled);
    displayLayout->addStretch(1);

    m_example = new QPushButton(group);
    m_example->setObjectName(QStringLiteral("pbDialogExample"));

    auto *colors = new QGridLayout;
    colors->addWidget(m_textColorLabel, 0, 0);
    colors->addWidget(m_textColor, 0, 1);
    colors->addWidget(m_shadowColorLabel, 1, 0);
    colors->addWidget(m_shadowColor, 1, 1);
    colors->addWidget(m_translucentLabel, 2, 0);
    colors->addWidget(m_translucent, 2, 1);
    colors->setColumnStretch(2, 1);
    auto *backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(m_userBackground.box);
    backgroundRow->addWidget(m_userBackground.field, 1);
    backgroundRow->addWidget(m_userBackground.browse);
    auto *exampleRow = new QHBoxLayout;
    exampleRow->addStretch(1);
    exampleRow->addWidget(m_example);

    auto *groupLayout = new QVBoxLayout(group);
    auto *upper = new QHBoxLayout;
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addLayout(colors);
    leftColumn->addWidget(m_useEmail);
    leftColumn->addStretch(1);
    upper->addLayout(leftColumn, 1);
    upper->addWidget(m_emailLinks, 1);
    groupLayout->addLayout(upper);
    groupLayout->addLayout(backgroundRow);
    groupLayout->addWidget(m_display);
    groupLayout->addStretch(1);
    groupLayout->addLayout(exampleRow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // Each colour button opens the colour chooser for itself through chooseColorFor.
    for (ColorButton *button : {m_textColor, m_shadowColor, m_linkColor, m_visitedLinkColor, m_hoverLinkColor})
        connect(button, &QPushButton::clicked, this, [this, button] { chooseColorFor(button); });
    connect(m_useEmail, &QCheckBox::toggled, this, &ColorOptionsPage::updateEmailEnabling);
    connect(m_useHoverLinkColor, &QCheckBox::toggled, this, &ColorOptionsPage::updateEmailEnabling);
    connect(m_userBackground.box, &QCheckBox::toggled, this, &ColorOptionsPage::updateBackgroundEnabling);
    connect(m_example, &QPushButton::clicked, this, &ColorOptionsPage::showExample);
}

void ColorOptionsPage::load(const OptionsValues &values)
{
    // The custom colours stay as stored text until a colour button is pressed.
    m_customColors = values.value<Setting::CustomColors>();
    m_textColor->setColorValue(values.value<Setting::TextColor>());
    m_shadowColor->setColorValue(values.value<Setting::ShadowColor>());
    m_useEmail->setChecked(values.value<Setting::UseEmailLinks>());
    m_linkColor->setColorValue(values.value<Setting::LinkColor>());
    m_visitedLinkColor->setColorValue(values.value<Setting::VisitedLinkColor>());
    m_hoverLinkColor->setColorValue(values.value<Setting::HoverLinkColor>());
    m_useHoverLinkColor->setChecked(values.value<Setting::UseHoverLinkColor>());
    // The stored number is the combo index in the order retranslate fills it: always, hover,
    // never.
    m_underline->setCurrentIndex(values.value<Setting::UnderlineMode>());
    m_translucent->setValue(values.value<Setting::Translucency>());
    // The check box means a user picture, so it is the inverse of DefaultBackground.
    m_userBackground.box->setChecked(!values.value<Setting::DefaultBackground>());
    m_userBackground.field->setText(values.value<Setting::UserBackground>());
    m_stretched->setChecked(values.value<Setting::BackgroundStretched>());
    // Both radio buttons are set, so exactly one ends up checked.
    m_tiled->setChecked(!values.value<Setting::BackgroundStretched>());
    m_userBackground.update(m_services.languages);
    // Called directly because setChecked emits toggled only on a change, so a loaded value equal
    // to the old one would otherwise leave the enabling stale.
    updateEmailEnabling();
    updateBackgroundEnabling();
}

void ColorOptionsPage::save(OptionsValues &values) const
{
    values.setValue<Setting::CustomColors>(m_customColors);
    values.setValue<Setting::TextColor>(m_textColor->colorValue());
    values.setValue<Setting::ShadowColor>(m_shadowColor->colorValue());
    values.setValue<Setting::UseEmailLinks>(m_useEmail->isChecked());
    values.setValue<Setting::LinkColor>(m_linkColor->colorValue());
    values.setValue<Setting::VisitedLinkColor>(m_visitedLinkColor->colorValue());
    values.setValue<Setting::HoverLinkColor>(m_hoverLinkColor->colorValue());
    values.setValue<Setting::UseHoverLinkColor>(m_useHoverLinkColor->isChecked());
    values.setValue<Setting::UnderlineMode>(m_underline->currentIndex());
    values.setValue<Setting::Translucency>(m_translucent->value());
    values.setValue<Setting::DefaultBackground>(!m_userBackground.box->isChecked());
    // The path is trimmed on save, and checkBackground also reads it trimmed.
    values.setValue<Setting::UserBackground>(m_userBackground.field->text().trimmed());
    values.setValue<Setting::BackgroundStretched>(m_stretched->isChecked());
}

QString ColorOptionsPage::translations() const
{
    // Each line maps a widget object name to a language key, under Caption for its text and under
    // Hint for its hint.
    return QStringLiteral("[Caption]\n"
                          "grpDialogColor=TAB_Dialog\n"
                          "lblTextColor=OPTIONS_TextColorCaption\n"
                          "lblShadowColor=OPTIONS_ShadowColorCaption\n"
                          "lblTranslucent=OPTIONS_TranslucentCaption\n"
                          "cbUseEmail=OPTIONS_UseEmailCaption\n"
                          "grpEmailLinks=OPTIONS_EmailLinksCaption\n"
                          "lblEmailLinkColor=OPTIONS_LinkCaption\n"
                          "lblEmailVLinkColor=OPTIONS_VLinkCaption\n"
                          "cbEmailHoverLinkColor=OPTIONS_ALinkCaption\n"
                          "lblEmailUnderLine=OPTIONS_EmailUnderlineCaption\n"
                          "cbUserBackground=OPTIONS_UserBackgroundCaption\n"
                          "grpDisplay=OPTIONS_DisplayCaption\n"
                          "rbPictureStretched=OPTIONS_PictureStretchedCaption\n"
                          "rbPictureTiled=OPTIONS_PictureTiledCaption\n"
                          "pbDialogExample=OPTIONS_ExampleCaption\n"
                          "[Hint]\n"
                          "pbTextColor=OPTIONS_TextColorHint\n"
                          "pbShadowColor=OPTIONS_ShadowColorHint\n"
                          "dfnTranslucent=OPTIONS_TranslucentHint\n"
                          "cbUseEmail=OPTIONS_UseEmailHint\n"
                          "cmbEmailUnderLine=OPTIONS_EmailUnderlineHint\n"
                          "cbUserBackground=OPTIONS_UserBackgroundHint\n"
                          "rbPictureStretched=OPTIONS_PictureStretchedHint\n"
                          "rbPictureTiled=OPTIONS_PictureTiledHint\n");
}

void ColorOptionsPage::retranslate()
{
    {
        // Signals are blocked while the combo is cleared and refilled, so no index change is
        // reported, and the previous index is then restored; max turns an empty combo's -1 into
        // the first item.
        const QSignalBlocker blocker(m_underline);
        const int index = std::max(0, m_underline->currentIndex());
        m_underline->clear();
        m_underline->addItems({text("OPTIONS_EmailUnderlineAlways"), text("OPTIONS_EmailUnderlineHover"),
                               text("OPTIONS_EmailUnderlineNever")});
        m_underline->setCurrentIndex(index);
    }
    // The hover colour button has no label buddy, so it is named after the check box beside it.
    m_hoverLinkColor->setAccessibleName(withoutAccelerator(m_useHoverLinkColor->text()));
    m_userBackground.retranslate(m_services.languages);
    // The file row's captions are redone first, then its state is refreshed through update.
    m_userBackground.update(m_services.languages);
}

QList<OptionsFileRow> ColorOptionsPage::fileRows() const
{
    // The background picture is the page's only file row.
    return {m_userBackground};
}

void ColorOptionsPage::checkBackground()
{
    // Nothing is checked while the built-in background is chosen.
    if (!m_userBackground.box->isChecked())
        return;
    const QString picture = m_userBackground.field->text().trimmed();
    // A path that is not an existing file is cleared; for a file where loadPicture reports
    // builtIn, an unsupported-format warning is shown and the path is kept.
    if (!QFileInfo(picture).isFile()) {
        m_userBackground.field->clear();
    } else if (DialogHelpers::loadPicture(picture, QSize(16, 16), false).builtIn) {
        m_services.messenger.showWarning(text("MSG_UnsupportedPictureFormat"));
    }
}

void ColorOptionsPage::chooseColorFor(ColorButton *button)
{
    // The stored custom colours go into the colour dialog before it opens and are read back after
    // it closes, so custom colours the user adds are kept even when the choice is cancelled.
    loadCustomColors(m_customColors);
    const QColor chosen = m_services.chooseColor(ColorButton::toColor(button->colorValue()));
    m_customColors = savedCustomColors();
    // An invalid colour means no choice was made, and the button keeps its value.
    if (chosen.isValid())
        button->setColorValue(ColorButton::fromColor(chosen));
}

void ColorOptionsPage::updateEmailEnabling()
{
    const bool on = m_useEmail->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{m_linkLabel, m_linkColor, m_visitedLinkLabel,
                                                            m_visitedLinkColor, m_useHoverLinkColor, m_underlineLabel,
                                                            m_underline})
        widget->setEnabled(on);
    // The hover colour also needs its own check box.
    m_hoverLinkColor->setEnabled(on && m_useHoverLinkColor->isChecked());
}

void ColorOptionsPage::updateBackgroundEnabling()
{
    // Stretched or tiled only matters for a user picture.
    m_display->setEnabled(m_userBackground.box->isChecked());
}

void ColorOptionsPage::showExample()
{
    // A separate OptionsValues filled by save, so the example shows the page's unsaved values
    // without changing the real ones.
    OptionsValues example(m_services.settings.programFolder());
    save(example);
    // A background file that is not there shows the built-in background.
    if (!QFileInfo(example.value<Setting::UserBackground>()).isFile())
        example.setValue<Setting::DefaultBackground>(true);
    // Modal, so the example has closed by the time showExample returns.
    ExampleDialog dialog(m_services.languages, m_services.messenger, example, this);
    dialog.exec();
}

/*
 * Builds a modal question that sets the listed person's details beside the added person's, each
 * under its own icon, and records which of four buttons ended it. Every button runs a slot made in
 * answerButton that stores its answer and accepts, except Cancel, which rejects. m_answer starts
 * as Cancel, so closing by Escape or the title bar leaves that answer. askReplace wraps
 * construction, exec and reading the answer.
 */
#include "gui/dialogs/ReplaceDialog.h"

#include "gui/dialogs/DialogHelpers.h"

#include "core/RegionalSettings.h"
#include "gui/languages/FormTranslator.h"
#include "gui/pictures/DialogPictures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "dlgReplace=REPLACE_Caption\n"
    "lblHeading=REPLACE_HeadingCaption\n"
    "lblText1=REPLACE_Text1Caption\n"
    "lblText2=REPLACE_Text2Caption\n"
    "pbYes=BUTTON_Yes\n"
    "pbYesToAll=REPLACE_ReplaceAllCaption\n"
    "pbNo=BUTTON_No\n"
    "pbCancel=BUTTON_Cancel\n");

// With the 8-pixel gap, the icon column is 32 + 8 = 40 pixels wide.
constexpr int IconSize = 32;

} // namespace

ReplaceDialog::ReplaceDialog(const Languages &languages, const RegionalSettings &regional, const Person &listed,
                             const Person &added, QWidget *parent)
    : QDialog(parent), m_regional(regional), m_listed(listed), m_added(added)
{
    setObjectName(QStringLiteral("dlgReplace"));
    setModal(true);

    QLabel *heading = DialogHelpers::newLabel("lblHeading", this);
    QLabel *name = DialogHelpers::newLabel("lblName", this);
    // Plain text, so a name containing markup characters is shown as typed.
    name->setTextFormat(Qt::PlainText);
    name->setText(listed.name);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    QLabel *groupIcon = DialogHelpers::newLabel("imgGroup", this);
    groupIcon->setPixmap(DialogPictures::pixmap(DialogPictures::UserGroup, QSize(IconSize, IconSize), devicePixelRatioF()));
    QLabel *userIcon = DialogHelpers::newLabel("imgUser", this);
    userIcon->setPixmap(DialogPictures::pixmap(DialogPictures::User, QSize(IconSize, IconSize), devicePixelRatioF()));
    QLabel *text1 = DialogHelpers::newLabel("lblText1", this);
    QLabel *text2 = DialogHelpers::newLabel("lblText2", this);
    m_listedDetails = DialogHelpers::newLabel("lblExisting", this);
    m_addedDetails = DialogHelpers::newLabel("lblNew", this);
    for (QLabel *details : {m_listedDetails, m_addedDetails}) {
        details->setTextFormat(Qt::PlainText);
        details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto *blocks = new QGridLayout;
    // The question texts span both columns; the detail texts start past the icons.
    blocks->setColumnMinimumWidth(0, IconSize + 8);
    blocks->addWidget(text1, 0, 0, 1, 2);
    blocks->addWidget(groupIcon, 1, 0, Qt::AlignTop);
    blocks->addWidget(m_listedDetails, 1, 1);
    // Empty row 2, 8 pixels high, separates the listed block from the added one.
    blocks->setRowMinimumHeight(2, 8);
    blocks->addWidget(text2, 3, 0, 1, 2);
    blocks->addWidget(userIcon, 4, 0, Qt::AlignTop);
    blocks->addWidget(m_addedDetails, 4, 1);
    blocks->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *yes = answerButton("pbYes", ReplaceAnswer::Replace);
    buttons->addWidget(yes);
    buttons->addWidget(answerButton("pbYesToAll", ReplaceAnswer::ReplaceAll));
    buttons->addWidget(answerButton("pbNo", ReplaceAnswer::Keep));
    buttons->addWidget(answerButton("pbCancel", ReplaceAnswer::Cancel));
    yes->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(name);
    layout->addSpacing(8);
    layout->addLayout(blocks);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    new FormTranslator(this, languages, Translations);
    // The detail blocks are read with the question above them.
    m_listedDetails->setAccessibleName(text1->text());
    m_addedDetails->setAccessibleName(text2->text());
    name->setAccessibleName(heading->text());
    showDetails();
    yes->setFocus();
}

QPushButton *ReplaceDialog::answerButton(const char *name, ReplaceAnswer answer)
{
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1StringView(name));
    connect(button, &QPushButton::clicked, this, [this, answer] {
        // The answer is stored before the dialog closes, so askReplace reads it after exec
        // returns.
        m_answer = answer;
        if (answer == ReplaceAnswer::Cancel)
            reject();
        else
            accept();
    });
    return button;
}

void ReplaceDialog::showDetails()
{
    // Both blocks use the regional settings current at this call.
    m_listedDetails->setText(replacePersonDetails(m_listed, m_regional.current()));
    m_addedDetails->setText(replacePersonDetails(m_added, m_regional.current()));
}

ReplaceAnswer ReplaceDialog::askReplace(const Languages &languages, const RegionalSettings &regional,
                                        const Person &listed, const Person &added, QWidget *parent)
{
    ReplaceDialog dialog(languages, regional, listed, added, parent);
    dialog.exec();
    // Read after exec returns; the dialog is destroyed when this function ends.
    return dialog.answer();
}

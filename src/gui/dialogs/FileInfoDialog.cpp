/*
 * Shows the totals from a FileInformation in a fixed-size modal dialog: a bold plain-text heading,
 * the number of persons and the size text. The logo appears only when exactly one document was
 * counted. showFileInformation gathers the totals from the paths first and opens the dialog only
 * when at least one document was read. The FormTranslator fills the captions by object name from
 * Translations.
 */
#include "gui/dialogs/FileInfoDialog.h"

#include "gui/dialogs/DialogHelpers.h"

#include "gui/languages/FormTranslator.h"
#include "gui/pictures/DialogPictures.h"
#include "languages/Languages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "lblItems=FILEINFO_ItemsCaption\n"
    "lblFileSize=FILEINFO_FileSizeCaption\n"
    "pbOk=BUTTON_OK\n");

constexpr int IconSize = 32;

} // namespace

FileInfoDialog::FileInfoDialog(const Languages &languages, const FileInformation &information, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgFileInfo"));
    setModal(true);

    QLabel *heading = DialogHelpers::newLabel("lblFilename", this);
    // Plain text keeps characters in file names from being read as markup.
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    QLabel *itemsLabel = DialogHelpers::newLabel("lblItems", this);
    QLabel *items = DialogHelpers::newLabel("lblItemsValue", this);
    QLabel *sizeLabel = DialogHelpers::newLabel("lblFileSize", this);
    QLabel *size = DialogHelpers::newLabel("lblFileSizeValue", this);
    for (QLabel *value : {items, size})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("pbOk"));
    ok->setDefault(true);

    auto *head = new QHBoxLayout;
    // The logo appears only for a single document; for several documents the heading stands alone.
    if (information.documents == 1) {
        QLabel *icon = DialogHelpers::newLabel("imgIcon", this);
        icon->setPixmap(DialogPictures::pixmap(DialogPictures::Logo, QSize(IconSize, IconSize), devicePixelRatioF()));
        head->addWidget(icon);
    }
    head->addWidget(heading, 1);
    auto *facts = new QFormLayout;
    facts->addRow(itemsLabel, items);
    facts->addRow(sizeLabel, size);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addSpacing(6);
    layout->addLayout(facts);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog takes exactly the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    new FormTranslator(this, languages, Translations);
    setWindowTitle(information.caption(languages));
    heading->setText(information.heading(languages));
    items->setText(QString::number(information.people));
    size->setText(information.sizeText());
    // Set after the FormTranslator, from the captions the labels have at that point, with colons
    // removed so the name reads alone.
    items->setAccessibleName(QString(itemsLabel->text()).remove(QLatin1Char(':')));
    size->setAccessibleName(QString(sizeLabel->text()).remove(QLatin1Char(':')));
    ok->setFocus();
}

bool FileInfoDialog::showFileInformation(const QStringList &paths, const Languages &languages,
                                         ListFileModule &listFiles, Messenger &messenger, QWidget *parent)
{
    const FileInformation information = FileInformation::gather(paths, listFiles, messenger);
    // No readable document: the caller gets false and no dialog opens.
    if (information.documents == 0)
        return false;
    FileInfoDialog dialog(languages, information, parent);
    // The dialog's result is not used; only whether the dialog was shown is returned.
    dialog.exec();
    return true;
}

/*
 * A modal dialog for adding or editing a language entry, a description and the path of a language
 * file, whose own texts are looked up in m_dialogLanguage rather than in the program's active
 * language. The caller fills the fields through setEntry, runs the dialog and reads description()
 * and fileName(), both trimmed. OK is enabled only when adding, after the user types in a field,
 * or after a file is browsed. accept() checks the entry with checkLanguageEntry and, when a field
 * is at fault, keeps the dialog open with the focus on that field.
 */
#include "gui/languages/LanguageEditDialog.h"

#include "files/SafeSaving.h"
#include "gui/pictures/MainPictures.h"
#include "gui/pictures/DialogPictures.h"
#include "languages/LanguageEntryCheck.h"
#include "languages/Languages.h"
#include "platform/FileSystem.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int GlobeSize = 32;

// Accepts only an existing file and preselects startFile only when it is a file. The result is
// empty when the user cancels or selects nothing.
QString openLanguageFile(QWidget *parent, const QString &title, const QString &startFile, const QString &filter)
{
    QFileDialog dialog(parent, title, startFile, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("lng"));
    if (QFileInfo(startFile).isFile())
        dialog.selectFile(startFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
} // namespace

LanguageEditDialog::LanguageEditDialog(Languages &languages, const SafeSaving &saving, Messenger &messenger,
                                       QWidget *parent, FileQuestion chooseFile)
    : QDialog(parent), m_languages(languages), m_saving(saving), m_messenger(messenger),
      m_chooseFile(std::move(chooseFile)), m_dialogLanguage(languageEditorLanguage(languages))
{
    // The default chooser captures this; browse() is its only caller, so it runs only while the
    // dialog exists.
    if (!m_chooseFile)
        m_chooseFile = [this](const QString &title, const QString &startFile, const QString &filter) {
            return openLanguageFile(this, title, startFile, filter);
        };
    setObjectName(QStringLiteral("dlgLanguageEdit"));
    setModal(true);
    setWindowTitle(text("EDITLANG_Caption"));

    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("picTab"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabGeneral"));
    pages->addTab(page, text("TAB_General"));

    auto *globe = new QLabel(page);
    globe->setObjectName(QStringLiteral("imgGlobe"));
    // Passing devicePixelRatioF lets the globe be drawn at the screen's pixel density.
    globe->setPixmap(DialogPictures::pixmap(DialogPictures::Globe, QSize(GlobeSize, GlobeSize), devicePixelRatioF()));
    auto *descriptionLabel = new QLabel(text("EDITLANG_DescriptionCaption"), page);
    descriptionLabel->setObjectName(QStringLiteral("lblDescription"));
    m_descriptionEdit = new QLineEdit(page);
    m_descriptionEdit->setObjectName(QStringLiteral("dfsDescription"));
    auto *fileNameLabel = new QLabel(text("EDITLANG_FilenameCaption"), page);
    fileNameLabel->setObjectName(QStringLiteral("lblFilename"));
    m_fileNameEdit = new QLineEdit(page);
    m_fileNameEdit->setObjectName(QStringLiteral("dfsFilename"));
    // Wide enough for about 40 average characters of the dialog's font.
    m_fileNameEdit->setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    m_browseButton = new QPushButton(page);
    m_browseButton->setObjectName(QStringLiteral("pbBrowse"));
    m_browseButton->setIcon(MainPictures::picture(QStringLiteral("OPEN")));
    const QString browseTitle = text("TITLE_Browse");
    m_browseButton->setToolTip(browseTitle);
    m_browseButton->setAccessibleName(browseTitle);
    descriptionLabel->setBuddy(m_descriptionEdit);
    fileNameLabel->setBuddy(m_fileNameEdit);
    // The caption minus mnemonic and colon becomes the edit's accessible name, so "&Description:"
    // gives "Description".
    m_descriptionEdit->setAccessibleName(QString(descriptionLabel->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    m_fileNameEdit->setAccessibleName(QString(fileNameLabel->text()).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // The line edits' own edit menu would speak the language of the program, not of the dialog.
    for (QLineEdit *edit : {m_descriptionEdit, m_fileNameEdit})
        edit->setContextMenuPolicy(Qt::NoContextMenu);

    auto *fields = new QGridLayout(page);
    // The globe spans both rows in column 0; the description edit spans columns 2 and 3, so it
    // ends where the Browse button does.
    fields->addWidget(globe, 0, 0, 2, 1, Qt::AlignTop);
    fields->setColumnMinimumWidth(0, GlobeSize + 8);
    fields->addWidget(descriptionLabel, 0, 1);
    fields->addWidget(m_descriptionEdit, 0, 2, 1, 2);
    fields->addWidget(fileNameLabel, 1, 1);
    fields->addWidget(m_fileNameEdit, 1, 2);
    fields->addWidget(m_browseButton, 1, 3);
    fields->setColumnStretch(2, 1);
    // The empty, stretching row 2 keeps the fields at the top of the page.
    fields->setRowStretch(2, 1);

    m_okButton = new QPushButton(text("BUTTON_OK"), this);
    m_okButton->setObjectName(QStringLiteral("pbOk"));
    m_okButton->setDefault(true);
    auto *cancel = new QPushButton(text("BUTTON_Cancel"), this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // SetFixedSize fixes the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_descriptionEdit, m_fileNameEdit);
    setTabOrder(m_fileNameEdit, m_browseButton);
    setTabOrder(m_browseButton, m_okButton);
    setTabOrder(m_okButton, cancel);

    // textEdited, unlike textChanged, does not fire for setText, so setEntry filling the fields
    // leaves OK as it set it.
    for (QLineEdit *edit : {m_descriptionEdit, m_fileNameEdit})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_okButton->setEnabled(true); });
    connect(m_browseButton, &QPushButton::clicked, this, &LanguageEditDialog::browse);
    connect(m_okButton, &QPushButton::clicked, this, &LanguageEditDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_descriptionEdit->setFocus();
}

QString LanguageEditDialog::text(const char *key) const
{
    return m_languages.langTextIn(QLatin1StringView(key), m_dialogLanguage);
}

void LanguageEditDialog::setEntry(const QString &description, const QString &fileName, bool adding)
{
    m_descriptionEdit->setText(description);
    m_fileNameEdit->setText(fileName);
    // Editing an entry starts with OK disabled, so an unchanged entry cannot be confirmed.
    m_okButton->setEnabled(adding);
}

QString LanguageEditDialog::description() const
{
    return m_descriptionEdit->text().trimmed();
}

QString LanguageEditDialog::fileName() const
{
    return m_fileNameEdit->text().trimmed();
}

void LanguageEditDialog::browse()
{
    const QString current = fileName();
    // Starts at the current file when it exists, else in the document folder.
    const QString start = QFileInfo(current).isFile() ? current : FileSystem::documentFolder();
    const QString chosen = m_chooseFile(text("TITLE_Browse"), start, m_languages.fileDialogFilterIn(1, m_dialogLanguage));
    // A cancelled choice or a path that is not an existing file changes neither the field nor the
    // OK button.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    m_fileNameEdit->setText(QFileInfo(chosen).absoluteFilePath());
    m_okButton->setEnabled(true);
}

void LanguageEditDialog::accept()
{
    // With OK disabled, accept() returns without closing, so an unchanged entry is never
    // confirmed.
    if (!m_okButton->isEnabled())
        return;
    const auto isFileAccessible = [this](const QString &name) { return m_saving.isFileAccessible(name); };
    // checkLanguageEntry receives the messenger and the file access check and names the faulty
    // field, or None when the entry passes.
    switch (checkLanguageEntry(description(), fileName(), m_dialogLanguage, m_languages, isFileAccessible, m_messenger)) {
    case LanguageEntryField::None:
        QDialog::accept();
        break;
    case LanguageEntryField::Description:
        m_descriptionEdit->setFocus();
        break;
    case LanguageEntryField::FileName:
        m_fileNameEdit->setFocus();
        break;
    }
}

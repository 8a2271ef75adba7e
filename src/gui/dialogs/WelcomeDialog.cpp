/*
 * Offers a first run three ways to get a birthday list: open one, create an empty one, or import
 * an address book, plus starting the program with the system. OK runs carryOut, which gets a path
 * through askList and askFile; on any cancel or failure the dialog stays open for another choice.
 * With a path, the list goes to FirstReminderList::remindOf, autostart is tried if checked, the
 * path is kept in m_chosenList and the dialog accepts. Failures are reported where they happen,
 * through the list module or the messenger.
 */
#include "gui/dialogs/WelcomeDialog.h"

#include "core/ListFileKinds.h"
#include "core/Messenger.h"
#include "files/ListFileFilters.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/files/FileChooser.h"
#include "gui/languages/FormTranslator.h"
#include "languages/Languages.h"
#include "reminders/FirstReminderList.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "dlgWelcome=WELCOME_Caption\n"
    "lblChoice=WELCOME_ChoiceCaption\n"
    "rbOpen=WELCOME_OpenCaption\n"
    "rbCreate=WELCOME_CreateCaption\n"
    "rbImport=WELCOME_ImportCaption\n"
    "lblImportNote=WELCOME_ImportNote\n"
    "lblRemindNote=WELCOME_RemindNote\n"
    "cbAutostart=WELCOME_AutostartCaption\n"
    "pbOk=BUTTON_OK\n"
    "pbCancel=BUTTON_Cancel\n");

// A bare file name, so askFile puts it in the services' folder.
const QString NewListName = QStringLiteral("Birthdays.vrn");
} // namespace

WelcomeDialog::WelcomeDialog(const WelcomeDialogServices &services, QWidget *parent)
    : QDialog(parent), m_services(services)
{
    setObjectName(QStringLiteral("dlgWelcome"));
    setModal(true);

    QLabel *intro = DialogHelpers::newLabel("lblIntro", this);
    QLabel *choice = DialogHelpers::newLabel("lblChoice", this);
    QLabel *importNote = DialogHelpers::newLabel("lblImportNote", this);
    QLabel *remindNote = DialogHelpers::newLabel("lblRemindNote", this);
    for (QLabel *label : {intro, importNote, remindNote})
        label->setWordWrap(true);
    const auto radio = [this](const char *name) {
        auto *button = new QRadioButton(this);
        button->setObjectName(QLatin1StringView(name));
        return button;
    };
    m_open = radio("rbOpen");
    m_create = radio("rbCreate");
    m_import = radio("rbImport");
    // The group keeps exactly one of the three choices checked.
    auto *choices = new QButtonGroup(this);
    for (QRadioButton *button : {m_open, m_create, m_import})
        choices->addButton(button);
    // Creating a new list is the preselected choice.
    m_create->setChecked(true);
    m_autostart = new QCheckBox(this);
    m_autostart->setObjectName(QStringLiteral("cbAutostart"));
    m_autostart->setChecked(true);

    // Plain buttons: the button box would put Qt's own accelerators beside the choices'.
    auto *ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("pbOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &WelcomeDialog::carryOut);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(8);
    layout->addWidget(choice);
    auto *indented = new QVBoxLayout;
    indented->setContentsMargins(16, 0, 0, 0);
    indented->addWidget(m_open);
    indented->addWidget(m_create);
    indented->addWidget(m_import);
    indented->addWidget(importNote);
    layout->addLayout(indented);
    layout->addSpacing(8);
    layout->addWidget(remindNote);
    layout->addWidget(m_autostart);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    new FormTranslator(this, m_services.languages, Translations);
    // The first-run message's line breaks were made for a message box; here the label wraps.
    intro->setText(text("MSG_FirstTime").replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified());
    // The notes are read with the choices they explain.
    importNote->setAccessibleName(importNote->text());
    remindNote->setAccessibleName(remindNote->text());
    m_import->setAccessibleDescription(importNote->text());
    // Sixty average characters keep the wrapped labels from narrowing to a few words per line.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    m_create->setFocus();
}

void WelcomeDialog::carryOut()
{
    const std::optional<QString> list = askList();
    // A cancel or a failure already reported leaves the dialog open.
    if (!list)
        return;
    FirstReminderList(m_services.settings, m_services.store, m_services.reminders, m_services.listFiles).remindOf(*list);
    // An autostart failure only warns; the list is already set and the dialog still accepts.
    if (m_autostart->isChecked() && !m_services.autostart.enable(m_services.program))
        m_services.messenger.showWarning(Languages::formatText(
            text("MSG_AutostartNotChanged"), {escapeAmpersands(QDir::toNativeSeparators(m_services.autostart.filePath()))}));
    m_chosenList = *list;
    accept();
}

std::optional<QString> WelcomeDialog::askList()
{
    ListFileModule &listFiles = m_services.listFiles;
    FirstReminderList first(m_services.settings, m_services.store, m_services.reminders, listFiles);
    const auto reportWriteError = [&](const QString &path) {
        listFiles.saving().reportWriteError(path, listFiles.lastError(), listFiles.lastRefusal());
    };
    // An opened file must be a list that can be reminded of; a cancelled chooser gives nullopt,
    // which is returned as it is.
    if (m_open->isChecked()) {
        const std::optional<QString> path = askFile(false, "WELCOME_OpenCaption", ListFileKind::Native, QString());
        if (path && !first.isRemindableList(*path)) {
            listFiles.showReadError(m_services.messenger);
            return std::nullopt;
        }
        return path;
    }
    if (m_create->isChecked()) {
        const std::optional<QString> path = askFile(true, "WELCOME_CreateCaption", ListFileKind::Native, NewListName);
        if (!path)
            return std::nullopt;
        // A failed creation shows the write error and no path.
        if (!first.createEmptyList(*path)) {
            reportWriteError(*path);
            return std::nullopt;
        }
        return path;
    }
    // Import takes two choices: the vCard file to read, then where to save the new list, named
    // after the book.
    const std::optional<QString> book = askFile(false, "WELCOME_ImportCaption", ListFileKind::Vcard, QString());
    if (!book)
        return std::nullopt;
    const std::optional<QString> path =
        askFile(true, "WELCOME_ImportCaption", ListFileKind::Native, FirstReminderList::importedListName(*book));
    if (!path)
        return std::nullopt;
    if (!first.importAddressBook(*book, *path)) {
        // An empty errorString is taken as a failed write; otherwise the read error is shown.
        if (listFiles.errorString().isEmpty())
            reportWriteError(*path);
        else
            listFiles.showReadError(m_services.messenger);
        return std::nullopt;
    }
    return path;
}

// Returns nullopt when the chooser is cancelled or gives an empty path.
std::optional<QString> WelcomeDialog::askFile(bool save, const char *titleKey, int kind, const QString &suggested)
{
    FileChooser::Request request;
    request.mode = save ? FileChooser::Mode::Save : FileChooser::Mode::Open;
    // The caption's '&' accelerator marks are removed from the window title.
    request.title = QString(text(titleKey)).remove(QLatin1Char('&'));
    const QFileInfo suggestedFile(suggested);
    // An absolute suggestion gives its own folder; a bare name such as Birthdays.vrn uses the
    // services' folder, and only the file name is prefilled.
    request.folder = suggestedFile.isAbsolute() ? suggestedFile.absolutePath() : m_services.folder;
    request.fileName = suggestedFile.fileName();
    // kind counts from 1 against the filter list; value() gives an empty filter for an index out
    // of range instead of failing.
    request.filters = {ListFileFilters::dialogFilters(m_services.languages).value(kind - 1)};
    const std::optional<FileChooser::Choice> choice = m_services.fileChooser.chooseFile(this, request);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;
    // A saved path gets the kind's extension through withKindExtension; an opened path is returned
    // as chosen.
    return save ? ListFileFilters::withKindExtension(choice->path, kind) : choice->path;
}

QString WelcomeDialog::text(const char *key) const
{
    // Looks up a language text by its key.
    return m_services.languages.langText(QLatin1StringView(key));
}

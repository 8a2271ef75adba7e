/*
 * Builds the reminder page of the options dialog as an inner tab widget with a files tab and a
 * persons tab. The page keeps the reminder file list, the tree of files with their chosen persons,
 * and the reminder settings in step. load() and save() move the settings between OptionsValues and
 * the controls. fillFiles() fills the list and the tree from the current reminder choices, and
 * reminderFiles() and reminderChoices() read them back. Each file is one list entry and one
 * top-level tree node, and updateReminderEnabling() works out again which controls work after each
 * change.
 */
#include "gui/options/ReminderOptionsPage.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "gui/BusyCursor.h"
#include "gui/dialogs/CharacterValidator.h"
#include "gui/dialogs/FileInfoDialog.h"
#include "gui/pictures/MainPictures.h"
#include "languages/Languages.h"
#include "settings/OptionsValues.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// True when the short time format holds "am" or "a/p" in either case; only then may the time field
// take the letters a, m and p.
bool hasAmPm(const QString &timeFormat)
{
    return timeFormat.contains(QLatin1StringView("am"), Qt::CaseInsensitive)
           || timeFormat.contains(QLatin1StringView("a/p"), Qt::CaseInsensitive);
}
} // namespace

// m_checker is given m_checkServices.services(), so m_checkServices has to be declared before
// m_checker, because members are built in declaration order.
ReminderOptionsPage::ReminderOptionsPage(const OptionsDialogServices &services, ReminderFilesQuestion chooseReminderFiles,
                                         QWidget *parent)
    : OptionsPage(services, parent), m_chooseReminderFiles(std::move(chooseReminderFiles)),
      m_checkServices(services.languages, m_checkMessages),
      m_checker(services.languages, m_checkMessages, m_checkServices.services())
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pgcReminder"));
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->addWidget(m_tabs);
    // Both tabs exist before connectControls() runs, because it wires widgets from each of them.
    createFilesTab();
    createPersonsTab();
    connectControls();
}

void ReminderOptionsPage::createFilesTab()
{
    // The files and the birthday check.
    m_filesTab = new QWidget;
    m_filesTab->setObjectName(QStringLiteral("tabDialogReminder"));
    // The tab title stays empty here; the translation map's tabDialogReminder line gives the
    // caption.
    m_tabs->addTab(m_filesTab, QString());

    auto *fileGroup = new QGroupBox(m_filesTab);
    fileGroup->setObjectName(QStringLiteral("grpProperty"));
    m_fileLabel = new QLabel(fileGroup);
    m_fileLabel->setObjectName(QStringLiteral("lblFilename"));
    m_fileList = new QListWidget(fileGroup);
    m_fileList->setObjectName(QStringLiteral("lbFilename"));
    // Several files can be selected at once, both for removal and for the information dialog.
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list is kept in path order, the same order that the tree takes after each sortItems().
    m_fileList->setSortingEnabled(true);
    // The context menu is the custom popup that connectControls() opens.
    m_fileList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_fileList->setMinimumHeight(fontMetrics().height() * 5);
    // The page watches the list's key presses so that files can be added and removed from the
    // keyboard; see eventFilter().
    m_fileList->installEventFilter(this);
    m_fileLabel->setBuddy(m_fileList);
    m_reminderAdd = createSignButton(fileGroup, "pbReminderAdd", u'+');
    m_reminderRemove = createSignButton(fileGroup, "pbReminderRemove", u'\u2212');
    m_filePopup = new QMenu(this);
    // The action has no text until the translation map's popupFileInfo lines give it a caption and
    // a hint.
    m_fileInfo = m_filePopup->addAction(QString());
    m_fileInfo->setObjectName(QStringLiteral("popupFileInfo"));
    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(m_reminderAdd);
    fileButtons->addWidget(m_reminderRemove);
    fileButtons->addStretch(1);
    auto *fileLayout = new QGridLayout(fileGroup);
    fileLayout->addWidget(m_fileLabel, 0, 0, 1, 2);
    fileLayout->addWidget(m_fileList, 1, 0);
    fileLayout->addLayout(fileButtons, 1, 1);
    fileLayout->setRowStretch(1, 1);

    auto *executeGroup = new QGroupBox(m_filesTab);
    executeGroup->setObjectName(QStringLiteral("grpExecute"));
    m_dialogStartup = new QCheckBox(executeGroup);
    m_dialogStartup->setObjectName(QStringLiteral("cbDialogStartup"));
    m_executeDaily = new QCheckBox(executeGroup);
    m_executeDaily->setObjectName(QStringLiteral("cbExecuteDaily"));
    m_executeTime = new QLineEdit(executeGroup);
    m_executeTime->setObjectName(QStringLiteral("dftExecTime"));
    // The field is limited to about twelve average characters, which is room for a short time.
    m_executeTime->setMaximumWidth(fontMetrics().averageCharWidth() * 12);
    auto *executeLayout = new QGridLayout(executeGroup);
    executeLayout->addWidget(m_dialogStartup, 0, 0, 1, 3);
    executeLayout->addWidget(m_executeDaily, 1, 0);
    executeLayout->addWidget(m_executeTime, 1, 1);
    executeLayout->setColumnStretch(2, 1);

    m_congratSoundGroup = new QGroupBox(m_filesTab);
    m_congratSoundGroup->setObjectName(QStringLiteral("grpCongratSound"));
    // The last argument picks which of the languages' file dialog filters the browse button
    // offers.
    m_congratSound =
        OptionsFileRow::create(m_congratSoundGroup, "cbPlayCongratSound", "dfsCongratSound", "pbCongratSound", 5);
    auto *congratLayout = new QHBoxLayout(m_congratSoundGroup);
    congratLayout->addWidget(m_congratSound.box);
    congratLayout->addWidget(m_congratSound.field, 1);
    congratLayout->addWidget(m_congratSound.browse);

    m_reminderFileWarning = new QCheckBox(m_filesTab);
    m_reminderFileWarning->setObjectName(QStringLiteral("cbReminderFileWarning"));
    m_addReminderFileQuestion = new QCheckBox(m_filesTab);
    m_addReminderFileQuestion->setObjectName(QStringLiteral("cbAddReminderFileQuestion"));
    m_desktopNotifications = new QCheckBox(m_filesTab);
    m_desktopNotifications->setObjectName(QStringLiteral("cbDesktopNotifications"));

    auto *dialogLayout = new QVBoxLayout(m_filesTab);
    dialogLayout->addWidget(fileGroup, 1);
    dialogLayout->addWidget(executeGroup);
    dialogLayout->addWidget(m_congratSoundGroup);
    dialogLayout->addWidget(m_reminderFileWarning);
    dialogLayout->addWidget(m_addReminderFileQuestion);
    dialogLayout->addWidget(m_desktopNotifications);
}

void ReminderOptionsPage::createPersonsTab()
{
    // Whom to remind of, and how far ahead and back.
    m_personsTab = new QWidget;
    m_personsTab->setObjectName(QStringLiteral("tabOptions"));
    m_tabs->addTab(m_personsTab, QString());

    auto *optionsGroup = new QGroupBox(m_personsTab);
    optionsGroup->setObjectName(QStringLiteral("grpOptions"));
    m_remindAll = new QCheckBox(optionsGroup);
    m_remindAll->setObjectName(QStringLiteral("cbRemindAll"));
    m_remindPersons = new QCheckBox(optionsGroup);
    m_remindPersons->setObjectName(QStringLiteral("cbRemindPersons"));
    m_names = new QTreeWidget(optionsGroup);
    m_names->setObjectName(QStringLiteral("tvNames"));
    m_names->setHeaderHidden(true);
    m_names->setColumnCount(1);
    m_names->setSortingEnabled(true);
    m_names->sortByColumn(0, Qt::AscendingOrder);
    // The tree is at least six text lines high.
    m_names->setMinimumHeight(fontMetrics().height() * 6);
    // The page watches the tree's key presses so that Insert adds persons and Delete removes them.
    m_names->installEventFilter(this);
    m_nameAdd = createSignButton(optionsGroup, "pbNameAdd", u'+');
    m_nameRemove = createSignButton(optionsGroup, "pbNameRemove", u'\u2212');
    auto *nameButtons = new QVBoxLayout;
    nameButtons->addWidget(m_nameAdd);
    nameButtons->addWidget(m_nameRemove);
    nameButtons->addStretch(1);
    m_daysInAdvanceLabel = new QLabel(optionsGroup);
    m_daysInAdvanceLabel->setObjectName(QStringLiteral("lblDaysInAdvance"));
    m_daysInAdvance = new QSpinBox(optionsGroup);
    m_daysInAdvance->setObjectName(QStringLiteral("dfnDaysInAdvance"));
    m_daysOverdueLabel = new QLabel(optionsGroup);
    m_daysOverdueLabel->setObjectName(QStringLiteral("lblDaysOverdue"));
    m_daysOverdue = new QSpinBox(optionsGroup);
    m_daysOverdue->setObjectName(QStringLiteral("dfnDaysOverdue"));
    // Any number may be typed; leaving the field brings it into the setting's range.
    for (QSpinBox *days : {m_daysInAdvance, m_daysOverdue})
        days->setRange(0, 999);
    m_daysInAdvanceLabel->setBuddy(m_daysInAdvance);
    m_daysOverdueLabel->setBuddy(m_daysOverdue);
    m_overdueStartup = new QCheckBox(optionsGroup);
    m_overdueStartup->setObjectName(QStringLiteral("cbOverdueStartup"));
    auto *optionsLayout = new QGridLayout(optionsGroup);
    optionsLayout->addWidget(m_remindAll, 0, 0, 1, 4);
    optionsLayout->addWidget(m_remindPersons, 1, 0, 1, 4);
    optionsLayout->addWidget(m_names, 2, 0, 1, 3);
    optionsLayout->addLayout(nameButtons, 2, 3);
    optionsLayout->addWidget(m_daysInAdvanceLabel, 3, 0);
    optionsLayout->addWidget(m_daysInAdvance, 3, 1);
    optionsLayout->addWidget(m_daysOverdueLabel, 4, 0);
    optionsLayout->addWidget(m_daysOverdue, 4, 1);
    optionsLayout->addWidget(m_overdueStartup, 5, 0, 1, 4);
    optionsLayout->setColumnStretch(2, 1);
    optionsLayout->setRowStretch(2, 1);

    m_reminderSoundGroup = new QGroupBox(m_personsTab);
    m_reminderSoundGroup->setObjectName(QStringLiteral("grpReminderSound"));
    m_reminderSound =
        OptionsFileRow::create(m_reminderSoundGroup, "cbPlayReminderSound", "dfsReminderSound", "pbReminderSound", 5);
    auto *soundLayout = new QHBoxLayout(m_reminderSoundGroup);
    soundLayout->addWidget(m_reminderSound.box);
    soundLayout->addWidget(m_reminderSound.field, 1);
    soundLayout->addWidget(m_reminderSound.browse);

    auto *optionsPageLayout = new QVBoxLayout(m_personsTab);
    optionsPageLayout->addWidget(optionsGroup, 1);
    optionsPageLayout->addWidget(m_reminderSoundGroup);
}

void ReminderOptionsPage::connectControls()
{
    connect(m_reminderAdd, &QPushButton::clicked, this, &ReminderOptionsPage::addReminderFiles);
    connect(m_reminderRemove, &QPushButton::clicked, this, &ReminderOptionsPage::removeReminderFiles);
    connect(m_fileList, &QListWidget::itemDoubleClicked, this, &ReminderOptionsPage::showFileInformation);
    // Remove works only while at least one file is selected.
    connect(m_fileList, &QListWidget::itemSelectionChanged, this,
            [this] { m_reminderRemove->setEnabled(!m_fileList->selectedItems().isEmpty()); });
    connect(m_fileList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // Without a selection the information entry is disabled, not hidden. The menu opens at the
        // click point, mapped from the viewport to the screen.
        m_fileInfo->setEnabled(!m_fileList->selectedItems().isEmpty());
        m_filePopup->exec(m_fileList->viewport()->mapToGlobal(at));
    });
    connect(m_fileInfo, &QAction::triggered, this, &ReminderOptionsPage::showFileInformation);

    connect(m_executeDaily, &QCheckBox::toggled, this, &ReminderOptionsPage::dailyToggled);
    // Any typing marks the time as unchecked, so checkTimeField() looks at it again before OK.
    connect(m_executeTime, &QLineEdit::textEdited, this, [this](const QString &typed) {
        m_timeValid = false;
        // The am/pm letters are kept in lower case.
        const QString lower = typed.toLower();
        if (lower != typed) {
            // setText() moves the cursor to the end, so the cursor is put back where the user was
            // typing.
            const int cursor = m_executeTime->cursorPosition();
            m_executeTime->setText(lower);
            m_executeTime->setCursorPosition(cursor);
        }
    });
    // The validator takes digits, spaces and the regional time separator, and takes a, m and p
    // only with an am/pm format. The regional settings are read each time a character is checked.
    m_executeTime->setValidator(new CharacterValidator(
        [this](QChar c) {
            if (c.isDigit() || c == QLatin1Char(' ') || c == m_services.regional.current().timeSeparator)
                return true;
            const QChar lower = c.toLower();
            return hasAmPm(m_services.regional.current().shortTimeFormat)
                   && (lower == QLatin1Char('a') || lower == QLatin1Char('m') || lower == QLatin1Char('p'));
        },
        m_executeTime));

    // Either remind box changes which of the person and day controls work.
    connect(m_remindAll, &QCheckBox::toggled, this, &ReminderOptionsPage::updateReminderEnabling);
    connect(m_remindPersons, &QCheckBox::toggled, this, &ReminderOptionsPage::updateReminderEnabling);
    // The current tree item decides whether a person can be added or removed.
    connect(m_names, &QTreeWidget::currentItemChanged, this, &ReminderOptionsPage::updateTreeButtons);
    connect(m_nameAdd, &QPushButton::clicked, this, &ReminderOptionsPage::addPersons);
    connect(m_nameRemove, &QPushButton::clicked, this, &ReminderOptionsPage::removePerson);
    // Leaving a days field brings the typed number into the setting's range.
    connect(m_daysInAdvance, &QSpinBox::editingFinished, this,
            [this] { checkDaysField(m_daysInAdvance, Setting::DaysInAdvance); });
    connect(m_daysOverdue, &QSpinBox::editingFinished, this,
            [this] { checkDaysField(m_daysOverdue, Setting::DaysOverdue); });
}

void ReminderOptionsPage::load(const OptionsValues &values)
{
    // The time text is set before the daily box. A toggled() from setChecked then sees the loaded
    // text, so dailyToggled() puts the current time in only when that text is empty.
    m_executeTime->setText(values.executeTimeText);
    m_executeDaily->setChecked(values.value<Setting::ExecuteDaily>());
    m_congratSound.box->setChecked(values.value<Setting::PlayCongratSound>());
    m_congratSound.field->setText(values.value<Setting::CongratSoundFile>());
    m_dialogStartup->setChecked(values.value<Setting::DialogAtStartup>());
    m_reminderFileWarning->setChecked(values.value<Setting::ReminderFileWarning>());
    m_addReminderFileQuestion->setChecked(values.value<Setting::ShowReminderFileQuestion>());
    m_desktopNotifications->setChecked(values.value<Setting::DesktopNotifications>());
    m_daysInAdvance->setValue(values.value<Setting::DaysInAdvance>());
    m_daysOverdue->setValue(values.value<Setting::DaysOverdue>());
    m_overdueStartup->setChecked(values.value<Setting::OverdueAtStartup>());
    m_reminderSound.box->setChecked(values.value<Setting::PlayReminderSound>());
    m_reminderSound.field->setText(values.value<Setting::ReminderSoundFile>());
    m_remindAll->setChecked(values.value<Setting::RemindEverybody>());
    m_remindPersons->setChecked(values.value<Setting::RemindPersons>());
    // Enabling is worked out once, after every box is set. The file list and the tree are
    // fillFiles()' work, not load()'s.
    updateReminderEnabling();
}

void ReminderOptionsPage::save(OptionsValues &values) const
{
    values.setValue<Setting::PlayCongratSound>(m_congratSound.box->isChecked());
    // Sound paths and the time text are stored without surrounding spaces. The time text is stored
    // as it stands; checking it is checkTimeField()'s job.
    values.setValue<Setting::CongratSoundFile>(m_congratSound.field->text().trimmed());
    values.setValue<Setting::ExecuteDaily>(m_executeDaily->isChecked());
    values.executeTimeText = m_executeTime->text().trimmed();
    values.setValue<Setting::DialogAtStartup>(m_dialogStartup->isChecked());
    values.setValue<Setting::ReminderFileWarning>(m_reminderFileWarning->isChecked());
    values.setValue<Setting::ShowReminderFileQuestion>(m_addReminderFileQuestion->isChecked());
    values.setValue<Setting::DesktopNotifications>(m_desktopNotifications->isChecked());
    values.setValue<Setting::RemindEverybody>(m_remindAll->isChecked());
    values.setValue<Setting::RemindPersons>(m_remindPersons->isChecked());
    values.setValue<Setting::DaysInAdvance>(m_daysInAdvance->value());
    values.setValue<Setting::DaysOverdue>(m_daysOverdue->value());
    values.setValue<Setting::OverdueAtStartup>(m_overdueStartup->isChecked());
    values.setValue<Setting::PlayReminderSound>(m_reminderSound.box->isChecked());
    values.setValue<Setting::ReminderSoundFile>(m_reminderSound.field->text().trimmed());
}

QString ReminderOptionsPage::translations() const
{
    // One key can serve two controls, as OPTIONS_PlaySoundCaption does for both play-sound boxes.
    // popupFileInfo appears in both sections, once for its caption and once for its hint.
    return QStringLiteral("[Caption]\n"
                          "tabDialogReminder=TAB_Dialog\n"
                          "tabOptions=TAB_Options\n"
                          "grpProperty=OPTIONS_PropertyCaption\n"
                          "lblFilename=OPTIONS_FilenameCaption\n"
                          "popupFileInfo=OPTIONS_FileInfoCaption\n"
                          "grpCongratSound=OPTIONS_CongratSoundCaption\n"
                          "cbPlayCongratSound=OPTIONS_PlaySoundCaption\n"
                          "grpExecute=OPTIONS_ExecuteCaption\n"
                          "cbDialogStartup=OPTIONS_DialogStartupCaption\n"
                          "cbExecuteDaily=OPTIONS_ExecuteDailyCaption\n"
                          "cbReminderFileWarning=OPTIONS_ReminderFileWarningCaption\n"
                          "cbAddReminderFileQuestion=OPTIONS_ShowReminderQuestionCaption\n"
                          "cbDesktopNotifications=OPTIONS_DesktopNotificationsCaption\n"
                          "grpOptions=OPTIONS_OptionsCaption\n"
                          "cbRemindAll=OPTIONS_RemindAllCaption\n"
                          "cbRemindPersons=OPTIONS_RemindPersonsCaption\n"
                          "lblDaysInAdvance=OPTIONS_DaysInAdvanceCaption\n"
                          "lblDaysOverdue=OPTIONS_DaysOverdueCaption\n"
                          "cbOverdueStartup=OPTIONS_OverdueStartupCaption\n"
                          "grpReminderSound=OPTIONS_ReminderSoundCaption\n"
                          "cbPlayReminderSound=OPTIONS_PlaySoundCaption\n"
                          "[Hint]\n"
                          "lbFilename=OPTIONS_FilenameHint\n"
                          "pbReminderAdd=OPTIONS_AddHint\n"
                          "pbReminderRemove=OPTIONS_RemoveHint\n"
                          "popupFileInfo=OPTIONS_FileInfoHint\n"
                          "cbDialogStartup=OPTIONS_DialogStartupHint\n"
                          "cbExecuteDaily=OPTIONS_ExecuteDailyHint\n"
                          "dftExecTime=OPTIONS_ExecTimeHint\n"
                          "cbReminderFileWarning=OPTIONS_ReminderFileWarningHint\n"
                          "cbAddReminderFileQuestion=OPTIONS_ShowReminderQuestionHint\n"
                          "cbDesktopNotifications=OPTIONS_DesktopNotificationsHint\n"
                          "cbRemindAll=OPTIONS_RemindAllHint\n"
                          "cbRemindPersons=OPTIONS_RemindPersonsHint\n"
                          "dfnDaysInAdvance=OPTIONS_DaysInAdvanceHint\n"
                          "dfnDaysOverdue=OPTIONS_DaysOverdueHint\n"
                          "cbOverdueStartup=OPTIONS_OverdueStartupHint\n");
}

void ReminderOptionsPage::retranslate()
{
    // The add and remove buttons show only a sign, so their hints, without accelerators, serve as
    // their accessible names.
    m_reminderAdd->setAccessibleName(withoutAccelerator(text("OPTIONS_AddHint")));
    m_reminderRemove->setAccessibleName(withoutAccelerator(text("OPTIONS_RemoveHint")));
    m_nameAdd->setAccessibleName(withoutAccelerator(text("OPTIONS_NameAddHint")));
    m_nameRemove->setAccessibleName(withoutAccelerator(text("OPTIONS_NameRemoveHint")));
    for (const OptionsFileRow *row : {&m_congratSound, &m_reminderSound})
        row->retranslate(m_services.languages);
    // These names read the boxes' current captions, so they are right only once the form
    // translator has set those captions.
    m_names->setAccessibleName(withoutAccelerator(m_remindPersons->text()));
    m_executeTime->setAccessibleName(withoutAccelerator(m_executeDaily->text()));
    // The button hints depend on enabling and on the language, so they are set again here, after
    // the texts.
    updateTreeButtons();
    for (const OptionsFileRow *row : {&m_congratSound, &m_reminderSound})
        row->update(m_services.languages);
}

QList<OptionsFileRow> ReminderOptionsPage::fileRows() const
{
    // These are copies of the two sound rows; their pointers still name this page's widgets.
    return {m_congratSound, m_reminderSound};
}

bool ReminderOptionsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return OptionsPage::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool add = key == Qt::Key_Plus || key == Qt::Key_Insert;
    const bool remove = key == Qt::Key_Minus || key == Qt::Key_Delete;
    // In the file list, Plus or Insert and Minus or Delete are always used up. They run the add or
    // remove directly, whatever state the buttons are in.
    if (watched == m_fileList && (add || remove)) {
        if (add)
            addReminderFiles();
        else
            removeReminderFiles();
        return true;
    }
    // In the tree only Insert and Delete count, and each acts only while its button is enabled.
    // The key is used up either way, while Plus and Minus go on to the tree.
    if (watched == m_names && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
        if (key == Qt::Key_Insert && m_nameAdd->isEnabled())
            addPersons();
        else if (key == Qt::Key_Delete && m_nameRemove->isEnabled())
            removePerson();
        return true;
    }
    return OptionsPage::eventFilter(watched, event);
}

void ReminderOptionsPage::fillFiles()
{
    // Both views are rebuilt from the current choices: one list entry and one tree node, with its
    // persons, for each choice.
    m_fileList->clear();
    m_names->clear();
    for (const ReminderFileChoice &choice : ReminderChoices::currentChoices(
             m_services.reminders, m_services.listFiles, m_services.messenger, m_services.regional.current())) {
        m_fileList->addItem(choice.path);
        addFileNode(choice.path, choice.personNodes);
    }
    m_names->expandAll();
    m_reminderRemove->setEnabled(false);
    // The loaded time text is taken as valid until the user edits it.
    m_timeValid = true;
}

void ReminderOptionsPage::showFiles()
{
    // The page is brought forward, showing the files tab with the list focused.
    showFilesTab(m_fileList);
}

void ReminderOptionsPage::resetPersons()
{
    // Every chosen person is dropped, but the files and their tree nodes stay, and the time counts
    // as valid again.
    m_timeValid = true;
    for (int i = 0; i < m_names->topLevelItemCount(); ++i)
        qDeleteAll(m_names->topLevelItem(i)->takeChildren());
    updateReminderEnabling();
}

bool ReminderOptionsPage::checkBeforeOk()
{
    // A failing time check returns false at once, before the day fields are touched.
    if (!checkTimeField())
        return false;
    checkDaysField(m_daysInAdvance, Setting::DaysInAdvance);
    checkDaysField(m_daysOverdue, Setting::DaysOverdue);
    bool anyPerson = false;
    // The search stops at the first file node that has a person.
    for (int i = 0; i < m_names->topLevelItemCount() && !anyPerson; ++i)
        anyPerson = m_names->topLevelItem(i)->childCount() > 0;
    // Remind-persons is switched off when no file has a person, so it is not left on with nobody
    // to remind.
    if (m_remindPersons->isChecked() && !anyPerson)
        m_remindPersons->setChecked(false);
    return true;
}

QTreeWidgetItem *ReminderOptionsPage::fileNode(const QString &path) const
{
    // The search is linear over the top-level nodes for the exact path text. It returns the first
    // match, or null when no node matches. The list and the tree get their texts from the same
    // path strings, which lets removeReminderFiles() find a file's node.
    for (int i = 0; i < m_names->topLevelItemCount(); ++i) {
        if (m_names->topLevelItem(i)->text(0) == path)
            return m_names->topLevelItem(i);
    }
    return nullptr;
}

void ReminderOptionsPage::addFileNode(const QString &path, const QStringList &personNodes)
{
    // Each person becomes a plain child item holding the node text.
    auto *file = new QTreeWidgetItem(m_names, {path});
    file->setIcon(0, MainPictures::picture(QStringLiteral("OPEN")));
    for (const QString &person : personNodes)
        new QTreeWidgetItem(file, {person});
}

void ReminderOptionsPage::addReminderFiles()
{
    // An empty result adds nothing, but the tree is still sorted and enabling worked out again.
    const QStringList chosen = m_chooseReminderFiles(m_services.languages.fileDialogFilter(0));
    for (const QString &choice : chosen) {
        // The path is made absolute so that it matches listed paths, and it is kept only when its
        // kind is native.
        const QString path = QFileInfo(choice).absoluteFilePath();
        if (ListFileModule::listFileKindOfFile(path) != ListFileKind::Native)
            continue;
        bool skip = false;
        // reminderFiles() is read again for each chosen path, so a file added earlier in this loop
        // is also compared, and the same file chosen twice is caught.
        for (const QString &listed : reminderFiles()) {
            const ReminderChoices::Sameness sameness = ReminderChoices::compareFiles(path, listed);
            if (sameness == ReminderChoices::Sameness::Same) {
                skip = true;
                break;
            }
            // Possibly asks the user; No skips the file, and Yes goes on to the next listed file.
            if (sameness == ReminderChoices::Sameness::Possibly) {
                skip = !m_services.messenger.askYesNo(Languages::formatText(
                    text("MSG_FileAlreadyInList"), {escapeAmpersands(QDir::toNativeSeparators(path))}));
                if (skip)
                    break;
            }
        }
        if (skip)
            continue;
        // A file must also pass the checker's native-file test; a file that fails is named in a
        // warning and left out.
        if (!m_checker.isNativeListFile(path)) {
            m_services.messenger.showWarning(
                Languages::formatText(text("MSG_InvalidVornelleFile"), {escapeAmpersands(path)}));
            continue;
        }
        m_fileList->addItem(path);
        // A new file starts with no persons.
        addFileNode(path, {});
    }
    // The tree is sorted once, after all chosen files.
    m_names->sortItems(0, Qt::AscendingOrder);
    updateReminderEnabling();
}

void ReminderOptionsPage::removeReminderFiles()
{
    const QList<QListWidgetItem *> selected = m_fileList->selectedItems();
    for (QListWidgetItem *item : selected) {
        // The tree node goes first, while the item's text can still be read, and a file's persons
        // go with its node. When fileNode() gives null, the delete does nothing.
        delete fileNode(item->text());
        delete m_fileList->takeItem(m_fileList->row(item));
    }
    updateReminderEnabling();
}

void ReminderOptionsPage::showFileInformation()
{
    QStringList paths;
    for (const QListWidgetItem *item : m_fileList->selectedItems())
        paths.append(item->text());
    // With nothing selected nothing opens, and this covers both the double-click and the menu
    // action.
    if (!paths.isEmpty())
        FileInfoDialog::showFileInformation(paths, m_services.languages, m_services.listFiles, m_services.messenger, this);
}

void ReminderOptionsPage::addPersons()
{
    QTreeWidgetItem *file = m_names->currentItem();
    if (!file)
        return;
    // A current person item stands for its file, so the file node is reached through its parent.
    if (file->parent())
        file = file->parent();
    const QString path = file->text(0);
    std::optional<PeopleList> people;
    {
        // The busy cursor lasts only while the file is read, and ends before any message or the
        // picker appears.
        BusyCursor busy;
        people = ReminderChoices::readPersons(path, m_services.listFiles, m_services.messenger);
    }
    // No result returns quietly; a file read without persons gets a warning instead.
    if (!people)
        return;
    if (people->empty()) {
        m_services.messenger.showWarning(Languages::formatText(text("MSG_NoDataInFile"), {escapeAmpersands(path)}));
        return;
    }
    const PeopleList chosen = m_services.pickPersons(path, *people);
    for (const Person &person : chosen) {
        // Two persons count as the same when their node texts match, and those texts depend on the
        // regional settings. A person picked twice is added once.
        const QString node = ReminderChoices::personNodeText(person, m_services.regional.current());
        bool listed = false;
        for (int i = 0; i < file->childCount() && !listed; ++i)
            listed = file->child(i)->text(0) == node;
        if (!listed)
            new QTreeWidgetItem(file, {node});
    }
    // The file node is opened so that the added persons can be seen.
    file->setExpanded(true);
    m_names->sortItems(0, Qt::AscendingOrder);
}

void ReminderOptionsPage::removePerson()
{
    QTreeWidgetItem *person = m_names->currentItem();
    // Only a person node, one that has a parent, is deleted; a file node that is current is left
    // alone.
    if (person && person->parent())
        delete person;
    updateTreeButtons();
}

// --- fields --------------------------------------------------------------------------------------

void ReminderOptionsPage::checkDaysField(QSpinBox *field, Setting key)
{
    // The setting's declared range corrects the value; the spin box's 0 to 999 only limits typing.
    field->setValue(declarationOf(key).range->corrected(field->value()));
}

void ReminderOptionsPage::dailyToggled(bool checked)
{
    // Switching daily on with an empty time puts in the current clock time and marks it valid. A
    // time already typed is kept and still needs its check, and switching daily off leaves the
    // text as it is.
    if (checked && m_executeTime->text().trimmed().isEmpty()) {
        const QTime now = m_services.clock.now().time();
        // Only the time part is meant; the date argument is fixed.
        m_executeTime->setText(DateFormat::formatDateTime(m_services.regional.current().shortTimeFormat,
                                                          QDate(1899, 12, 30), now, m_services.regional.current()));
        m_timeValid = true;
    }
    updateReminderEnabling();
}

bool ReminderOptionsPage::checkTimeField()
{
    // The check is skipped while the text is untouched since filling, since the current time was
    // put in, or since it was last normalised.
    if (m_timeValid)
        return true;
    const FormatSettings &format = m_services.regional.current();
    QString normalised;
    // The text is judged together with the field's enabled state and the daily box.
    switch (checkExecuteTime(m_executeTime->text(), m_executeTime->isEnabled(), m_executeDaily->isChecked(), format,
                             normalised)) {
    case ExecuteTimeCheck::Valid:
        // A valid time is replaced by its normalised form.
        m_executeTime->setText(normalised);
        m_timeValid = true;
        return true;
    case ExecuteTimeCheck::MustEnter:
        m_services.messenger.showWarning(text("MSG_MustEnterTime"));
        break;
    case ExecuteTimeCheck::Invalid:
        m_services.messenger.showWarning(
            Languages::formatText(text("MSG_InvalidTime"), {escapeAmpersands(m_executeTime->text())}));
        // After the warning, the bad text gives way to the current time. m_timeValid stays false,
        // so the next OK checks that time too.
        m_executeTime->setText(DateFormat::formatDateTime(format.shortTimeFormat, QDate(1899, 12, 30),
                                                          m_services.clock.now().time(), format));
        break;
    }
    // On failure the files tab comes up with the whole time selected, and false keeps the dialog
    // open.
    showFilesTab(m_executeTime);
    m_executeTime->selectAll();
    return false;
}

void ReminderOptionsPage::showFilesTab(QWidget *focus)
{
    // showRequested() is emitted first, for whoever shows the page to bring it forward; the inner
    // tab and the focus change after that.
    emit showRequested();
    m_tabs->setCurrentWidget(m_filesTab);
    focus->setFocus();
}

void ReminderOptionsPage::updateReminderEnabling()
{
    // Without files, everything that depends on them is disabled, the persons tab included.
    const bool hasFiles = m_fileList->count() > 0;
    m_fileLabel->setEnabled(hasFiles);
    m_dialogStartup->setEnabled(hasFiles);
    m_executeDaily->setEnabled(hasFiles);
    m_executeTime->setEnabled(hasFiles && m_executeDaily->isChecked());
    m_congratSoundGroup->setEnabled(hasFiles);
    m_congratSound.box->setEnabled(hasFiles);
    m_desktopNotifications->setEnabled(hasFiles);
    m_tabs->setTabEnabled(m_tabs->indexOf(m_personsTab), hasFiles);

    // Remind-persons works only while remind-all is off, and the tree works only while
    // remind-persons works and is checked.
    m_remindPersons->setEnabled(hasFiles && !m_remindAll->isChecked());
    const bool treeOn = m_remindPersons->isEnabled() && m_remindPersons->isChecked();
    m_names->setEnabled(treeOn);
    // The day fields, the overdue box and the reminder sound work with the tree, or with
    // remind-all checked while files are listed. For example, with files listed and remind-all
    // checked, the persons box and the tree are off and the days are on.
    const bool daysOn = treeOn || (m_remindAll->isEnabled() && m_remindAll->isChecked() && hasFiles);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_daysInAdvanceLabel, m_daysInAdvance, m_daysOverdueLabel,
                                                            m_daysOverdue, m_overdueStartup, m_reminderSoundGroup,
                                                            m_reminderSound.box})
        widget->setEnabled(daysOn);
    // The sound rows run after their boxes' enabling is set, because update() reads it.
    m_congratSound.update(m_services.languages);
    m_reminderSound.update(m_services.languages);
    // The tree buttons follow the tree's enabling that was just set.
    updateTreeButtons();
}

void ReminderOptionsPage::updateTreeButtons()
{
    const QTreeWidgetItem *current = m_names->currentItem();
    const bool treeOn = m_names->isEnabled();
    // Add needs a current item, either a file or a person; remove needs a current person. Hints
    // are cleared while the buttons are disabled.
    m_nameAdd->setEnabled(treeOn && current);
    m_nameRemove->setEnabled(treeOn && current && current->parent());
    setHint(m_nameAdd, m_nameAdd->isEnabled() ? text("OPTIONS_NameAddHint") : QString());
    setHint(m_nameRemove, m_nameRemove->isEnabled() ? text("OPTIONS_NameRemoveHint") : QString());
}

QStringList ReminderOptionsPage::reminderFiles() const
{
    QStringList files;
    // The paths come in list order, which is sorted order.
    for (int i = 0; i < m_fileList->count(); ++i)
        files.append(m_fileList->item(i)->text());
    return files;
}

std::vector<ReminderFileChoice> ReminderOptionsPage::reminderChoices() const
{
    std::vector<ReminderFileChoice> choices;
    // There is one choice for each top-level node, in tree order, holding its children's texts. A
    // file without persons gives an empty list.
    for (int i = 0; i < m_names->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *file = m_names->topLevelItem(i);
        ReminderFileChoice choice{file->text(0), {}};
        for (int j = 0; j < file->childCount(); ++j)
            choice.personNodes.append(file->child(j)->text(0));
        choices.push_back(choice);
    }
    return choices;
}

/*
 * Builds the General tab of the options dialog and moves its boxes to and from an OptionsValues in
 * load and save. The language list works on the shared Languages object at once: clickLanguage
 * checks a row's file and sets it in force, and addLanguage, removeLanguage and editLanguage
 * change the list before calling it. The m_filling flag and the signal blockers keep programmatic
 * row changes from counting as clicks. fillLanguagesAndSession keeps the list and index for
 * restoreLanguage, and the autostart box is applied only by applySession, after OK.
 */
#include "gui/options/GeneralOptionsPage.h"

#include "core/Messenger.h"
#include "gui/languages/LanguageEditDialog.h"
#include "languages/LanguageEntryCheck.h"
#include "languages/Languages.h"
#include "settings/OptionsValues.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

GeneralOptionsPage::GeneralOptionsPage(const OptionsDialogServices &services, LanguageFileQuestion chooseLanguageFile,
                                       QWidget *parent)
    : OptionsPage(services, parent), m_chooseLanguageFile(std::move(chooseLanguageFile))
{
    m_saveSettings = new QCheckBox(this);
    m_saveSettings->setObjectName(QStringLiteral("cbSaveSettings"));

    auto *languageGroup = new QGroupBox(this);
    languageGroup->setObjectName(QStringLiteral("grpLanguage"));
    m_languageList = new QListWidget(languageGroup);
    m_languageList->setObjectName(QStringLiteral("lbLanguages"));
    m_languageList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_languageList->installEventFilter(this);
    // The two sign buttons sit beside the list. The same actions are also reachable from the
    // keyboard through eventFilter.
    m_languageAdd = createSignButton(languageGroup, "pbLanguageAdd", u'+');
    m_languageRemove = createSignButton(languageGroup, "pbLanguageRemove", u'\u2212');
    m_languagePopup = new QMenu(this);
    m_languageEdit = m_languagePopup->addAction(QString());
    m_languageEdit->setObjectName(QStringLiteral("popupLanguageEdit"));
    auto *languageButtons = new QVBoxLayout;
    languageButtons->addWidget(m_languageAdd);
    languageButtons->addWidget(m_languageRemove);
    languageButtons->addStretch(1);
    auto *languageLayout = new QHBoxLayout(languageGroup);
    languageLayout->addWidget(m_languageList, 1);
    languageLayout->addLayout(languageButtons);
    m_languageList->setMinimumHeight(fontMetrics().height() * 5);

    auto *historyGroup = new QGroupBox(this);
    historyGroup->setObjectName(QStringLiteral("grpHistory"));
    m_history1 = new QLabel(historyGroup);
    m_history1->setObjectName(QStringLiteral("lblHistory1"));
    m_history = new QSpinBox(historyGroup);
    m_history->setObjectName(QStringLiteral("dfnHistory"));
    // The spin box takes its bounds from the setting's declared range, so save can never write a
    // count outside it. The dereference needs HistoryCount to declare a range.
    const SettingRange &historyCount = *declarationOf(Setting::HistoryCount).range;
    m_history->setRange(historyCount.minimum, historyCount.maximum);
    m_history1->setBuddy(m_history);
    m_history2 = new QLabel(historyGroup);
    m_history2->setObjectName(QStringLiteral("lblHistory2"));
    m_history3 = new QLabel(historyGroup);
    m_history3->setObjectName(QStringLiteral("lblHistory3"));
    m_openRecentFile = new QCheckBox(historyGroup);
    m_openRecentFile->setObjectName(QStringLiteral("cbOpenRecentFile"));
    auto *historyRow = new QHBoxLayout;
    historyRow->addWidget(m_history1);
    historyRow->addWidget(m_history);
    historyRow->addWidget(m_history2);
    historyRow->addStretch(1);
    auto *historyLayout = new QVBoxLayout(historyGroup);
    historyLayout->addLayout(historyRow);
    historyLayout->addWidget(m_history3);
    historyLayout->addWidget(m_openRecentFile);

    m_useRecycleBin = new QCheckBox(this);
    m_useRecycleBin->setObjectName(QStringLiteral("cbUseRecycleBin"));

    auto *extraGroup = new QGroupBox(this);
    extraGroup->setObjectName(QStringLiteral("grpExtraInfo"));
    m_countryLabel = new QLabel(extraGroup);
    m_countryLabel->setObjectName(QStringLiteral("lblCountry"));
    m_country = new QComboBox(extraGroup);
    m_country->setObjectName(QStringLiteral("cmbCountry"));
    m_countryLabel->setBuddy(m_country);
    m_nameDays = OptionsFileRow::create(extraGroup, "cbNamedays", "dfsNamedays", "pbNamedays", 6);
    auto *extraLayout = new QGridLayout(extraGroup);
    extraLayout->addWidget(m_countryLabel, 0, 0);
    extraLayout->addWidget(m_country, 0, 1, 1, 2, Qt::AlignLeft);
    extraLayout->addWidget(m_nameDays.box, 1, 0);
    extraLayout->addWidget(m_nameDays.field, 1, 1);
    extraLayout->addWidget(m_nameDays.browse, 1, 2);
    extraLayout->setColumnStretch(1, 1);

    auto *sessionGroup = new QGroupBox(this);
    sessionGroup->setObjectName(QStringLiteral("grpSession"));
    m_autostartBox = new QCheckBox(sessionGroup);
    m_autostartBox->setObjectName(QStringLiteral("cbAutostart"));
    auto *sessionLayout = new QVBoxLayout(sessionGroup);
    sessionLayout->addWidget(m_autostartBox);

    auto *left = new QVBoxLayout;
    left->addWidget(m_saveSettings);
    left->addWidget(languageGroup, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(historyGroup);
    right->addWidget(m_useRecycleBin);
    right->addStretch(1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(extraGroup);
    layout->addWidget(sessionGroup);

    // The row is -1 while the list is empty or cleared. While filling, the row is set by code and
    // must not be taken for the user's choice.
    connect(m_languageList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            clickLanguage(row, false);
    });
    // Assistive tools select a row without moving the current item; the selection is the choice.
    connect(m_languageList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_languageList->selectedItems();
        if (!m_filling && selected.size() == 1)
            m_languageList->setCurrentItem(selected.first());
    });
    connect(m_languageList, &QListWidget::itemDoubleClicked, this, &GeneralOptionsPage::editLanguage);
    // Only rows from index 2 on can be edited, matching the rule for the remove button in
    // updateLanguageButtons.
    connect(m_languageList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_languageEdit->setEnabled(m_languageList->currentRow() >= 2);
        m_languagePopup->exec(m_languageList->viewport()->mapToGlobal(at));
    });
    connect(m_languageAdd, &QPushButton::clicked, this, &GeneralOptionsPage::addLanguage);
    connect(m_languageRemove, &QPushButton::clicked, this, &GeneralOptionsPage::removeLanguage);
    connect(m_languageEdit, &QAction::triggered, this, &GeneralOptionsPage::editLanguage);
}

void GeneralOptionsPage::load(const OptionsValues &values)
{
    m_saveSettings->setChecked(values.value<Setting::SaveSettings>());
    m_history->setValue(values.value<Setting::HistoryCount>());
    m_openRecentFile->setChecked(values.value<Setting::OpenRecentFile>());
    m_useRecycleBin->setChecked(values.value<Setting::UseRecycleBin>());
    const qint32 country = values.value<Setting::Country>();
    // A stored country outside the combo's items falls back to the first entry. For example, 11
    // with 11 items (0 to 10) shows item 0.
    m_country->setCurrentIndex(country >= 0 && country < m_country->count() ? country : 0);
    m_nameDays.box->setChecked(values.value<Setting::ShowNameDays>());
    m_nameDays.field->setText(values.value<Setting::NameDayFile>());
    // This runs after both box and field are set, so the row's state is worked out from the loaded
    // values.
    m_nameDays.update(m_services.languages);
}

void GeneralOptionsPage::save(OptionsValues &values) const
{
    values.setValue<Setting::SaveSettings>(m_saveSettings->isChecked());
    values.setValue<Setting::HistoryCount>(m_history->value());
    values.setValue<Setting::OpenRecentFile>(m_openRecentFile->isChecked());
    values.setValue<Setting::UseRecycleBin>(m_useRecycleBin->isChecked());
    values.setValue<Setting::Country>(m_country->currentIndex());
    values.setValue<Setting::ShowNameDays>(m_nameDays.box->isChecked());
    // Leading and trailing blanks are dropped from the path before it is stored.
    values.setValue<Setting::NameDayFile>(m_nameDays.field->text().trimmed());
}

QString GeneralOptionsPage::translations() const
{
    return QStringLiteral("[Caption]\n"
                          "cbSaveSettings=OPTIONS_SaveSettingsCaption\n"
                          "grpLanguage=OPTIONS_LanguageCaption\n"
                          "popupLanguageEdit=OPTIONS_LanguageEditCaption\n"
                          "grpHistory=OPTIONS_HistoryCaption\n"
                          "lblHistory1=OPTIONS_History1Caption\n"
                          "lblHistory2=OPTIONS_History2Caption\n"
                          "lblHistory3=OPTIONS_History3Caption\n"
                          "cbOpenRecentFile=OPTIONS_OpenRecentCaption\n"
                          "cbUseRecycleBin=OPTIONS_UseRecycleBinCaption\n"
                          "grpExtraInfo=OPTIONS_ExtraInfoCaption\n"
                          "lblCountry=OPTIONS_CountryCaption\n"
                          "cbNamedays=OPTIONS_NamedaysCaption\n"
                          "grpSession=OPTIONS_SessionCaption\n"
                          "cbAutostart=OPTIONS_AutostartCaption\n"
                          "[Hint]\n"
                          "cbSaveSettings=OPTIONS_SaveSettingsHint\n"
                          "lbLanguages=OPTIONS_LanguageHint\n"
                          "popupLanguageEdit=OPTIONS_LanguageEditHint\n"
                          "dfnHistory=OPTIONS_HistoryHint\n"
                          "cbOpenRecentFile=OPTIONS_OpenRecentHint\n"
                          "cbUseRecycleBin=OPTIONS_UseRecycleBinHint\n"
                          "cmbCountry=OPTIONS_CountryHint\n"
                          "cbNamedays=OPTIONS_NamedaysHint\n"
                          "cbAutostart=OPTIONS_AutostartHint\n");
}

void GeneralOptionsPage::retranslate()
{
    // The country names are texts of the language, so the combo is rebuilt before anything else
    // here.
    fillCountries();
    m_languageAdd->setAccessibleName(withoutAccelerator(text("OPTIONS_LanguageAddHint")));
    m_languageRemove->setAccessibleName(withoutAccelerator(text("OPTIONS_LanguageRemoveHint")));
    setHint(m_languageAdd, text("OPTIONS_LanguageAddHint"));
    m_nameDays.retranslate(m_services.languages);
    m_languageList->setAccessibleName(withoutAccelerator(text("OPTIONS_LanguageCaption")));
    // The spin box has text on both sides, so its name joins both labels, for example "Keep" + " "
    // + "entries".
    m_history->setAccessibleName(withoutAccelerator(m_history1->text() + QLatin1Char(' ') + m_history2->text()));
    // The remove button's hint depends on whether it is enabled, so it is set here and on every
    // row change, not with the add button's hint.
    updateLanguageButtons();
    m_nameDays.update(m_services.languages);
}

QList<OptionsFileRow> GeneralOptionsPage::fileRows() const
{
    return {m_nameDays};
}

void GeneralOptionsPage::fillCountries()
{
    // Clearing and refilling would otherwise send index changes for a rebuild that changes no
    // choice.
    const QSignalBlocker blocker(m_country);
    // The index is taken before clear. The first fill finds an empty combo (-1), which becomes 0.
    const int index = std::max(0, m_country->currentIndex());
    m_country->clear();
    const QString belgium = text("COUNTRY_Belgium");
    // The position of each item is the stored Country value, since save writes currentIndex, so
    // this order must not change.
    m_country->addItems({text("OPTIONS_CountryNone"), text("COUNTRY_Sweden"), text("COUNTRY_Norway"),
                         text("COUNTRY_Denmark"), text("COUNTRY_Finland"), text("COUNTRY_USA"), text("COUNTRY_UK"),
                         text("COUNTRY_Germany"), text("COUNTRY_France"),
                         Languages::formatText(belgium, {text("LANGUAGE_French")}),
                         Languages::formatText(belgium, {text("LANGUAGE_Flemish")})});
    m_country->setCurrentIndex(index);
}

bool GeneralOptionsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the language list are handled here. All other events go on to the base
    // class.
    if (watched != m_languageList || event->type() != QEvent::KeyPress)
        return OptionsPage::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool add = key == Qt::Key_Plus || key == Qt::Key_Insert;
    const bool remove = key == Qt::Key_Minus || key == Qt::Key_Delete;
    if (!add && !remove)
        return OptionsPage::eventFilter(watched, event);
    // Plus or Insert adds. Minus or Delete removes only when the button allows it.
    if (add)
        addLanguage();
    else if (m_languageRemove->isEnabled())
        removeLanguage();
    // Every plus, insert, minus or delete key is consumed, even when nothing is removed, so the
    // list never sees these keys.
    return true;
}

void GeneralOptionsPage::setAutostart(const AutostartEntry &entry, const QString &program)
{
    m_autostart = entry;
    m_autostartProgram = program;
    m_autostartBox->setChecked(m_autostart.isEnabled());
}

bool GeneralOptionsPage::startsWithSession() const
{
    return m_autostartBox->isChecked();
}

bool GeneralOptionsPage::applySession()
{
    // Nothing is touched when the box already matches the entry's state.
    if (m_autostartBox->isChecked() == m_autostart.isEnabled())
        return true;
    if (m_autostart.setEnabled(m_autostartBox->isChecked(), m_autostartProgram))
        return true;
    // The warning names the entry's file in native separators, and false tells the caller the
    // change did not happen.
    m_services.messenger.showWarning(Languages::formatText(
        text("MSG_AutostartNotChanged"), {escapeAmpersands(QDir::toNativeSeparators(m_autostart.filePath()))}));
    return false;
}

void GeneralOptionsPage::fillLanguagesAndSession()
{
    // Set before filling so that the row-change handlers and clickLanguage treat what follows as
    // filling, not as a click.
    m_filling = true;
    const Languages &languages = m_services.languages;
    // The list and index are copied before anything can change them, so restoreLanguage can
    // compare against and bring back this state.
    m_savedLanguages = languages.languageList();
    m_savedLanguageIndex = languages.languageIndex();
    {
        const QSignalBlocker blocker(m_languageList);
        m_languageList->clear();
        m_languageList->addItems(languages.languageList().descriptions);
        m_languageList->setCurrentRow(languages.languageIndex());
    }
    // The language in force is checked; only a file that fails now gives another language.
    clickLanguage(m_savedLanguageIndex, true);
    m_filling = false;
    // The box follows the entry given by setAutostart, so setAutostart must come first for the box
    // to be right.
    m_autostartBox->setChecked(m_autostart.isEnabled());
}

void GeneralOptionsPage::focusFirstControl()
{
    m_saveSettings->setFocus();
}

void GeneralOptionsPage::resetLanguageAndSession()
{
    m_autostartBox->setChecked(false);
    {
        const QSignalBlocker blocker(m_languageList);
        // Row 0 is set without the row signal, and clickLanguage then puts that language in force
        // once.
        m_languageList->setCurrentRow(0);
    }
    clickLanguage(0, false);
}

void GeneralOptionsPage::updateLanguageButtons()
{
    // The first two rows are never removable. Every later row is.
    m_languageRemove->setEnabled(m_languageList->currentRow() >= 2);
    setHint(m_languageRemove, m_languageRemove->isEnabled() ? text("OPTIONS_LanguageRemoveHint") : QString());
}

void GeneralOptionsPage::clickLanguage(int index, bool fromCommand)
{
    Languages &languages = m_services.languages;
    // Rows 0 and 1 need no file check. Any other row's file is checked against
    // languageEditorLanguage.
    bool usable = index < 2;
    if (!usable) {
        const QString file = languages.languageList().fileNames.value(index);
        usable = languages.checkLanguageFile(file, languageEditorLanguage(languages), m_services.messenger).valid;
    }
    if (usable) {
        // A usable row is set when it differs from the language in force. As a command outside
        // filling it is set even when the number is the same, so the file now at that number is
        // loaded. With a filling command on the same number nothing is set.
        if (index != languages.languageIndex() || (fromCommand && !m_filling))
            languages.setLanguage(index, m_services.messenger);
    } else if (fromCommand) {
        languages.setLanguage(0, m_services.messenger);
    }
    // The list shows the language in force; a failed file leaves the one before.
    {
        const QSignalBlocker blocker(m_languageList);
        m_languageList->setCurrentRow(languages.languageIndex());
    }
    updateLanguageButtons();
}

void GeneralOptionsPage::addLanguage()
{
    Languages &languages = m_services.languages;
    // The filter kind 1 is passed to the Languages filter builder, and the dialog's callback
    // returns an empty string when cancelled.
    const QString file = m_chooseLanguageFile(languages.fileDialogFilter(1));
    if (file.isEmpty())
        return;
    const LanguageFileCheck check =
        languages.checkLanguageFile(file, languageEditorLanguage(languages), m_services.messenger);
    // A file that fails the check is never offered to the editor and never enters the list.
    if (!check.valid)
        return;
    LanguageEditDialog editor(languages, m_services.saving, m_services.messenger, this);
    editor.setEntry(check.description, file, true);
    if (editor.exec() != QDialog::Accepted)
        return;
    // The description and file name are appended together, so both lists keep the same length and
    // index.
    LanguageList list = languages.languageList();
    list.descriptions.append(editor.description());
    list.fileNames.append(editor.fileName());
    languages.setLanguageList(list);
    {
        const QSignalBlocker blocker(m_languageList);
        m_languageList->addItem(editor.description());
    }
    // The new row is the last one. For example, with two files added to the two fixed rows, the
    // count becomes 5 and row 4 is clicked.
    clickLanguage(static_cast<int>(list.count() - 1), false);
}

void GeneralOptionsPage::removeLanguage()
{
    Languages &languages = m_services.languages;
    const int index = m_languageList->currentRow();
    // This covers both the fixed rows and no current row (-1).
    if (index < 2)
        return;
    LanguageList list = languages.languageList();
    list.descriptions.removeAt(index);
    list.fileNames.removeAt(index);
    languages.setLanguageList(list);
    {
        const QSignalBlocker blocker(m_languageList);
        // takeItem hands the item back unowned, so it is deleted here.
        delete m_languageList->takeItem(index);
        m_languageList->setCurrentRow(index - 1);
    }
    // The entry above is chosen; the numbers after the removed one have moved up.
    clickLanguage(index - 1, true);
}

void GeneralOptionsPage::editLanguage()
{
    Languages &languages = m_services.languages;
    const int index = m_languageList->currentRow();
    if (index < 2)
        return;
    LanguageList list = languages.languageList();
    LanguageEditDialog editor(languages, m_services.saving, m_services.messenger, this);
    // The editor starts from the current row's description and file. After OK both are replaced at
    // the same index.
    editor.setEntry(list.descriptions.value(index), list.fileNames.value(index), false);
    if (editor.exec() != QDialog::Accepted)
        return;
    list.descriptions[index] = editor.description();
    list.fileNames[index] = editor.fileName();
    languages.setLanguageList(list);
    // The row text is set directly, so the list matches the new description without being rebuilt.
    m_languageList->item(index)->setText(editor.description());
    clickLanguage(index, false);
    // The same index with another file is loaded again.
    if (languages.languageIndex() == index)
        languages.setLanguage(index, m_services.messenger);
}

void GeneralOptionsPage::restoreLanguage()
{
    Languages &languages = m_services.languages;
    const LanguageList &list = languages.languageList();
    // Set again only when it changed, so that a cancel without a change retranslates nothing.
    if (languages.languageIndex() == m_savedLanguageIndex && list.descriptions == m_savedLanguages.descriptions
        && list.fileNames == m_savedLanguages.fileNames)
        return;
    // The list is put back before the index, so the index refers to the saved list's entries.
    languages.setLanguageList(m_savedLanguages);
    languages.setLanguage(m_savedLanguageIndex, m_services.messenger);
}

#include "gui/options/OptionsDialog.h"

#include "calendar/FlagDay.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "gui/BusyCursor.h"
#include "gui/dialogs/CharacterValidator.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/ExampleDialog.h"
#include "gui/dialogs/FileInfoDialog.h"
#include "gui/languages/FormTranslator.h"
#include "gui/languages/LanguageEditDialog.h"
#include "gui/mainwindow/MainPictures.h"
#include "gui/options/BirthdayNamesDialog.h"
#include "gui/options/ColorButton.h"
#include "languages/LanguageEntryCheck.h"
#include "languages/Languages.h"
#include "platform/FileSystem.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/DialogSettings.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The captions and hints the language gives the controls; texts with placeholders, list items
// and accessible names are set by retranslate().
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "tabGeneral=TAB_General\n"
    "tabReminder=TAB_Reminder\n"
    "tabDialogReminder=TAB_Dialog\n"
    "tabOptions=TAB_Options\n"
    "tabColor=TAB_Color\n"
    "tabReport=TAB_Report\n"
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
    "grpSorting=OPTIONS_ReportSortCaption\n"
    "lblReportSortColumn=OPTIONS_ReportSortColumnCaption\n"
    "cbReportSortAscending=OPTIONS_ReportSortAscendingCaption\n"
    "pbOk=BUTTON_OK\n"
    "pbCancel=BUTTON_Cancel\n"
    "pbDefault=OPTIONS_DefaultCaption\n"
    "[Hint]\n"
    "cbSaveSettings=OPTIONS_SaveSettingsHint\n"
    "lbLanguages=OPTIONS_LanguageHint\n"
    "popupLanguageEdit=OPTIONS_LanguageEditHint\n"
    "dfnHistory=OPTIONS_HistoryHint\n"
    "cbOpenRecentFile=OPTIONS_OpenRecentHint\n"
    "cbUseRecycleBin=OPTIONS_UseRecycleBinHint\n"
    "cmbCountry=OPTIONS_CountryHint\n"
    "cbNamedays=OPTIONS_NamedaysHint\n"
    "cbAutostart=OPTIONS_AutostartHint\n"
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
    "cbOverdueStartup=OPTIONS_OverdueStartupHint\n"
    "pbTextColor=OPTIONS_TextColorHint\n"
    "pbShadowColor=OPTIONS_ShadowColorHint\n"
    "dfnTranslucent=OPTIONS_TranslucentHint\n"
    "cbUseEmail=OPTIONS_UseEmailHint\n"
    "cmbEmailUnderLine=OPTIONS_EmailUnderlineHint\n"
    "cbUserBackground=OPTIONS_UserBackgroundHint\n"
    "rbPictureStretched=OPTIONS_PictureStretchedHint\n"
    "rbPictureTiled=OPTIONS_PictureTiledHint\n"
    "cmbReportSortColumn=OPTIONS_ReportSortColumnHint\n"
    "cbReportSortAscending=OPTIONS_ReportSortAscendingHint\n"
    "pbOk=OPTIONS_OKHint\n"
    "pbCancel=OPTIONS_CancelHint\n"
    "pbDefault=OPTIONS_DefaultHint\n");

QString withoutAccelerator(const QString &caption)
{
    QString text = caption;
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// The tool tip of a hint is its part before "|".
void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    widget->setStatusTip(hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint);
}

QStringList runFileDialog(QWidget *parent, const OptionsDialog::FileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (!request.selectFile.isEmpty())
        dialog.selectFile(request.selectFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// The picture filter to preselect for a file: by its extension, the bitmap entry otherwise.
int pictureFilterIndex(const QString &path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1StringView("gif"))
        return 1;
    if (extension == QLatin1StringView("jpg") || extension == QLatin1StringView("jif")
        || extension == QLatin1StringView("jpeg") || extension == QLatin1StringView("jpe"))
        return 2;
    if (extension == QLatin1StringView("png"))
        return 3;
    return 0;
}

// The custom colours of the colour dialog as the settings keep them: "ColorA=bbggrr" lines.
void loadCustomColors(const QString &text)
{
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (line.size() < 8 || !line.startsWith(QLatin1StringView("Color")) || line.at(6) != QLatin1Char('='))
            continue;
        const int index = line.at(5).toUpper().unicode() - 'A';
        bool ok = false;
        const uint value = line.mid(7).toUInt(&ok, 16);
        if (ok && index >= 0 && index < QColorDialog::customCount())
            QColorDialog::setCustomColor(index, ColorButton::toColor(static_cast<ColorValue>(value)));
    }
}

QString savedCustomColors()
{
    QStringList lines;
    for (int i = 0; i < QColorDialog::customCount() && i < 16; ++i) {
        const ColorValue value = ColorButton::fromColor(QColorDialog::customColor(i));
        lines.append(QStringLiteral("Color%1=%2").arg(QChar('A' + i)).arg(value, 6, 16, QLatin1Char('0')));
    }
    return lines.join(QStringLiteral("\r\n"));
}

bool hasAmPm(const QString &timeFormat)
{
    return timeFormat.contains(QLatin1StringView("am"), Qt::CaseInsensitive)
           || timeFormat.contains(QLatin1StringView("a/p"), Qt::CaseInsensitive);
}
} // namespace

OptionsDialog::OptionsDialog(const OptionsDialogServices &services, QWidget *parent)
    : QDialog(parent), chooseFiles([this](const FileRequest &request) { return runFileDialog(this, request); }),
      chooseColor([this](const QColor &initial) {
          return QColorDialog::getColor(initial, this, text("TITLE_Color"));
      }),
      m_services(services), m_checker(services.languages, m_checkMessages), m_autostartProgram(QCoreApplication::applicationFilePath()),
      m_lastFolder(FileSystem::documentFolder())
{
    pickPersons = [this](const QString &path, const PeopleList &people) {
        BirthdayNamesDialog picker(m_services.languages, m_services.regional.current(), m_services.clock,
                                   m_services.settings.sortDate(), path, people, m_services.properties, this);
        return picker.exec() == QDialog::Accepted ? picker.selectedPersons() : PeopleList();
    };
    setObjectName(QStringLiteral("dlgOptions"));
    setModal(true);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcOptions"));
    createGeneralPage();
    createReminderPages();
    createColorPage();
    createReportPage();

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pbCancel"));
    m_default = new QPushButton(this);
    m_default->setObjectName(QStringLiteral("pbDefault"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_default);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("barStatus"));
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    statusBar->addWidget(m_status, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);

    connectControls();
    new FormTranslator(this, m_services.languages, Translations);
    retranslate();
    connect(&m_services.languages, &Languages::languageChanged, this, &OptionsDialog::retranslate);
}

OptionsDialog::~OptionsDialog() = default;

QString OptionsDialog::text(const char *key) const
{
    return m_services.languages.langText(QLatin1StringView(key));
}

QWidget *OptionsDialog::addPage(QWidget *contents, const char *name)
{
    // A page scrolls when the screen is too small for it (large fonts, high scale factors).
    auto *page = new QScrollArea;
    page->setObjectName(QLatin1StringView(name));
    page->setFrameShape(QFrame::NoFrame);
    page->setFocusPolicy(Qt::NoFocus);
    page->setWidgetResizable(true);
    page->setWidget(contents);
    page->viewport()->setAutoFillBackground(false);
    contents->setAutoFillBackground(false);
    m_pages->addTab(page, QString());
    return page;
}

void OptionsDialog::fitToScreen()
{
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return;
    // Room for the tabs, the buttons and the status line around the pages.
    const int line = fontMetrics().height();
    const QSize room = shown->availableGeometry().size() - QSize(line * 3, line * 9);
    for (int i = 0; i < m_pages->count(); ++i) {
        auto *page = qobject_cast<QScrollArea *>(m_pages->widget(i));
        page->setMinimumSize(page->widget()->sizeHint().boundedTo(room));
    }
    resize(size().expandedTo(sizeHint()).boundedTo(shown->availableGeometry().size()));
}

QPushButton *OptionsDialog::createSignButton(QWidget *parent, const char *name, char16_t sign)
{
    auto *button = new QPushButton(QString(QChar(sign)), parent);
    button->setObjectName(QLatin1StringView(name));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    const int side = button->sizeHint().height();
    button->setFixedSize(side, side);
    return button;
}

QPushButton *OptionsDialog::createIconButton(QWidget *parent, const char *name, const char *picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1StringView(name));
    button->setIcon(MainPictures::picture(QLatin1StringView(picture)));
    return button;
}

OptionsDialog::FileRow OptionsDialog::createFileRow(QWidget *parent, const char *boxName, const char *fieldName,
                                                    const char *browseName)
{
    FileRow row;
    row.box = new QCheckBox(parent);
    row.box->setObjectName(QLatin1StringView(boxName));
    row.field = new QLineEdit(parent);
    row.field->setObjectName(QLatin1StringView(fieldName));
    row.field->setMinimumWidth(fontMetrics().averageCharWidth() * 30);
    row.browse = createIconButton(parent, browseName, "OPEN");
    // Ctrl+B in the field presses its browse button.
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_B), row.field, nullptr, nullptr, Qt::WidgetShortcut);
    connect(shortcut, &QShortcut::activated, row.browse, &QPushButton::click);
    return row;
}

void OptionsDialog::createGeneralPage()
{
    auto *general = new QWidget;
    m_generalPage = addPage(general, "tabGeneral");

    m_saveSettings = new QCheckBox(general);
    m_saveSettings->setObjectName(QStringLiteral("cbSaveSettings"));

    auto *languageGroup = new QGroupBox(general);
    languageGroup->setObjectName(QStringLiteral("grpLanguage"));
    m_languageList = new QListWidget(languageGroup);
    m_languageList->setObjectName(QStringLiteral("lbLanguages"));
    m_languageList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_languageList->installEventFilter(this);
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

    auto *historyGroup = new QGroupBox(general);
    historyGroup->setObjectName(QStringLiteral("grpHistory"));
    m_history1 = new QLabel(historyGroup);
    m_history1->setObjectName(QStringLiteral("lblHistory1"));
    m_history = new QSpinBox(historyGroup);
    m_history->setObjectName(QStringLiteral("dfnHistory"));
    m_history->setRange(0, 10);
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

    m_useRecycleBin = new QCheckBox(general);
    m_useRecycleBin->setObjectName(QStringLiteral("cbUseRecycleBin"));

    auto *extraGroup = new QGroupBox(general);
    extraGroup->setObjectName(QStringLiteral("grpExtraInfo"));
    m_countryLabel = new QLabel(extraGroup);
    m_countryLabel->setObjectName(QStringLiteral("lblCountry"));
    m_country = new QComboBox(extraGroup);
    m_country->setObjectName(QStringLiteral("cmbCountry"));
    m_countryLabel->setBuddy(m_country);
    m_nameDays = createFileRow(extraGroup, "cbNamedays", "dfsNamedays", "pbNamedays");
    auto *extraLayout = new QGridLayout(extraGroup);
    extraLayout->addWidget(m_countryLabel, 0, 0);
    extraLayout->addWidget(m_country, 0, 1, 1, 2, Qt::AlignLeft);
    extraLayout->addWidget(m_nameDays.box, 1, 0);
    extraLayout->addWidget(m_nameDays.field, 1, 1);
    extraLayout->addWidget(m_nameDays.browse, 1, 2);
    extraLayout->setColumnStretch(1, 1);

    auto *sessionGroup = new QGroupBox(general);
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
    auto *layout = new QVBoxLayout(general);
    layout->addLayout(top, 1);
    layout->addWidget(extraGroup);
    layout->addWidget(sessionGroup);
}

void OptionsDialog::createReminderPages()
{
    auto *reminder = new QWidget;
    m_reminderPages = new QTabWidget(reminder);
    m_reminderPages->setObjectName(QStringLiteral("pgcReminder"));
    auto *pageLayout = new QVBoxLayout(reminder);
    pageLayout->addWidget(m_reminderPages);

    // The files and the birthday check.
    m_dialogReminderPage = new QWidget;
    m_dialogReminderPage->setObjectName(QStringLiteral("tabDialogReminder"));
    m_reminderPages->addTab(m_dialogReminderPage, QString());

    auto *fileGroup = new QGroupBox(m_dialogReminderPage);
    fileGroup->setObjectName(QStringLiteral("grpProperty"));
    m_fileLabel = new QLabel(fileGroup);
    m_fileLabel->setObjectName(QStringLiteral("lblFilename"));
    m_fileList = new QListWidget(fileGroup);
    m_fileList->setObjectName(QStringLiteral("lbFilename"));
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fileList->setSortingEnabled(true);
    m_fileList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_fileList->setMinimumHeight(fontMetrics().height() * 5);
    m_fileList->installEventFilter(this);
    m_fileLabel->setBuddy(m_fileList);
    m_reminderAdd = createSignButton(fileGroup, "pbReminderAdd", u'+');
    m_reminderRemove = createSignButton(fileGroup, "pbReminderRemove", u'\u2212');
    m_filePopup = new QMenu(this);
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

    auto *executeGroup = new QGroupBox(m_dialogReminderPage);
    executeGroup->setObjectName(QStringLiteral("grpExecute"));
    m_dialogStartup = new QCheckBox(executeGroup);
    m_dialogStartup->setObjectName(QStringLiteral("cbDialogStartup"));
    m_executeDaily = new QCheckBox(executeGroup);
    m_executeDaily->setObjectName(QStringLiteral("cbExecuteDaily"));
    m_executeTime = new QLineEdit(executeGroup);
    m_executeTime->setObjectName(QStringLiteral("dftExecTime"));
    m_executeTime->setMaximumWidth(fontMetrics().averageCharWidth() * 12);
    auto *executeLayout = new QGridLayout(executeGroup);
    executeLayout->addWidget(m_dialogStartup, 0, 0, 1, 3);
    executeLayout->addWidget(m_executeDaily, 1, 0);
    executeLayout->addWidget(m_executeTime, 1, 1);
    executeLayout->setColumnStretch(2, 1);

    m_congratSoundGroup = new QGroupBox(m_dialogReminderPage);
    m_congratSoundGroup->setObjectName(QStringLiteral("grpCongratSound"));
    m_congratSound = createFileRow(m_congratSoundGroup, "cbPlayCongratSound", "dfsCongratSound", "pbCongratSound");
    auto *congratLayout = new QHBoxLayout(m_congratSoundGroup);
    congratLayout->addWidget(m_congratSound.box);
    congratLayout->addWidget(m_congratSound.field, 1);
    congratLayout->addWidget(m_congratSound.browse);

    m_reminderFileWarning = new QCheckBox(m_dialogReminderPage);
    m_reminderFileWarning->setObjectName(QStringLiteral("cbReminderFileWarning"));
    m_addReminderFileQuestion = new QCheckBox(m_dialogReminderPage);
    m_addReminderFileQuestion->setObjectName(QStringLiteral("cbAddReminderFileQuestion"));
    m_desktopNotifications = new QCheckBox(m_dialogReminderPage);
    m_desktopNotifications->setObjectName(QStringLiteral("cbDesktopNotifications"));

    auto *dialogLayout = new QVBoxLayout(m_dialogReminderPage);
    dialogLayout->addWidget(fileGroup, 1);
    dialogLayout->addWidget(executeGroup);
    dialogLayout->addWidget(m_congratSoundGroup);
    dialogLayout->addWidget(m_reminderFileWarning);
    dialogLayout->addWidget(m_addReminderFileQuestion);
    dialogLayout->addWidget(m_desktopNotifications);

    // Whom to remind of, and how far ahead and back.
    m_optionsPage = new QWidget;
    m_optionsPage->setObjectName(QStringLiteral("tabOptions"));
    m_reminderPages->addTab(m_optionsPage, QString());

    auto *optionsGroup = new QGroupBox(m_optionsPage);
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
    m_names->setMinimumHeight(fontMetrics().height() * 6);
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
    // Any number may be typed; leaving the field brings it into 1 to 60.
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

    m_reminderSoundGroup = new QGroupBox(m_optionsPage);
    m_reminderSoundGroup->setObjectName(QStringLiteral("grpReminderSound"));
    m_reminderSound =
        createFileRow(m_reminderSoundGroup, "cbPlayReminderSound", "dfsReminderSound", "pbReminderSound");
    auto *soundLayout = new QHBoxLayout(m_reminderSoundGroup);
    soundLayout->addWidget(m_reminderSound.box);
    soundLayout->addWidget(m_reminderSound.field, 1);
    soundLayout->addWidget(m_reminderSound.browse);

    auto *optionsPageLayout = new QVBoxLayout(m_optionsPage);
    optionsPageLayout->addWidget(optionsGroup, 1);
    optionsPageLayout->addWidget(m_reminderSoundGroup);
    m_reminderPage = addPage(reminder, "tabReminder");
}

void OptionsDialog::createColorPage()
{
    auto *color = new QWidget;
    auto *group = new QGroupBox(color);
    group->setObjectName(QStringLiteral("grpDialogColor"));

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
    m_translucent->setRange(0, 90);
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
    linkLayout->setColumnStretch(2, 1);

    m_userBackground = createFileRow(group, "cbUserBackground", "dfsUserBackground", "pbUserBackground");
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
    auto *layout = new QVBoxLayout(color);
    layout->addWidget(group);
    m_colorPage = addPage(color, "tabColor");
}

void OptionsDialog::createReportPage()
{
    auto *report = new QWidget;
    auto *group = new QGroupBox(report);
    group->setObjectName(QStringLiteral("grpSorting"));
    m_reportSortColumnLabel = new QLabel(group);
    m_reportSortColumnLabel->setObjectName(QStringLiteral("lblReportSortColumn"));
    m_reportSortColumn = new QComboBox(group);
    m_reportSortColumn->setObjectName(QStringLiteral("cmbReportSortColumn"));
    m_reportSortColumnLabel->setBuddy(m_reportSortColumn);
    m_reportSortAscending = new QCheckBox(group);
    m_reportSortAscending->setObjectName(QStringLiteral("cbReportSortAscending"));
    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(m_reportSortColumnLabel, 0, 0);
    groupLayout->addWidget(m_reportSortColumn, 0, 1);
    groupLayout->addWidget(m_reportSortAscending, 1, 0, 1, 2);
    groupLayout->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(report);
    layout->addWidget(group);
    layout->addStretch(1);
    m_reportPage = addPage(report, "tabReport");
}

void OptionsDialog::connectControls()
{
    connect(m_ok, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_default, &QPushButton::clicked, this, &OptionsDialog::resetToDefaults);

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
    connect(m_languageList, &QListWidget::itemDoubleClicked, this, &OptionsDialog::editLanguage);
    connect(m_languageList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_languageEdit->setEnabled(m_languageList->currentRow() >= 2);
        m_languagePopup->exec(m_languageList->viewport()->mapToGlobal(at));
    });
    connect(m_languageAdd, &QPushButton::clicked, this, &OptionsDialog::addLanguage);
    connect(m_languageRemove, &QPushButton::clicked, this, &OptionsDialog::removeLanguage);
    connect(m_languageEdit, &QAction::triggered, this, &OptionsDialog::editLanguage);

    for (const FileRow *row : {&m_nameDays, &m_congratSound, &m_reminderSound, &m_userBackground}) {
        const FileRow copy = *row;
        connect(row->box, &QCheckBox::toggled, this, [this, copy] {
            updateFileRow(copy);
            updateBackgroundEnabling();
        });
    }
    connect(m_nameDays.browse, &QPushButton::clicked, this, [this] { browse(m_nameDays, 6); });
    connect(m_congratSound.browse, &QPushButton::clicked, this, [this] { browse(m_congratSound, 5); });
    connect(m_reminderSound.browse, &QPushButton::clicked, this, [this] { browse(m_reminderSound, 5); });
    connect(m_userBackground.browse, &QPushButton::clicked, this, [this] { browse(m_userBackground, 7); });

    connect(m_reminderAdd, &QPushButton::clicked, this, &OptionsDialog::addReminderFiles);
    connect(m_reminderRemove, &QPushButton::clicked, this, &OptionsDialog::removeReminderFiles);
    connect(m_fileList, &QListWidget::itemDoubleClicked, this, &OptionsDialog::showFileInformation);
    connect(m_fileList, &QListWidget::itemSelectionChanged, this,
            [this] { m_reminderRemove->setEnabled(!m_fileList->selectedItems().isEmpty()); });
    connect(m_fileList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_fileInfo->setEnabled(!m_fileList->selectedItems().isEmpty());
        m_filePopup->exec(m_fileList->viewport()->mapToGlobal(at));
    });
    connect(m_fileInfo, &QAction::triggered, this, &OptionsDialog::showFileInformation);

    connect(m_executeDaily, &QCheckBox::toggled, this, &OptionsDialog::dailyToggled);
    connect(m_executeTime, &QLineEdit::textEdited, this, [this](const QString &typed) {
        m_timeValid = false;
        // The am/pm letters are kept in lower case.
        const QString lower = typed.toLower();
        if (lower != typed) {
            const int cursor = m_executeTime->cursorPosition();
            m_executeTime->setText(lower);
            m_executeTime->setCursorPosition(cursor);
        }
    });
    m_executeTime->setValidator(new CharacterValidator(
        [this](QChar c) {
            if (c.isDigit() || c == QLatin1Char(' ') || c == m_services.regional.current().timeSeparator)
                return true;
            const QChar lower = c.toLower();
            return hasAmPm(m_services.regional.current().shortTimeFormat)
                   && (lower == QLatin1Char('a') || lower == QLatin1Char('m') || lower == QLatin1Char('p'));
        },
        m_executeTime));

    connect(m_remindAll, &QCheckBox::toggled, this, &OptionsDialog::updateReminderEnabling);
    connect(m_remindPersons, &QCheckBox::toggled, this, &OptionsDialog::updateReminderEnabling);
    connect(m_names, &QTreeWidget::currentItemChanged, this, &OptionsDialog::updateTreeButtons);
    connect(m_nameAdd, &QPushButton::clicked, this, &OptionsDialog::addPersons);
    connect(m_nameRemove, &QPushButton::clicked, this, &OptionsDialog::removePerson);
    for (QSpinBox *days : {m_daysInAdvance, m_daysOverdue})
        connect(days, &QSpinBox::editingFinished, this, [this, days] { checkDaysField(days); });

    for (ColorButton *button : {m_textColor, m_shadowColor, m_linkColor, m_visitedLinkColor, m_hoverLinkColor})
        connect(button, &QPushButton::clicked, this, [this, button] { chooseColorFor(button); });
    connect(m_useEmail, &QCheckBox::toggled, this, &OptionsDialog::updateEmailEnabling);
    connect(m_useHoverLinkColor, &QCheckBox::toggled, this, &OptionsDialog::updateEmailEnabling);
    connect(m_example, &QPushButton::clicked, this, &OptionsDialog::showExample);
}

void OptionsDialog::retranslate()
{
    setWindowTitle(text("OPTIONS_Caption"));
    fillCountries();
    {
        const QSignalBlocker blocker(m_underline);
        const int index = std::max(0, m_underline->currentIndex());
        m_underline->clear();
        m_underline->addItems({text("OPTIONS_EmailUnderlineAlways"), text("OPTIONS_EmailUnderlineHover"),
                               text("OPTIONS_EmailUnderlineNever")});
        m_underline->setCurrentIndex(index);
    }
    {
        const QSignalBlocker blocker(m_reportSortColumn);
        const int index = std::max(0, m_reportSortColumn->currentIndex());
        m_reportSortColumn->clear();
        m_reportSortColumn->addItems({text("COLUMN_Name"), text("COLUMN_Birthday")});
        m_reportSortColumn->setCurrentIndex(index);
    }
    // Every control with a label is named after it.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy())
            label->buddy()->setAccessibleName(withoutAccelerator(label->text()));
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        if (!button->text().isEmpty() && !qobject_cast<ColorButton *>(button))
            button->setAccessibleName(withoutAccelerator(button->text()));
    }
    m_languageAdd->setAccessibleName(withoutAccelerator(text("OPTIONS_LanguageAddHint")));
    m_languageRemove->setAccessibleName(withoutAccelerator(text("OPTIONS_LanguageRemoveHint")));
    setHint(m_languageAdd, text("OPTIONS_LanguageAddHint"));
    m_reminderAdd->setAccessibleName(withoutAccelerator(text("OPTIONS_AddHint")));
    m_reminderRemove->setAccessibleName(withoutAccelerator(text("OPTIONS_RemoveHint")));
    m_nameAdd->setAccessibleName(withoutAccelerator(text("OPTIONS_NameAddHint")));
    m_nameRemove->setAccessibleName(withoutAccelerator(text("OPTIONS_NameRemoveHint")));
    for (const FileRow *row : {&m_nameDays, &m_congratSound, &m_reminderSound, &m_userBackground}) {
        row->browse->setAccessibleName(text("TITLE_Browse"));
        row->field->setAccessibleName(withoutAccelerator(row->box->text()));
        setHint(row->field, text("OPTIONS_BrowseShortcutHint"));
    }
    m_names->setAccessibleName(withoutAccelerator(m_remindPersons->text()));
    m_languageList->setAccessibleName(withoutAccelerator(text("OPTIONS_LanguageCaption")));
    m_executeTime->setAccessibleName(withoutAccelerator(m_executeDaily->text()));
    m_history->setAccessibleName(withoutAccelerator(m_history1->text() + QLatin1Char(' ') + m_history2->text()));
    m_hoverLinkColor->setAccessibleName(withoutAccelerator(m_useHoverLinkColor->text()));
    updateLanguageButtons();
    updateTreeButtons();
    for (const FileRow *row : {&m_nameDays, &m_congratSound, &m_reminderSound, &m_userBackground})
        updateFileRow(*row);
    fitToScreen();
}

void OptionsDialog::fillCountries()
{
    const QSignalBlocker blocker(m_country);
    const int index = std::max(0, m_country->currentIndex());
    m_country->clear();
    const QString belgium = text("COUNTRY_Belgium");
    m_country->addItems({text("OPTIONS_CountryNone"), text("COUNTRY_Sweden"), text("COUNTRY_Norway"),
                         text("COUNTRY_Denmark"), text("COUNTRY_Finland"), text("COUNTRY_USA"), text("COUNTRY_UK"),
                         text("COUNTRY_Germany"), text("COUNTRY_France"),
                         Languages::formatText(belgium, {text("LANGUAGE_French")}),
                         Languages::formatText(belgium, {text("LANGUAGE_Flemish")})});
    m_country->setCurrentIndex(index);
}

bool OptionsDialog::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        m_status->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool add = key == Qt::Key_Plus || key == Qt::Key_Insert;
    const bool remove = key == Qt::Key_Minus || key == Qt::Key_Delete;
    if (watched == m_languageList && (add || remove)) {
        if (add)
            addLanguage();
        else if (m_languageRemove->isEnabled())
            removeLanguage();
        return true;
    }
    if (watched == m_fileList && (add || remove)) {
        if (add)
            addReminderFiles();
        else
            removeReminderFiles();
        return true;
    }
    if (watched == m_names && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
        if (key == Qt::Key_Insert && m_nameAdd->isEnabled())
            addPersons();
        else if (key == Qt::Key_Delete && m_nameRemove->isEnabled())
            removePerson();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- filling ----------------------------------------------------------------------------------

void OptionsDialog::setAutostart(const AutostartEntry &entry, const QString &program)
{
    m_autostart = entry;
    m_autostartProgram = program;
    m_autostartBox->setChecked(m_autostart.isEnabled());
}

void OptionsDialog::fill(const QString &page)
{
    BusyCursor busy;
    m_filling = true;
    const Languages &languages = m_services.languages;
    m_savedLanguages = languages.languageList();
    m_savedLanguageIndex = languages.languageIndex();
    fillLanguages();
    m_filling = false;
    clickLanguage(m_savedLanguageIndex, true);

    m_fileList->clear();
    m_names->clear();
    for (const ReminderFileChoice &choice : ReminderChoices::currentChoices(
             m_services.reminders, m_services.listFiles, m_services.regional.current())) {
        m_fileList->addItem(choice.path);
        addFileNode(choice.path, choice.personNodes);
    }
    m_names->expandAll();
    m_reminderRemove->setEnabled(false);
    setValues(OptionsValues::fromSettings(m_services.settings, m_services.regional.current(), false));
    m_autostartBox->setChecked(m_autostart.isEnabled());
    m_timeValid = true;
    if (page.compare(QLatin1StringView("Reminder"), Qt::CaseInsensitive) == 0) {
        showReminderPage(m_fileList);
    } else {
        m_pages->setCurrentWidget(m_generalPage);
        m_saveSettings->setFocus();
    }
}

void OptionsDialog::setValues(const OptionsValues &values)
{
    m_saveSettings->setChecked(values.saveSettings);
    m_history->setValue(values.historyCount);
    m_openRecentFile->setChecked(values.openRecentFile);
    m_useRecycleBin->setChecked(values.useRecycleBin);
    m_country->setCurrentIndex(values.country >= 0 && values.country < m_country->count() ? values.country : 0);
    m_nameDays.box->setChecked(values.showNameDays);
    m_nameDays.field->setText(values.nameDayFile);

    m_executeTime->setText(values.executeTimeText);
    m_executeDaily->setChecked(values.executeDaily);
    m_congratSound.box->setChecked(values.playCongratSound);
    m_congratSound.field->setText(values.congratSoundFile);
    m_dialogStartup->setChecked(values.dialogAtStartup);
    m_reminderFileWarning->setChecked(values.reminderFileWarning);
    m_addReminderFileQuestion->setChecked(values.showReminderFileQuestion);
    m_desktopNotifications->setChecked(values.desktopNotifications);
    m_daysInAdvance->setValue(OptionsValues::checkedDays(values.daysInAdvance));
    m_daysOverdue->setValue(OptionsValues::checkedDays(values.daysOverdue));
    m_overdueStartup->setChecked(values.overdueAtStartup);
    m_reminderSound.box->setChecked(values.playReminderSound);
    m_reminderSound.field->setText(values.reminderSoundFile);
    m_remindAll->setChecked(values.remindEverybody);
    m_remindPersons->setChecked(values.remindPersons);

    m_customColors = values.customColors;
    m_textColor->setColorValue(values.textColor);
    m_shadowColor->setColorValue(values.shadowColor);
    m_useEmail->setChecked(values.useEmailLinks);
    m_linkColor->setColorValue(values.linkColor);
    m_visitedLinkColor->setColorValue(values.visitedLinkColor);
    m_hoverLinkColor->setColorValue(values.hoverLinkColor);
    m_useHoverLinkColor->setChecked(values.useHoverLinkColor);
    m_underline->setCurrentIndex(std::clamp(values.underlineMode, 0, 2));
    m_translucent->setValue(values.translucency);
    m_userBackground.box->setChecked(values.userBackgroundChecked);
    m_userBackground.field->setText(values.userBackground);
    m_stretched->setChecked(values.backgroundStretched);
    m_tiled->setChecked(!values.backgroundStretched);
    m_reportSortColumn->setCurrentIndex(std::clamp(values.reportSortColumn, 0, 1));
    m_reportSortAscending->setChecked(values.reportSortAscending);

    for (const FileRow *row : {&m_nameDays, &m_congratSound, &m_reminderSound, &m_userBackground})
        updateFileRow(*row);
    updateReminderEnabling();
    updateEmailEnabling();
    updateBackgroundEnabling();
}

OptionsValues OptionsDialog::values() const
{
    OptionsValues values;
    values.saveSettings = m_saveSettings->isChecked();
    values.historyCount = m_history->value();
    values.openRecentFile = m_openRecentFile->isChecked();
    values.useRecycleBin = m_useRecycleBin->isChecked();
    values.country = m_country->currentIndex();
    values.showNameDays = m_nameDays.box->isChecked();
    values.nameDayFile = m_nameDays.field->text().trimmed();
    values.playCongratSound = m_congratSound.box->isChecked();
    values.congratSoundFile = m_congratSound.field->text().trimmed();
    values.executeDaily = m_executeDaily->isChecked();
    values.executeTimeText = m_executeTime->text().trimmed();
    values.dialogAtStartup = m_dialogStartup->isChecked();
    values.reminderFileWarning = m_reminderFileWarning->isChecked();
    values.showReminderFileQuestion = m_addReminderFileQuestion->isChecked();
    values.desktopNotifications = m_desktopNotifications->isChecked();
    values.remindEverybody = m_remindAll->isChecked();
    values.remindPersons = m_remindPersons->isChecked();
    values.daysInAdvance = OptionsValues::checkedDays(m_daysInAdvance->value());
    values.daysOverdue = OptionsValues::checkedDays(m_daysOverdue->value());
    values.overdueAtStartup = m_overdueStartup->isChecked();
    values.playReminderSound = m_reminderSound.box->isChecked();
    values.reminderSoundFile = m_reminderSound.field->text().trimmed();
    values.customColors = m_customColors;
    values.textColor = m_textColor->colorValue();
    values.shadowColor = m_shadowColor->colorValue();
    values.useEmailLinks = m_useEmail->isChecked();
    values.linkColor = m_linkColor->colorValue();
    values.visitedLinkColor = m_visitedLinkColor->colorValue();
    values.hoverLinkColor = m_hoverLinkColor->colorValue();
    values.useHoverLinkColor = m_useHoverLinkColor->isChecked();
    values.underlineMode = m_underline->currentIndex();
    values.translucency = m_translucent->value();
    values.userBackgroundChecked = m_userBackground.box->isChecked();
    values.userBackground = m_userBackground.field->text().trimmed();
    values.backgroundStretched = m_stretched->isChecked();
    values.reportSortColumn = m_reportSortColumn->currentIndex();
    values.reportSortAscending = m_reportSortAscending->isChecked();
    return values;
}

QStringList OptionsDialog::reminderFiles() const
{
    QStringList files;
    for (int i = 0; i < m_fileList->count(); ++i)
        files.append(m_fileList->item(i)->text());
    return files;
}

std::vector<ReminderFileChoice> OptionsDialog::reminderChoices() const
{
    std::vector<ReminderFileChoice> choices;
    for (int i = 0; i < m_names->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *file = m_names->topLevelItem(i);
        ReminderFileChoice choice{file->text(0), {}};
        for (int j = 0; j < file->childCount(); ++j)
            choice.personNodes.append(file->child(j)->text(0));
        choices.push_back(choice);
    }
    return choices;
}

bool OptionsDialog::startsWithSession() const
{
    return m_autostartBox->isChecked();
}

// --- enabling rules -----------------------------------------------------------------------------

void OptionsDialog::updateFileRow(const FileRow &row)
{
    const bool boxOn = row.box->isEnabled() && row.box->isChecked();
    row.field->setEnabled(boxOn);
    row.browse->setEnabled(boxOn && row.field->isEnabled());
    setHint(row.browse, row.browse->isEnabled() ? text("OPTIONS_BrowseHint") : QString());
}

void OptionsDialog::updateBackgroundEnabling()
{
    m_display->setEnabled(m_userBackground.box->isChecked());
}

void OptionsDialog::updateReminderEnabling()
{
    const bool hasFiles = m_fileList->count() > 0;
    m_fileLabel->setEnabled(hasFiles);
    m_dialogStartup->setEnabled(hasFiles);
    m_executeDaily->setEnabled(hasFiles);
    m_executeTime->setEnabled(hasFiles && m_executeDaily->isChecked());
    m_congratSoundGroup->setEnabled(hasFiles);
    m_congratSound.box->setEnabled(hasFiles);
    m_desktopNotifications->setEnabled(hasFiles);
    m_reminderPages->setTabEnabled(m_reminderPages->indexOf(m_optionsPage), hasFiles);

    m_remindPersons->setEnabled(hasFiles && !m_remindAll->isChecked());
    const bool treeOn = m_remindPersons->isEnabled() && m_remindPersons->isChecked();
    m_names->setEnabled(treeOn);
    const bool daysOn = treeOn || (m_remindAll->isEnabled() && m_remindAll->isChecked() && hasFiles);
    for (QWidget *widget : std::initializer_list<QWidget *>{m_daysInAdvanceLabel, m_daysInAdvance, m_daysOverdueLabel,
                                                            m_daysOverdue, m_overdueStartup, m_reminderSoundGroup,
                                                            m_reminderSound.box})
        widget->setEnabled(daysOn);
    updateFileRow(m_congratSound);
    updateFileRow(m_reminderSound);
    updateTreeButtons();
}

void OptionsDialog::updateEmailEnabling()
{
    const bool on = m_useEmail->isChecked();
    for (QWidget *widget : std::initializer_list<QWidget *>{m_linkLabel, m_linkColor, m_visitedLinkLabel,
                                                            m_visitedLinkColor, m_useHoverLinkColor, m_underlineLabel,
                                                            m_underline})
        widget->setEnabled(on);
    m_hoverLinkColor->setEnabled(on && m_useHoverLinkColor->isChecked());
}

void OptionsDialog::updateTreeButtons()
{
    const QTreeWidgetItem *current = m_names->currentItem();
    const bool treeOn = m_names->isEnabled();
    m_nameAdd->setEnabled(treeOn && current);
    m_nameRemove->setEnabled(treeOn && current && current->parent());
    setHint(m_nameAdd, m_nameAdd->isEnabled() ? text("OPTIONS_NameAddHint") : QString());
    setHint(m_nameRemove, m_nameRemove->isEnabled() ? text("OPTIONS_NameRemoveHint") : QString());
}

void OptionsDialog::updateLanguageButtons()
{
    m_languageRemove->setEnabled(m_languageList->currentRow() >= 2);
    setHint(m_languageRemove, m_languageRemove->isEnabled() ? text("OPTIONS_LanguageRemoveHint") : QString());
}

// --- languages ----------------------------------------------------------------------------------

void OptionsDialog::fillLanguages()
{
    const QSignalBlocker blocker(m_languageList);
    m_languageList->clear();
    m_languageList->addItems(m_services.languages.languageList().descriptions);
    m_languageList->setCurrentRow(m_services.languages.languageIndex());
}

void OptionsDialog::clickLanguage(int index, bool fromCommand)
{
    Languages &languages = m_services.languages;
    bool usable = index < 2;
    if (!usable) {
        const QString file = languages.languageList().fileNames.value(index);
        usable = languages.checkLanguageFile(file, languageEditorLanguage(languages), m_services.messenger).valid;
    }
    if (usable) {
        if (index != languages.languageIndex() || fromCommand)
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

void OptionsDialog::addLanguage()
{
    Languages &languages = m_services.languages;
    FileRequest request;
    request.title = text("TITLE_Browse");
    request.folder = m_fileDialogUsed ? m_lastFolder : QCoreApplication::applicationDirPath();
    request.filter = languages.fileDialogFilter(1);
    const QStringList chosen = chooseFiles(request);
    if (chosen.isEmpty())
        return;
    const QString file = QFileInfo(chosen.first()).absoluteFilePath();
    m_fileDialogUsed = true;
    m_lastFolder = QFileInfo(file).absolutePath();
    const LanguageFileCheck check = languages.checkLanguageFile(file, languageEditorLanguage(languages), m_services.messenger);
    if (!check.valid)
        return;
    LanguageEditDialog editor(languages, m_services.saving, m_services.messenger, this);
    editor.setEntry(check.description, file, true);
    if (editor.exec() != QDialog::Accepted)
        return;
    LanguageList list = languages.languageList();
    list.descriptions.append(editor.description());
    list.fileNames.append(editor.fileName());
    languages.setLanguageList(list);
    {
        const QSignalBlocker blocker(m_languageList);
        m_languageList->addItem(editor.description());
    }
    clickLanguage(static_cast<int>(list.count() - 1), false);
}

void OptionsDialog::removeLanguage()
{
    Languages &languages = m_services.languages;
    const int index = m_languageList->currentRow();
    if (index < 2)
        return;
    LanguageList list = languages.languageList();
    list.descriptions.removeAt(index);
    list.fileNames.removeAt(index);
    languages.setLanguageList(list);
    {
        const QSignalBlocker blocker(m_languageList);
        delete m_languageList->takeItem(index);
        m_languageList->setCurrentRow(index - 1);
    }
    // The entry above is chosen; the numbers after the removed one have moved up.
    clickLanguage(index - 1, true);
}

void OptionsDialog::editLanguage()
{
    Languages &languages = m_services.languages;
    const int index = m_languageList->currentRow();
    if (index < 2)
        return;
    LanguageList list = languages.languageList();
    LanguageEditDialog editor(languages, m_services.saving, m_services.messenger, this);
    editor.setEntry(list.descriptions.value(index), list.fileNames.value(index), false);
    if (editor.exec() != QDialog::Accepted)
        return;
    list.descriptions[index] = editor.description();
    list.fileNames[index] = editor.fileName();
    languages.setLanguageList(list);
    m_languageList->item(index)->setText(editor.description());
    clickLanguage(index, false);
    // The same index with another file is loaded again.
    if (languages.languageIndex() == index)
        languages.setLanguage(index, m_services.messenger);
}

void OptionsDialog::restoreLanguage()
{
    m_services.languages.setLanguageList(m_savedLanguages);
    m_services.languages.setLanguage(m_savedLanguageIndex, m_services.messenger);
}

// --- reminder files and persons -------------------------------------------------------------------

QTreeWidgetItem *OptionsDialog::fileNode(const QString &path) const
{
    for (int i = 0; i < m_names->topLevelItemCount(); ++i) {
        if (m_names->topLevelItem(i)->text(0) == path)
            return m_names->topLevelItem(i);
    }
    return nullptr;
}

void OptionsDialog::addFileNode(const QString &path, const QStringList &personNodes)
{
    auto *file = new QTreeWidgetItem(m_names, {path});
    file->setIcon(0, MainPictures::picture(QStringLiteral("OPEN")));
    for (const QString &person : personNodes)
        new QTreeWidgetItem(file, {person});
}

void OptionsDialog::addReminderFiles()
{
    FileRequest request;
    request.title = text("TITLE_Browse");
    request.folder = m_lastFolder;
    request.filter = m_services.languages.fileDialogFilter(0);
    request.multiple = true;
    const QStringList chosen = chooseFiles(request);
    if (chosen.isEmpty())
        return;
    m_fileDialogUsed = true;
    m_lastFolder = QFileInfo(chosen.first()).absolutePath();
    for (const QString &choice : chosen) {
        const QString path = QFileInfo(choice).absoluteFilePath();
        if (ListFileModule::listFileKindOfFile(path) != ListFileKind::Native)
            continue;
        bool skip = false;
        for (const QString &listed : reminderFiles()) {
            const ReminderChoices::Sameness sameness = ReminderChoices::compareFiles(path, listed);
            if (sameness == ReminderChoices::Sameness::Same) {
                skip = true;
                break;
            }
            if (sameness == ReminderChoices::Sameness::Possibly) {
                skip = !m_services.messenger.askYesNo(Languages::formatText(
                    text("MSG_FileAlreadyInList"), {escapeAmpersands(QDir::toNativeSeparators(path))}));
                if (skip)
                    break;
            }
        }
        if (skip)
            continue;
        if (!m_checker.isNativeListFile(path)) {
            m_services.messenger.showWarning(
                Languages::formatText(text("MSG_InvalidVornelleFile"), {escapeAmpersands(path)}));
            continue;
        }
        m_fileList->addItem(path);
        addFileNode(path, {});
    }
    m_names->sortItems(0, Qt::AscendingOrder);
    updateReminderEnabling();
}

void OptionsDialog::removeReminderFiles()
{
    const QList<QListWidgetItem *> selected = m_fileList->selectedItems();
    for (QListWidgetItem *item : selected) {
        delete fileNode(item->text());
        delete m_fileList->takeItem(m_fileList->row(item));
    }
    updateReminderEnabling();
}

void OptionsDialog::showFileInformation()
{
    QStringList paths;
    for (const QListWidgetItem *item : m_fileList->selectedItems())
        paths.append(item->text());
    if (!paths.isEmpty())
        FileInfoDialog::showFileInformation(paths, m_services.languages, m_services.listFiles, this);
}

void OptionsDialog::addPersons()
{
    QTreeWidgetItem *file = m_names->currentItem();
    if (!file)
        return;
    if (file->parent())
        file = file->parent();
    const QString path = file->text(0);
    std::optional<PeopleList> people;
    {
        BusyCursor busy;
        people = ReminderChoices::readPersons(path, m_services.listFiles);
    }
    if (!people)
        return;
    if (people->empty()) {
        m_services.messenger.showWarning(Languages::formatText(text("MSG_NoDataInFile"), {escapeAmpersands(path)}));
        return;
    }
    const PeopleList chosen = pickPersons(path, *people);
    for (const Person &person : chosen) {
        const QString node = ReminderChoices::personNodeText(person, m_services.regional.current());
        bool listed = false;
        for (int i = 0; i < file->childCount() && !listed; ++i)
            listed = file->child(i)->text(0) == node;
        if (!listed)
            new QTreeWidgetItem(file, {node});
    }
    file->setExpanded(true);
    m_names->sortItems(0, Qt::AscendingOrder);
}

void OptionsDialog::removePerson()
{
    QTreeWidgetItem *person = m_names->currentItem();
    if (person && person->parent())
        delete person;
    updateTreeButtons();
}

// --- fields --------------------------------------------------------------------------------------

void OptionsDialog::browse(const FileRow &row, int filterKind)
{
    FileRequest request;
    request.title = text("TITLE_Browse");
    request.filter = m_services.languages.fileDialogFilter(filterKind);
    const QString current = row.field->text().trimmed();
    if (!current.isEmpty() && QFileInfo(current).isFile()) {
        request.folder = QFileInfo(current).absolutePath();
        request.selectFile = QFileInfo(current).absoluteFilePath();
    } else {
        request.folder = m_lastFolder;
    }
    if (filterKind == 7)
        request.selectedFilter = request.filter.split(QStringLiteral(";;")).value(pictureFilterIndex(current));
    const QStringList chosen = chooseFiles(request);
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return;
    m_fileDialogUsed = true;
    m_lastFolder = QFileInfo(chosen.first()).absolutePath();
    row.field->setText(QFileInfo(chosen.first()).absoluteFilePath());
}

void OptionsDialog::chooseColorFor(ColorButton *button)
{
    loadCustomColors(m_customColors);
    const QColor chosen = chooseColor(ColorButton::toColor(button->colorValue()));
    m_customColors = savedCustomColors();
    if (chosen.isValid())
        button->setColorValue(ColorButton::fromColor(chosen));
}

void OptionsDialog::checkDaysField(QSpinBox *field)
{
    field->setValue(OptionsValues::checkedDays(field->value()));
}

void OptionsDialog::dailyToggled(bool checked)
{
    if (checked && m_executeTime->text().trimmed().isEmpty()) {
        const QTime now = m_services.clock.now().time();
        m_executeTime->setText(DateFormat::formatDateTime(m_services.regional.current().shortTimeFormat,
                                                          QDate(1899, 12, 30), now, m_services.regional.current()));
        m_timeValid = true;
    }
    updateReminderEnabling();
}

bool OptionsDialog::checkTimeField()
{
    if (m_timeValid)
        return true;
    const FormatSettings &format = m_services.regional.current();
    QString normalised;
    switch (checkExecuteTime(m_executeTime->text(), m_executeTime->isEnabled(), m_executeDaily->isChecked(), format,
                             normalised)) {
    case ExecuteTimeCheck::Valid:
        m_executeTime->setText(normalised);
        m_timeValid = true;
        return true;
    case ExecuteTimeCheck::MustEnter:
        m_services.messenger.showWarning(text("MSG_MustEnterTime"));
        break;
    case ExecuteTimeCheck::Invalid:
        m_services.messenger.showWarning(
            Languages::formatText(text("MSG_InvalidTime"), {escapeAmpersands(m_executeTime->text())}));
        m_executeTime->setText(DateFormat::formatDateTime(format.shortTimeFormat, QDate(1899, 12, 30),
                                                          m_services.clock.now().time(), format));
        break;
    }
    showReminderPage(m_executeTime);
    m_executeTime->selectAll();
    return false;
}

void OptionsDialog::showReminderPage(QWidget *focus)
{
    m_pages->setCurrentWidget(m_reminderPage);
    m_reminderPages->setCurrentWidget(m_dialogReminderPage);
    focus->setFocus();
}

void OptionsDialog::showExample()
{
    DialogSettings example;
    example.textColour = m_textColor->colorValue();
    example.shadowColour = m_shadowColor->colorValue();
    example.useEmailLinks = m_useEmail->isChecked();
    example.linkColour = m_linkColor->colorValue();
    example.visitedLinkColour = m_visitedLinkColor->colorValue();
    example.hoverColour = m_useHoverLinkColor->isChecked() ? m_hoverLinkColor->colorValue() : m_linkColor->colorValue();
    example.translucency = m_translucent->value();
    example.underlineAlways = m_underline->currentIndex() == 0;
    example.underlineOnHover = m_underline->currentIndex() <= 1;
    example.stretched = m_stretched->isChecked();
    const QString background = m_userBackground.field->text().trimmed();
    if (m_userBackground.box->isChecked() && QFileInfo(background).isFile())
        example.backgroundFile = background;
    ExampleDialog dialog(m_services.languages, m_services.messenger, example, this);
    dialog.exec();
}

void OptionsDialog::resetToDefaults()
{
    setValues(OptionsValues::fromSettings(m_services.settings, m_services.regional.current(), true));
    m_autostartBox->setChecked(false);
    m_timeValid = true;
    {
        const QSignalBlocker blocker(m_languageList);
        m_languageList->setCurrentRow(0);
    }
    clickLanguage(0, false);
    // The reminder files stay; the persons chosen in them go.
    for (int i = 0; i < m_names->topLevelItemCount(); ++i)
        qDeleteAll(m_names->topLevelItem(i)->takeChildren());
    updateReminderEnabling();
}

// --- OK and applying ------------------------------------------------------------------------------

void OptionsDialog::accept()
{
    if (!checkTimeField())
        return;
    checkDaysField(m_daysInAdvance);
    checkDaysField(m_daysOverdue);
    bool anyPerson = false;
    for (int i = 0; i < m_names->topLevelItemCount() && !anyPerson; ++i)
        anyPerson = m_names->topLevelItem(i)->childCount() > 0;
    if (m_remindPersons->isChecked() && !anyPerson)
        m_remindPersons->setChecked(false);
    if (m_userBackground.box->isChecked()) {
        const QString picture = m_userBackground.field->text().trimmed();
        if (!QFileInfo(picture).isFile()) {
            m_userBackground.field->clear();
        } else if (DialogHelpers::loadPicture(picture, QSize(16, 16), false).builtIn) {
            m_services.messenger.showWarning(text("MSG_UnsupportedPictureFormat"));
        }
    }
    QDialog::accept();
}

bool OptionsDialog::applyOptions()
{
    const FormatSettings &format = m_services.regional.current();
    values().applyTo(m_services.settings, format);
    ReminderChoices::applyChoices(m_services.reminders, reminderFiles(), reminderChoices(), format,
                                  m_services.clock.today().year());
    m_services.languages.setLanguage(m_services.languages.languageIndex(), m_services.messenger);
    if (m_autostartBox->isChecked() == m_autostart.isEnabled())
        return true;
    if (m_autostart.setEnabled(m_autostartBox->isChecked(), m_autostartProgram))
        return true;
    m_services.messenger.showWarning(Languages::formatText(
        text("MSG_AutostartNotChanged"), {escapeAmpersands(QDir::toNativeSeparators(m_autostart.filePath()))}));
    return false;
}

bool OptionsDialog::saveOptions()
{
    return writeOptions(m_services.store, m_services.settings, m_services.languages.languageIndex(),
                        m_services.languages.languageList());
}

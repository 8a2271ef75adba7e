/*
 * Builds the modal options dialog: four tab pages, each in a scroll area, with OK, Cancel, a
 * defaults button and a status line. The constructor fills missing callbacks in its copy of
 * OptionsDialogServices with Qt dialogs and gathers the pages' translation tables into one
 * FormTranslator. fill loads settings into every page and values collects them back. accept checks
 * the reminder and colour pages, and applyOptions then writes settings, reminder choices and
 * autostart. setAutostart must come before fill so the session box shows the entry, and
 * restoreLanguage undoes language changes after Cancel.
 */
#include "gui/options/OptionsDialog.h"

#include "core/Clock.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "gui/BusyCursor.h"
#include "gui/languages/FormTranslator.h"
#include "gui/options/BirthdayNamesDialog.h"
#include "gui/options/ColorButton.h"
#include "gui/options/ColorOptionsPage.h"
#include "gui/options/GeneralOptionsPage.h"
#include "gui/options/PageSwitchKeys.h"
#include "gui/options/ReminderOptionsPage.h"
#include "gui/options/ReportOptionsPage.h"
#include "languages/Languages.h"
#include "platform/FileSystem.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The dialog's own object names and text keys. Each page's table is appended to this one in the
// constructor.
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "tabGeneral=TAB_General\n"
    "tabReminder=TAB_Reminder\n"
    "tabColor=TAB_Color\n"
    "tabReport=TAB_Report\n"
    "pbOk=BUTTON_OK\n"
    "pbCancel=BUTTON_Cancel\n"
    "pbDefault=OPTIONS_DefaultCaption\n"
    "[Hint]\n"
    "pbOk=OPTIONS_OKHint\n"
    "pbCancel=OPTIONS_CancelHint\n"
    "pbDefault=OPTIONS_DefaultHint\n");

QStringList runFileDialog(QWidget *parent, const OptionsFileRequest &request)
{
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Several existing files are allowed only for a request marked multiple. Otherwise one
    // existing file is expected.
    dialog.setFileMode(request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!request.selectedFilter.isEmpty())
        dialog.selectNameFilter(request.selectedFilter);
    if (!request.selectFile.isEmpty())
        dialog.selectFile(request.selectFile);
    // A cancelled dialog gives an empty list, which every caller treats as "nothing chosen".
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

} // namespace

OptionsDialog::OptionsDialog(const OptionsDialogServices &services, QWidget *parent)
    : QDialog(parent), m_services(services), m_lastFolder(FileSystem::documentFolder())
{
    // Only callbacks the caller left empty get a default, so ones passed in the services are used
    // as they are.
    if (!m_services.chooseFiles)
        m_services.chooseFiles = [this](const OptionsFileRequest &request) { return runFileDialog(this, request); };
    if (!m_services.chooseColor)
        m_services.chooseColor = [this](const QColor &initial) {
            return QColorDialog::getColor(initial, this, text("TITLE_Color"));
        };
    if (!m_services.pickPersons)
        m_services.pickPersons = [this](const QString &path, const PeopleList &people) {
            BirthdayNamesDialog picker(m_services.languages, m_services.regional.current(), m_services.clock,
                                       m_services.settings.value<Setting::SortDate>(), path, people, m_services.properties, this);
            // A cancelled picker gives an empty list rather than a partial choice.
            return picker.exec() == QDialog::Accepted ? picker.selectedPersons() : PeopleList();
        };
    setObjectName(QStringLiteral("dlgOptions"));
    setModal(true);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pgcOptions"));
    // The pages reach the file dialog only through these members, so every page shares the
    // remembered folder and the used flag.
    m_generalOptions =
        new GeneralOptionsPage(m_services, [this](const QString &filter) { return chooseLanguageFile(filter); });
    m_generalPage = addPage(m_generalOptions, "tabGeneral");
    m_reminderOptions =
        new ReminderOptionsPage(m_services, [this](const QString &filter) { return chooseReminderFiles(filter); });
    m_reminderPage = addPage(m_reminderOptions, "tabReminder");
    m_colorOptions = new ColorOptionsPage(m_services);
    addPage(m_colorOptions, "tabColor");
    // Only this page is not kept in a member. It is reached through m_ownPages like the others.
    addPage(new ReportOptionsPage(m_services), "tabReport");
    PageSwitchKeys::install(m_pages);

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
    // The bottom margin is dropped so the status bar sits on the dialog's edge.
    layout->setContentsMargins(margins.left(), margins.top(), margins.right(), 0);

    connectControls();
    // The table is built after every page is in m_ownPages, so each page's keys are included.
    QString translations = Translations;
    for (const OptionsPage *page : std::as_const(m_ownPages))
        translations += page->translations();
    new FormTranslator(this, m_services.languages, translations);
    // The first translate runs here. Later language changes call it again through the connection
    // below.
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
    // Both the viewport and the page are left unfilled, so the tab's background shows through.
    contents->setAutoFillBackground(false);
    // The tab starts without a label. retranslate sets it from the translation table by the scroll
    // area's object name.
    m_pages->addTab(page, QString());
    return page;
}

QWidget *OptionsDialog::addPage(OptionsPage *page, const char *name)
{
    // Only pages added through this overload are loaded, saved, translated and asked for file
    // rows.
    m_ownPages.append(page);
    return addPage(static_cast<QWidget *>(page), name);
}

QList<OptionsFileRow> OptionsDialog::fileRows() const
{
    QList<OptionsFileRow> rows;
    for (const OptionsPage *page : m_ownPages)
        rows += page->fileRows();
    return rows;
}

void OptionsDialog::fitToScreen()
{
    // The dialog's own screen is used, or the primary one before it has a screen. Without either,
    // no size is changed.
    const QScreen *shown = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shown)
        return;
    // Room for the tabs, the buttons and the status line around the pages.
    const int line = fontMetrics().height();
    // For example, a 16-pixel line leaves the available size less 48 wide and 144 high.
    const QSize room = shown->availableGeometry().size() - QSize(line * 3, line * 9);
    for (int i = 0; i < m_pages->count(); ++i) {
        auto *page = qobject_cast<QScrollArea *>(m_pages->widget(i));
        // The page was laid out when it was made, before its texts; controls not yet shown do not
        // tell their layouts that they grew.
        for (QLayout *layout : page->widget()->findChildren<QLayout *>())
            layout->invalidate();
        // The page's minimum is its own wish capped by the room, so a large page scrolls instead
        // of pushing the dialog past the screen.
        page->setMinimumSize(page->widget()->sizeHint().boundedTo(room));
    }
    // The dialog only grows to its size hint, never shrinks here, and never beyond the available
    // area.
    resize(size().expandedTo(sizeHint()).boundedTo(shown->availableGeometry().size()));
}

void OptionsDialog::connectControls()
{
    connect(m_ok, &QPushButton::clicked, this, &OptionsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_default, &QPushButton::clicked, this, &OptionsDialog::resetToDefaults);
    connect(m_reminderOptions, &ReminderOptionsPage::showRequested, this,
            [this] { m_pages->setCurrentWidget(m_reminderPage); });
    // Each file row's box and browse button are wired the same way. The row is copied into each
    // lambda.
    for (const OptionsFileRow &row : fileRows()) {
        connect(row.box, &QCheckBox::toggled, this, [this, row] { row.update(m_services.languages); });
        connect(row.browse, &QPushButton::clicked, this, [this, row] { browse(row); });
    }
}

void OptionsDialog::retranslate()
{
    setWindowTitle(text("OPTIONS_Caption"));
    // Every control with a label is named after it; the pages then name the rest.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy())
            label->buddy()->setAccessibleName(OptionsPage::withoutAccelerator(label->text()));
    }
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        // Buttons without text are skipped, and so is every colour button, however its text is
        // set.
        if (!button->text().isEmpty() && !qobject_cast<ColorButton *>(button))
            button->setAccessibleName(OptionsPage::withoutAccelerator(button->text()));
    }
    for (OptionsPage *page : std::as_const(m_ownPages))
        page->retranslate();
    fitToScreen();
}

bool OptionsDialog::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        // Status tips go to the label on the status line, and the event counts as handled.
        m_status->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void OptionsDialog::setAutostart(const AutostartEntry &entry, const QString &program)
{
    m_generalOptions->setAutostart(entry, program);
}

void OptionsDialog::fill(const QString &page)
{
    BusyCursor busy;
    // Languages and reminder files are filled before the values, and every page is loaded from the
    // current settings.
    m_generalOptions->fillLanguagesAndSession();
    m_reminderOptions->fillFiles();
    setValues(OptionsValues::fromSettings(m_services.settings, m_services.regional.current()));
    // Only "Reminder", in any case, opens on the reminder files. Any other name opens the General
    // tab with focus on its first box.
    if (page.compare(QLatin1StringView("Reminder"), Qt::CaseInsensitive) == 0) {
        m_reminderOptions->showFiles();
    } else {
        m_pages->setCurrentWidget(m_generalPage);
        m_generalOptions->focusFirstControl();
    }
}

void OptionsDialog::setValues(const OptionsValues &values)
{
    for (OptionsPage *page : std::as_const(m_ownPages))
        page->load(values);
}

OptionsValues OptionsDialog::values() const
{
    // The values start from the settings, so any value no page saves keeps what the settings hold.
    OptionsValues values = OptionsValues::fromSettings(m_services.settings, m_services.regional.current());
    for (const OptionsPage *page : m_ownPages)
        page->save(values);
    return values;
}

QStringList OptionsDialog::reminderFiles() const
{
    return m_reminderOptions->reminderFiles();
}

std::vector<ReminderFileChoice> OptionsDialog::reminderChoices() const
{
    return m_reminderOptions->reminderChoices();
}

bool OptionsDialog::startsWithSession() const
{
    return m_generalOptions->startsWithSession();
}

// --- the file dialog ------------------------------------------------------------------------------

QString OptionsDialog::chooseLanguageFile(const QString &filter)
{
    OptionsFileRequest request;
    request.title = text("TITLE_Browse");
    // The first language dialog opens in the program's folder. After any file dialog has been
    // used, it opens in the last folder chosen.
    request.folder = m_fileDialogUsed ? m_lastFolder : QCoreApplication::applicationDirPath();
    request.filter = filter;
    const QStringList chosen = m_services.chooseFiles(request);
    if (chosen.isEmpty())
        return {};
    // Only the first chosen file counts, and it is made absolute before being remembered and
    // returned.
    const QString file = QFileInfo(chosen.first()).absoluteFilePath();
    m_fileDialogUsed = true;
    m_lastFolder = QFileInfo(file).absolutePath();
    return file;
}

QStringList OptionsDialog::chooseReminderFiles(const QString &filter)
{
    OptionsFileRequest request;
    request.title = text("TITLE_Browse");
    // The reminder dialog always opens in the last folder, which starts as the document folder.
    request.folder = m_lastFolder;
    request.filter = filter;
    request.multiple = true;
    const QStringList chosen = m_services.chooseFiles(request);
    if (chosen.isEmpty())
        return {};
    m_fileDialogUsed = true;
    m_lastFolder = QFileInfo(chosen.first()).absolutePath();
    return chosen;
}

void OptionsDialog::browse(const OptionsFileRow &row)
{
    const int filterKind = row.filterKind;
    OptionsFileRequest request;
    request.title = text("TITLE_Browse");
    request.filter = m_services.languages.fileDialogFilter(filterKind);
    const QString current = row.field->text().trimmed();
    // A field naming an existing file opens the dialog at that file. Otherwise it opens in the
    // last folder.
    if (!current.isEmpty() && QFileInfo(current).isFile()) {
        request.folder = QFileInfo(current).absolutePath();
        request.selectFile = QFileInfo(current).absoluteFilePath();
    } else {
        request.folder = m_lastFolder;
    }
    if (filterKind == 7)
        request.selectedFilter = request.filter.split(QStringLiteral(";;")).value(pictureFilterIndex(current));
    const QStringList chosen = m_services.chooseFiles(request);
    // A choice that is not an existing file is ignored, leaving the field and the remembered
    // folder as they were.
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isFile())
        return;
    m_fileDialogUsed = true;
    m_lastFolder = QFileInfo(chosen.first()).absolutePath();
    row.field->setText(QFileInfo(chosen.first()).absoluteFilePath());
}

// --- defaults, OK and Cancel ------------------------------------------------------------------------

void OptionsDialog::resetToDefaults()
{
    // The page values are set first. Then the language, autostart box and persons, which values do
    // not carry, are reset.
    setValues(OptionsValues::defaults(m_services.settings, m_services.regional.current()));
    m_generalOptions->resetLanguageAndSession();
    m_reminderOptions->resetPersons();
}

void OptionsDialog::accept()
{
    // The reminder page can keep the dialog open. The background check only adjusts or warns and
    // never stops OK.
    if (!m_reminderOptions->checkBeforeOk())
        return;
    m_colorOptions->checkBackground();
    QDialog::accept();
}

bool OptionsDialog::applyOptions()
{
    const FormatSettings &format = m_services.regional.current();
    // The settings are written first. Then the reminder choices are applied with this year, and
    // the autostart entry last.
    values().applyTo(m_services.settings, format);
    ReminderChoices::applyChoices(m_services.reminders, reminderFiles(), reminderChoices(), format,
                                  m_services.clock.today().year());
    // The result is only whether the autostart change worked. Settings and reminders are already
    // applied by then.
    return m_generalOptions->applySession();
}

void OptionsDialog::restoreLanguage()
{
    m_generalOptions->restoreLanguage();
}

bool OptionsDialog::saveOptions()
{
    // The language in force and its list are saved with the settings, so a language chosen in the
    // dialog is kept.
    return writeOptions(m_services.store, m_services.settings, m_services.languages.languageIndex(),
                        m_services.languages.languageList());
}

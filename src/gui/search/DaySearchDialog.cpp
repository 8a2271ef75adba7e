/*
 * A modal dialog that finds persons whose birthdays fall on one month-day or a range of them,
 * searching either the list files in m_files or an open list passed in through setOpenList. find
 * reads the dates and reads each file through m_reader, decoding only persons born on a searched
 * day. It then runs DaySearch::search and fills the result list through showHits. Each result row
 * keeps a hidden reminder mark and path, which the context menu reads to send e-mail, add or
 * remove reminder persons in the bookkeeping, or open properties. m_running, set by setBusy, locks
 * the controls during a search, and reject turns Escape into cancel while it is set.
 */
#include "gui/search/DaySearchDialog.h"

#include "core/Age.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DateValue.h"
#include "core/EmailAddress.h"
#include "core/MailtoUrl.h"
#include "core/RegionalSettings.h"
#include "gui/BusyCursor.h"
#include "gui/dialogs/CharacterValidator.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/languages/FormTranslator.h"
#include "gui/listview/SortableListView.h"
#include "gui/pictures/MainPictures.h"
#include "languages/Languages.h"
#include "platform/FileSystem.h"
#include "reminders/ReminderBookkeeping.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
// The text of a row's hidden reminder column when its person is a reminder person;
// popupAboutToShow and renewRowImage compare the column against it to read the mark back.
const QString ReminderMark = QStringLiteral("X");

// The captions and hints the language gives the dialog's controls; texts with placeholders are
// set as the state changes.
const QString Translations = QStringLiteral(
    "[Caption]\n"
    "tabQuery=TAB_Query\n"
    "lblFromDate=SEARCHDAY_FromDateCaption\n"
    "lblToDate=SEARCHDAY_ToDateCaption\n"
    "grpFiles=SEARCHDAY_FilesCaption\n"
    "cbSpecificAge=SEARCHDAY_SpecificAgeCaption\n"
    "pbQuery=SEARCHDAY_QueryCaption\n"
    "pbCancel=BUTTON_Cancel\n"
    "pbClear=SEARCHDAY_ClearCaption\n"
    "pbClose=SEARCHDAY_CloseCaption\n"
    "popupEmail=MAIN_EditEmailCaption\n"
    "popupReminder=MAIN_EditReminderCaption\n"
    "popupProperties=MAIN_EditPropertiesCaption\n"
    "[Hint]\n"
    "cbSpecificAge=SEARCHDAY_SpecificAgeHint\n"
    "pbQuery=SEARCHDAY_QueryHint\n"
    "pbClose=SEARCHDAY_CloseHint\n"
    "pbClear=SEARCHDAY_ClearHint\n");

// Turns a translated caption into an accessible name by dropping the accelerator '&' and any ':';
// for example "&From:" becomes "From".
QString withoutAccelerator(const QString &caption)
{
    return QString(caption).remove(QLatin1Char('&')).remove(QLatin1Char(':'));
}
} // namespace

// Each member here is built from one before it: m_readServices from m_readMessages, m_reader from
// both, and m_files from m_reader. Because C++ initialises members in declaration order, that
// order must keep this sequence.
DaySearchDialog::DaySearchDialog(const PersonPropertiesServices &services, QWidget *parent)
    : QDialog(parent), m_services(services), m_readServices(services.languages, m_readMessages),
      m_reader(services.languages, m_readMessages, m_readServices.services()),
      m_files(services.languages, services.messenger, m_reader, services.reminders),
      m_browseFolder(FileSystem::documentFolder())
{
    setObjectName(QStringLiteral("dlgSearchDay"));
    setModal(true);
    createControls();
    layOutControls();
    // The keys in Translations are the object names given in createControls, so renaming an object
    // loses its caption or hint.
    new FormTranslator(this, m_services.languages, Translations);
    retranslate();
    sizeColumns();
    // The window is not yet visible, so setAdvanced only hides the advanced part and sets the
    // button text, without resizing.
    setAdvanced(false);
    const QDate today = m_services.clock.today();
    // The from field starts at today's month and day in the regional form and is selected, so
    // typing replaces it.
    m_fromEdit->setText(monthDayForm().text({today.month(), today.day()}));
    m_fromEdit->selectAll();
    m_fromEdit->setFocus();
    showFiles();
    // setBusy(false) hides the busy bar and ends in updateButtons, which sets the first enabled
    // state of the query, remove and reminder-files controls.
    setBusy(false);
}

void DaySearchDialog::createControls()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("picTab"));
    m_queryPage = new QWidget;
    m_queryPage->setObjectName(QStringLiteral("tabQuery"));
    m_pages->addTab(m_queryPage, QString());

    // The regional form and ISO 8601 (YYYY-MM-DD at the longest).
    const QChar separator = monthDayForm().separator;
    // Accepts characters of both the regional form and ISO, which is why both the regional
    // separator and '-' pass. The validator only filters characters; readDate does the actual
    // parsing.
    const auto dateCharacter = [separator](QChar c) {
        return c.isDigit() || c == separator || c == QLatin1Char(' ') || c == QLatin1Char('-');
    };
    m_fromLabel = new QLabel(m_queryPage);
    m_fromLabel->setObjectName(QStringLiteral("lblFromDate"));
    m_fromEdit = new QLineEdit(m_queryPage);
    m_fromEdit->setObjectName(QStringLiteral("dfFromDate"));
    m_toLabel = new QLabel(m_queryPage);
    m_toLabel->setObjectName(QStringLiteral("lblToDate"));
    m_toEdit = new QLineEdit(m_queryPage);
    m_toEdit->setObjectName(QStringLiteral("dfToDate"));
    for (QLineEdit *edit : {m_fromEdit, m_toEdit}) {
        // Ten characters is the length of the longest accepted form, YYYY-MM-DD.
        edit->setMaxLength(10);
        edit->setValidator(new CharacterValidator(dateCharacter, edit));
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    m_fromLabel->setBuddy(m_fromEdit);
    m_toLabel->setBuddy(m_toEdit);
    // Only the from field drives the buttons, because the query needs a from date and the to date
    // may stay empty.
    connect(m_fromEdit, &QLineEdit::textChanged, this, &DaySearchDialog::updateButtons);

    // A busy indicator in place of an animation: it moves while a search runs.
    m_busy = new QProgressBar(m_queryPage);
    m_busy->setObjectName(QStringLiteral("aniFind"));
    m_busy->setTextVisible(false);
    m_busy->setMaximumWidth(80);

    m_results = new SortableListView(m_queryPage);
    m_results->setObjectName(QStringLiteral("elvResult"));
    m_results->setRegionalContext(m_services.regional.current(), m_services.clock);
    m_results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->setAutoColumnSort(AutoColumnSort::SortToggle);
    // Rows are not re-sorted by themselves when texts change, for example after toggleReminder
    // sets a mark.
    m_results->setAutoResort(false);
    m_results->setShowSortArrows(true);
    m_results->items()->setImages(MainPictures::rowImages());
    // Birthdays sort by the next coming birthday. Today's date is fetched through the lambda each
    // time a sort runs, not fixed when the dialog was built.
    m_results->sortBirthdaysBy(BirthdayColumn, SortDate::ByNextBirthday, [this] { return m_services.clock.today(); });
    // After a sort, the view scrolls so that the current row stays in sight.
    m_results->onSortFinished = [](SortableListView *list, int, bool) { list->scrollTo(list->currentIndex()); };
    m_results->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets Enter open a row's properties instead of reaching the default Query button
    // (see eventFilter).
    m_results->installEventFilter(this);
    connect(m_results, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->exec(m_results->viewport()->mapToGlobal(at)); });
    connect(m_results, &QAbstractItemView::doubleClicked, this, &DaySearchDialog::showProperties);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popupMain"));
    m_emailAction = m_popup->addAction(QString());
    m_emailAction->setObjectName(QStringLiteral("popupEmail"));
    m_reminderAction = m_popup->addAction(QString());
    m_reminderAction->setObjectName(QStringLiteral("popupReminder"));
    // Its checked state is set in popupAboutToShow and remembered in m_reminderShownChecked,
    // because Qt flips a checkable action before emitting triggered.
    m_reminderAction->setCheckable(true);
    m_popup->addSeparator();
    m_propertiesAction = m_popup->addAction(MainPictures::picture(QStringLiteral("PROPERTIES")), QString());
    m_propertiesAction->setObjectName(QStringLiteral("popupProperties"));
    // Bold marks properties as the default command, the same action a double-click on a row runs.
    QFont bold = m_propertiesAction->font();
    bold.setBold(true);
    m_propertiesAction->setFont(bold);
    connect(m_popup, &QMenu::aboutToShow, this, &DaySearchDialog::popupAboutToShow);
    connect(m_emailAction, &QAction::triggered, this, &DaySearchDialog::sendEmail);
    connect(m_reminderAction, &QAction::triggered, this, &DaySearchDialog::toggleReminder);
    connect(m_propertiesAction, &QAction::triggered, this, &DaySearchDialog::showProperties);

    m_advancedButton = new QPushButton(m_queryPage);
    m_advancedButton->setObjectName(QStringLiteral("pbAdvanced"));
    m_advancedButton->setAutoDefault(false);
    connect(m_advancedButton, &QPushButton::clicked, this, [this]() { setAdvanced(!m_expanded); });

    m_advanced = new QWidget(m_queryPage);
    auto *files = new QGroupBox(m_advanced);
    files->setObjectName(QStringLiteral("grpFiles"));
    m_fileList = new QListWidget(files);
    m_fileList->setObjectName(QStringLiteral("lbFilename"));
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fileList->installEventFilter(this);
    connect(m_fileList, &QListWidget::itemSelectionChanged, this, &DaySearchDialog::updateButtons);
    m_addButton = new QPushButton(MainPictures::picture(QStringLiteral("ADD")), QString(), files);
    m_addButton->setObjectName(QStringLiteral("pbAdd"));
    m_removeButton = new QPushButton(MainPictures::picture(QStringLiteral("REMOVE")), QString(), files);
    m_removeButton->setObjectName(QStringLiteral("pbRemove"));
    for (QPushButton *button : {m_addButton, m_removeButton})
        button->setAutoDefault(false);
    connect(m_addButton, &QPushButton::clicked, this, &DaySearchDialog::chooseFiles);
    connect(m_removeButton, &QPushButton::clicked, this, &DaySearchDialog::removeSelectedFiles);
    m_reminderFiles = new QCheckBox(files);
    m_reminderFiles->setObjectName(QStringLiteral("cbReminderFiles"));
    connect(m_reminderFiles, &QCheckBox::clicked, this, &DaySearchDialog::reminderFilesClicked);

    m_specificAge = new QCheckBox(m_advanced);
    m_specificAge->setObjectName(QStringLiteral("cbSpecificAge"));
    m_ageEdit = new QSpinBox(m_advanced);
    m_ageEdit->setObjectName(QStringLiteral("dfSpecificAge"));
    // A specific age of 1 to 999, starting at 50; the box is enabled only while its check box is
    // ticked.
    m_ageEdit->setRange(1, 999);
    m_ageEdit->setValue(50);
    m_ageEdit->setEnabled(false);
    connect(m_specificAge, &QCheckBox::toggled, this, [this](bool checked) {
        m_ageEdit->setEnabled(checked);
        if (checked)
            m_ageEdit->setFocus();
    });

    m_queryButton = new QPushButton(this);
    m_queryButton->setObjectName(QStringLiteral("pbQuery"));
    // Query is the only default or auto-default button, so Enter in the date fields starts a
    // search.
    m_queryButton->setDefault(true);
    m_cancelButton = new QPushButton(this);
    m_cancelButton->setObjectName(QStringLiteral("pbCancel"));
    m_clearButton = new QPushButton(this);
    m_clearButton->setObjectName(QStringLiteral("pbClear"));
    m_closeButton = new QPushButton(this);
    m_closeButton->setObjectName(QStringLiteral("pbClose"));
    for (QPushButton *button : {m_cancelButton, m_clearButton, m_closeButton})
        button->setAutoDefault(false);
    connect(m_queryButton, &QPushButton::clicked, this, &DaySearchDialog::find);
    connect(m_cancelButton, &QPushButton::clicked, this, &DaySearchDialog::cancelSearch);
    connect(m_clearButton, &QPushButton::clicked, this, &DaySearchDialog::clear);
    // Close goes through reject, which cancels a running search instead of closing.
    connect(m_closeButton, &QPushButton::clicked, this, &DaySearchDialog::reject);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("barStatus"));
    m_statusBar->setSizeGripEnabled(true);
    m_hits = new QLabel(m_statusBar);
    m_hits->setObjectName(QStringLiteral("lblHits"));
    m_statusBar->addWidget(m_hits, 1);
}

void DaySearchDialog::layOutControls()
{
    auto *dates = new QHBoxLayout;
    dates->addWidget(m_fromLabel);
    dates->addWidget(m_fromEdit);
    dates->addSpacing(12);
    dates->addWidget(m_toLabel);
    dates->addWidget(m_toEdit);
    dates->addStretch(1);
    dates->addWidget(m_busy);
    // Each date field is twice as wide as "00/00" in its font; if that measures 30 pixels, the
    // field is 60 wide, enough for ten characters.
    const int dateWidth = m_fromEdit->fontMetrics().horizontalAdvance(QStringLiteral("00/00")) * 2;
    m_fromEdit->setFixedWidth(dateWidth);
    m_toEdit->setFixedWidth(dateWidth);

    auto *fileButtons = new QVBoxLayout;
    fileButtons->addWidget(m_addButton);
    fileButtons->addWidget(m_removeButton);
    fileButtons->addStretch(1);
    // The file group box (the list's parent) gets the grid: the list with add and remove buttons
    // beside it, and the reminder-files box across both columns below.
    auto *filesLayout = new QGridLayout(m_fileList->parentWidget());
    filesLayout->addWidget(m_fileList, 0, 0);
    filesLayout->addLayout(fileButtons, 0, 1);
    filesLayout->addWidget(m_reminderFiles, 1, 0, 1, 2);
    // Keeps room for about five file names.
    m_fileList->setMinimumHeight(m_fileList->fontMetrics().height() * 5);

    auto *age = new QHBoxLayout;
    age->addWidget(m_specificAge);
    age->addWidget(m_ageEdit);
    age->addStretch(1);
    auto *advanced = new QVBoxLayout(m_advanced);
    advanced->setContentsMargins(0, 0, 0, 0);
    advanced->addWidget(m_fileList->parentWidget());
    advanced->addLayout(age);

    auto *advancedRow = new QHBoxLayout;
    advancedRow->addStretch(1);
    advancedRow->addWidget(m_advancedButton);

    auto *page = new QVBoxLayout(m_queryPage);
    page->addLayout(dates);
    page->addWidget(m_results, 1);
    page->addLayout(advancedRow);
    page->addWidget(m_advanced);

    auto *buttons = new QVBoxLayout;
    // The button column starts one tab-bar height lower, so the Query button lines up with the
    // page content below the tab.
    buttons->addSpacing(m_pages->tabBar()->sizeHint().height());
    for (QPushButton *button : {m_queryButton, m_cancelButton, m_clearButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);

    auto *body = new QHBoxLayout;
    body->addWidget(m_pages, 1);
    body->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The outer layout has no margins so the status bar spans the full width at the bottom. The
    // inner layout adds the style's left, top and right margins around the body.
    auto *margins = new QVBoxLayout;
    margins->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin), style()->pixelMetric(QStyle::PM_LayoutTopMargin),
                                style()->pixelMetric(QStyle::PM_LayoutRightMargin), 0);
    margins->addLayout(body);
    layout->addLayout(margins, 1);
    layout->addWidget(m_statusBar);

    // The tab order runs down the page and then through the button column, ending at Close.
    setTabOrder(m_fromEdit, m_toEdit);
    setTabOrder(m_toEdit, m_results);
    setTabOrder(m_results, m_advancedButton);
    setTabOrder(m_advancedButton, m_fileList);
    setTabOrder(m_fileList, m_addButton);
    setTabOrder(m_addButton, m_removeButton);
    setTabOrder(m_removeButton, m_reminderFiles);
    setTabOrder(m_reminderFiles, m_specificAge);
    setTabOrder(m_specificAge, m_ageEdit);
    setTabOrder(m_ageEdit, m_queryButton);
    setTabOrder(m_queryButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_clearButton);
    setTabOrder(m_clearButton, m_closeButton);
}

// Sets the four visible columns to their design widths, scaled up for wider fonts. Each width is
// max(design, design × averageCharWidth / 6): with a char width of 9, 150 becomes 225; with 5, the
// result 125 stays at 150. The minimum list size is the column total plus a scrollbar and frames,
// and twelve text lines tall.
void DaySearchDialog::sizeColumns()
{
    // Design widths, grown with the font so that longer texts and larger fonts fit.
    const QList<int> widths{150, 100, 120, 120};
    const int em = fontMetrics().averageCharWidth();
    int total = 0;
    for (int column = 0; column < widths.size(); ++column) {
        const int width = std::max(widths.at(column), widths.at(column) * em / 6);
        m_results->header()->resizeSection(column, width);
        total += width;
    }
    m_results->setMinimumSize(total + m_results->verticalScrollBar()->sizeHint().width() + 4 * m_results->frameWidth(),
                              12 * fontMetrics().height());
}

// Sets the texts that FormTranslator does not: the title, tooltips carrying the regional date
// pattern plus the ISO note, accessible names, and column captions.
void DaySearchDialog::retranslate()
{
    const Languages &languages = m_services.languages;
    setWindowTitle(languages.langText(QStringLiteral("SEARCHDAY_Caption")));
    const QString pattern = monthDayForm().pattern();
    const QString alsoIso = isoAlsoAccepted();
    m_fromEdit->setToolTip(
        Languages::formatText(languages.langText(QStringLiteral("SEARCHDAY_FromDateHint")), {pattern}) + alsoIso);
    m_toEdit->setToolTip(Languages::formatText(languages.langText(QStringLiteral("SEARCHDAY_ToDateHint")), {pattern})
                         + alsoIso);
    m_addButton->setToolTip(languages.langText(QStringLiteral("OPTIONS_AddHint")));
    m_removeButton->setToolTip(languages.langText(QStringLiteral("OPTIONS_RemoveHint")));
    m_addButton->setAccessibleName(m_addButton->toolTip());
    m_removeButton->setAccessibleName(m_removeButton->toolTip());
    // Accessible names are derived from the label captions as they stand when this runs.
    m_fromEdit->setAccessibleName(withoutAccelerator(m_fromLabel->text()));
    m_toEdit->setAccessibleName(withoutAccelerator(m_toLabel->text()));
    m_ageEdit->setAccessibleName(withoutAccelerator(m_specificAge->text()));
    m_results->setAccessibleName(windowTitle());
    m_pages->setAccessibleName(languages.langText(QStringLiteral("TAB_Query")));
    m_fileList->setAccessibleName(languages.langText(QStringLiteral("SEARCHDAY_FilesCaption")));
    m_busy->setAccessibleName(languages.langText(QStringLiteral("SEARCHDAY_QueryCaption")));
    m_hits->setAccessibleName(m_hits->text());
    m_results->items()->setColumnCaptions(
        {languages.langText(QStringLiteral("COLUMN_Name")), languages.langText(QStringLiteral("COLUMN_Birthday")),
         languages.langText(QStringLiteral("COLUMN_Email")), languages.langText(QStringLiteral("COLUMN_Document"))},
        // The reminder mark and the path stay with each row without being shown.
        ColumnCount - ReminderColumn);
}

// Shows or hides the files and age part and switches the button's mark between ">>" and "<<". Once
// the window is visible, the height is reset to the size hint so the window grows or shrinks with
// the part, keeping its width.
void DaySearchDialog::setAdvanced(bool expanded)
{
    m_expanded = expanded;
    m_advanced->setVisible(expanded);
    m_advancedButton->setText(Languages::formatText(m_services.languages.langText(QStringLiteral("SEARCHDAY_AdvancedCaption")),
                                                    {expanded ? QStringLiteral("<<") : QStringLiteral(">>")}));
    m_advancedButton->setAccessibleName(withoutAccelerator(m_advancedButton->text()));
    if (isVisible())
        resize(width(), sizeHint().height());
}

// Stores the persons and reminder marks of an open list; showHits reads m_openMarks by each hit's
// personIndex. The list is then offered as an entry in m_files, and the file list is shown again.
void DaySearchDialog::setOpenList(const QString &entryText, PeopleList people, QList<bool> marks)
{
    m_openPeople = std::move(people);
    m_openMarks = std::move(marks);
    m_files.setOpenListEntry(entryText);
    showFiles();
}

// The filter string joins two entries with ";;", the file dialog's separator. Cancelling returns
// no names and changes nothing. Otherwise the next browse starts in the folder of the first chosen
// file.
void DaySearchDialog::chooseFiles()
{
    const Languages &languages = m_services.languages;
    const QString filter =
        languages.langText(QStringLiteral("FILTER_Vrn")) + QStringLiteral(";;") + languages.langText(QStringLiteral("FILTER_All"));
    const QStringList chosen = QFileDialog::getOpenFileNames(this, languages.langText(QStringLiteral("TITLE_Browse")),
                                                             m_browseFolder, filter);
    if (chosen.isEmpty())
        return;
    m_browseFolder = QFileInfo(chosen.first()).absolutePath();
    addFiles(chosen);
}

void DaySearchDialog::addFiles(const QStringList &paths)
{
    m_files.addFiles(paths);
    showFiles();
}

// Selected entries are removed only when m_files allows removing all of them; otherwise nothing
// happens.
void DaySearchDialog::removeSelectedFiles()
{
    QList<qsizetype> selected;
    for (const QModelIndex &index : m_fileList->selectionModel()->selectedRows())
        selected << index.row();
    if (!m_files.canRemove(selected))
        return;
    m_files.removeEntries(selected);
    showFiles();
}

// setChecked does not emit clicked, so the handler is called directly to keep m_files in step with
// the box.
void DaySearchDialog::setReminderFilesIncluded(bool include)
{
    m_reminderFiles->setChecked(include);
    reminderFilesClicked(include);
}

void DaySearchDialog::reminderFilesClicked(bool checked)
{
    m_files.includeReminderFiles(checked);
    showFiles();
}

// Rebuilds the file list from m_files, which drops its selection, and then updates the
// reminder-files caption. The caption uses the singular text when there is exactly one reminder
// file, and the plural for 0 or more than one.
void DaySearchDialog::showFiles()
{
    m_fileList->clear();
    m_fileList->addItems(m_files.entries());
    // The box follows the files listed without acting as a click.
    if (const std::optional<bool> state = m_files.reminderFilesState()) {
        const QSignalBlocker blocker(m_reminderFiles);
        m_reminderFiles->setChecked(*state);
    }
    const Languages &languages = m_services.languages;
    const auto count = m_services.reminders.reminderFileCount();
    const QString files = Languages::formatText(
        languages.langText(count == 1 ? QStringLiteral("TEXT_File") : QStringLiteral("TEXT_FilePlural")),
        {QString::number(count)});
    m_reminderFiles->setText(
        Languages::formatText(languages.langText(QStringLiteral("SEARCHDAY_ReminderFilesCaption")), {files}));
    m_reminderFiles->setToolTip(count > 0 ? languages.langText(QStringLiteral("SEARCHDAY_ReminderFilesHint")) : QString());
    updateButtons();
}

// Does nothing while a search runs, so signals from edits or selection cannot re-enable what
// setBusy disabled. Query needs at least one file entry and a non-empty from field. Remove follows
// m_files.canRemove for the selected rows.
void DaySearchDialog::updateButtons()
{
    if (m_running)
        return;
    m_queryButton->setEnabled(!m_files.entries().isEmpty() && !m_fromEdit->text().isEmpty());
    QList<qsizetype> selected;
    for (const QModelIndex &index : m_fileList->selectionModel()->selectedRows())
        selected << index.row();
    m_removeButton->setEnabled(m_files.canRemove(selected));
    m_reminderFiles->setEnabled(m_services.reminders.reminderFileCount() > 0);
}

// m_running is set first because updateButtons, called at the end when idle, returns early while
// it is true.
void DaySearchDialog::setBusy(bool busy)
{
    m_running = busy;
    for (QWidget *control : {static_cast<QWidget *>(m_fromLabel), static_cast<QWidget *>(m_fromEdit),
                             static_cast<QWidget *>(m_toLabel), static_cast<QWidget *>(m_toEdit),
                             static_cast<QWidget *>(m_clearButton), static_cast<QWidget *>(m_closeButton),
                             static_cast<QWidget *>(m_specificAge), static_cast<QWidget *>(m_fileList),
                             static_cast<QWidget *>(m_addButton)})
        control->setEnabled(!busy);
    m_ageEdit->setEnabled(!busy && m_specificAge->isChecked());
    m_cancelButton->setEnabled(busy);
    // A range of 0..0 makes the bar move without a value; 0..1 stops it.
    m_busy->setRange(0, busy ? 0 : 1);
    m_busy->setVisible(busy);
    if (busy) {
        m_queryButton->setEnabled(false);
        m_removeButton->setEnabled(false);
        m_reminderFiles->setEnabled(false);
        // Focus moves to Cancel so that a keypress during the search lands there.
        m_cancelButton->setFocus();
    } else {
        updateButtons();
    }
}

// The regional separator, plus whether the short date format puts the day before the month
// (day-month-year order).
DaySearch::MonthDayForm DaySearchDialog::monthDayForm() const
{
    const FormatSettings &format = m_services.regional.current();
    return {format.dateSeparator,
            DateFormat::dateOrderOf(format.shortDateFormat) == DateFormat::DateOrder::DayMonthYear};
}

// Returns nothing when the regional form already separates with '-' and puts the month first,
// since ISO MM-DD is then the same form. Otherwise it returns a leading space and the ISO note,
// ready to append to a hint or warning.
QString DaySearchDialog::isoAlsoAccepted() const
{
    const DaySearch::MonthDayForm form = monthDayForm();
    if (form.separator == QLatin1Char('-') && !form.dayFirst)
        return QString();
    return QLatin1Char(' ')
           + m_services.languages.formattedText(QStringLiteral("TEXT_IsoDateAccepted"), {QStringLiteral("MM-DD")});
}

// Reads one date field after removing spaces. An empty text is accepted only when mayBeEmpty is
// set, leaving `day` empty. A text that does not parse shows a warning with the expected pattern
// and returns false with `day` empty. A good date is written back without its spaces.
bool DaySearchDialog::readDate(QLineEdit *edit, bool mayBeEmpty, std::optional<DaySearch::MonthDay> &day)
{
    QString text = edit->text().remove(QLatin1Char(' '));
    day.reset();
    if (text.isEmpty() && mayBeEmpty) {
        edit->clear();
        return true;
    }
    day = DaySearch::readMonthDay(text, monthDayForm());
    if (!day) {
        const Languages &languages = m_services.languages;
        m_services.messenger.showWarning(
            Languages::formatText(languages.langText(QStringLiteral("MSG_InvalidDateFormat")),
                                  {monthDayForm().pattern()})
            + isoAlsoAccepted());
        return false;
    }
    edit->setText(text);
    return true;
}

// Reads every file in m_files in order, pushing each file's persons into `read` and its path into
// `paths` together. This keeps read[i] and paths[i] matched, and hits index paths by fileIndex. It
// returns false when cancelled or when no file could be read.
bool DaySearchDialog::readLists(const QList<DaySearch::SearchDay> &days, std::vector<PeopleList> &read,
                                QStringList &paths)
{
    const Languages &languages = m_services.languages;
    // Only the persons born on a searched day are decoded; the files are checked whole all the same.
    const BirthdateFilter bornOnDays = DaySearch::bornOnDays(days);
    for (QString path : m_files.files()) {
        // `file` keeps the path as listed; it is what goes into `paths` and into the warning.
        const QString file = path;
        // Messages from the previous file are cleared, so each file starts with an empty message
        // list.
        m_readMessages.clear();
        const bool ok = m_reader.openListFile(ListFileKind::Native, path, ListFileAccess::Read) == ListFileResult::Success
                        && m_reader.readPeopleBornOn(path, bornOnDays);
        if (ok) {
            read.push_back(m_reader.takePeople());
            paths << file;
        } else {
            // Named here, as the reader's own message does not say which file it was.
            const QString key = QFileInfo::exists(file) ? QStringLiteral("MSG_InvalidVornelleFile")
                                                        : QStringLiteral("MSG_FileNotFound");
            m_services.messenger.showWarning(Languages::formatText(languages.langText(key), {escapeAmpersands(file)}));
        }
        // Lets Cancel or Escape run between files; m_cancelled is checked right after each one.
        QCoreApplication::processEvents();
        if (m_cancelled)
            return false;
    }
    return !read.empty();
}

// Runs one search: it clears old results, locks the controls, reads both dates, reads the files
// unless only the open list is chosen, searches, shows the hits and reports the count.
void DaySearchDialog::find()
{
    if (m_running)
        return;
    m_pages->setCurrentIndex(0);
    m_cancelled = false;
    m_hits->clear();
    m_results->items()->clear();
    setBusy(true);
    const BusyCursor busy;

    std::optional<DaySearch::MonthDay> from;
    std::optional<DaySearch::MonthDay> to;
    // The from field must hold a date; the to field may be empty. On a bad date the controls are
    // unlocked and focus goes to the field at fault.
    for (const auto &[edit, day] : {std::pair{m_fromEdit, &from}, std::pair{m_toEdit, &to}}) {
        if (!readDate(edit, edit == m_toEdit, *day)) {
            setBusy(false);
            edit->setFocus();
            return;
        }
    }
    // A range from a day to the same day is a single day, so the to field is emptied to show that.
    if (to && *to == *from)
        m_toEdit->clear();

    const QList<DaySearch::SearchDay> days = DaySearch::searchDays(*from, to);
    std::vector<PeopleList> read;
    QStringList paths;
    // With only the open list chosen, no file is read and the list handed in by setOpenList is
    // searched.
    const bool openList = m_files.holdsOnlyOpenList();
    bool searched = openList;
    if (!openList)
        searched = readLists(days, read, paths);
    QList<DaySearch::Hit> hits;
    if (searched && !m_cancelled) {
        QList<const PeopleList *> lists;
        // `lists` points into `read`, which is not changed again before the search.
        if (openList) {
            lists << &m_openPeople;
        } else {
            for (const PeopleList &people : read)
                lists << &people;
        }
        const std::optional<int> age =
            m_specificAge->isChecked() ? std::optional<int>(m_ageEdit->value()) : std::nullopt;
        hits = DaySearch::search(lists, days, age, m_services.clock.today());
    }
    // Also true when no file could be read; each failed file has already shown its warning, so the
    // no-data message is skipped.
    const bool cancelled = !searched || m_cancelled;
    if (!cancelled)
        showHits(hits, paths, openList);

    const Languages &languages = m_services.languages;
    const int count = m_results->items()->count();
    const QString persons = Languages::formatText(
        languages.langText(count == 1 ? QStringLiteral("TEXT_Person") : QStringLiteral("TEXT_PersonPlural")),
        {QString::number(count)});
    m_hits->setText(Languages::formatText(languages.langText(QStringLiteral("SEARCHDAY_HitsCaption")), {persons}));
    m_hits->setAccessibleName(m_hits->text());
    setBusy(false);
    // The first row becomes current and the list takes focus; with no rows, focus returns to the
    // from field.
    if (count > 0) {
        m_results->setCurrentIndex(m_results->items()->index(0, 0));
        m_results->setFocus();
        return;
    }
    if (!cancelled)
        m_services.messenger.showInformation(languages.langText(QStringLiteral("MSG_NoDataFound")));
    m_fromEdit->setFocus();
}

// Adds one row per hit in the column order name, birthday, e-mail, document, reminder mark, path.
// Open-list rows have an empty path, take their mark from m_openMarks, and show the entry text as
// the document. File rows take their mark from the bookkeeping and show the file's complete base
// name, so "/a/friends.list.vrn" shows "friends.list".
void DaySearchDialog::showHits(const QList<DaySearch::Hit> &hits, const QStringList &paths, bool openList)
{
    const FormatSettings &format = m_services.regional.current();
    const QDate today = m_services.clock.today();
    SortableListModel *items = m_results->items();
    m_results->beginUpdate();
    for (const DaySearch::Hit &hit : hits) {
        const QDate birthdate = DateValues::toDate(hit.person.birthdate);
        const QString path = openList ? QString() : paths.at(hit.fileIndex);
        // QList::value gives false for an index outside the marks list, so a person without a mark
        // entry shows unmarked.
        const bool marked = openList ? m_openMarks.value(hit.personIndex)
                                     : m_services.reminders.isReminderPerson(path, hit.person);
        const QString document = openList ? m_files.openListEntry() : QFileInfo(path).completeBaseName();
        items->addRow({hit.person.name, DateFormat::birthdateToStr(birthdate, format), hit.person.email, document,
                       marked ? ReminderMark : QString(), path},
                      MainPictures::rowImageOf(isBirthdayToday(birthdate, today), marked));
    }
    m_results->endUpdate();
    // The hits come in the birthday order of the list's own compare rule: the column is marked
    // as sorted, not sorted a second time.
    m_results->setCurrentSortAscending(true);
    m_results->setCurrentSortColumn(BirthdayColumn);
}

// Empties the results, both dates and the hit count. The reminder-files box is reset only when it
// is enabled, and goes through reminderFilesClicked so that m_files follows it.
void DaySearchDialog::clear()
{
    const BusyCursor busy;
    m_results->items()->clear();
    m_fromEdit->clear();
    m_toEdit->clear();
    if (m_reminderFiles->isEnabled()) {
        m_reminderFiles->setChecked(false);
        reminderFilesClicked(false);
    }
    m_hits->clear();
    updateButtons();
    m_fromEdit->setFocus();
}

// Selected rows in ascending order, whatever order they were selected in.
QList<int> DaySearchDialog::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_results->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rebuilds a person from the row's visible texts. The birthday text is parsed in the regional
// format with the current year as its reference year; a text that does not parse gives NoDate.
Person DaySearchDialog::personOfRow(int row) const
{
    const SortableListModel *items = m_results->items();
    const auto birthdate = DateFormat::strToBirthdate(items->text(row, BirthdayColumn), m_services.regional.current(),
                                                      m_services.clock.today().year());
    return Person(items->text(row, NameColumn), items->text(row, EmailColumn),
                  birthdate ? DateValues::fromDate(*birthdate) : NoDate);
}

// Chooses the row picture from two things: whether the rebuilt birthday is today, and whether the
// row carries the reminder mark.
void DaySearchDialog::renewRowImage(int row)
{
    SortableListModel *items = m_results->items();
    const Person person = personOfRow(row);
    items->setImage(row, MainPictures::rowImageOf(isBirthdayToday(DateValues::toDate(person.birthdate),
                                                                  m_services.clock.today()),
                                                  items->text(row, ReminderColumn) == ReminderMark));
}

// E-mail is enabled when any selected row has an address. The reminder command is enabled only
// when every selected row comes from a reminder file, so any open-list row, with its empty path,
// disables it. It is checked only when every selected row is marked. Properties needs exactly one
// selected row and is then the default action.
void DaySearchDialog::popupAboutToShow()
{
    const QList<int> rows = selectedRows();
    const SortableListModel *items = m_results->items();
    const Languages &languages = m_services.languages;

    const bool anyEmail = std::any_of(rows.cbegin(), rows.cend(),
                                      [items](int row) { return !items->text(row, EmailColumn).isEmpty(); });
    m_emailAction->setEnabled(anyEmail);
    m_emailAction->setToolTip(anyEmail ? languages.langText(QStringLiteral("MAIN_EditEmailHint")) : QString());

    const bool allReminderFiles = !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [this, items](int row) {
        const QString path = items->text(row, PathColumn);
        return !path.isEmpty() && m_services.reminders.isReminderFile(path);
    });
    const bool allMarked = !rows.isEmpty() && std::all_of(rows.cbegin(), rows.cend(), [items](int row) {
        return items->text(row, ReminderColumn) == ReminderMark;
    });
    m_reminderAction->setEnabled(allReminderFiles);
    // Remembered here because Qt flips the checked state of a checkable action before emitting
    // triggered; toggleReminder uses this copy.
    m_reminderShownChecked = allMarked;
    m_reminderAction->setChecked(allMarked);
    m_reminderAction->setToolTip(allReminderFiles ? languages.langText(QStringLiteral("MAIN_EditReminderHint")) : QString());

    const bool one = rows.size() == 1;
    m_propertiesAction->setEnabled(one);
    m_propertiesAction->setToolTip(one ? languages.langText(QStringLiteral("MAIN_EditPropertiesHint")) : QString());
    m_popup->setDefaultAction(one ? m_propertiesAction : nullptr);
}

// Opens one mailto message per selected row with a valid address, giving the congratulation
// caption as the subject. Rows without an address or failing validation are skipped. The warning
// appears only when no message could be opened.
void DaySearchDialog::sendEmail()
{
    const Languages &languages = m_services.languages;
    const QString subject = languages.langText(QStringLiteral("CONGRAT_HeaderCaption"));
    int sent = 0;
    for (int row : selectedRows()) {
        const QString address = m_results->items()->text(row, EmailColumn);
        if (address.isEmpty() || !validateEmail(address, false, languages, m_services.messenger))
            continue;
        const BusyCursor busy;
        if (QDesktopServices::openUrl(mailtoUrl(address, subject)))
            ++sent;
        QCoreApplication::processEvents();
    }
    if (sent == 0)
        m_services.messenger.showWarning(languages.langText(QStringLiteral("MSG_NoEmailAddresses")));
}

// Sets every selected reminder-file row to the opposite of the state the menu showed. If all rows
// were marked, the menu was checked, so `mark` is false and each person is removed. A person is
// added or removed only when the bookkeeping differs from `mark`, so nothing is recorded twice.
void DaySearchDialog::toggleReminder()
{
    const bool mark = !m_reminderShownChecked;
    SortableListModel *items = m_results->items();
    ReminderBookkeeping &reminders = m_services.reminders;
    for (int row : selectedRows()) {
        const QString path = items->text(row, PathColumn);
        if (path.isEmpty() || !reminders.isReminderFile(path))
            continue;
        const Person person = personOfRow(row);
        const bool marked = reminders.isReminderPerson(path, person);
        if (mark && !marked)
            reminders.addReminderPerson(path, person);
        else if (!mark && marked)
            reminders.removeReminderPerson(path, person);
        // The row's hidden mark and picture are updated to match; rows are not re-sorted.
        items->setText(row, ReminderColumn, mark ? ReminderMark : QString());
        renewRowImage(row);
    }
    m_reminderShownChecked = mark;
}

// Opens properties for the one selected row. Afterwards, a file row takes its reminder mark again
// from the bookkeeping and its picture is renewed.
void DaySearchDialog::showProperties()
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    const int row = rows.first();
    const QString path = m_results->items()->text(row, PathColumn);
    const Person person = personOfRow(row);
    PersonPropertiesDialog::showPersonProperties(PropertySlot::DaySearch, person, path, m_services, this);
    // The open list's rows keep the main list's own mark.
    if (path.isEmpty())
        return;
    m_results->items()->setText(row, ReminderColumn,
                                m_services.reminders.isReminderPerson(path, person) ? ReminderMark : QString());
    renewRowImage(row);
}

// In the file list, plus or Insert adds files and minus or Delete removes the selected ones, but
// only while no search runs. In the results, Enter with exactly one selected row opens properties.
// Returning true keeps these keys from the list and from the default Query button.
bool DaySearchDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_fileList && !m_running) {
            if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Insert) {
                chooseFiles();
                return true;
            }
            if (key->key() == Qt::Key_Minus || key->key() == Qt::Key_Delete) {
                removeSelectedFiles();
                return true;
            }
        }
        if (watched == m_results && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && selectedRows().size() == 1) {
            showProperties();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DaySearchDialog::reject()
{
    // Escape while a search runs cancels it; the dialog cannot be closed until it has stopped.
    if (m_running) {
        cancelSearch();
        return;
    }
    QDialog::reject();
}

/*
 * Builds and runs the main window of a birthday list: a details view and a names-only list view,
 * stacked over one model and one selection, plus a status bar of panels, menus, a toolbar and a
 * tray. Rows are filled from Person records with texts for name, birthday, email, age and reminder
 * mark, and with an image chosen by two facts: whether today is the birthday and whether the row
 * is marked. Sorting belongs to the list view, which calls sortKeys for numeric keys worked out
 * per row and calls sortFinished afterwards. The column layout, sort and view choices are read
 * from the store at construction and written back by writeColumnLayout. Changes of setting, of
 * language or of day refresh ages, icons, panels and captions. The constructor creates the actions
 * and menus before retranslate and readColumnLayout use them.
 */
#include "gui/mainwindow/MainWindow.h"

#include "gui/BusyCursor.h"
#include "gui/calendar/CalendarPictures.h"
#include "gui/internet/UpdateCommand.h"
#include "calendar/NameDays.h"
#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/EmailAddress.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "gui/files/FileDialogChooser.h"
#include "platform/FileAssociations.h"
#include "platform/FileSystem.h"
#include "languages/Languages.h"
#include "gui/languages/FormTranslator.h"
#include "listview/ColumnLayout.h"
#include "gui/pictures/MainPictures.h"
#include "listview/ReminderMarks.h"
#include "listview/SortText.h"
#include "gui/mainwindow/MainStatusBar.h"
#include "gui/mainwindow/NameEditDelegate.h"
#include "gui/search/DaySearchDialog.h"
#include "gui/listview/SortableListView.h"
#include "listview/PeopleRows.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeDatabase>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The section of the store that the column layout and the view choices are read from and written
// to.
const QString &General = StoreKeys::General;
} // namespace

// Collaborators come from services; when no file chooser is given, the window makes a
// FileDialogChooser of its own and m_fileChooser points at it, otherwise at the given one.
MainWindow::MainWindow(const MainWindowServices &services, QWidget *parent)
    : QMainWindow(parent), m_languages(services.languages), m_regional(services.regional),
      m_settings(services.settings), m_store(services.store), m_listFiles(services.listFiles),
      m_clock(services.clock), m_messenger(services.messenger), m_reminderMarks(services.reminderMarks),
      m_properties(services.properties), m_autostart(services.autostart), m_saving(services.listFiles.saving()), m_reminderFiles(services.reminderFiles),
      m_ownFileChooser(services.fileChooser ? nullptr : std::make_unique<FileDialogChooser>()),
      m_fileChooser(services.fileChooser ? services.fileChooser : m_ownFileChooser.get()),
      m_fileType(ListFileKind::Native), m_formatVersion(ListFileModule::CurrentVersion),
      m_previousFileType(ListFileKind::Native), m_lastFolder(FileSystem::documentFolder()),
      m_history(services.settings.value<Setting::HistoryCount>()), m_list(new SortableListView),
      m_names(new QListView), m_views(new QStackedWidget(this)), m_statusBar(new MainStatusBar(this)),
      m_toolbar(new QToolBar(this)), m_flag(new QLabel), m_nameDay(new QLabel), m_viewsButton(new QToolButton),
      m_popup(new QMenu(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vornelle"));

    m_list->setObjectName(QStringLiteral("elvName"));
    m_list->setRegionalContext(m_regional.current(), m_clock);
    // Key texts after the columns: the card a row of an address book was read from, the UID.
    m_list->items()->setColumnCaptions(QStringList(ColumnCount, QString()), KeyTextCount);
    m_list->items()->setImages(MainPictures::rowImages());
    m_list->setAutoColumnSort(AutoColumnSort::SortToggle);
    m_list->setShowSortArrows(true);
    // The list view asks this callback for the keys of a sort before it compares rows; it passes
    // its own column number, which sortKeys shifts.
    m_list->onSortKeys = [this](SortableListView *, int sortColumn) { return sortKeys(sortColumn); };
    m_list->onSortFinished = [this](SortableListView *, int, bool) { sortFinished(); };
    // A click on a header ticks that column in the Arrange menu, so the menu follows sorts started
    // from the header.
    connect(m_list, &SortableListView::columnClick, this, &MainWindow::markSortColumn);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });
    m_list->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Only the header's menu request sets m_columnMenuNext; the two row menus open the same popup
    // without setting it.
    connect(m_list->header(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_columnMenuNext = true;
        m_popup->popup(m_list->header()->mapToGlobal(at));
    });
    // The columns fill the window: after any change of room or content, once.
    m_fitColumns = new QTimer(this);
    // A single-shot timer with interval 0 merges bursts of requests: inserting many rows calls
    // start() many times, and fitColumns still runs once, when control returns to the event loop.
    m_fitColumns->setSingleShot(true);
    m_fitColumns->setInterval(0);
    connect(m_fitColumns, &QTimer::timeout, this, &MainWindow::fitColumns);
    connect(m_list->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Resizes made by fitColumns itself, and resizes of hidden columns, are not taken as
        // widths chosen by the user.
        if (m_fittingColumns || m_list->isColumnHidden(column))
            return;
        // The user (or the layout read) sized the column: that width is kept and stored.
        m_columnWidths[column] = column == NameColumn ? std::max(size, int(ColumnLayout::MinimumNameWidth)) : size;
        m_columnSizedByUser[column] = true;
        if (m_columnWidths[column] != size)
            m_list->setColumnWidth(column, m_columnWidths[column]);
        // The other columns are fitted again, so together they still fill the room the new width
        // leaves.
        m_fitColumns->start();
    });
    // Resizes of the viewport reach eventFilter, which starts the column fit.
    m_list->viewport()->installEventFilter(this);
    // Both signals have the same signature, so one loop connects them both to the argument-less
    // start().
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_list->items(), signal, m_fitColumns, qOverload<>(&QTimer::start));
    connect(m_list->items(), &QAbstractItemModel::modelReset, m_fitColumns, qOverload<>(&QTimer::start));
    connect(m_list->items(), &QAbstractItemModel::dataChanged, m_fitColumns, qOverload<>(&QTimer::start));

    // The list view shows the names only, in columns that run downwards; it shares the rows and
    // the selection with the details view.
    m_names->setObjectName(QStringLiteral("lvNames"));
    // Both views share one model and one selection model, so a row picked in one view stays picked
    // after switching to the other.
    m_names->setModel(m_list->items());
    m_names->setSelectionModel(m_list->selectionModel());
    m_names->setViewMode(QListView::ListMode);
    m_names->setFlow(QListView::TopToBottom);
    m_names->setWrapping(true);
    // Adjust lays the names out again when the view is resized, so the downward columns follow the
    // window's height.
    m_names->setResizeMode(QListView::Adjust);
    // Each name takes its own width (one size for all would cut every name longer than the first);
    // the batched layout keeps a long list responsive while it is measured.
    m_names->setLayoutMode(QListView::Batched);
    m_names->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A name picked here selects the whole row, as in the details view that shares the selection.
    m_names->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_names->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_names, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_names->viewport()->mapToGlobal(at)); });
    // Each change of selection updates the count panel, which shows the selected rows, or all rows
    // when none are selected.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::updatePersonCount);
    // Both views send their keys through eventFilter, which handles Enter, Insert, Delete and F2.
    m_list->installEventFilter(this);
    m_names->installEventFilter(this);

    m_views->addWidget(m_list);
    m_views->addWidget(m_names);
    // The stacked widget shows one view at a time; setListView switches between them.
    setCentralWidget(m_views);
    setStatusBar(m_statusBar);

    // The actions, menus and toolbar must exist before the translator, retranslate and
    // readColumnLayout below tick, caption and hide them.
    createActions();
    createMenus();
    createToolbar();
    createListPopup();
    createPrinter();
    createUpdateCommand();
    // The menus take their captions from the language through the form translator (owned by the window).
    new FormTranslator(this, m_languages, QStringLiteral("[Caption]\n") + m_captionMap);
    // A change of language runs retranslate again; a changed setting reaches followSetting.
    connect(&m_languages, &Languages::languageChanged, this, &MainWindow::retranslate);
    connect(&m_settings.notifier(), &SettingsNotifier::changed, this, &MainWindow::followSetting);

    connectFileCommands();
    connectEditCommands();
    DEBUG_LOG(QStringLiteral("Translate MainForm"));
    // retranslate runs before readColumnLayout, so the column captions and panel texts exist
    // before the layout and the sort are applied.
    retranslate();
    DEBUG_LOG(QStringLiteral("Fetching default values from Registry"));
    readColumnLayout();
    updateLockKeys();
    updateDatePanel();
    createTray();
    // The window size is applied last, after the toolbar and status bar have been made visible or
    // hidden.
    applyWindowSize();
}

// disconnect(this) cuts every connection from each name editor to this window, whatever the
// signal.
MainWindow::~MainWindow()
{
    // A name still being edited is committed while the views go, after this window's part has
    // gone: it must not reach the window then.
    for (NameEditDelegate *editor : findChildren<NameEditDelegate *>())
        editor->disconnect(this);
}

// ---------------------------------------------------------------------------------------------
// Rows

int MainWindow::rowCount() const
{
    // Counts the rows of the model that both views share.
    return m_list->items()->count();
}

// The image depends on two facts only: whether the birthday falls on today and whether the
// reminder column holds the mark.
int MainWindow::rowImage(const QDate &birthdate, const QString &reminderText) const
{
    return MainPictures::rowImageOf(isBirthdayToday(birthdate, m_clock.today()), reminderText == PeopleRows::ReminderMark);
}

// The texts come in column order: name, birthday, email, age, reminder mark. An address that
// isValidEmail rejects is shown empty.
QStringList MainWindow::rowTexts(const Person &person, bool onReminderList) const
{
    const QDate birthdate = DateValues::toDate(person.birthdate);
    return {person.name, DateFormat::birthdateToStr(birthdate, m_regional.current()),
            isValidEmail(person.email) ? person.email : QString(), ageText(birthdate, m_clock.today(), m_languages),
            onReminderList ? PeopleRows::ReminderMark : QString()};
}

void MainWindow::fillListRow(int row, const Person &person, bool onReminderList)
{
    // The loop reads ColumnCount texts, which matches the five that rowTexts returns.
    const QStringList texts = rowTexts(person, onReminderList);
    for (int column = 0; column < ColumnCount; ++column)
        m_list->items()->setText(row, column, texts.at(column));
    // The icon is worked out after the texts are written, because updateRowIcon reads the birthday
    // and the reminder mark back from the row.
    updateRowIcon(row);
}

// Adds a whole batch of people in one step through PeopleRows; two callbacks supply the day facts
// of each birth date and whether each person is marked.
void MainWindow::appendPeople(PeopleList people, PersonUids uids, const QString &path, bool reminderFile)
{
    // These checks keep this window's column and key numbering equal to PeopleRows', so the rows
    // it builds land in the right columns.
    static_assert(int(NameColumn) == PeopleRows::NameColumn && int(BirthdayColumn) == PeopleRows::BirthdayColumn
                  && int(EmailColumn) == PeopleRows::EmailColumn && int(AgeColumn) == PeopleRows::AgeColumn
                  && int(ReminderColumn) == PeopleRows::ReminderColumn && int(ColumnCount) == PeopleRows::ColumnCount);
    static_assert(CardKeyText == PeopleRows::CardKeyText && UidKeyText == PeopleRows::UidKeyText
                  && KeyTextCount == PeopleRows::KeyTextCount);
    const QDate today = m_clock.today();
    // AgeTexts is built once for today and the language, and is then used for every row.
    AgeTexts ageTexts(today, m_languages);
    // A birthday falls on its month and day, whatever the year: asked once per day of the year.
    QHash<int, bool> birthdayToday;
    const auto rows = std::make_shared<PeopleRows>(
        std::move(people), std::move(uids),
        [&](DateValue birthdate) {
            const QDate date = DateValues::toDate(birthdate);
            QString dateText = DateFormat::birthdateToStr(date, m_regional.current());
            // The shown text is read back into a value the way the list view reads dates, given
            // the current year, so the value matches what sorting later reads from the text.
            std::optional<DateValue> value = SortText::readDateTime(dateText, m_regional.current(), today.year());
            // Example: 14 March gives 3 * 100 + 14 = 314; days stay below 100, so no two month-day
            // pairs share a key.
            const int monthDay = date.month() * 100 + date.day();
            auto known = birthdayToday.constFind(monthDay);
            if (known == birthdayToday.cend())
                known = birthdayToday.insert(monthDay, isBirthdayToday(date, today));
            return PeopleRows::Day{std::move(dateText), ageTexts.text(date), value, *known};
        },
        [&](const PeopleList &list, std::size_t row) {
            // Marks are looked up only for a reminder file, and only for the path it was read
            // from; other lists add no marks.
            return reminderFile && m_reminderMarks->isReminderPerson(path, list[row]);
        });
    // One image per person, taken from the facts PeopleRows already holds, so no row text is
    // parsed again.
    std::vector<qint16> images(rows->people().size());
    for (std::size_t row = 0; row < images.size(); ++row)
        images[row] = static_cast<qint16>(MainPictures::rowImageOf(rows->isBirthdayToday(row), rows->isMarked(row)));
    m_list->items()->addRows(rows, std::move(images));
}

// Returns a null QDate when the birthday cell has no readable date.
QDate MainWindow::birthdateOfRow(int row) const
{
    const std::optional<DateValue> value = m_list->dateTimeKey(row, BirthdayColumn);
    return value ? DateValues::toDate(*value) : QDate();
}

// Returns one date per row, indexed by row; a row with no readable birthday keeps a null QDate.
std::vector<QDate> MainWindow::rowBirthdates() const
{
    SortableListModel *items = m_list->items();
    ColumnSortKeys &keys = items->keys(BirthdayColumn);
    const SortContext context = m_list->keyContext();
    std::vector<QDate> birthdates(static_cast<std::size_t>(items->count()));
    for (int row = 0; row < items->count(); ++row) {
        // A row still read from its list file knows its date without reading the text again.
        std::optional<DateValue> value = items->sourceDateValue(row, BirthdayColumn);
        if (!value)
            value = keys.dateTime(row, items->cellText(row, BirthdayColumn), context);
        if (value)
            birthdates[row] = DateValues::toDate(*value);
    }
    return birthdates;
}

namespace {
// Many persons share a birth date: a fact of a day is worked out once.
template <typename Fact, typename Compute>
const Fact &dayFact(QHash<qint64, Fact> &known, const QDate &birthdate, Compute compute)
{
    // Keyed by Julian day, so persons born on the same full date share one computed fact.
    auto fact = known.find(birthdate.toJulianDay());
    if (fact == known.end())
        fact = known.insert(birthdate.toJulianDay(), compute(birthdate));
    return *fact;
}
} // namespace

// Recomputes a single row's image from its birthday key and its reminder text.
void MainWindow::updateRowIcon(int row)
{
    m_list->items()->setImage(row, rowImage(birthdateOfRow(row), m_list->items()->text(row, ReminderColumn)));
}

// Goes through every row under one beginUpdate/endUpdate pair and a busy cursor, and sets each
// row's image again from today's date.
void MainWindow::refreshAllIcons()
{
    const BusyCursor busy;
    const std::vector<QDate> birthdates = rowBirthdates();
    const QDate today = m_clock.today();
    QHash<qint64, bool> birthdayToday;
    SortableListModel *items = m_list->items();
    m_list->beginUpdate();
    for (int row = 0; row < items->count(); ++row) {
        // A row without a readable date is never a birthday of today, and isBirthdayToday is not
        // asked for it.
        const bool birthday = birthdates[row].isValid()
                              && dayFact(birthdayToday, birthdates[row],
                                         [&](const QDate &date) { return isBirthdayToday(date, today); });
        const bool marked = items->cellText(row, ReminderColumn) == PeopleRows::ReminderMark;
        items->setImage(row, MainPictures::rowImageOf(birthday, marked));
    }
    m_list->endUpdate();
}

// Age texts depend on today and on the language; a row without a readable date keeps the age text
// it had.
void MainWindow::refreshAges()
{
    const std::vector<QDate> birthdates = rowBirthdates();
    AgeTexts ageTexts(m_clock.today(), m_languages);
    SortableListModel *items = m_list->items();
    m_list->beginUpdate();
    for (int row = 0; row < items->count(); ++row) {
        if (birthdates[row].isValid())
            items->setText(row, AgeColumn, ageTexts.text(birthdates[row]));
    }
    m_list->endUpdate();
}

// Averages whole years over the rows that have an age and shows the result with one decimal.
void MainWindow::updateAverageAge()
{
    const std::vector<QDate> birthdates = rowBirthdates();
    const QDate today = m_clock.today();
    QHash<qint64, int> years;
    qint64 sum = 0;
    int counted = 0;
    for (const QDate &birthdate : birthdates) {
        // A birthday without a year has no age to count.
        if (!hasAge(birthdate))
            continue;
        sum += dayFact(years, birthdate, [&](const QDate &date) { return ageInYears(date, today); });
        ++counted;
    }
    // Example: ages 30 and 41 give 71 / 2 = 35.5, shown as "35.5" and then with the regional
    // separator, such as "35,5". With no ages counted the panel shows 0.0 in the same way.
    const double average = counted > 0 ? static_cast<double>(sum) / counted : 0.0;
    QString text = QString::number(average, 'f', 1);
    text.replace(QLatin1Char('.'), m_regional.current().decimalSeparator);
    m_statusBar->setPanelText(MainStatusBar::AgePanel,
                              Languages::formatText(m_languages.langText(QStringLiteral("TEXT_AverageAge")), {text}));
}

// Counts the selected rows, or all rows when none are selected, and picks the singular or plural
// text.
void MainWindow::updatePersonCount()
{
    qsizetype selected = 0;
    for (const QItemSelectionRange &range : m_list->selectionModel()->selection()) {
        // Only ranges that start at column 0 are counted, so a row is counted once and not once
        // per column. Example: rows 2 to 4 picked form one range of height 3.
        if (range.left() == 0)
            selected += range.height();
    }
    const qsizetype count = selected > 0 ? selected : rowCount();
    // With no selection and zero rows, count is 0 and the plural person text is used.
    const char *key = selected > 0 ? (count == 1 ? "TEXT_Selected" : "TEXT_SelectedPlural")
                                   : (count == 1 ? "TEXT_Person" : "TEXT_PersonPlural");
    m_statusBar->setPanelText(
        MainStatusBar::CountPanel,
        Languages::formatText(m_languages.langText(QLatin1StringView(key)), {QString::number(count)}));
}

// With recount, RemindPersons is set again from the number of marked persons; recount is skipped
// while everybody is reminded or when there are no reminder marks.
void MainWindow::updateReminderPanel(bool recount)
{
    if (recount && !m_settings.value<Setting::RemindEverybody>() && m_reminderMarks)
        m_settings.setValue<Setting::RemindPersons>(m_reminderMarks->countReminderPersons() > 0);
    QString text;
    // RemindEverybody wins over RemindPersons; when neither is set the panel is emptied.
    if (m_settings.value<Setting::RemindEverybody>())
        text = m_languages.langText(QStringLiteral("TEXT_ReminderAll"));
    else if (m_settings.value<Setting::RemindPersons>())
        text = m_languages.langText(QStringLiteral("TEXT_ReminderPersons"));
    m_statusBar->setPanelText(MainStatusBar::ReminderPanel, text);
}

// Shows CAPS and NUM while the keys are on, and an empty panel otherwise.
void MainWindow::updateLockKeys()
{
    m_statusBar->setPanelText(MainStatusBar::CapsPanel,
                              m_keyboardLocks.capsLockOn() ? QStringLiteral("CAPS") : QString());
    m_statusBar->setPanelText(MainStatusBar::NumPanel, m_keyboardLocks.numLockOn() ? QStringLiteral("NUM") : QString());
}

void MainWindow::updateDatePanel()
{
    m_statusBar->setPanelText(MainStatusBar::DatePanel, DateFormat::dateToStr(m_clock.today(), m_regional.current()));
}

// Hands the text to the status bar, where an empty text brings the panels back.
void MainWindow::showStatusText(const QString &text)
{
    m_statusBar->showStatusText(text);
}

void MainWindow::showStatusPath(const QString &format, const QString &path)
{
    m_statusBar->showStatusPath(format, path);
}

// Switches views while keeping focus, the ticked menu item and the visible current row.
void MainWindow::setListView(bool listView)
{
    // Switching to the view already shown changes nothing, not even the focus.
    if (listView == isListView())
        return;
    // The cast gives the two branches of the conditional one common type.
    QAbstractItemView *shown = listView ? static_cast<QAbstractItemView *>(m_names) : m_list;
    // Focus is read before the switch, because the view that is hidden by it no longer reports
    // having focus.
    const bool hadFocus = m_views->currentWidget()->hasFocus();
    m_views->setCurrentWidget(shown);
    (listView ? m_viewList : m_viewDetails)->setChecked(true);
    if (shown->currentIndex().isValid())
        shown->scrollTo(shown->currentIndex());
    if (hadFocus)
        shown->setFocus();
}

bool MainWindow::isListView() const
{
    return m_views->currentWidget() == m_names;
}

// Opens the day search on the open list as it stands, or on the reminder files when the list holds
// fewer than two rows.
void MainWindow::searchDay()
{
    // The dialog is built inside the inner scope, so the busy cursor ends before exec shows it.
    std::optional<DaySearchDialog> dialog;
    {
        const BusyCursor busy;
        dialog.emplace(*m_properties, this);
        SortableListModel *items = m_list->items();
        if (items->count() < 2) {
            dialog->setReminderFilesIncluded(true);
        } else {
            // The open list is searched as it stands, unsaved changes included.
            PeopleList people;
            QList<bool> marks;
            for (int row = 0; row < items->count(); ++row) {
                people.push_back(personOfRow(row));
                marks << (items->text(row, ReminderColumn) == PeopleRows::ReminderMark);
            }
            const QString name = m_fileName.isEmpty() ? m_languages.langText(QStringLiteral("FILENAME_Default"))
                                                      : QFileInfo(m_fileName).completeBaseName();
            // The list name is set between asterisks, and the file's base name is used when the
            // list has one.
            dialog->setOpenList(QStringLiteral("** %1 **").arg(name), std::move(people), std::move(marks));
        }
    }
    dialog->exec();
    // The search may have changed reminder marks, so their number is counted again.
    updateReminderPanel(true);
}

// ---------------------------------------------------------------------------------------------
// Sorting

std::optional<SortKeys> MainWindow::sortKeys(int sortColumn) const
{
    const int column = sortColumn + 1;
    if (column != BirthdayColumn && column != AgeColumn)
        return SortKeys{{}, {}, SortAs::String};
    const int sortDate = m_settings.value<Setting::SortDate>();
    // Only the birthday column, under a SortDate other than ByBirthDate, sorts by the day of the
    // year; the age column always uses full dates.
    const bool byDay = column == BirthdayColumn && sortDate != SortDate::ByBirthDate;
    // The day each birth date sorts by is worked out once per row, not in every comparison.
    SortableListModel *items = m_list->items();
    ColumnSortKeys &dates = items->keys(BirthdayColumn);
    const SortContext context = m_list->keyContext();
    // The cache is filled once per sort: a row's value comes from its list file when known,
    // otherwise from its cell text.
    dates.readAllDateTimes([items](int row) { return items->cellText(row, BirthdayColumn); },
                           [items](int row) { return items->sourceDateValue(row, BirthdayColumn); }, context);
    const QDate today = m_clock.today();
    // A birthday without a year sorts after the dated ones, among themselves by month and day
    // (birthdateSortKey). By birth date and by age it stays last in either direction, so in a
    // descending sort its key lies as far below every date value, in the same steps.
    const bool mirrored = !(column == BirthdayColumn && byDay) && !m_list->currentSortAscending();
    const auto dateOf = [&](int row) {
        const std::optional<DateValue> birth = dates.dateTime(row, {}, context);
        return birth ? DateValues::toDate(*birth) : QDate();
    };
    const auto yearlessKey = [&](const QDate &date) {
        return birthdateSortKey(date) - (mirrored ? 2 * YearlessSortOffset : 0);
    };
    SortKeys sort;
    sort.keys.resize(static_cast<std::size_t>(items->count()));
    // Keys are the negated date values, so with the sort ascending the later date, and so the
    // younger person, gets the smaller key.
    if (column == AgeColumn) {
        // The later birth date is the younger person, who comes first; a birth date that cannot
        // be read counts as 1 January of year 1.
        for (int row = 0; row < items->count(); ++row) {
            const QDate date = dateOf(row);
            sort.keys[row] = BirthdateRule::isYearless(date) ? yearlessKey(date)
                                                             : -dates.dateTime(row, {}, context).value_or(NoDate);
        }
        return sort;
    }
    // By the full date; a text that cannot be read counts as the value 0.
    std::vector<double> &fullDates = byDay ? sort.thenKeys : sort.keys;
    fullDates.resize(static_cast<std::size_t>(items->count()));
    for (int row = 0; row < items->count(); ++row) {
        const QDate date = dateOf(row);
        fullDates[row] = BirthdateRule::isYearless(date) ? yearlessKey(date) : dates.dateTimeKey(row);
    }
    if (!byDay)
        return sort;
    // By the day of the year first; on the same day the full dates decide.
    QHash<qint64, double> movedDays;
    // Rows are grouped by whole day (the floor of the date value), so birthdayForSorting runs once
    // per distinct date.
    for (int row = 0; row < items->count(); ++row) {
        const std::optional<DateValue> birth = dates.dateTime(row, {}, context);
        // Rows without a readable date all share the smallest qint64 as their day and so one
        // cached key.
        const qint64 day = birth ? static_cast<qint64>(std::floor(*birth)) : std::numeric_limits<qint64>::min();
        auto moved = movedDays.find(day);
        if (moved == movedDays.end()) {
            const QDate birthdate = birth ? DateValues::toDate(*birth) : QDate();
            moved = movedDays.insert(
                day, static_cast<double>(birthdayForSorting(birthdate, sortDate, today).toJulianDay()));
        }
        sort.keys[row] = *moved;
    }
    return sort;
}

// Runs after each sort: ticks the sorted column and scrolls the shown view back to its current
// row, which the sort may have moved.
void MainWindow::sortFinished()
{
    markSortColumn(m_list->currentSortColumn());
    QAbstractItemView *shown = isListView() ? static_cast<QAbstractItemView *>(m_names) : m_list;
    if (shown->currentIndex().isValid())
        shown->scrollTo(shown->currentIndex());
}

// Out-of-range columns, such as a negative one when nothing is sorted, tick nothing.
void MainWindow::markSortColumn(int column)
{
    if (column >= 0 && column < ColumnCount)
        m_arrange[column]->setChecked(true);
}

// SortDate values 1 to 3 tick m_sortDate[0] to m_sortDate[2]; any other value ticks nothing.
void MainWindow::markSortDate(int sortDate)
{
    if (sortDate >= 1 && sortDate <= 3)
        m_sortDate[sortDate - 1]->setChecked(true);
}

// Sorting the same column again flips its direction; a newly chosen column starts ascending. Any
// exception is logged and then dropped.
void MainWindow::arrangeBy(int column)
{
    try {
        if (column == m_list->currentSortColumn()) {
            m_list->setCurrentSortAscending(!m_list->currentSortAscending());
        } else {
            m_list->setCurrentSortAscending(true);
            m_list->setCurrentSortColumn(column);
        }
        m_list->resort();
        m_list->setShowSortArrows(true);
        markSortColumn(m_list->currentSortColumn());
    } catch (...) {
        DEBUG_LOG(QStringLiteral("Arrange columns failed."));
    }
}

// The setting is stored before resort, because sortKeys reads SortDate from the settings when it
// builds the keys.
void MainWindow::sortByDate(int sortDate)
{
    try {
        markSortDate(sortDate);
        m_settings.setValue<Setting::SortDate>(sortDate);
        m_list->setCurrentSortAscending(true);
        m_list->setCurrentSortColumn(BirthdayColumn);
        m_list->resort();
        m_list->setShowSortArrows(true);
        markSortColumn(BirthdayColumn);
    } catch (...) {
        DEBUG_LOG(QStringLiteral("Sort by date failed."));
    }
}

// ---------------------------------------------------------------------------------------------
// Layout and refreshes

void MainWindow::readColumnLayout()
{
    // Each value falls back to its default when the store has none: order 0 to 4, and widths 150,
    // 100, 120, 60 and 0.
    m_list->setColumnOrder(ColumnLayout::parseColumnOrder(
        m_store.readString(General, QStringLiteral("Column Order"), QStringLiteral("0,1,2,3,4"))));
    const QList<int> widths = ColumnLayout::parseColumnWidths(
        m_store.readString(General, QStringLiteral("Column Width"), QStringLiteral("150,100,120,60,0")));
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, widths.at(column));

    // A stored sort column is clamped to a valid column before it is used.
    const int sortColumn = ColumnLayout::clampSortColumn(m_store.readInteger(General, QStringLiteral("Column Sort"), 0));
    m_list->setUpdatesEnabled(false);
    m_list->setCurrentSortAscending(m_store.readBool(General, QStringLiteral("Column Sort Ascending"), true));
    m_list->setCurrentSortColumn(sortColumn);
    m_list->setShowSortArrows(true);
    markSortColumn(sortColumn);
    m_list->setUpdatesEnabled(true);

    markSortDate(m_settings.value<Setting::SortDate>());
    // These actions come from createActions, which the constructor runs before this method.
    m_viewStatusbar->setChecked(m_store.readBool(General, QStringLiteral("Statusbar"), true));
    m_viewToolbar->setChecked(m_store.readBool(General, QStringLiteral("Toolbar"), true));
    setListView(m_store.readBool(General, QStringLiteral("View List"), false));
}

// Writes nothing when SaveSettings is off or when the General key cannot be opened.
void MainWindow::writeColumnLayout()
{
    if (!m_settings.value<Setting::SaveSettings>())
        return;
    QList<int> widths;
    for (int column = 0; column < ColumnCount; ++column)
        widths << columnWidth(column);
    try {
        if (!m_store.openKey(General, true))
            return;
        m_store.writeString(QStringLiteral("Column Width"), ColumnLayout::join(widths));
        m_store.writeString(QStringLiteral("Column Order"), ColumnLayout::join(m_list->columnOrder()));
        m_store.writeBool(QStringLiteral("Column Sort Ascending"), m_list->currentSortAscending());
        m_store.writeInteger(QStringLiteral("Column Sort"), m_list->currentSortColumn());
        m_store.writeBool(QStringLiteral("View List"), isListView());
        m_store.writeBool(QStringLiteral("Statusbar"), m_viewStatusbar->isChecked());
        m_store.writeBool(QStringLiteral("Toolbar"), m_viewToolbar->isChecked());
        m_store.closeKey();
        // SortDate is written through the settings after the General key is closed.
        m_settings.writeValues(m_store, {Setting::SortDate});
    } catch (const RegistryError &error) {
        // A RegistryError is only logged; the window's layout is left as it is.
        DEBUG_LOG(QStringLiteral("Error saving the column layout: %1").arg(QString::fromUtf8(error.what())));
    }
}

void MainWindow::refreshFlagAndNameDay()
{
    CalendarPictures::showFlagPicture(m_flag, m_clock, m_settings.value<Setting::Country>(), m_languages);
    const QString names = NameDays::todaysNames(m_clock, m_settings.value<Setting::ShowNameDays>(), m_settings.value<Setting::NameDayFile>());
    m_nameDay->setText(names);
    // The name-day label is hidden when today has no names to show.
    m_nameDay->setVisible(!names.isEmpty());
}

// Everything that depends on today's date is shown again: flag, name day, ages, average age, icons
// and date panel.
void MainWindow::refreshNewDay()
{
    refreshFlagAndNameDay();
    refreshAges();
    updateAverageAge();
    refreshAllIcons();
    updateDatePanel();
}

// Only the country, name-day and reminder settings change what this window shows; any other key is
// ignored.
void MainWindow::followSetting(Setting key)
{
    switch (key) {
    case Setting::Country:
    case Setting::ShowNameDays:
    case Setting::NameDayFile:
        refreshFlagAndNameDay();
        break;
    case Setting::RemindEverybody:
    case Setting::RemindPersons:
        updateReminderPanel(false);
        break;
    default:
        break;
    }
}

void MainWindow::retranslate()
{
    // Month and day names are translated first, before the ages and other texts built from the
    // language are written below.
    m_regional.translateMonthAndDayNames();
    captionColumns();
    // The cached hint texts are cleared, so setHints reads them again in the new language.
    m_hintTexts.clear();
    setHints();
    updatePersonCount();
    refreshAges();
    updateAverageAge();
    updateReminderPanel(false);
    refreshFlagAndNameDay();
    // The title is built again from the document's name in the new language.
    updateCaption(documentName(), true);
}

// ---------------------------------------------------------------------------------------------
// Events

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close box hides the window; only the orderly end closes it.
    if (m_ended) {
        // Once the orderly end has begun, the close event takes its normal course.
        QMainWindow::closeEvent(event);
        return;
    }
    // The event is ignored so the window stays open, and it is sent to the tray instead.
    event->ignore();
    closeToTray();
}

void MainWindow::changeEvent(QEvent *event)
{
    // Lock keys may have changed while another window had focus, so they are read again on
    // activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateLockKeys();
    // Minimising is passed on as a signal and is not handled here.
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        emit minimised();
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Each resize of the details viewport starts the column fit.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        m_fitColumns->start();
    // Keys of a name being edited come here too when its editor leaves them (Enter does): they
    // belong to the editor, not to the list.
    const bool keyOfList = QApplication::focusWidget() == watched;
    // The window sees the keys pressed in its lists before they do.
    if (event->type() == QEvent::KeyPress)
        updateLockKeys();
    // Enter is taken only when the list itself holds focus, not an open name editor.
    if (event->type() == QEvent::KeyPress && keyOfList) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter without modifiers opens the properties and is consumed; with modifiers, or without
        // properties, it goes on.
        if (m_properties && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers() == Qt::NoModifier) {
            showProperties();
            return true;
        }
    }
    // Add, delete and rename run when their key comes up, as in the lists of the desktop. Keys
    // typed into a name being edited belong to its editor.
    if (event->type() == QEvent::KeyRelease && keyOfList) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeated keys and keys with modifiers go on unhandled; the keypad modifier alone is
        // allowed, so the keypad's Insert and Delete keys work.
        if (key->isAutoRepeat() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QMainWindow::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Insert:
        case Qt::Key_F5:
            addPerson();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_F6:
            // Delete and F2 are consumed even while their action is disabled, so the list never
            // handles them itself.
            if (m_editDelete->isEnabled())
                deleteSelectedPersons();
            return true;
        case Qt::Key_F2:
            if (m_editRename->isEnabled())
                renameSelectedPerson();
            return true;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The guide's file name is chosen by the language within the program folder.
QString MainWindow::guideFile() const
{
    return m_languages.guideFileName(m_settings.programFolder());
}

// A missing guide does nothing; a type with no handler shows an error naming its extension; a
// failed open shows a warning.
void MainWindow::openGuide()
{
    const QString guide = guideFile();
    if (!QFileInfo::exists(guide))
        return;
    const QString extension = QFileInfo(guide).suffix().toUpper();
    if (!FileAssociations::hasHandler(QMimeDatabase().mimeTypeForFile(guide).name())) {
        m_messenger.showError(
            Languages::formatText(m_languages.langText(QStringLiteral("MSG_FileNotAssociated")), {extension}));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(guide)))
        m_messenger.showWarning(
            Languages::formatText(m_languages.langText(QStringLiteral("MSG_ExecuteError")), {extension}));
}

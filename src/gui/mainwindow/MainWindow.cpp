#include "gui/mainwindow/MainWindow.h"

#include "gui/BusyCursor.h"
#include "gui/calendar/CalendarPictures.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/output/ListPrinter.h"
#include "gui/internet/UpdateCommand.h"
#include "calendar/NameDays.h"
#include "core/Age.h"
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
#include "gui/mainwindow/MainPictures.h"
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

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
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
const QString General = QStringLiteral("General");
const char *const columnKeys[MainWindow::ColumnCount] = {"COLUMN_Name", "COLUMN_Birthday", "COLUMN_Email", "COLUMN_Age",
                                                       "COLUMN_Reminder"};

// The short part of a hint text (before "|") and the long part (after it, or the whole text).
QString shortHint(const QString &hint)
{
    return hint.section(QLatin1Char('|'), 0, 0);
}

QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return (bar < 0 ? hint : hint.mid(bar + 1)).trimmed();
}
} // namespace

MainWindow::MainWindow(const MainWindowServices &services, QWidget *parent)
    : QMainWindow(parent), m_languages(services.languages), m_regional(services.regional),
      m_settings(services.settings), m_store(services.store), m_listFiles(services.listFiles),
      m_clock(services.clock), m_messenger(services.messenger), m_reminderMarks(services.reminderMarks),
      m_properties(services.properties), m_saving(services.listFiles.saving()), m_reminderFiles(services.reminderFiles),
      m_ownFileChooser(services.fileChooser ? nullptr : std::make_unique<FileDialogChooser>()),
      m_fileChooser(services.fileChooser ? services.fileChooser : m_ownFileChooser.get()),
      m_fileType(ListFileKind::Native), m_formatVersion(ListFileModule::CurrentVersion),
      m_previousFileType(ListFileKind::Native), m_lastFolder(FileSystem::documentFolder()),
      m_history(services.settings.historyCount()), m_list(new SortableListView),
      m_names(new QListView), m_views(new QStackedWidget(this)), m_statusBar(new MainStatusBar(this)),
      m_toolbar(new QToolBar(this)), m_flag(new QLabel), m_nameDay(new QLabel), m_viewsButton(new QToolButton),
      m_popup(new QMenu(this))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vornelle"));

    m_list->setObjectName(QStringLiteral("elvName"));
    m_list->setRegionalContext(m_regional.current(), m_clock);
    m_list->items()->setColumnCaptions(QStringList(ColumnCount, QString()));
    m_list->items()->setImages(MainPictures::rowImages());
    m_list->setAutoColumnSort(AutoColumnSort::SortToggle);
    m_list->setShowSortArrows(true);
    m_list->onSortBegin = [this](SortableListView *, int column, bool) { prepareSort(column); };
    m_list->onSortItems = [this](SortableListView *, int row1, int row2, int sortColumn, SortAs &sortAs,
                                 int &compResult) { sortItems(row1, row2, sortColumn, sortAs, compResult); };
    m_list->onSortFinished = [this](SortableListView *, int, bool) { sortFinished(); };
    connect(m_list, &SortableListView::columnClick, this, &MainWindow::markSortColumn);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });
    m_list->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list->header(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_columnMenuNext = true;
        m_popup->popup(m_list->header()->mapToGlobal(at));
    });
    // The columns fill the window: after any change of room or content, once.
    m_fitColumns = new QTimer(this);
    m_fitColumns->setSingleShot(true);
    m_fitColumns->setInterval(0);
    connect(m_fitColumns, &QTimer::timeout, this, &MainWindow::fitColumns);
    connect(m_list->header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (m_fittingColumns || m_list->isColumnHidden(column))
            return;
        // The user (or the layout read) sized the column: that width is kept and stored.
        m_columnWidths[column] = column == NameColumn ? std::max(size, int(ColumnLayout::MinimumNameWidth)) : size;
        m_columnSizedByUser[column] = true;
        if (m_columnWidths[column] != size)
            m_list->setColumnWidth(column, m_columnWidths[column]);
        m_fitColumns->start();
    });
    m_list->viewport()->installEventFilter(this);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_list->items(), signal, m_fitColumns, qOverload<>(&QTimer::start));
    connect(m_list->items(), &QAbstractItemModel::modelReset, m_fitColumns, qOverload<>(&QTimer::start));
    connect(m_list->items(), &QAbstractItemModel::dataChanged, m_fitColumns, qOverload<>(&QTimer::start));

    // The list view shows the names only, in columns that run downwards; it shares the rows and
    // the selection with the details view.
    m_names->setObjectName(QStringLiteral("lvNames"));
    m_names->setModel(m_list->items());
    m_names->setSelectionModel(m_list->selectionModel());
    m_names->setViewMode(QListView::ListMode);
    m_names->setFlow(QListView::TopToBottom);
    m_names->setWrapping(true);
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
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::updatePersonCount);
    m_list->installEventFilter(this);
    m_names->installEventFilter(this);

    m_views->addWidget(m_list);
    m_views->addWidget(m_names);
    setCentralWidget(m_views);
    setStatusBar(m_statusBar);

    createActions();
    createMenus();
    createToolbar();
    createListPopup();
    createPrinter();
    createUpdateCommand();
    // The menus take their captions from the language through the form translator (owned by the window).
    new FormTranslator(this, m_languages, QStringLiteral("[Caption]\n") + m_captionMap);
    connect(&m_languages, &Languages::languageChanged, this, &MainWindow::retranslate);

    connectFileCommands();
    connectEditCommands();
    DEBUG_LOG(QStringLiteral("Translate MainForm"));
    retranslate();
    DEBUG_LOG(QStringLiteral("Fetching default values from Registry"));
    readColumnLayout();
    updateLockKeys();
    updateDatePanel();
    createTray();
    applyWindowSize();
}

MainWindow::~MainWindow()
{
    // A name still being edited is committed while the views go, after this window's part has
    // gone: it must not reach the window then.
    for (NameEditDelegate *editor : findChildren<NameEditDelegate *>())
        editor->disconnect(this);
}

// ---------------------------------------------------------------------------------------------
// Menus and toolbar

QAction *MainWindow::menuItem(QMenu *menu, const char *name, const char *captionKey, const char *hintKey)
{
    auto *action = new QAction(this);
    action->setObjectName(QLatin1StringView(name));
    if (captionKey)
        m_captionMap += QLatin1StringView(name) + QLatin1Char('=') + QLatin1StringView(captionKey) + QLatin1Char('\n');
    if (hintKey)
        m_hintKeys.insert(action, QLatin1StringView(hintKey));
    if (menu)
        menu->addAction(action);
    return action;
}

QMenu *MainWindow::subMenu(QMenu *parent, const char *name, const char *captionKey)
{
    auto *menu = parent ? new QMenu(parent) : new QMenu(this);
    menu->setObjectName(QLatin1StringView(name));
    m_captionMap += QLatin1StringView(name) + QLatin1Char('=') + QLatin1StringView(captionKey) + QLatin1Char('\n');
    if (parent)
        parent->addMenu(menu);
    return menu;
}

void MainWindow::createActions()
{
    // The items are made here and placed in the menus below; the menus that hold them are made
    // first so that every item has its place.
    m_fileNew = menuItem(nullptr, "menuFileNew", "MAIN_FileNewCaption", "MAIN_FileNewHint");
    m_fileOpen = menuItem(nullptr, "menuFileOpen", "MAIN_FileOpenCaption", "MAIN_FileOpenHint");
    m_fileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_fileSave = menuItem(nullptr, "menuFileSave", "MAIN_FileSaveCaption", "MAIN_FileSaveHint");
    m_fileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_fileSaveAs = menuItem(nullptr, "menuFileSaveAs", "MAIN_FileSaveAsCaption", "MAIN_FileSaveAsHint");
    m_filePrint = menuItem(nullptr, "menuFilePrint", "MAIN_FilePrintCaption", "MAIN_FilePrintHint");
    m_filePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_fileInsert = menuItem(nullptr, "menuFileInsert", "MAIN_FileInsertCaption", "MAIN_FileInsertHint");
    m_fileClose = menuItem(nullptr, "menuFileClose", "MAIN_FileCloseCaption", "MAIN_FileCloseHint");
    // Shown only where there is no notification area to end the program from.
    m_fileExit = menuItem(nullptr, "menuFileExit", "MAIN_TrayCloseCaption", nullptr);

    m_editAdd = menuItem(nullptr, "menuEditAdd", "MAIN_EditAddCaption", "MAIN_EditAddHint");
    m_editAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    m_editDelete = menuItem(nullptr, "menuEditDelete", "MAIN_EditDeleteCaption", "MAIN_EditDeleteHint");
    m_editDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_editRename = menuItem(nullptr, "menuEditRename", "MAIN_EditEditCaption", "MAIN_EditEditHint");
    m_editEmail = menuItem(nullptr, "menuEditEmail", "MAIN_EditEmailCaption", "MAIN_EditEmailHint");
    m_editReminder = menuItem(nullptr, "menuEditReminder", "MAIN_EditReminderCaption", "MAIN_EditReminderHint");
    m_editReminder->setCheckable(true);
    m_editProperties = menuItem(nullptr, "menuEditProperties", "MAIN_EditPropertiesCaption", "MAIN_EditPropertiesHint");
    m_editSelectAll = menuItem(nullptr, "menuEditSelectAll", "MAIN_EditSelectAllCaption", "MAIN_EditSelectAllHint");
    m_editSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_editInvertSelect =
        menuItem(nullptr, "menuEditInvertSelect", "MAIN_EditInvertSelectCaption", "MAIN_EditInvertSelectHint");

    m_searchFind = menuItem(nullptr, "menuSearchSearch", "MAIN_SearchSearchCaption", "MAIN_SearchSearchHint");
    m_searchNext = menuItem(nullptr, "menuSearchNext", "MAIN_SearchNextCaption", "MAIN_SearchNextHint");
    m_searchNext->setShortcut(QKeySequence(Qt::Key_F3));
    m_searchDay = menuItem(nullptr, "menuSearchDay", "MAIN_SearchDayCaption", "MAIN_SearchDayHint");
    connect(m_searchDay, &QAction::triggered, this, &MainWindow::searchDay);
    m_reminderToday = menuItem(nullptr, "menuReminderToday", "MAIN_ReminderTodayCaption", "MAIN_ReminderTodayHint");
    m_reminderComing = menuItem(nullptr, "menuReminderComing", "MAIN_ReminderComingCaption", "MAIN_ReminderComingHint");
    m_reminderPassed = menuItem(nullptr, "menuReminderPassed", "MAIN_ReminderPassedCaption", "MAIN_ReminderPassedHint");

    m_viewToolbar = menuItem(nullptr, "menuViewToolbar", "MAIN_ViewToolbarCaption", "MAIN_ViewToolbarHint");
    m_viewToolbar->setCheckable(true);
    m_viewToolbar->setChecked(true);
    connect(m_viewToolbar, &QAction::toggled, m_toolbar, &QWidget::setVisible);
    m_viewStatusbar = menuItem(nullptr, "menuViewStatusbar", "MAIN_ViewStatusbarCaption", "MAIN_ViewStatusbarHint");
    m_viewStatusbar->setCheckable(true);
    m_viewStatusbar->setChecked(true);
    connect(m_viewStatusbar, &QAction::toggled, m_statusBar, &QWidget::setVisible);
    auto *views = new QActionGroup(this);
    m_viewList = menuItem(nullptr, "menuViewList", "MAIN_ViewListCaption", "MAIN_ViewListHint");
    m_viewDetails = menuItem(nullptr, "menuViewDetails", "MAIN_ViewDetailsCaption", "MAIN_ViewDetailsHint");
    for (QAction *view : {m_viewList, m_viewDetails}) {
        view->setCheckable(true);
        views->addAction(view);
        connect(view, &QAction::triggered, this, [this, view]() { setListView(view == m_viewList); });
    }
    m_viewDetails->setChecked(true);
    m_viewOptions = menuItem(nullptr, "menuViewOptions", "MAIN_ViewOptionsCaption", "MAIN_ViewOptionsHint");
    connect(m_viewOptions, &QAction::triggered, this, [this] { showOptions(QString()); });

    // "Arrange by" and "Sort date" items are shared by the View menu and the list's pop-up menu,
    // so their radio marks move in both at once. Their captions follow the column captions.
    auto *arrange = new QActionGroup(this);
    for (int column = 0; column < ColumnCount; ++column) {
        QAction *item = menuItem(nullptr, nullptr, nullptr, "MAIN_ViewArrangeHint");
        item->setObjectName(QStringLiteral("menuArrange%1").arg(column));
        item->setCheckable(true);
        arrange->addAction(item);
        connect(item, &QAction::triggered, this, [this, column]() { arrangeBy(column); });
        m_arrange[column] = item;
    }
    static const char *const sortDateItems[3][3] = {
        {"menuSortByYear", "MAIN_SortByYearCaption", "MAIN_SortByYearHint"},
        {"menuSortByMonth", "MAIN_SortByMonthCaption", "MAIN_SortByMonthHint"},
        {"menuSortByBirthday", "MAIN_SortByBirthdayCaption", "MAIN_SortByBirthdayHint"}};
    auto *sortDates = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        QAction *item = menuItem(nullptr, sortDateItems[i][0], sortDateItems[i][1], sortDateItems[i][2]);
        item->setCheckable(true);
        sortDates->addAction(item);
        connect(item, &QAction::triggered, this, [this, i]() { sortByDate(i + 1); });
        m_sortDate[i] = item;
    }

    m_helpGuide = menuItem(nullptr, "menuHelpGuide", "MAIN_HelpGuideCaption", "MAIN_HelpGuideHint");
    connect(m_helpGuide, &QAction::triggered, this, &MainWindow::openGuide);
    m_helpHomepage = menuItem(nullptr, "menuHelpHomepage", "MAIN_HelpHomepageCaption", nullptr);
    connect(m_helpHomepage, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral(VORNELLE_HOMEPAGE))); });
    m_helpCheckUpdate = menuItem(nullptr, "menuHelpCheckUpdate", "MAIN_HelpCheckUpdateCaption", "MAIN_HelpCheckUpdateHint");
    m_helpAbout = menuItem(nullptr, "menuHelpAbout", "MAIN_HelpAboutCaption", "MAIN_HelpAboutHint");
    connect(m_helpAbout, &QAction::triggered, this, [this] { (new AboutDialog(m_languages, this))->open(); });

    // Options needs the dialog's services; the window enables it when they are given.
    m_viewOptions->setEnabled(false);
}

void MainWindow::createMenus()
{
    QMenu *file = subMenu(nullptr, "mnuFile", "MAIN_FileCaption");
    m_fileMenu = file;
    file->addActions({m_fileNew, m_fileOpen});
    file->addSeparator();
    file->addActions({m_fileSave, m_fileSaveAs});
    file->addSeparator();
    file->addAction(m_filePrint);
    file->addSeparator();
    file->addAction(m_fileInsert);
    file->addSeparator();
    file->addActions({m_fileClose, m_fileExit});

    QMenu *edit = subMenu(nullptr, "mnuEdit", "MAIN_EditCaption");
    edit->addActions({m_editAdd, m_editDelete, m_editRename});
    edit->addSeparator();
    edit->addActions({m_editEmail, m_editReminder});
    edit->addSeparator();
    edit->addAction(m_editProperties);
    edit->addSeparator();
    edit->addActions({m_editSelectAll, m_editInvertSelect});

    QMenu *search = subMenu(nullptr, "mnuSearch", "MAIN_SearchCaption");
    search->addActions({m_searchFind, m_searchNext});
    search->addSeparator();
    m_reminderMenu = subMenu(search, "mnuSearchReminder", "MAIN_SearchReminderCaption");
    m_reminderMenu->addActions({m_reminderToday, m_reminderComing});
    m_reminderMenu->addSeparator();
    m_reminderMenu->addAction(m_reminderPassed);
    search->addAction(m_searchDay);

    QMenu *view = subMenu(nullptr, "mnuView", "MAIN_ViewCaption");
    view->addActions({m_viewToolbar, m_viewStatusbar});
    view->addSeparator();
    view->addActions({m_viewList, m_viewDetails});
    view->addSeparator();
    m_arrangeMenu = subMenu(view, "mnuViewArrange", "MAIN_ViewArrangeCaption");
    m_sortDateMenu = subMenu(view, "mnuViewSortDate", "MAIN_ViewSortDateCaption");
    for (QAction *item : m_arrange)
        m_arrangeMenu->addAction(item);
    for (QAction *item : m_sortDate)
        m_sortDateMenu->addAction(item);
    view->addSeparator();
    view->addAction(m_viewOptions);

    QMenu *help = subMenu(nullptr, "mnuHelp", "MAIN_HelpCaption");
    // The guide of the current language may be missing; its item says so by being disabled.
    connect(help, &QMenu::aboutToShow, this, [this]() { m_helpGuide->setEnabled(QFileInfo::exists(guideFile())); });
    help->addActions({m_helpGuide, m_helpHomepage, m_helpCheckUpdate});
    help->addSeparator();
    help->addAction(m_helpAbout);

    for (QMenu *menu : {file, edit, search, view, help})
        menuBar()->addMenu(menu);
}

void MainWindow::createToolbar()
{
    m_toolbar->setObjectName(QStringLiteral("tbMain"));
    m_toolbar->setMovable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    addToolBar(Qt::TopToolBarArea, m_toolbar);
    const auto button = [this](const char *name, const char *picture) {
        QAction *action = m_toolbar->addAction(MainPictures::picture(QLatin1StringView(picture)), QString());
        action->setObjectName(QLatin1StringView(name));
        action->setEnabled(false);
        return action;
    };
    m_tbNew = button("pbNew", "NEW");
    m_tbOpen = button("pbOpen", "OPEN");
    m_tbSave = button("pbSave", "SAVE");
    m_toolbar->addSeparator();
    m_tbPrint = button("pbPrint", "PRINT");
    m_toolbar->addSeparator();
    m_tbFind = button("pbSearch", "QUERY");
    m_toolbar->addSeparator();
    m_tbAdd = button("pbAdd", "ADD");
    m_tbDelete = button("pbDelete", "REMOVE");
    m_tbProperties = button("pbProperties", "PROPERTIES");
    m_toolbar->addSeparator();

    m_viewsButton->setObjectName(QStringLiteral("pbViews"));
    m_viewsButton->setIcon(MainPictures::picture(QStringLiteral("VIEWS")));
    m_viewsButton->setAutoRaise(true);
    m_viewsButton->setPopupMode(QToolButton::InstantPopup);
    auto *viewsMenu = new QMenu(m_viewsButton);
    viewsMenu->addActions({m_viewList, m_viewDetails});
    m_viewsButton->setMenu(viewsMenu);
    m_toolbar->addWidget(m_viewsButton);

    // Flag and name day sit in a box of their own: a toolbar hides only whole items.
    auto *day = new QWidget;
    auto *layout = new QHBoxLayout(day);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_flag->setObjectName(QStringLiteral("imgFlag"));
    m_nameDay->setObjectName(QStringLiteral("lblNameDay"));
    QFont bold = m_nameDay->font();
    bold.setBold(true);
    m_nameDay->setFont(bold);
    layout->addWidget(m_flag);
    layout->addWidget(m_nameDay);
    m_toolbar->addWidget(day);
}

void MainWindow::createListPopup()
{
    m_popup->setObjectName(QStringLiteral("popupList"));
    m_popup->addAction(m_editProperties);
    m_popup->setDefaultAction(m_editProperties);
    m_popup->addSeparator();
    m_popup->addActions({m_editAdd, m_editDelete, m_editRename, m_editEmail, m_editReminder});
    m_popup->addSeparator();
    m_popupArrangeMenu = subMenu(m_popup, "popupArrange", "MAIN_ViewArrangeCaption");
    for (QAction *item : m_arrange)
        m_popupArrangeMenu->addAction(item);
    m_popupSortDateMenu = subMenu(m_popup, "popupSortDate", "MAIN_ViewSortDateCaption");
    for (QAction *item : m_sortDate)
        m_popupSortDateMenu->addAction(item);
    m_popup->addSeparator();
    m_popup->addActions({m_viewList, m_viewDetails});
    m_popup->addSeparator();
    m_popup->addActions({m_editSelectAll, m_editInvertSelect});
    m_popupNormalItems = m_popup->actions();

    for (int column = 0; column < ColumnCount; ++column) {
        QAction *item = m_popup->addAction(QString());
        item->setObjectName(QStringLiteral("popupColumn%1").arg(column));
        item->setCheckable(true);
        if (column == NameColumn) {
            item->setChecked(true);
            item->setEnabled(false);
        } else {
            connect(item, &QAction::triggered, this, [this, column](bool shown) { toggleColumn(column, shown); });
        }
        m_columnItems[column] = item;
    }
    connect(m_popup, &QMenu::aboutToShow, this, &MainWindow::popupAboutToShow);
}

void MainWindow::createPrinter()
{
    m_printer = new ListPrinter({m_languages, m_settings, m_regional, m_clock, m_messenger,
                                 m_listFiles.saving()},
                                this);
    m_printer->source = [this]() {
        PrintSource source;
        source.documentName = m_fileName;
        SortableListModel *items = m_list->items();
        source.rows.reserve(static_cast<std::size_t>(items->count()));
        for (int row = 0; row < items->count(); ++row)
            source.rows.push_back({items->text(row, NameColumn), items->text(row, BirthdayColumn)});
        QModelIndexList selected = m_list->selectionModel()->selectedRows(NameColumn);
        std::sort(selected.begin(), selected.end());
        for (const QModelIndex &index : std::as_const(selected))
            source.selectedRows.push_back(source.rows[static_cast<std::size_t>(index.row())]);
        return source;
    };
    m_printer->statusText = [this](const QString &text) {
        showStatusText(text);
        if (text.isEmpty())
            updatePersonCount();
    };
    connect(m_filePrint, &QAction::triggered, this, [this]() { m_printer->print(true); });
    connect(m_tbPrint, &QAction::triggered, this, [this]() { m_printer->print(false); });
    SortableListModel *items = m_list->items();
    connect(items, &QAbstractItemModel::rowsInserted, this, &MainWindow::updatePrintEnabled);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &MainWindow::updatePrintEnabled);
    connect(items, &QAbstractItemModel::modelReset, this, &MainWindow::updatePrintEnabled);
    updatePrintEnabled();
}

void MainWindow::createUpdateCommand()
{
    m_updateCommand =
        new UpdateCommand({m_languages, m_regional, m_messenger, m_listFiles.saving()}, this);
    connect(m_helpCheckUpdate, &QAction::triggered, m_updateCommand, &UpdateCommand::checkForUpdates);
}

void MainWindow::updatePrintEnabled()
{
    // Printing needs rows.
    const bool enabled = rowCount() > 0;
    if (enabled == m_filePrint->isEnabled() && enabled == m_tbPrint->isEnabled())
        return;
    m_filePrint->setEnabled(enabled);
    m_tbPrint->setEnabled(enabled);
    setHints();
}

void MainWindow::popupAboutToShow()
{
    const bool columnMenu = m_columnMenuNext;
    m_columnMenuNext = false;
    // The popup holds one set or the other: hiding the shared items would hide them in the Edit
    // and View menus and the views button's menu too.
    for (QAction *item : m_popup->actions())
        m_popup->removeAction(item);
    if (!columnMenu) {
        m_popup->addActions(m_popupNormalItems);
        return;
    }
    for (int column = 0; column < ColumnCount; ++column) {
        m_popup->addAction(m_columnItems[column]);
        if (column != NameColumn)
            m_columnItems[column]->setChecked(columnWidth(column) > 0);
    }
}

void MainWindow::toggleColumn(int column, bool shown)
{
    setColumnWidth(column, shown ? ColumnLayout::DisplayWidths[column] : 0);
}

int MainWindow::columnWidth(int column) const
{
    return m_columnWidths[column];
}

void MainWindow::setColumnWidth(int column, int width)
{
    // A width of 0 hides the column.
    m_columnWidths[column] = width;
    m_columnSizedByUser[column] = false;
    m_fittingColumns = true;
    m_list->setColumnHidden(column, width == 0);
    if (width > 0)
        m_list->setColumnWidth(column, width);
    m_fittingColumns = false;
    m_fitColumns->start();
}

void MainWindow::fitColumns()
{
    // The stored widths, widened while the window has room: first the columns whose texts are cut
    // (unless the user made them that narrow), the one that lacks least first, so that a short
    // age is not cut for a long e-mail address; then the last column takes the rest. What is
    // stored stays the chosen width, so a smaller window later gets the columns as they were chosen.
    QHeaderView *header = m_list->header();
    QList<int> shown;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!m_list->isColumnHidden(column) && m_columnWidths[column] > 0)
            shown << column;
    }
    if (shown.isEmpty())
        return;
    std::array<int, ColumnCount> widths = m_columnWidths;
    int room = m_list->viewport()->width();
    for (const int column : std::as_const(shown))
        room -= widths[column];
    std::vector<std::pair<int, int>> lacking; // what a column lacks, the column
    for (const int column : std::as_const(shown)) {
        const int wanted = std::max(m_list->contentWidth(column), header->sectionSizeHint(column));
        if (!m_columnSizedByUser[column] && wanted > widths[column])
            lacking.emplace_back(wanted - widths[column], column);
    }
    std::sort(lacking.begin(), lacking.end());
    for (const auto &[lack, column] : lacking) {
        const int more = std::min(lack, std::max(room, 0));
        widths[column] += more;
        room -= more;
    }
    if (room > 0)
        widths[shown.last()] += room;
    m_fittingColumns = true;
    for (const int column : std::as_const(shown)) {
        if (m_list->columnWidth(column) != widths[column])
            m_list->setColumnWidth(column, widths[column]);
    }
    m_fittingColumns = false;
}

void MainWindow::setHints()
{
    // A hint shows in the status bar only while its item is enabled.
    for (auto it = m_hintKeys.cbegin(); it != m_hintKeys.cend(); ++it)
        it.key()->setStatusTip(it.key()->isEnabled() ? longHint(m_languages.langText(it.value())) : QString());
    const std::pair<QAction *, const char *> buttons[] = {
        {m_tbNew, "MAIN_pbNewHint"},      {m_tbOpen, "MAIN_pbOpenHint"},     {m_tbSave, "MAIN_pbSaveHint"},
        {m_tbPrint, "MAIN_pbPrintHint"},  {m_tbFind, "MAIN_pbSearchHint"},   {m_tbAdd, "MAIN_pbAddHint"},
        {m_tbDelete, "MAIN_pbDeleteHint"}, {m_tbProperties, "MAIN_pbPropertiesHint"}};
    // The buttons show pictures only: their hint is also the name a screen reader says.
    for (const auto &[button, key] : buttons) {
        const QString hint = shortHint(m_languages.langText(QLatin1StringView(key)));
        button->setToolTip(hint);
        if (QWidget *widget = m_toolbar->widgetForAction(button))
            widget->setAccessibleName(hint);
    }
    m_viewsButton->setToolTip(shortHint(m_languages.langText(QStringLiteral("MAIN_pbViewsHint"))));
    m_viewsButton->setAccessibleName(m_viewsButton->toolTip());
    m_nameDay->setToolTip(shortHint(m_languages.langText(QStringLiteral("MAIN_NameDayHint"))));
    m_helpHomepage->setStatusTip(longHint(Languages::formatText(
        m_languages.langText(QStringLiteral("MAIN_HelpHomepageHint")), {QStringLiteral(VORNELLE_HOMEPAGE)})));

    static const char *const panelHints[MainStatusBar::PanelCount] = {
        "MAIN_StatusAgeHint", "MAIN_StatusCountHint", "MAIN_StatusReminderHint",
        "MAIN_StatusCapsHint", "MAIN_StatusNumHint", "MAIN_StatusDateHint"};
    for (int panel = 0; panel < MainStatusBar::PanelCount; ++panel)
        m_statusBar->setPanelHint(static_cast<MainStatusBar::Panel>(panel),
                                  m_languages.langText(QLatin1StringView(panelHints[panel])));
}

void MainWindow::captionColumns()
{
    QStringList captions;
    for (const char *key : columnKeys)
        captions << m_languages.langText(QLatin1StringView(key));
    m_list->items()->setColumnCaptions(captions);
    for (int column = 0; column < ColumnCount; ++column) {
        m_arrange[column]->setText(QLatin1Char('&') + captions.at(column));
        m_columnItems[column]->setText(captions.at(column));
    }
}

// ---------------------------------------------------------------------------------------------
// Rows

int MainWindow::rowCount() const
{
    return m_list->items()->count();
}

int MainWindow::rowImage(const QDate &birthdate, const QString &reminderText) const
{
    return MainPictures::rowImageOf(isBirthdayToday(birthdate, m_clock.today()), reminderText == PeopleRows::ReminderMark);
}

QStringList MainWindow::rowTexts(const Person &person, bool onReminderList) const
{
    const QDate birthdate = DateValues::toDate(person.birthdate);
    return {person.name, DateFormat::dateToStr(birthdate, m_regional.current()),
            isValidEmail(person.email) ? person.email : QString(), ageText(birthdate, m_clock.today(), m_languages),
            onReminderList ? PeopleRows::ReminderMark : QString()};
}

void MainWindow::fillListRow(int row, const Person &person, bool onReminderList)
{
    const QStringList texts = rowTexts(person, onReminderList);
    for (int column = 0; column < ColumnCount; ++column)
        m_list->items()->setText(row, column, texts.at(column));
    updateRowIcon(row);
}

void MainWindow::appendPeople(PeopleList people, const QString &path, bool reminderFile)
{
    static_assert(int(NameColumn) == PeopleRows::NameColumn && int(BirthdayColumn) == PeopleRows::BirthdayColumn
                  && int(EmailColumn) == PeopleRows::EmailColumn && int(AgeColumn) == PeopleRows::AgeColumn
                  && int(ReminderColumn) == PeopleRows::ReminderColumn && int(ColumnCount) == PeopleRows::ColumnCount);
    const QDate today = m_clock.today();
    AgeTexts ageTexts(today, m_languages);
    const auto rows = std::make_shared<PeopleRows>(
        std::move(people),
        [&](DateValue birthdate) {
            const QDate date = DateValues::toDate(birthdate);
            QString dateText = DateFormat::dateToStr(date, m_regional.current());
            std::optional<DateValue> value = SortText::readDateTime(dateText, m_regional.current(), today.year());
            return PeopleRows::Day{std::move(dateText), ageTexts.text(date), value,
                                   isBirthdayToday(date, today)};
        },
        [&](const PeopleList &list, std::size_t row) {
            return reminderFile && m_reminderMarks->isReminderPerson(path, list[row]);
        });
    std::vector<qint16> images(rows->people().size());
    for (std::size_t row = 0; row < images.size(); ++row)
        images[row] = static_cast<qint16>(MainPictures::rowImageOf(rows->isBirthdayToday(row), rows->isMarked(row)));
    m_list->items()->addRows(rows, std::move(images));
}

QDate MainWindow::birthdateOfRow(int row) const
{
    const std::optional<DateValue> value = m_list->dateTimeKey(row, BirthdayColumn);
    return value ? DateValues::toDate(*value) : QDate();
}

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
    auto fact = known.find(birthdate.toJulianDay());
    if (fact == known.end())
        fact = known.insert(birthdate.toJulianDay(), compute(birthdate));
    return *fact;
}
} // namespace

void MainWindow::updateRowIcon(int row)
{
    m_list->items()->setImage(row, rowImage(birthdateOfRow(row), m_list->items()->text(row, ReminderColumn)));
}

void MainWindow::refreshAllIcons()
{
    const BusyCursor busy;
    const std::vector<QDate> birthdates = rowBirthdates();
    const QDate today = m_clock.today();
    QHash<qint64, bool> birthdayToday;
    SortableListModel *items = m_list->items();
    m_list->beginUpdate();
    for (int row = 0; row < items->count(); ++row) {
        const bool birthday = birthdates[row].isValid()
                              && dayFact(birthdayToday, birthdates[row],
                                         [&](const QDate &date) { return isBirthdayToday(date, today); });
        const bool marked = items->cellText(row, ReminderColumn) == PeopleRows::ReminderMark;
        items->setImage(row, MainPictures::rowImageOf(birthday, marked));
    }
    m_list->endUpdate();
}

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

void MainWindow::updateAverageAge()
{
    const std::vector<QDate> birthdates = rowBirthdates();
    const QDate today = m_clock.today();
    QHash<qint64, int> years;
    qint64 sum = 0;
    int counted = 0;
    for (const QDate &birthdate : birthdates) {
        if (!birthdate.isValid())
            continue;
        sum += dayFact(years, birthdate, [&](const QDate &date) { return ageInYears(date, today); });
        ++counted;
    }
    const double average = counted > 0 ? static_cast<double>(sum) / counted : 0.0;
    QString text = QString::number(average, 'f', 1);
    text.replace(QLatin1Char('.'), m_regional.current().decimalSeparator);
    m_statusBar->setPanelText(MainStatusBar::AgePanel,
                              Languages::formatText(m_languages.langText(QStringLiteral("TEXT_AverageAge")), {text}));
}

void MainWindow::updatePersonCount()
{
    qsizetype selected = 0;
    for (const QItemSelectionRange &range : m_list->selectionModel()->selection()) {
        if (range.left() == 0)
            selected += range.height();
    }
    const qsizetype count = selected > 0 ? selected : rowCount();
    const char *key = selected > 0 ? (count == 1 ? "TEXT_Selected" : "TEXT_SelectedPlural")
                                   : (count == 1 ? "TEXT_Person" : "TEXT_PersonPlural");
    m_statusBar->setPanelText(
        MainStatusBar::CountPanel,
        Languages::formatText(m_languages.langText(QLatin1StringView(key)), {QString::number(count)}));
}

void MainWindow::updateReminderPanel(bool recount)
{
    if (recount && !m_settings.remindEverybody() && m_reminderMarks)
        m_settings.setRemindPersons(m_reminderMarks->countReminderPersons() > 0);
    QString text;
    if (m_settings.remindEverybody())
        text = m_languages.langText(QStringLiteral("TEXT_ReminderAll"));
    else if (m_settings.remindPersons())
        text = m_languages.langText(QStringLiteral("TEXT_ReminderPersons"));
    m_statusBar->setPanelText(MainStatusBar::ReminderPanel, text);
}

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

void MainWindow::showStatusText(const QString &text)
{
    m_statusBar->showStatusText(text);
}

void MainWindow::showStatusPath(const QString &format, const QString &path)
{
    m_statusBar->showStatusPath(format, path);
}

void MainWindow::setListView(bool listView)
{
    if (listView == isListView())
        return;
    QAbstractItemView *shown = listView ? static_cast<QAbstractItemView *>(m_names) : m_list;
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

void MainWindow::searchDay()
{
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
            dialog->setOpenList(QStringLiteral("** %1 **").arg(name), std::move(people), std::move(marks));
        }
    }
    dialog->exec();
    updateReminderPanel(true);
}

// ---------------------------------------------------------------------------------------------
// Sorting

void MainWindow::prepareSort(int column)
{
    // The day each birth date sorts by is worked out once per row, not in every comparison.
    m_sortKeys.clear();
    m_sortDateOfSort = m_settings.sortDate();
    const bool byDay = column == BirthdayColumn && m_sortDateOfSort != SortDate::ByBirthDate;
    if (!byDay && column != AgeColumn)
        return;
    const QDate today = m_clock.today();
    const SortContext context = m_list->keyContext();
    SortableListModel *items = m_list->items();
    ColumnSortKeys &keys = items->keys(BirthdayColumn);
    m_sortKeys.resize(items->count());
    QHash<qint64, double> movedDays;
    for (int row = 0; row < items->count(); ++row) {
        const std::optional<DateValue> birth = keys.dateTime(row, items->cellText(row, BirthdayColumn), context);
        if (byDay) {
            const qint64 day = birth ? static_cast<qint64>(std::floor(*birth)) : std::numeric_limits<qint64>::min();
            auto moved = movedDays.find(day);
            if (moved == movedDays.end()) {
                const QDate birthdate = birth ? DateValues::toDate(*birth) : QDate();
                moved = movedDays.insert(
                    day, static_cast<double>(birthdayForSorting(birthdate, m_sortDateOfSort, today).toJulianDay()));
            }
            m_sortKeys[row] = *moved;
        } else {
            // A birth date that cannot be read counts as 1 January of year 1.
            m_sortKeys[row] = birth.value_or(NoDate);
        }
    }
}

void MainWindow::sortItems(int row1, int row2, int sortColumn, SortAs &sortAs, int &compResult) const
{
    switch (sortColumn + 1) {
    case BirthdayColumn:
        if (m_sortDateOfSort == SortDate::ByBirthDate || m_sortKeys.empty()) {
            sortAs = SortAs::DateTime;
        } else {
            compResult = SortText::Sign(m_sortKeys[row1] - m_sortKeys[row2]);
            // The same day of the year: the full dates decide.
            if (compResult == 0)
                sortAs = SortAs::DateTime;
        }
        break;
    case AgeColumn:
        // The later birth date is the younger person, who comes first.
        compResult = m_sortKeys.empty() ? 0 : SortText::Sign(m_sortKeys[row2] - m_sortKeys[row1]);
        break;
    default:
        sortAs = SortAs::String;
        break;
    }
}

void MainWindow::sortFinished()
{
    m_sortKeys.clear();
    m_sortKeys.shrink_to_fit();
    markSortColumn(m_list->currentSortColumn());
    QAbstractItemView *shown = isListView() ? static_cast<QAbstractItemView *>(m_names) : m_list;
    if (shown->currentIndex().isValid())
        shown->scrollTo(shown->currentIndex());
}

void MainWindow::markSortColumn(int column)
{
    if (column >= 0 && column < ColumnCount)
        m_arrange[column]->setChecked(true);
}

void MainWindow::markSortDate(int sortDate)
{
    if (sortDate >= 1 && sortDate <= 3)
        m_sortDate[sortDate - 1]->setChecked(true);
}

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

void MainWindow::sortByDate(int sortDate)
{
    try {
        markSortDate(sortDate);
        m_settings.setSortDate(sortDate);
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
    m_list->setColumnOrder(ColumnLayout::parseColumnOrder(
        m_store.readString(General, QStringLiteral("Column Order"), QStringLiteral("0,1,2,3,4"))));
    const QList<int> widths = ColumnLayout::parseColumnWidths(
        m_store.readString(General, QStringLiteral("Column Width"), QStringLiteral("150,100,120,60,0")));
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, widths.at(column));

    const int sortColumn = ColumnLayout::clampSortColumn(m_store.readInteger(General, QStringLiteral("Column Sort"), 0));
    m_list->setUpdatesEnabled(false);
    m_list->setCurrentSortAscending(m_store.readBool(General, QStringLiteral("Column Sort Ascending"), true));
    m_list->setCurrentSortColumn(sortColumn);
    m_list->setShowSortArrows(true);
    markSortColumn(sortColumn);
    m_list->setUpdatesEnabled(true);

    markSortDate(m_settings.sortDate());
    m_viewStatusbar->setChecked(m_store.readBool(General, QStringLiteral("Statusbar"), true));
    m_viewToolbar->setChecked(m_store.readBool(General, QStringLiteral("Toolbar"), true));
    setListView(m_store.readBool(General, QStringLiteral("View List"), false));
}

void MainWindow::writeColumnLayout()
{
    if (!m_settings.saveSettings())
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
        m_store.writeInteger(QStringLiteral("Sort Date"), m_settings.sortDate());
        m_store.closeKey();
    } catch (const RegistryError &error) {
        DEBUG_LOG(QStringLiteral("Error saving the column layout: %1").arg(QString::fromUtf8(error.what())));
    }
}

void MainWindow::refreshFlagAndNameDay()
{
    CalendarPictures::showFlagPicture(m_flag, m_clock, m_settings.country(), m_languages);
    const QString names = NameDays::todaysNames(m_clock, m_settings.showNameDays(), m_settings.nameDayFile());
    m_nameDay->setText(names);
    m_nameDay->setVisible(!names.isEmpty());
}

void MainWindow::refreshNewDay()
{
    refreshFlagAndNameDay();
    refreshAges();
    updateAverageAge();
    refreshAllIcons();
    updateDatePanel();
}

void MainWindow::retranslate()
{
    m_regional.translateMonthAndDayNames();
    captionColumns();
    setHints();
    updatePersonCount();
    refreshAges();
    updateAverageAge();
    updateReminderPanel(false);
    refreshFlagAndNameDay();
    updateCaption(documentName(), true);
}

// ---------------------------------------------------------------------------------------------
// Events

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The close box hides the window; only the orderly end closes it.
    if (m_ended) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    hideToTray();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateLockKeys();
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        emit minimised();
    QMainWindow::changeEvent(event);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        m_fitColumns->start();
    // Keys of a name being edited come here too when its editor leaves them (Enter does): they
    // belong to the editor, not to the list.
    const bool keyOfList = QApplication::focusWidget() == watched;
    // The window sees the keys pressed in its lists before they do.
    if (event->type() == QEvent::KeyPress)
        updateLockKeys();
    if (event->type() == QEvent::KeyPress && keyOfList) {
        const auto *key = static_cast<QKeyEvent *>(event);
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
        if (key->isAutoRepeat() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return QMainWindow::eventFilter(watched, event);
        switch (key->key()) {
        case Qt::Key_Insert:
        case Qt::Key_F5:
            addPerson();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_F6:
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

QString MainWindow::guideFile() const
{
    return m_languages.guideFileName(m_settings.programFolder());
}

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

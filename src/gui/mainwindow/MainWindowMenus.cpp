// The main window's menus, toolbar, list pop-up menu and their hints.

#include "gui/mainwindow/MainWindow.h"

#include "gui/dialogs/AboutDialog.h"
#include "gui/output/ListPrinter.h"
#include "gui/internet/UpdateCommand.h"
#include "calendar/NameDays.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "listview/ColumnLayout.h"
#include "gui/pictures/MainPictures.h"
#include "gui/mainwindow/MainStatusBar.h"
#include "gui/listview/SortableListView.h"

#include <QActionGroup>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

namespace {
// One language key per column, in column order; captionColumns uses the same index for the list's
// column caption, the Arrange item and the pop-up's column item, so this order must follow the
// column numbers.
const char *const columnKeys[MainWindow::ColumnCount] = {"COLUMN_Name", "COLUMN_Birthday", "COLUMN_Email", "COLUMN_Age",
                                                       "COLUMN_Reminder"};

// The short part of a hint text (before "|") and the long part (after it, or the whole text).
QString shortHint(const QString &hint)
{
    // Everything before the first "|", or the whole text when there is none; for "Save|Saves the
    // list" this gives "Save".
    return hint.section(QLatin1Char('|'), 0, 0);
}

// Everything after the first "|", trimmed; with no bar the whole text is trimmed and used. "Save|
// Saves the list" gives "Saves the list".
QString longHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return (bar < 0 ? hint : hint.mid(bar + 1)).trimmed();
}
} // namespace

// Makes an action owned by the window without setting its text. The caption key is only recorded
// as a "name=key" line in m_captionMap, so the visible caption comes from that map elsewhere. The
// hint key is remembered per action for setHints. A null menu leaves the item unplaced, and a null
// caption key records no line.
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

// Top-level menus get the window as parent, submenus their parent menu, to which they are also
// added at once. Unlike menuItem, a caption line is always recorded.
QMenu *MainWindow::subMenu(QMenu *parent, const char *name, const char *captionKey)
{
    auto *menu = parent ? new QMenu(parent) : new QMenu(this);
    menu->setObjectName(QLatin1StringView(name));
    m_captionMap += QLatin1StringView(name) + QLatin1Char('=') + QLatin1StringView(captionKey) + QLatin1Char('\n');
    if (parent)
        parent->addMenu(menu);
    return menu;
}

// Connects to m_toolbar and m_statusBar, so both must exist before this runs. The menus, toolbar
// pop-up, list pop-up and printer all place or connect these actions, so this must come before
// createMenus, createListPopup and createPrinter.
void MainWindow::createActions()
{
    // The items are made here and placed in the menus below; the menus that hold them are made
    // first so that every item has its place.
    // The desktop's standard keys where the program names none of its own.
    m_fileNew = menuItem(nullptr, "menuFileNew", "MAIN_FileNewCaption", "MAIN_FileNewHint");
    // The desktop's standard key for "new".
    m_fileNew->setShortcut(QKeySequence::New);
    m_fileOpen = menuItem(nullptr, "menuFileOpen", "MAIN_FileOpenCaption", "MAIN_FileOpenHint");
    m_fileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_fileOpenAddressBook =
        menuItem(nullptr, "menuFileOpenAddressBook", "MAIN_FileOpenAddressBookCaption", "MAIN_FileOpenAddressBookHint");
    // Enabled once the window has the network and the secret store.
    m_fileOpenAddressBook->setEnabled(false);
    m_fileSave = menuItem(nullptr, "menuFileSave", "MAIN_FileSaveCaption", "MAIN_FileSaveHint");
    m_fileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_fileSaveAs = menuItem(nullptr, "menuFileSaveAs", "MAIN_FileSaveAsCaption", "MAIN_FileSaveAsHint");
    m_fileSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_filePrint = menuItem(nullptr, "menuFilePrint", "MAIN_FilePrintCaption", "MAIN_FilePrintHint");
    m_filePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_fileInsert = menuItem(nullptr, "menuFileInsert", "MAIN_FileInsertCaption", "MAIN_FileInsertHint");
    m_fileClose = menuItem(nullptr, "menuFileClose", "MAIN_FileCloseCaption", "MAIN_FileCloseHint");
    // Exit reuses the tray's close caption and has no hint key, so setHints never gives it a
    // status tip.
    m_fileExit = menuItem(nullptr, "menuFileExit", "MAIN_TrayCloseCaption", nullptr);
    m_fileExit->setShortcut(QKeySequence::Quit);

    m_editAdd = menuItem(nullptr, "menuEditAdd", "MAIN_EditAddCaption", "MAIN_EditAddHint");
    m_editAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    m_editDelete = menuItem(nullptr, "menuEditDelete", "MAIN_EditDeleteCaption", "MAIN_EditDeleteHint");
    m_editDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_editRename = menuItem(nullptr, "menuEditRename", "MAIN_EditEditCaption", "MAIN_EditEditHint");
    m_editEmail = menuItem(nullptr, "menuEditEmail", "MAIN_EditEmailCaption", "MAIN_EditEmailHint");
    m_editReminder = menuItem(nullptr, "menuEditReminder", "MAIN_EditReminderCaption", "MAIN_EditReminderHint");
    m_editReminder->setCheckable(true);
    m_editProperties = menuItem(nullptr, "menuEditProperties", "MAIN_EditPropertiesCaption", "MAIN_EditPropertiesHint");
    // Alt+Return, the usual key for properties.
    m_editProperties->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    m_editSelectAll = menuItem(nullptr, "menuEditSelectAll", "MAIN_EditSelectAllCaption", "MAIN_EditSelectAllHint");
    m_editSelectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    m_editInvertSelect =
        menuItem(nullptr, "menuEditInvertSelect", "MAIN_EditInvertSelectCaption", "MAIN_EditInvertSelectHint");

    m_searchFind = menuItem(nullptr, "menuSearchSearch", "MAIN_SearchSearchCaption", "MAIN_SearchSearchHint");
    m_searchFind->setShortcut(QKeySequence::Find);
    m_searchNext = menuItem(nullptr, "menuSearchNext", "MAIN_SearchNextCaption", "MAIN_SearchNextHint");
    // F3 first, so that the menu shows it; the desktop's other keys for it work too.
    QList<QKeySequence> findNext{QKeySequence(Qt::Key_F3)};
    // The desktop's bindings may already contain F3; the check keeps it from being listed twice.
    // If they are F3 and Ctrl+G, the list stays F3, Ctrl+G.
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::FindNext)) {
        if (!findNext.contains(key))
            findNext.append(key);
    }
    // The first shortcut in the list is the primary one, which is why F3 was put first.
    m_searchNext->setShortcuts(findNext);
    m_searchDay = menuItem(nullptr, "menuSearchDay", "MAIN_SearchDayCaption", "MAIN_SearchDayHint");
    connect(m_searchDay, &QAction::triggered, this, &MainWindow::searchDay);
    m_reminderToday = menuItem(nullptr, "menuReminderToday", "MAIN_ReminderTodayCaption", "MAIN_ReminderTodayHint");
    m_reminderComing = menuItem(nullptr, "menuReminderComing", "MAIN_ReminderComingCaption", "MAIN_ReminderComingHint");
    m_reminderPassed = menuItem(nullptr, "menuReminderPassed", "MAIN_ReminderPassedCaption", "MAIN_ReminderPassedHint");

    m_viewToolbar = menuItem(nullptr, "menuViewToolbar", "MAIN_ViewToolbarCaption", "MAIN_ViewToolbarHint");
    m_viewToolbar->setCheckable(true);
    // The toolbar starts visible, so the check mark starts on; every later toggle is passed to
    // setVisible.
    m_viewToolbar->setChecked(true);
    connect(m_viewToolbar, &QAction::toggled, m_toolbar, &QWidget::setVisible);
    m_viewStatusbar = menuItem(nullptr, "menuViewStatusbar", "MAIN_ViewStatusbarCaption", "MAIN_ViewStatusbarHint");
    m_viewStatusbar->setCheckable(true);
    m_viewStatusbar->setChecked(true);
    connect(m_viewStatusbar, &QAction::toggled, m_statusBar, &QWidget::setVisible);
    // A QActionGroup is exclusive by default, so List and Details behave as one radio pair in
    // every menu that holds them.
    auto *views = new QActionGroup(this);
    m_viewList = menuItem(nullptr, "menuViewList", "MAIN_ViewListCaption", "MAIN_ViewListHint");
    m_viewDetails = menuItem(nullptr, "menuViewDetails", "MAIN_ViewDetailsCaption", "MAIN_ViewDetailsHint");
    for (QAction *view : {m_viewList, m_viewDetails}) {
        view->setCheckable(true);
        views->addAction(view);
        // Passes true for the List item and false for Details.
        connect(view, &QAction::triggered, this, [this, view]() { setListView(view == m_viewList); });
    }
    // setChecked does not emit triggered, so this marks Details without calling setListView.
    m_viewDetails->setChecked(true);
    m_viewOptions = menuItem(nullptr, "menuViewOptions", "MAIN_ViewOptionsCaption", "MAIN_ViewOptionsHint");
    // Opens the options with an empty string as its argument.
    connect(m_viewOptions, &QAction::triggered, this, [this] { showOptions(QString()); });

    // "Arrange by" and "Sort date" items are shared by the View menu and the list's pop-up menu,
    // so their radio marks move in both at once. Their captions follow the column captions.
    auto *arrange = new QActionGroup(this);
    for (int column = 0; column < ColumnCount; ++column) {
        // Has no name and no caption key: the object name is set just below with the column
        // number, and the text comes from captionColumns. All these items share one hint key.
        QAction *item = menuItem(nullptr, nullptr, nullptr, "MAIN_ViewArrangeHint");
        // Column 2, for example, becomes "menuArrange2".
        item->setObjectName(QStringLiteral("menuArrange%1").arg(column));
        item->setCheckable(true);
        arrange->addAction(item);
        connect(item, &QAction::triggered, this, [this, column]() { arrangeBy(column); });
        m_arrange[column] = item;
    }
    // Each row gives the object name, caption key and hint key of one sort-date item.
    static const char *const sortDateItems[3][3] = {
        {"menuSortByYear", "MAIN_SortByYearCaption", "MAIN_SortByYearHint"},
        {"menuSortByMonth", "MAIN_SortByMonthCaption", "MAIN_SortByMonthHint"},
        {"menuSortByBirthday", "MAIN_SortByBirthdayCaption", "MAIN_SortByBirthdayHint"}};
    auto *sortDates = new QActionGroup(this);
    for (int i = 0; i < 3; ++i) {
        QAction *item = menuItem(nullptr, sortDateItems[i][0], sortDateItems[i][1], sortDateItems[i][2]);
        item->setCheckable(true);
        sortDates->addAction(item);
        // sortByDate gets 1 to 3, not 0 to 2: year is 1, month 2, birthday 3.
        connect(item, &QAction::triggered, this, [this, i]() { sortByDate(i + 1); });
        m_sortDate[i] = item;
    }

    m_helpGuide = menuItem(nullptr, "menuHelpGuide", "MAIN_HelpGuideCaption", "MAIN_HelpGuideHint");
    m_helpGuide->setShortcut(QKeySequence::HelpContents);
    connect(m_helpGuide, &QAction::triggered, this, &MainWindow::openGuide);
    // No hint key here; setHints sets this item's status tip itself, because the text is formatted
    // with the homepage address.
    m_helpHomepage = menuItem(nullptr, "menuHelpHomepage", "MAIN_HelpHomepageCaption", nullptr);
    connect(m_helpHomepage, &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral(VORNELLE_HOMEPAGE))); });
    m_helpCheckUpdate = menuItem(nullptr, "menuHelpCheckUpdate", "MAIN_HelpCheckUpdateCaption", "MAIN_HelpCheckUpdateHint");
    m_helpAbout = menuItem(nullptr, "menuHelpAbout", "MAIN_HelpAboutCaption", "MAIN_HelpAboutHint");
    // A new dialog is made on each trigger, parented to the window; open() returns at once.
    connect(m_helpAbout, &QAction::triggered, this, [this] { (new AboutDialog(m_languages, this))->open(); });

    // Options needs the dialog's services; the window enables it when they are given.
    m_viewOptions->setEnabled(false);
}

// Fills the menus with the items from createActions and adds the five top menus to the menu bar at
// the end.
void MainWindow::createMenus()
{
    QMenu *file = subMenu(nullptr, "mnuFile", "MAIN_FileCaption");
    m_fileMenu = file;
    file->addActions({m_fileNew, m_fileOpen, m_fileOpenAddressBook});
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
    // subMenu adds the reminder submenu to Search at once, so it comes before the Day item added
    // after it.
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
    // Both submenus are added to View here, Arrange above Sort date.
    m_arrangeMenu = subMenu(view, "mnuViewArrange", "MAIN_ViewArrangeCaption");
    m_sortDateMenu = subMenu(view, "mnuViewSortDate", "MAIN_ViewSortDateCaption");
    // These are the same action objects the list pop-up holds, so a check made in one shows in the
    // other.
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

    // Menu bar order: File, Edit, Search, View, Help.
    for (QMenu *menu : {file, edit, search, view, help})
        menuBar()->addMenu(menu);
}

// The toolbar buttons have pictures but no text, and all start disabled; their enabled state is
// set elsewhere, and their tooltips come from setHints.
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
    // Picture keys differ from button names in places: Find uses "QUERY" and Delete uses "REMOVE".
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

    // A widget rather than an action; InstantPopup opens its menu on any click, since it has no
    // action of its own.
    m_viewsButton->setObjectName(QStringLiteral("pbViews"));
    m_viewsButton->setIcon(MainPictures::picture(QStringLiteral("VIEWS")));
    m_viewsButton->setAutoRaise(true);
    m_viewsButton->setPopupMode(QToolButton::InstantPopup);
    auto *viewsMenu = new QMenu(m_viewsButton);
    // The same List and Details actions as the View menu, so the radio mark matches there.
    viewsMenu->addActions({m_viewList, m_viewDetails});
    m_viewsButton->setMenu(viewsMenu);
    m_toolbar->addWidget(m_viewsButton);

    // Flag and name day sit in a box of their own: a toolbar hides only whole items.
    auto *day = new QWidget;
    // The toolbar takes ownership of the box when it is added below.
    auto *layout = new QHBoxLayout(day);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    m_flag->setObjectName(QStringLiteral("imgFlag"));
    m_nameDay->setObjectName(QStringLiteral("lblNameDay"));
    // Copies the label's font and only switches on bold.
    QFont bold = m_nameDay->font();
    bold.setBold(true);
    m_nameDay->setFont(bold);
    layout->addWidget(m_flag);
    layout->addWidget(m_nameDay);
    m_toolbar->addWidget(day);
}

// Builds the normal pop-up set, saves it, then appends one check item per column. popupAboutToShow
// later swaps between the two sets.
void MainWindow::createListPopup()
{
    m_popup->setObjectName(QStringLiteral("popupList"));
    m_popup->addAction(m_editProperties);
    // The default action is drawn in bold.
    m_popup->setDefaultAction(m_editProperties);
    m_popup->addSeparator();
    m_popup->addActions({m_editAdd, m_editDelete, m_editRename, m_editEmail, m_editReminder});
    m_popup->addSeparator();
    // subMenu adds the submenu's own action to the pop-up, so the saved set below includes both
    // submenus.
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
    // actions() also returns separators as actions, so adding this list back restores the layout.
    // It is saved before the column items are added, so it holds only the normal set.
    m_popupNormalItems = m_popup->actions();

    for (int column = 0; column < ColumnCount; ++column) {
        QAction *item = m_popup->addAction(QString());
        item->setObjectName(QStringLiteral("popupColumn%1").arg(column));
        item->setCheckable(true);
        // The Name column cannot be hidden: its item stays checked and disabled and gets no
        // connection.
        if (column == NameColumn) {
            item->setChecked(true);
            item->setEnabled(false);
        } else {
            // triggered carries the new check state, so unchecking passes false and hides the
            // column.
            connect(item, &QAction::triggered, this, [this, column](bool shown) { toggleColumn(column, shown); });
        }
        m_columnItems[column] = item;
    }
    connect(m_popup, &QMenu::aboutToShow, this, &MainWindow::popupAboutToShow);
}

// Sets up printing. The source lambda gathers the data only when called, so every print sees the
// current list, selection and files.
void MainWindow::createPrinter()
{
    const auto source = [this]() {
        PrintSource source;
        // Empty for a list that has no file name; no file is then appended below.
        source.documentName = m_fileName;
        // The reminder files come first, then the current file, if it has a name.
        if (m_reminderFiles)
            source.listFiles = m_reminderFiles->reminderFiles();
        if (!m_fileName.isEmpty())
            source.listFiles << m_fileName;
        SortableListModel *items = m_list->items();
        source.rows.reserve(static_cast<std::size_t>(items->count()));
        // One name-and-birthday pair per row, in model order.
        for (int row = 0; row < items->count(); ++row)
            source.rows.push_back({items->text(row, NameColumn), items->text(row, BirthdayColumn)});
        // One index per selected row. Sorting gives model order rather than the order of
        // selection: selecting row 5 and then row 2 yields rows 2 and 5.
        QModelIndexList selected = m_list->selectionModel()->selectedRows(NameColumn);
        std::sort(selected.begin(), selected.end());
        for (const QModelIndex &index : std::as_const(selected))
            source.selectedRows.push_back(source.rows[static_cast<std::size_t>(index.row())]);
        return source;
    };
    const auto statusText = [this](const QString &text) {
        // An empty text clears the printing status, and the person count is shown again in its
        // place.
        showStatusText(text);
        if (text.isEmpty())
            updatePersonCount();
    };
    // The printer is parented to the window and gets the services and both lambdas.
    m_printer = new ListPrinter({m_languages, m_settings, m_regional, m_clock, m_messenger, m_listFiles.saving(),
                                 source, statusText},
                                this);
    // The menu item and the toolbar button differ only in the flag they pass to print.
    connect(m_filePrint, &QAction::triggered, this, [this]() { m_printer->print(true); });
    connect(m_tbPrint, &QAction::triggered, this, [this]() { m_printer->print(false); });
    SortableListModel *items = m_list->items();
    // Any added, removed or reset rows re-check whether printing is possible.
    connect(items, &QAbstractItemModel::rowsInserted, this, &MainWindow::updatePrintEnabled);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &MainWindow::updatePrintEnabled);
    connect(items, &QAbstractItemModel::modelReset, this, &MainWindow::updatePrintEnabled);
    // Sets the starting state for the list as it is now.
    updatePrintEnabled();
}

void MainWindow::createUpdateCommand()
{
    m_updateCommand =
        new UpdateCommand({m_languages, m_regional, m_messenger, m_listFiles.saving()}, this);
    // The Help item starts the update check directly.
    connect(m_helpCheckUpdate, &QAction::triggered, m_updateCommand, &UpdateCommand::checkForUpdates);
}

// Keeps the Print item and the Print button enabled together.
void MainWindow::updatePrintEnabled()
{
    // Printing needs rows.
    const bool enabled = rowCount() > 0;
    // Returns early when nothing changes, so setHints, which walks every hint key, runs only on a
    // real change.
    if (enabled == m_filePrint->isEnabled() && enabled == m_tbPrint->isEnabled())
        return;
    m_filePrint->setEnabled(enabled);
    m_tbPrint->setEnabled(enabled);
    // Status tips depend on the enabled state, so they must be refreshed.
    setHints();
}

// m_columnMenuNext is cleared as soon as it is read, so one request gives the column set for the
// next showing only.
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
        // Check marks follow the stored widths: a column of width 0 shows unchecked. Name is
        // always checked.
        if (column != NameColumn)
            m_columnItems[column]->setChecked(columnWidth(column) > 0);
    }
}

// Showing a column gives it the default width from ColumnLayout, not the width it had before it
// was hidden.
void MainWindow::toggleColumn(int column, bool shown)
{
    setColumnWidth(column, shown ? ColumnLayout::DisplayWidths[column] : 0);
}

// The stored, chosen width; fitColumns may show the column wider than this.
int MainWindow::columnWidth(int column) const
{
    return m_columnWidths[column];
}

// Clears the user-sized mark so fitColumns may widen this column again. m_fittingColumns is true
// only while the view is changed here, as in fitColumns. The fitting itself is left to
// m_fitColumns rather than done here.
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
    // Walks the columns in visual order, so shown.last() is the rightmost column on screen even
    // after the user moves columns. Hidden and zero-width columns are skipped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!m_list->isColumnHidden(column) && m_columnWidths[column] > 0)
            shown << column;
    }
    if (shown.isEmpty())
        return;
    // Works on a copy, so m_columnWidths keeps the chosen widths.
    std::array<int, ColumnCount> widths = m_columnWidths;
    // Room is the viewport width less the stored widths; it is negative when the columns already
    // overflow.
    int room = m_list->viewport()->width();
    for (const int column : std::as_const(shown))
        room -= widths[column];
    std::vector<std::pair<int, int>> lacking; // what a column lacks, the column
    for (const int column : std::as_const(shown)) {
        // A column wants the larger of its content width and its header's size hint.
        const int wanted = std::max(m_list->contentWidth(column), header->sectionSizeHint(column));
        if (!m_columnSizedByUser[column] && wanted > widths[column])
            lacking.emplace_back(wanted - widths[column], column);
    }
    // Pairs sort by lack first, so the smallest need is met first. With 50 pixels of room, Age
    // lacking 10 and E-mail lacking 100, Age gets 10, E-mail gets 40, and the room is then 0.
    std::sort(lacking.begin(), lacking.end());
    for (const auto &[lack, column] : lacking) {
        // Clamping room at 0 keeps an overflowing list from shrinking any column.
        const int more = std::min(lack, std::max(room, 0));
        widths[column] += more;
        room -= more;
    }
    // Leftover room goes to the rightmost shown column: with 30 pixels left, it grows by 30.
    if (room > 0)
        widths[shown.last()] += room;
    m_fittingColumns = true;
    for (const int column : std::as_const(shown)) {
        // Only widths that differ are set, to avoid needless resizes.
        if (m_list->columnWidth(column) != widths[column])
            m_list->setColumnWidth(column, widths[column]);
    }
    m_fittingColumns = false;
}

// The first request for a key looks it up in m_languages and stores the text; later requests
// return the stored text.
const QString &MainWindow::hintText(const QString &key)
{
    auto known = m_hintTexts.constFind(key);
    if (known == m_hintTexts.cend())
        known = m_hintTexts.insert(key, m_languages.langText(key));
    return *known;
}

void MainWindow::setHints()
{
    // A hint shows in the status bar only while its item is enabled. The states change often,
    // the language seldom: its texts are looked up once.
    for (auto it = m_hintKeys.cbegin(); it != m_hintKeys.cend(); ++it)
        it.key()->setStatusTip(it.key()->isEnabled() ? longHint(hintText(it.value())) : QString());
    const std::pair<QAction *, const char *> buttons[] = {
        {m_tbNew, "MAIN_pbNewHint"},      {m_tbOpen, "MAIN_pbOpenHint"},     {m_tbSave, "MAIN_pbSaveHint"},
        {m_tbPrint, "MAIN_pbPrintHint"},  {m_tbFind, "MAIN_pbSearchHint"},   {m_tbAdd, "MAIN_pbAddHint"},
        {m_tbDelete, "MAIN_pbDeleteHint"}, {m_tbProperties, "MAIN_pbPropertiesHint"}};
    // The buttons show pictures only: their hint is also the name a screen reader says.
    for (const auto &[button, key] : buttons) {
        // Toolbar buttons get only the short part, as a tooltip.
        const QString hint = shortHint(hintText(QLatin1StringView(key)));
        button->setToolTip(hint);
        // widgetForAction gives the tool button behind the action; the check skips actions with no
        // widget.
        if (QWidget *widget = m_toolbar->widgetForAction(button))
            widget->setAccessibleName(hint);
    }
    m_viewsButton->setToolTip(shortHint(hintText(QStringLiteral("MAIN_pbViewsHint"))));
    // The views button's accessible name is the tooltip just set.
    m_viewsButton->setAccessibleName(m_viewsButton->toolTip());
    m_nameDay->setToolTip(shortHint(hintText(QStringLiteral("MAIN_NameDayHint"))));
    // The homepage hint is formatted with the homepage address as its argument before its long
    // part is taken.
    m_helpHomepage->setStatusTip(longHint(Languages::formatText(
        hintText(QStringLiteral("MAIN_HelpHomepageHint")), {QStringLiteral(VORNELLE_HOMEPAGE)})));

    // One hint key per status bar panel, in panel order; the array size ties the count to
    // MainStatusBar::PanelCount.
    static const char *const panelHints[MainStatusBar::PanelCount] = {
        "MAIN_StatusAgeHint", "MAIN_StatusCountHint", "MAIN_StatusReminderHint",
        "MAIN_StatusCapsHint", "MAIN_StatusNumHint", "MAIN_StatusDateHint"};
    for (int panel = 0; panel < MainStatusBar::PanelCount; ++panel)
        m_statusBar->setPanelHint(static_cast<MainStatusBar::Panel>(panel),
                                  hintText(QLatin1StringView(panelHints[panel])));
}

void MainWindow::captionColumns()
{
    QStringList captions;
    for (const char *key : columnKeys)
        captions << m_languages.langText(QLatin1StringView(key));
    // The column captions go to the list model in columnKeys order.
    m_list->items()->setColumnCaptions(captions, KeyTextCount);
    for (int column = 0; column < ColumnCount; ++column) {
        // The "&" makes the caption's first letter the item's keyboard mnemonic: "Name" becomes
        // "&Name", opened with N. The pop-up's column items get the plain caption.
        m_arrange[column]->setText(QLatin1Char('&') + captions.at(column));
        m_columnItems[column]->setText(captions.at(column));
    }
}

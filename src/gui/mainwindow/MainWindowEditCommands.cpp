// The main window's edit, find and reminder commands: what changes or uses the rows of the list.

#include "gui/mainwindow/MainWindow.h"

#include "core/Clock.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/EmailAddress.h"
#include "core/Messenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "gui/BusyCursor.h"
#include "gui/dialogs/CongratulationsDialog.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/listview/SortableListView.h"
#include "listview/PeopleRows.h"
#include "gui/mainwindow/MainStatusBar.h"
#include "gui/mainwindow/NameEditDelegate.h"
#include "gui/search/FindDialog.h"
#include "languages/Languages.h"
#include "listview/RowFinder.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderScan.h"
#include "reminders/TrayToolTip.h"
#include "gui/mainwindow/TrayIcon.h"
#include "reminders/ReminderWindow.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

namespace {
// A name edited in place is cut to this many characters.
constexpr int MaxNameLength = 80;
} // namespace

// Wires the edit, search and reminder actions and their toolbar twins to their slots, sets up
// in-place name editing and keeps the menu states current. It reads m_list->selectionModel(),
// m_list->items() and m_popup, so the list, its model and the popup menu must exist before the
// call.
void MainWindow::connectEditCommands()
{
    connect(m_editAdd, &QAction::triggered, this, &MainWindow::addPerson);
    connect(m_tbAdd, &QAction::triggered, this, &MainWindow::addPerson);
    connect(m_editDelete, &QAction::triggered, this, &MainWindow::deleteSelectedPersons);
    connect(m_tbDelete, &QAction::triggered, this, &MainWindow::deleteSelectedPersons);
    connect(m_editRename, &QAction::triggered, this, &MainWindow::renameSelectedPerson);
    connect(m_editEmail, &QAction::triggered, this, &MainWindow::sendEmailToSelected);
    // The item's check mark flips with the click; the new state is what the rows get.
    connect(m_editReminder, &QAction::triggered, this, &MainWindow::markSelectedForReminder);
    connect(m_editProperties, &QAction::triggered, this, &MainWindow::showProperties);
    connect(m_tbProperties, &QAction::triggered, this, &MainWindow::showProperties);
    connect(m_editSelectAll, &QAction::triggered, this, &MainWindow::selectAllRows);
    connect(m_editInvertSelect, &QAction::triggered, this, &MainWindow::invertSelection);
    connect(m_searchFind, &QAction::triggered, this, &MainWindow::showFindDialog);
    connect(m_tbFind, &QAction::triggered, this, &MainWindow::showFindDialog);
    connect(m_searchNext, &QAction::triggered, this, &MainWindow::findNext);
    // Closes the reminder window's dialog first, then runs the check as manual: manual greets
    // everybody and reports when no one is found.
    connect(m_reminderToday, &QAction::triggered, this, [this]() {
        if (m_reminderWindow)
            m_reminderWindow->closeReminderDialog();
        runBirthdayCheck(true);
    });
    connect(m_reminderComing, &QAction::triggered, this, &MainWindow::showComingBirthdays);
    connect(m_reminderPassed, &QAction::triggered, this, &MainWindow::showPassedBirthdays);

    // The names are edited in place in both views; the window decides what becomes of the text.
    // Each view needs a delegate of its own: a delegate's editor reports to every view it serves.
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_list), static_cast<QAbstractItemView *>(m_names)}) {
        // Each delegate's nameEdited signal ends in finishRename, which gets the row number and
        // the new text.
        auto *editor = new NameEditDelegate(view);
        view->setItemDelegateForColumn(NameColumn, editor);
        // With no edit triggers, neither a click nor a key opens the editor; only
        // renameSelectedPerson opens it, through edit().
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(editor, &NameEditDelegate::nameEdited, this, &MainWindow::finishRename);
    }
    // showProperties works from the selection, not from the clicked index, so a double click acts
    // on the selected row.
    connect(m_list, &QAbstractItemView::doubleClicked, this, &MainWindow::showProperties);
    connect(m_names, &QAbstractItemView::doubleClicked, this, &MainWindow::showProperties);

    // The states follow every change of rows and selection, so that the shortcuts never run a
    // command that the menu would show disabled.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::refreshEditMenu);
    // Adding, removing or resetting rows changes the counts that Find, Select All and Invert
    // Selection depend on, so both menus are refreshed on each of these signals.
    SortableListModel *items = m_list->items();
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(items, signal, this, [this]() {
            refreshEditMenu();
            refreshSearchMenu();
        });
    }
    connect(items, &QAbstractItemModel::modelReset, this, [this]() {
        refreshEditMenu();
        refreshSearchMenu();
    });
    // Only the menu bar's direct child menus are searched, and they are matched by object name; a
    // menu with any other name gets no refresh before it shows.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
        if (menu->objectName() == QLatin1StringView("mnuEdit"))
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::refreshEditMenu);
        else if (menu->objectName() == QLatin1StringView("mnuSearch"))
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::refreshSearchMenu);
    }
    // The popup shows Properties as its default action, and that default is set in
    // refreshEditMenu, so the popup needs the refresh too.
    connect(m_popup, &QMenu::aboutToShow, this, &MainWindow::refreshEditMenu);
    // Sets the first states before any signal has fired.
    refreshEditMenu();
    refreshSearchMenu();
}

// Keeps the scan, the reminder window and the congratulations services by address, so all three
// must outlive their use by this window. Until this runs, m_reminderScan is null and
// refreshReminderMenu keeps every reminder command disabled.
void MainWindow::setReminderCommands(ReminderScan &scan, ReminderWindow &window,
                                     const CongratulationsServices &congratulations)
{
    m_reminderScan = &scan;
    m_reminderWindow = &window;
    m_congratulations = &congratulations;
    // The icon's tooltip names the birthdays the last automatic scan found.
    connect(&scan, &ReminderScan::scanned, this, [this](const ReminderHits &hits) {
        // The tooltip is built when each scan reports, with today's date and the regional settings
        // current at that moment.
        m_trayIcon->setToolTip(TrayToolTip::text(hits, m_clock.today(), m_languages, m_regional.current()));
    });
    // refreshSearchMenu ends in refreshReminderMenu, so the reminder commands can become enabled
    // now that a scan exists.
    refreshSearchMenu();
}

// ---------------------------------------------------------------------------------------------
// Menu states

QList<int> MainWindow::selectedRowNumbers() const
{
    // selectedRows returns one index for each row whose columns are all selected, so a row with
    // only some cells selected is not counted.
    QList<int> rows;
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows(NameColumn))
        rows << index.row();
    // Sorted ascending so that first() is the topmost row: a selection made on row 7 and then row
    // 2 gives {2, 7}.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void MainWindow::refreshEditMenu()
{
    // Every edit command's state is worked out again from the current selection, the document
    // state and the row texts.
    const QList<int> selected = selectedRowNumbers();
    const qsizetype count = selected.size();
    const bool editable = m_documentActive && !m_readOnly;
    const SortableListModel *items = m_list->items();

    // Adding needs an editable document, a properties service and room for one more row;
    // listSizeAllows(false) never asks the user.
    const bool canAdd = editable && m_properties && listSizeAllows(false);
    m_editAdd->setEnabled(canAdd);
    m_tbAdd->setEnabled(canAdd);
    // The item is enabled when any selected row has an address, whether or not the document is
    // editable; sendEmailToSelected checks each address's validity later.
    const bool anyEmail = std::any_of(selected.cbegin(), selected.cend(), [items](int row) {
        return !items->cellText(row, EmailColumn).isEmpty();
    });
    m_editEmail->setEnabled(anyEmail);
    m_editDelete->setEnabled(editable && count > 0);
    m_tbDelete->setEnabled(editable && count > 0);
    // Renaming works on exactly one row; with none or several the command is off.
    m_editRename->setEnabled(editable && count == 1);
    const bool canShow = m_properties && count == 1;
    m_editProperties->setEnabled(canShow);
    m_tbProperties->setEnabled(canShow);
    // The popup's default item is Properties only when exactly one row is selected; otherwise it
    // has none.
    m_popup->setDefaultAction(canShow ? m_editProperties : nullptr);

    // The mark is only offered for a file registered as a reminder file, so an untitled list never
    // offers it.
    const bool reminderFile = m_reminderFiles && !m_fileName.isEmpty() && m_reminderFiles->isReminderFile(m_fileName);
    m_editReminder->setEnabled(count > 0 && reminderFile);
    bool checked = false;
    // One row shows checked only with the exact mark text; several show checked only when every
    // reminder cell is non-empty. With two of three selected rows marked, the item shows
    // unchecked, so the next click flips it to checked and marks all three.
    if (count == 1)
        checked = items->cellText(selected.first(), ReminderColumn) == PeopleRows::ReminderMark;
    else if (count > 1)
        checked = std::all_of(selected.cbegin(), selected.cend(), [items](int row) {
            return !items->cellText(row, ReminderColumn).isEmpty();
        });
    m_editReminder->setChecked(checked);

    // Select All turns off once every row is selected, for example when 12 of 12 rows are
    // selected.
    m_editSelectAll->setEnabled(m_documentActive && count < rowCount());
    // Invert Selection only needs rows; it does not look at m_documentActive.
    m_editInvertSelect->setEnabled(rowCount() > 0);
    setHints();
}

void MainWindow::refreshSearchMenu()
{
    // Find and Find Next need at least one row and an active document.
    const bool canFind = rowCount() > 0 && m_documentActive;
    m_searchFind->setEnabled(canFind);
    m_tbFind->setEnabled(canFind);
    m_searchNext->setEnabled(canFind);
    const bool reminderFiles = m_reminderFiles && m_reminderFiles->reminderFileCount() > 0;
    // The day search needs the properties service and either a registered reminder file or at
    // least two rows in an active document.
    m_searchDay->setEnabled(m_properties && (reminderFiles || (rowCount() > 1 && m_documentActive)));
    refreshReminderMenu();
}

void MainWindow::refreshReminderMenu()
{
    // Reminder commands stay off while any dialog counted by isDialogOpen is open, before a scan
    // is set and while no reminder file is registered.
    const bool allowed = m_reminderScan && !isDialogOpen() && m_reminderFiles && m_reminderFiles->reminderFileCount() > 0;
    // Coming and passed birthdays also need one of the two remind settings; Today does not.
    const bool reminding = m_settings.value<Setting::RemindEverybody>() || m_settings.value<Setting::RemindPersons>();
    m_reminderToday->setEnabled(allowed);
    m_reminderComing->setEnabled(allowed && reminding);
    m_reminderPassed->setEnabled(allowed && reminding);
    m_reminderMenu->setEnabled(allowed);
    setHints();
}

bool MainWindow::isDialogOpen() const
{
    // The Find dialog is not modal, so activeModalWidget misses it and its visibility is checked
    // on its own. The congratulations dialog counts whenever its pointer is set, visible or not.
    return QApplication::activeModalWidget() || m_congratulationsDialog
           || (m_findDialog && m_findDialog->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Rows and persons

Person MainWindow::personOfRow(int row) const
{
    // The person is built from the row's shown texts; a birthdate that does not give a valid date
    // becomes NoDate.
    const SortableListModel *items = m_list->items();
    const QDate birthdate = birthdateOfRow(row);
    return Person(items->text(row, NameColumn), items->text(row, EmailColumn),
                  birthdate.isValid() ? DateValues::fromDate(birthdate) : NoDate);
}

void MainWindow::focusRow(int row)
{
    // m_names is the view shown in list mode, m_list the other; focus goes there even when the row
    // is out of range, for example -1 from an empty selection.
    QAbstractItemView *shown = isListView() ? static_cast<QAbstractItemView *>(m_names) : m_list;
    shown->setFocus();
    if (row < 0 || row >= rowCount())
        return;
    // The index and the current row are taken from m_list's model and selection model, and the
    // shown view is scrolled to that index.
    const QModelIndex index = m_list->items()->index(row, NameColumn);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    shown->scrollTo(index);
}

// Looks through every row except skipRow for a person with the same name, e-mail and birthdate. At
// the first match it asks yes or no, naming the found row and the action, and returns the answer;
// no match returns true. A skipRow of -1, as adding uses, checks every row.
bool MainWindow::confirmNotDuplicate(DuplicateMode mode, const Person &person, int skipRow)
{
    const SortableListModel *items = m_list->items();
    for (int row = 0; row < rowCount(); ++row) {
        if (row == skipRow)
            continue;
        const Person listed = personOfRow(row);
        if (!listed.sameAs(person.name, person.email, person.birthdate))
            continue;
        // The action named in the question follows the mode; any mode other than Add and Rename is
        // asked as a change.
        const char *doWhat = mode == DuplicateMode::Add      ? "TEXT_AddPerson"
                             : mode == DuplicateMode::Rename ? "TEXT_RenamePerson"
                                                             : "TEXT_ChangePerson";
        const QString question = Languages::formatText(
            langText("MSG_ChangeItem"), {items->text(row, NameColumn), items->text(row, BirthdayColumn),
                                         items->text(row, EmailColumn), langText(doWhat)});
        return m_messenger.askYesNo(question);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Add, delete, rename, properties

void MainWindow::addPerson()
{
    // The enabled state of the action holds refreshEditMenu's conditions (an editable document, a
    // properties service and room for a row), so a stale shortcut cannot add.
    if (m_readOnly || !m_properties || !m_editAdd->isEnabled())
        return;
    // A new person starts with the placeholder name, no address and today's date.
    Person person(langText("TEXT_NewName"), QString(), DateValues::fromDate(m_clock.today()));
    bool marked = false;
    // The dialog comes back with what was entered until it is cancelled or the person is no
    // unwanted duplicate.
    for (;;) {
        // A fresh dialog is built on each pass, filled with what was entered last, so a declined
        // duplicate returns to the user's own entries.
        PersonPropertiesDialog dialog(*m_properties, this);
        dialog.setPerson(PersonPropertiesDialog::Form::Adding, m_fileName, false, person);
        if (dialog.exec() != QDialog::Accepted)
            return;
        person = dialog.person();
        marked = dialog.reminderChecked();
        if (confirmNotDuplicate(DuplicateMode::Add, person, -1))
            break;
    }
    QString card;
    QString uid;
    // With an address book the card is written to the server first; a failure ends the add before
    // any row is touched. card and uid come back from the server.
    if (isAddressBookOpen() && !writeToAddressBook(BookChange::Add, QString(), Person(), person, &card, &uid))
        return;

    int row = -1;
    {
        const BusyCursor busy;
        if (m_fileName.isEmpty())
            updateCaption(langText("FILENAME_Default"), false);
        // Automatic resorting is off so that the row number returned by appendPersonRow stays
        // right while its keys are set.
        m_list->setAutoResort(false);
        row = appendPersonRow(person);
        if (!card.isEmpty())
            m_list->items()->setText(row, CardKeyText, card);
        // The new card's UID is the person's from now on.
        if (!uid.isEmpty())
            m_list->items()->setText(row, UidKeyText, uid);
        // The new row becomes the only selected row, so that it can be found again by its
        // selection after the resort moves it.
        m_list->selectionModel()->clearSelection();
        const QModelIndex index = m_list->items()->index(row, NameColumn);
        m_list->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        m_list->setAutoResort(true);
        m_list->resort();
        // After the resort the row number may have changed; the selection moved with the row, so
        // the first selected row is the new one.
        focusRow(selectedRowNumbers().value(0, -1));
    }
    // The mark is set only after the new row exists and is selected, because
    // markSelectedForReminder acts on the selection, and only when the list is a reminder file.
    if (marked && m_editReminder->isEnabled())
        markSelectedForReminder(true);
    // The list counts as active once a person has been added to it.
    m_documentActive = true;
    updatePersonCount();
    updateAverageAge();
    // The server has the new card already.
    setModified(!isAddressBookOpen());
}

void MainWindow::deleteSelectedPersons()
{
    if (m_readOnly || !m_documentActive)
        return;
    // Persistent indexes follow the rows as earlier ones are deleted: with rows 2 and 5 selected,
    // once row 2 is gone the second index reports row 4.
    QList<QPersistentModelIndex> rows;
    for (const int row : selectedRowNumbers())
        rows << QPersistentModelIndex(m_list->items()->index(row, NameColumn));
    if (rows.isEmpty())
        return;
    // With more than one row the question also offers Yes to all.
    const unsigned buttons = rows.size() > 1 ? MessageButton::YesYesToAllNoCancel : MessageButton::YesNo;
    bool yesToAll = false;
    bool deleted = false;
    bool cancelled = false;
    SortableListModel *items = m_list->items();
    for (const QPersistentModelIndex &index : std::as_const(rows)) {
        const int row = index.row();
        // Once Yes to all has been given, every later row counts as a yes without being asked.
        int answer = MessageResult::Yes;
        if (!yesToAll) {
            answer = m_messenger.showMessageForm(
                Languages::formatText(langText("MSG_RemoveName"), {escapeAmpersands(items->text(row, NameColumn))}),
                MessageKind::Confirmation, buttons);
        }
        // Cancel, or a form closed with no answer, stops at this row: it is scrolled into view and
        // the rest of the selection stays as it was.
        if (answer == MessageResult::Cancel || answer == MessageResult::None) {
            m_list->scrollTo(index);
            cancelled = true;
            break;
        }
        // A declined row is only deselected and is kept.
        if (answer == MessageResult::No) {
            m_list->selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            continue;
        }
        // Yes to all is remembered for the rows that follow.
        yesToAll = yesToAll || answer == MessageResult::YesToAll;
        // The card goes from the server first; the rest stays when it does not.
        if (isAddressBookOpen()
            && !writeToAddressBook(BookChange::Remove, cardOfRow(row), personOfRow(row), Person())) {
            cancelled = true;
            break;
        }
        // deleteRow uses the row number read from the persistent index just above, so it is the
        // right row even after earlier deletions.
        items->deleteRow(row);
        // The modified state is set once, at the first deletion; with an address book the server
        // already has the change, so the list is not marked modified.
        if (!deleted)
            setModified(!isAddressBookOpen());
        deleted = true;
    }
    // After a cancel the remaining selection stays, so the user sees which rows were left.
    if (!cancelled)
        m_list->selectionModel()->clearSelection();
    // An emptied untitled list has nothing to save.
    if (deleted && rowCount() == 0)
        setModified(!m_fileName.isEmpty() && !isAddressBookOpen());
    updatePersonCount();
    updateAverageAge();
    showStatusText(QString());
}

void MainWindow::renameSelectedPerson()
{
    const QList<int> selected = selectedRowNumbers();
    // Renaming needs exactly one selected row in an editable, active document.
    if (m_readOnly || !m_documentActive || selected.size() != 1)
        return;
    QAbstractItemView *shown = isListView() ? static_cast<QAbstractItemView *>(m_names) : m_list;
    const QModelIndex index = m_list->items()->index(selected.first(), NameColumn);
    // Captions are editable only around the edit() call and are turned back right after; the
    // editor then reports through nameEdited to finishRename.
    m_list->items()->setCaptionsEditable(true);
    shown->setFocus();
    shown->setCurrentIndex(index);
    shown->edit(index);
    m_list->items()->setCaptionsEditable(false);
}

void MainWindow::finishRename(int row, const QString &text)
{
    // The row number comes from the delegate, and one outside the list is ignored.
    if (row < 0 || row >= rowCount())
        return;
    // The text is trimmed. One longer than 80 characters beeps and is cut to 80, then trimmed
    // again, so a space at the cut point goes too.
    QString name = text.trimmed();
    if (name.size() > MaxNameLength) {
        QApplication::beep();
        name = name.left(MaxNameLength).trimmed();
    }
    const Person old = personOfRow(row);
    // An empty name, or one equal to the old name, changes nothing.
    if (name.isEmpty() || name == old.name)
        return;
    const Person renamed(name, old.email, old.birthdate);
    if (!confirmNotDuplicate(DuplicateMode::Rename, renamed, row))
        return;
    QString card = cardOfRow(row);
    // With an address book the server takes the change first, and it may give back a new card key
    // in card; a refusal leaves the row untouched.
    if (isAddressBookOpen() && !writeToAddressBook(BookChange::Change, card, old, renamed, &card))
        return;
    // A persistent index finds the row again after the resort below.
    const QPersistentModelIndex index(m_list->items()->index(row, NameColumn));
    // keepUidsOfRows runs while the row still holds the old name.
    keepUidsOfRows({row});
    m_list->items()->setText(row, NameColumn, name);
    m_list->items()->setText(row, CardKeyText, card);
    setModified(!isAddressBookOpen());
    m_list->resort();
    focusRow(index.row());
}

void MainWindow::showProperties()
{
    const QList<int> selected = selectedRowNumbers();
    if (!m_properties || selected.size() != 1)
        return;
    const int row = selected.first();
    const QPersistentModelIndex index(m_list->items()->index(row, NameColumn));
    const Person person = personOfRow(row);
    // The mark is read before the dialog opens and is written back at the end in every case.
    bool marked = m_list->items()->text(row, ReminderColumn) == PeopleRows::ReminderMark;

    // The dialog is built while the busy cursor is shown, and the cursor goes before exec() waits
    // for the user.
    std::optional<PersonPropertiesDialog> dialog;
    {
        const BusyCursor busy;
        dialog.emplace(*m_properties, this);
        dialog->setListReadOnly(isReadOnly());
        dialog->setPerson(PersonPropertiesDialog::Form::Editing, m_fileName, marked, person);
    }
    // A duplicate the user declines counts as a cancel.
    bool accepted = dialog->exec() == QDialog::Accepted;
    const Person edited = dialog->person();
    if (accepted)
        accepted = confirmNotDuplicate(DuplicateMode::Change, edited, row);
    // The card key is read through the persistent index, after the dialog, in case the row has
    // moved.
    QString card = cardOfRow(index.row());
    // A change the server did not take leaves the row (and its mark) as it was.
    if (accepted && !(edited == person) && isAddressBookOpen()
        && !writeToAddressBook(BookChange::Change, card, person, edited, &card)) {
        // A refused server change leaves the row, and its mark, as it was; the panel and the menu
        // are still refreshed.
        updateReminderPanel(true);
        refreshEditMenu();
        return;
    }
    // The dialog's mark counts only when its reminder box was enabled.
    if (accepted && dialog->reminderEnabled())
        marked = dialog->reminderChecked();
    updateReminderPanel(true);
    if (accepted && !(edited == person)) {
        // UIDs are kept when the name or the birthdate changes; a change of the e-mail address
        // alone does not call keepUidsOfRows.
        if (edited.name != person.name || edited.birthdate != person.birthdate)
            keepUidsOfRows({index.row()});
        fillListRow(index.row(), edited, marked);
        m_list->items()->setText(index.row(), CardKeyText, card);
        // The mark lives in the reminder bookkeeping, not in the file; an address book has
        // the change on its server already.
        setModified(!isAddressBookOpen());
        m_list->resort();
    }
    if (accepted)
        updateAverageAge();
    // Written even when the dialog was cancelled, when it puts back the mark that was read at the
    // start.
    m_list->items()->setText(index.row(), ReminderColumn, marked ? PeopleRows::ReminderMark : QString());
    updateRowIcon(index.row());
    focusRow(index.row());
    refreshEditMenu();
}

// ---------------------------------------------------------------------------------------------
// Reminder mark, e-mail, selection

void MainWindow::markSelectedForReminder(bool mark)
{
    // Without reminder bookkeeping nothing happens, not even a refresh.
    if (!m_reminderFiles)
        return;
    const QList<int> selected = selectedRowNumbers();
    // Rows are changed only in a registered reminder file with a selection; otherwise only the
    // panel and the menu are refreshed.
    if (!m_fileName.isEmpty() && m_reminderFiles->isReminderFile(m_fileName) && !selected.isEmpty()) {
        SortableListModel *items = m_list->items();
        for (const int row : selected) {
            const Person person = personOfRow(row);
            // A person is added or removed only when its state differs, so marking a row twice
            // does not list it twice.
            const bool listed = m_reminderFiles->isReminderPerson(m_fileName, person);
            if (mark && !listed)
                m_reminderFiles->addReminderPerson(m_fileName, person);
            else if (!mark && listed)
                m_reminderFiles->removeReminderPerson(m_fileName, person);
            items->setText(row, ReminderColumn, mark ? PeopleRows::ReminderMark : QString());
            updateRowIcon(row);
        }
        // The reminder column changed, so the list is resorted, and the focus goes to the topmost
        // selected row afterwards.
        m_list->resort();
        focusRow(selectedRowNumbers().value(0, -1));
    }
    updateReminderPanel(true);
    refreshEditMenu();
}

void MainWindow::sendEmailToSelected()
{
    const SortableListModel *items = m_list->items();
    const QString subject = langText("CONGRAT_HeaderCaption");
    bool sent = false;
    for (const int row : selectedRowNumbers()) {
        const QString address = items->text(row, EmailColumn);
        // Rows without an address or with an invalid one are skipped.
        if (address.isEmpty() || !isValidEmail(address))
            continue;
        DialogHelpers::sendMail(address, subject);
        sent = true;
        // Events are processed after each mail so that the window keeps responding between sends.
        QCoreApplication::processEvents();
    }
    // The warning shows only when no selected row had a valid address.
    if (!sent)
        m_messenger.showWarning(langText("MSG_NoEmailAddresses"));
}

void MainWindow::selectAllRows()
{
    // Select All needs an active document.
    if (!m_documentActive)
        return;
    m_list->selectAll();
    refreshEditMenu();
    updatePersonCount();
}

void MainWindow::invertSelection()
{
    if (rowCount() == 0)
        return;
    // The selection covers every cell, from the first row and column to the last, so Toggle flips
    // each cell: with rows 1 and 3 of 4 selected, rows 0 and 2 end up selected.
    const QItemSelection all(m_list->items()->index(0, 0),
                             m_list->items()->index(rowCount() - 1, m_list->items()->columnCount() - 1));
    m_list->selectionModel()->select(all, QItemSelectionModel::Toggle);
    refreshEditMenu();
    updatePersonCount();
}

// ---------------------------------------------------------------------------------------------
// Find

void MainWindow::showFindDialog()
{
    // The action's enabled state holds the Find conditions (rows and an active document).
    if (!m_searchFind->isEnabled())
        return;
    // The dialog is created once and kept; its finished signal refreshes the reminder menu because
    // isDialogOpen counts a visible Find dialog.
    if (!m_findDialog) {
        m_findDialog = new FindDialog(m_languages, this);
        connect(m_findDialog, &FindDialog::findNext, this, &MainWindow::findNext);
        connect(m_findDialog, &QDialog::finished, this, &MainWindow::refreshReminderMenu);
    }
    m_findDialog->show();
    m_findDialog->raise();
    m_findDialog->activateWindow();
    m_findDialog->textEdit()->setFocus();
    m_findDialog->textEdit()->selectAll();
    refreshReminderMenu();
}

void MainWindow::findNext()
{
    // Without a dialog, or with no text to find, the dialog is opened instead of searching.
    if (!m_findDialog || m_findDialog->finder().text.isEmpty()) {
        showFindDialog();
        return;
    }
    const RowFinder finder = m_findDialog->finder();
    const SortableListModel *items = m_list->items();
    const QList<int> selected = selectedRowNumbers();
    // The search gets the topmost selected row, or -1 with none, as its start, and compares each
    // row's name, birthday, e-mail and age texts.
    const int found = finder.find(selected.value(0, -1), rowCount(), [items](int row) {
        return QStringList{items->text(row, NameColumn), items->text(row, BirthdayColumn),
                           items->text(row, EmailColumn), items->text(row, AgeColumn)};
    });
    // When nothing is found, the message names the searched text and the selection stays as it
    // was.
    if (found < 0) {
        m_messenger.showInformation(Languages::formatText(langText("MSG_CannotFind"), {finder.text}));
        return;
    }
    const QModelIndex index = items->index(found, NameColumn);
    // The found row becomes the only selected row.
    m_list->selectionModel()->clearSelection();
    m_list->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    focusRow(found);
    refreshEditMenu();
    updatePersonCount();
}

// ---------------------------------------------------------------------------------------------
// Birthday check and reminders

void MainWindow::runBirthdayCheck(bool manual)
{
    // All three services must be set; before setReminderCommands has run, the check does nothing.
    if (!m_reminderScan || !m_congratulations || !m_reminderFiles)
        return;
    // An open congratulations dialog is closed first; processing events lets the close finish
    // before a new dialog may be shown.
    if (m_congratulationsDialog) {
        m_congratulationsDialog->close();
        QCoreApplication::processEvents();
    }
    // Whether the window was hidden in the tray is noted, so that it goes back there if a question
    // showed it.
    const bool hidden = isHiddenInTray();
    bool picked = false;
    // With no reminder file registered, the user is asked to pick one; refusing ends the check and
    // returns the window to the tray if it was hidden there.
    if (m_reminderFiles->reminderFileCount() == 0) {
        picked = m_reminderScan->pickReminderFile();
        if (!picked) {
            if (hidden)
                hideToTray();
            return;
        }
    }
    // A manual check greets everybody; an automatic one greets only those not yet shown.
    const auto greeting =
        manual ? CongratulationsDialog::Greeting::Everybody : CongratulationsDialog::Greeting::NotYetShown;
    const bool shown = CongratulationsDialog::showCongratulations(*m_congratulations, m_listFiles, m_messenger, this,
                                                                  greeting,
                                                                  &m_congratulationsDialog, m_announceToday);
    // "No one found" is shown only for a manual check or a freshly picked file, and only when no
    // other dialog is open.
    if (!shown && (manual || picked) && !isDialogOpen())
        m_messenger.showInformation(langText("MSG_NooneFound"));
    if (hidden && !isHiddenInTray())
        hideToTray();
    refreshReminderMenu();
}

void MainWindow::runReminderScan(bool passed, bool coming)
{
    if (!m_reminderScan)
        return;
    // Any reminder dialog already open is closed before the new scan.
    if (m_reminderWindow)
        m_reminderWindow->closeReminderDialog();
    m_reminderScan->checkReminder(passed, coming, true, true);
}

void MainWindow::showComingBirthdays()
{
    runReminderScan(false, true);
}

void MainWindow::showPassedBirthdays()
{
    runReminderScan(true, false);
}

// The main window's file commands: the document (the open list file), New, Open, Save, Save As,
// Merge, the recently used files, dropped files and the file's changes on disk.
#include "gui/mainwindow/MainWindow.h"

#include "core/DateValue.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "files/DocumentQuestions.h"
#include "files/ListFileFilters.h"
#include "files/ListFileModule.h"
#include "files/SafeSaving.h"
#include "gui/files/FileChooser.h"
#include "gui/listview/SortableListView.h"
#include "listview/PeopleRows.h"
#include "gui/BusyCursor.h"
#include "gui/mainwindow/MainStatusBar.h"
#include "languages/Languages.h"
#include "listview/ReminderMarks.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/RecentDocuments.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>
#include <cmath>
#include <limits>

namespace {

// The status bar's progress bar for the time of a file operation.
class Progress
{
public:
    // Sets up the bar for the given number of steps and shows it; the destructor hides it, so any
    // return from the using function hides the bar too.
    Progress(QProgressBar *bar, int steps) : m_bar(bar)
    {
        m_bar->setRange(0, steps);
        m_bar->setValue(0);
        m_bar->show();
    }
    ~Progress() { m_bar->hide(); }
    // Copying is removed so that exactly one object hides the bar.
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;
    // Moves the bar one step, with no check against the range.
    void step() { m_bar->setValue(m_bar->value() + 1); }

private:
    QProgressBar *m_bar;
};

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// A missing file gives an invalid time, which checkFileChangedOnDisk treats as not changed.
QDateTime lastWriteOf(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}
} // namespace

QString MainWindow::langText(const char *key) const
{
    return m_languages.langText(QLatin1StringView(key));
}

void MainWindow::connectFileCommands()
{
    // Dragged files are only taken by the window if it accepts drops.
    setAcceptDrops(true);
    connect(m_fileNew, &QAction::triggered, this, &MainWindow::newDocument);
    connect(m_tbNew, &QAction::triggered, this, &MainWindow::newDocument);
    connect(m_fileOpen, &QAction::triggered, this, &MainWindow::openDocumentCommand);
    connect(m_tbOpen, &QAction::triggered, this, &MainWindow::openDocumentCommand);
    connect(m_fileOpenAddressBook, &QAction::triggered, this, [this] { openAddressBookCommand(); });
    connect(m_fileSave, &QAction::triggered, this, &MainWindow::saveDocument);
    connect(m_tbSave, &QAction::triggered, this, &MainWindow::saveDocument);
    connect(m_fileSaveAs, &QAction::triggered, this, &MainWindow::saveDocumentAs);
    connect(m_fileInsert, &QAction::triggered, this, &MainWindow::insertDocumentCommand);
    connect(m_fileClose, &QAction::triggered, this, &MainWindow::closeToTray);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &MainWindow::updateFileMenuStates);
    // Coming back from another program, the file may have changed. The program's own dialogs
    // closing do not count, or a question about the file would come back at once.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only a shown window that is not minimized checks the file.
        if (state == Qt::ApplicationActive && isVisible() && !isMinimized())
            checkFileChangedOnDisk(false);
    });
    // These commands are always available; Save follows the modified state, and Insert follows
    // updateFileMenuStates.
    for (QAction *item : {m_fileNew, m_fileOpen, m_fileSaveAs, m_fileClose, m_tbNew, m_tbOpen})
        item->setEnabled(true);

    // The history is read from the store before the menu is built from it.
    m_history.read(m_store);
    rebuildFileMenu();
    // The window starts empty; the stored recent file stays for the start-up to open.
    const QString recentFile = m_settings.value<Setting::RecentFile>();
    // clearDocument clears the RecentFile setting, so it is saved before and put back after.
    clearDocument();
    m_settings.setValue<Setting::RecentFile>(recentFile);
}

// ---------------------------------------------------------------------------------------------
// The document's state

void MainWindow::setModified(bool modified)
{
    // The window title's [*] mark and both Save commands follow the modified state.
    m_modified = modified;
    m_fileSave->setEnabled(modified);
    m_tbSave->setEnabled(modified);
    setWindowModified(modified);
    updateFileMenuStates();
}

void MainWindow::updateFileMenuStates()
{
    m_fileSave->setEnabled(m_modified);
    // An address book takes its persons one by one, through the edit commands.
    m_fileInsert->setEnabled(!m_readOnly && !isAddressBookOpen() && listSizeAllows(false));
    setHints();
}

QString MainWindow::documentName() const
{
    // An untitled or inactive list is shown under the default file name.
    if (!m_documentActive || m_fileName.isEmpty())
        return langText("FILENAME_Default");
    // An address book is named by its address, which has no file name.
    return AddressBookCache::isAddressBookName(m_fileName) ? m_fileName : QFileInfo(m_fileName).fileName();
}

void MainWindow::updateCaption(const QString &name, bool showReadOnly)
{
    QString caption = QStringLiteral("Vornelle");
    // An empty name leaves only the program name in the title.
    if (!name.isEmpty())
        caption += QStringLiteral(" - ") + name;
    // The modified mark shows where Qt puts it.
    caption += QStringLiteral("[*]");
    if (showReadOnly && m_readOnly)
        caption += QLatin1Char(' ') + langText("MAIN_CaptionReadOnly");
    setWindowTitle(caption);
    // Screen readers name both views of the list after the document they show.
    m_list->setAccessibleName(name);
    m_names->setAccessibleName(name);
}

void MainWindow::refreshReadOnly()
{
    // An untitled list is never read-only; a file is, when it was opened read-only
    // (m_readOnlyFile) or is write-protected on disk.
    m_readOnly = !m_fileName.isEmpty()
                 && (m_fileName == m_readOnlyFile || m_saving.isFileWriteProtected(m_fileName));
    updateFileMenuStates();
    updateCaption(documentName(), true);
}

void MainWindow::takeFileStamp()
{
    m_fileStamp = lastWriteOf(m_fileName);
}

bool MainWindow::askSaveChanges(bool ask)
{
    // The callback saves and returns m_modified, so a save that failed or was cancelled shows up
    // as still modified.
    return DocumentQuestions::askSaveChanges(ask, m_modified, m_fileName, m_languages, m_messenger, [this]() {
        saveDocument();
        return m_modified;
    });
}

bool MainWindow::listSizeAllows(bool ask)
{
    // There is room while the row count is below the largest int. At the limit, ask false gives
    // false, and ask true lets the user go on with Yes.
    if (rowCount() < std::numeric_limits<int>::max())
        return true;
    return ask
           && m_messenger.showMessageForm(langText("MSG_ListviewIsFull"), MessageKind::Warning, MessageButton::YesNo)
                  == MessageResult::Yes;
}

// ---------------------------------------------------------------------------------------------
// New, open and merge

void MainWindow::clearDocument()
{
    // The file name is cleared before refreshReadOnly, so the emptied list is never read-only.
    m_list->beginUpdate();
    m_fileName.clear();
    m_readOnlyFile.clear();
    m_list->items()->clear();
    m_list->endUpdate();
    m_fileType = ListFileKind::Native;
    refreshReadOnly();
    // The empty list still counts as active, so the edit commands stay usable.
    m_documentActive = true;
    m_fileStamp = QDateTime();
    updateCaption(langText("FILENAME_Default"), true);
    setModified(false);
    updatePersonCount();
    updateAverageAge();
    // A new list will be written in the current format without asking.
    m_formatVersion = ListFileModule::CurrentVersion;
    m_settings.setValue<Setting::RecentFile>(QString());
}

void MainWindow::newDocument()
{
    // The list is cleared only when askSaveChanges lets it go on.
    const BusyCursor busy;
    if (askSaveChanges(true))
        clearDocument();
}

void MainWindow::openDocumentCommand()
{
    FileChooser::Request request;
    request.mode = FileChooser::Mode::Open;
    request.title = langText("TITLE_Open");
    // The chooser opens in the current file's folder, or in the last used folder when the list is
    // untitled.
    request.folder = m_fileName.isEmpty() ? m_lastFolder : folderOf(m_fileName);
    request.filters = ListFileFilters::dialogFilters(m_languages);
    request.filterIndex = ListFileKind::Native;
    request.readOnlyCaption = langText("TEXT_OpenReadOnly");
    request.folderChanged = [this](const QString &folder) { m_lastFolder = folder; };
    const std::optional<FileChooser::Choice> choice = m_fileChooser->chooseFile(this, request);
    if (!choice)
        return;
    // Saving changes is asked about only after a file has been chosen, so cancelling the chooser
    // asks nothing.
    if (!askSaveChanges(true))
        return;
    if (m_saving.isFileAccessible(choice->path))
        openDocument(choice->path, ListFileFilters::kindOfChosenFile(choice->path, choice->filterIndex),
                     choice->readOnly);
}

bool MainWindow::openFile(const QString &fileName)
{
    // Address book names go to openAddressBook; any other name is checked for access and made
    // absolute before opening.
    if (AddressBookCache::isAddressBookName(fileName))
        return openAddressBook(QUrl(fileName), QString());
    if (!m_saving.isFileAccessible(fileName))
        return false;
    return openDocument(QFileInfo(fileName).absoluteFilePath(), ListFileModule::listFileKindOfFile(fileName));
}

bool MainWindow::openDocument(const QString &path, int kind, bool readOnly)
{
    const BusyCursor busy;
    Progress progress(m_statusBar->progressBar(), 5);
    const bool addressBook = AddressBookCache::isAddressBookName(path);
    if (!addressBook)
        m_lastFolder = folderOf(path);
    showStatusPath(langText("TEXT_Opening"), path);

    // The file is read before the rows go: a file that cannot be read leaves the list as it was.
    QString name = path;
    // The name is passed by reference, so openListFile may change it before readPeople uses it.
    bool read = m_listFiles.openListFile(kind, name, ListFileAccess::Read) == ListFileResult::Success;
    progress.step();
    read = read && m_listFiles.readPeople(name, false);
    progress.step();
    // A failed read shows its error, clears the status text and returns with the old rows and file
    // name untouched.
    if (!read) {
        m_listFiles.showReadError(m_messenger);
        showStatusText(QString());
        DEBUG_LOG(QStringLiteral("Opening '%1' failed; the list stays as it was").arg(path));
        return false;
    }

    // Persons left out for their birth dates are still in the file: a save must not drop them.
    const RejectedDates leftOut = m_listFiles.rejectedDates();
    const QStringList cardsLeftOut = m_listFiles.leftOut();
    // A file with no count field gives 0, which never exceeds the number read, so no warning
    // follows.
    const qint64 counted = m_listFiles.countField().value_or(0);
    const qint64 readCount = m_listFiles.fileCount();
    m_list->beginUpdate();
    m_list->setAutoResort(false);
    m_list->items()->clear();
    m_fileName = path;
    // An address book is written card by card to its server, so it needs the network.
    m_readOnlyFile = readOnly || (addressBook && !m_network) || !leftOut.isEmpty() || counted > readCount ? path
                                                                                                            : QString();
    m_fileType = kind;
    const bool reminderFile = m_reminderMarks && m_reminderMarks->isReminderFile(path);
    // The rows are the working copy now; the people list is filled again before a save.
    PeopleList people = m_listFiles.takePeople();
    // Card keys are looked up only for an address book; other files get an empty list.
    const QStringList cards = addressBook ? cardsOfPeople(path, people) : QStringList();
    appendPeople(std::move(people), m_listFiles.takePersonUids(), path, reminderFile);
    setCardsOfRows(cards);
    progress.step();
    m_list->setAutoResort(true);
    m_list->resort();
    m_list->endUpdate();
    progress.step();

    m_documentActive = true;
    refreshReadOnly();
    setModified(false);
    updatePersonCount();
    updateAverageAge();
    updateCaption(documentName(), true);
    showStatusText(QString());
    takeFileStamp();
    m_formatVersion = m_listFiles.lastReadVersion();
    m_settings.setValue<Setting::RecentFile>(m_fileName);
    // The first row becomes current without being selected.
    if (rowCount() > 0)
        m_list->selectionModel()->setCurrentIndex(m_list->items()->index(0, 0), QItemSelectionModel::NoUpdate);
    // Only files change the current folder and go into the system's recent documents; the history
    // takes both files and address books.
    if (!addressBook) {
        QDir::setCurrent(m_lastFolder);
        RecentDocuments::addToRecentDocuments(m_fileName);
    }
    addToHistory(m_fileName, true);
    DEBUG_LOG(QStringLiteral("The list '%1' is open").arg(m_fileName));
    // The warnings come after the list is shown and counted.
    showLeftOutCards(path, cardsLeftOut);
    if (!leftOut.isEmpty())
        showLeftOutPersons("MSG_PersonsLeftOut", path, leftOut);
    if (counted > readCount)
        m_messenger.showWarning(Languages::formatText(
            langText("MSG_FewerPersonsThanCounted"),
            {escapeAmpersands(path), QString::number(counted), QString::number(readCount)}));
    return true;
}

void MainWindow::showLeftOutCards(const QString &path, const QStringList &cards)
{
    if (cards.isEmpty())
        return;
    // One a line, as a name may hold commas ("Doe, John"); the first few, then an ellipsis.
    constexpr qsizetype Named = 5;
    QStringList names;
    for (const QString &name : cards.first(qMin(cards.size(), Named)))
        names.append(escapeAmpersands(name));
    if (cards.size() > Named)
        names.append(QString(QChar(0x2026)));
    m_messenger.showWarning(Languages::formatText(
        langText("MSG_CardsLeftOut"),
        {QString::number(cards.size()), escapeAmpersands(path), names.join(QStringLiteral("\r\n"))}));
}

void MainWindow::showLeftOutPersons(const char *key, const QString &path, const RejectedDates &leftOut)
{
    QStringList lines;
    // Each left-out person gives one line with its line in the file, its name, its date text and
    // the reason.
    for (const RejectedDate &person : leftOut)
        lines << Languages::formatText(langText("MSG_PersonLeftOut"),
                                       {QString::number(person.line), escapeAmpersands(person.name),
                                        escapeAmpersands(person.text), person.reason});
    m_messenger.showWarning(Languages::formatText(langText(key),
                                                  {escapeAmpersands(path), lines.join(QStringLiteral("\r\n"))}));
}

void MainWindow::insertDocumentCommand()
{
    // A merge adds to the open list, so nothing is asked about saving; a read-only list or an
    // address book takes no merge.
    if (m_readOnly || isAddressBookOpen())
        return;
    FileChooser::Request request;
    request.mode = FileChooser::Mode::Open;
    request.title = langText("TITLE_Insert");
    request.folder = m_lastFolder;
    request.filters = ListFileFilters::dialogFilters(m_languages);
    request.filterIndex = ListFileKind::Native;
    request.folderChanged = [this](const QString &folder) { m_lastFolder = folder; };
    const std::optional<FileChooser::Choice> choice = m_fileChooser->chooseFile(this, request);
    if (!choice)
        return;
    if (m_saving.isFileAccessible(choice->path))
        insertDocument(choice->path, ListFileFilters::kindOfChosenFile(choice->path, choice->filterIndex));
}

int MainWindow::appendPersonRow(const Person &person)
{
    // One call with every text, so that a sorting list sorts the whole row.
    return m_list->items()->addRow(rowTexts(person, false),
                                   rowImage(DateValues::toDate(person.birthdate), QString()));
}

void MainWindow::insertDocument(const QString &path, int kind)
{
    const BusyCursor busy;
    // The bar has three steps: read, merge, rows.
    Progress progress(m_statusBar->progressBar(), 3);
    showStatusPath(langText("TEXT_Inserting"), path);
    QString name = path;
    const bool read = m_listFiles.openListFile(kind, name, ListFileAccess::Read) == ListFileResult::Success
                      && m_listFiles.readPeople(name, false);
    progress.step();
    // A failed read shows its error; the rows are then left as they were.
    if (!read)
        m_listFiles.showReadError(m_messenger);
    const RejectedDates leftOut = m_listFiles.rejectedDates();
    const QStringList cardsLeftOut = m_listFiles.leftOut();
    if (read) {
        // The merged list holds the listed rows first, in their order, and the added persons after
        // them. With 10 rows listed and 13 merged, rows 10 to 12 are appended, each taking the UID
        // of the incoming person named by addedFrom[0] to addedFrom[2].
        const int listedCount = rowCount();
        const PersonUids incomingUids = m_listFiles.takePersonUids();
        const ListMerge::Result merged =
            ListMerge::mergePeople(rowsAsPeople(), m_listFiles.takePeople(), m_replaceQuestion);
        progress.step();
        m_list->beginUpdate();
        m_list->setAutoResort(false);
        // A replaced row keeps its reminder mark and its UID.
        keepUidsOfRows(QList<int>(merged.replacedRows.cbegin(), merged.replacedRows.cend()));
        for (const int row : merged.replacedRows)
            fillListRow(row, merged.rows[row], m_list->items()->cellText(row, ReminderColumn) == PeopleRows::ReminderMark);
        // An added person carries its UID (its card's) into the list.
        for (std::size_t row = listedCount; row < merged.rows.size(); ++row)
            m_list->items()->setText(appendPersonRow(merged.rows[row]), UidKeyText,
                                     incomingUids.uid(merged.addedFrom[row - listedCount]));
        m_list->setAutoResort(true);
        m_list->resort();
        m_list->endUpdate();
        // The list becomes active only when persons were added, and modified only when the merge
        // changed something.
        if (merged.added)
            m_documentActive = true;
        if (merged.changed)
            setModified(true);
        updatePersonCount();
        updateAverageAge();
    }
    showStatusText(QString());
    showLeftOutCards(path, cardsLeftOut);
    if (!leftOut.isEmpty())
        showLeftOutPersons("MSG_PersonsNotMerged", path, leftOut);
}

// ---------------------------------------------------------------------------------------------
// Saving

PeopleList MainWindow::rowsAsPeople() const
{
    // The birthdate comes from the row's date sort key, cut to its whole day; a row with no key
    // gets NoDate.
    PeopleList people;
    people.reserve(rowCount());
    const SortableListModel *items = m_list->items();
    for (int row = 0; row < rowCount(); ++row) {
        const std::optional<DateValue> birth = m_list->dateTimeKey(row, BirthdayColumn);
        people.emplace_back(items->cellText(row, NameColumn), items->cellText(row, EmailColumn),
                            birth ? std::floor(*birth) : NoDate);
    }
    return people;
}

bool MainWindow::checkRowsComplete() const
{
    const SortableListModel *items = m_list->items();
    for (int row = 0; row < rowCount(); ++row) {
        // All names are checked before any birthday, so a missing name is reported first; the
        // first gap found ends the check.
        if (items->cellText(row, NameColumn).trimmed().isEmpty()) {
            m_messenger.showError(langText("MSG_MustEnterName"));
            return false;
        }
    }
    for (int row = 0; row < rowCount(); ++row) {
        // A birthday must be non-blank and give a date key.
        if (items->cellText(row, BirthdayColumn).trimmed().isEmpty() || !m_list->dateTimeKey(row, BirthdayColumn)) {
            m_messenger.showError(Languages::formatText(
                langText("MSG_NoBirthdate"), {escapeAmpersands(items->text(row, NameColumn).trimmed())}));
            return false;
        }
    }
    return true;
}

bool MainWindow::saveDocument()
{
    // A plain Save is the case where Save As has not set a name beforehand.
    return saveDocumentFrom(false);
}

bool MainWindow::saveDocumentFrom(bool fromSaveAs)
{
    const BusyCursor busy;
    // A read-only list goes to Save As; it counts as saved only when the name changed and nothing
    // is left modified.
    if (!fromSaveAs && m_readOnly && !m_fileName.isEmpty()) {
        // A read-only list is saved only under another name.
        const QString readOnlyFile = m_fileName;
        saveDocumentAs();
        return m_fileName != readOnlyFile && !m_modified;
    }
    if (!fromSaveAs) {
        // The current name and kind are kept so a failed save can put them back.
        m_previousFileName = m_fileName;
        m_previousFileType = m_fileType;
        // When the file changed on disk and was read again, the save stops: the list now shows the
        // file's content.
        if (checkFileChangedOnDisk(true))
            return false;
    }
    // An untitled empty list has nothing to save; an untitled list with rows goes to Save As.
    if (m_fileName.isEmpty()) {
        if (rowCount() == 0) {
            m_messenger.showWarning(langText("MSG_NoDataOnForm"));
            return false;
        }
        saveDocumentAs();
        return !m_modified;
    }
    bool written = false;
    // A folder that is not writable reports an access error; a writable one writes when the size
    // allows it; any other state writes nothing and reports nothing here.
    const int folderState = m_saving.folderWriteState(folderOf(m_fileName), true);
    if (folderState == WriteState::NotWritable)
        m_saving.reportWriteError(m_fileName, ListFileError::AccessDenied);
    else if (folderState == WriteState::Writable && listSizeAllows(true))
        written = writeDocument();
    if (written && m_fileName.isEmpty()) {
        // The emptied list's file was removed: an untitled list remains.
        clearDocument();
        return true;
    }
    if (!written) {
        // A name chosen in Save As goes with the failed save.
        m_fileName = m_previousFileName;
        m_fileType = m_previousFileType;
    }
    // The read-only state and the recent file follow the name that is now current.
    refreshReadOnly();
    m_settings.setValue<Setting::RecentFile>(m_fileName);
    if (written)
        addToHistory(m_fileName, true);
    return written;
}

void MainWindow::saveDocumentAs()
{
    // At the row limit the user is asked before saving.
    if (!listSizeAllows(true))
        return;
    m_previousFileName = m_fileName;
    m_previousFileType = m_fileType;
    FileChooser::Request request;
    request.mode = FileChooser::Mode::Save;
    request.title = langText("TITLE_Save");
    request.filters = ListFileFilters::dialogFilters(m_languages);
    request.filterIndex = ListFileKind::Native;
    // An untitled list is offered the default name with the native extension in the last used
    // folder; a named one keeps its name and folder.
    if (m_fileName.isEmpty()) {
        request.fileName = langText("FILENAME_Default") + ListFileModule::extensionOfKind(ListFileKind::Native);
        request.folder = m_lastFolder;
    } else {
        request.fileName = QFileInfo(m_fileName).fileName();
        request.folder = folderOf(m_fileName);
    }
    request.folderChanged = [this](const QString &folder) { m_lastFolder = folder; };
    const std::optional<FileChooser::Choice> choice = m_fileChooser->chooseFile(this, request);
    if (!choice)
        return;
    const int kind = ListFileFilters::kindOfFilter(choice->filterIndex);
    // A filter with no kind (0) saves in the native format.
    m_fileType = kind != 0 ? kind : ListFileKind::Native;
    // The path is made absolute and given the chosen kind's extension.
    m_fileName = ListFileFilters::withKindExtension(QFileInfo(choice->path).absoluteFilePath(), m_fileType);
    // The result is not used here; the file name and the modified state show how the save went.
    saveDocumentFrom(true);
}

bool MainWindow::writeDocument()
{
    const BusyCursor busy;
    Progress progress(m_statusBar->progressBar(), 4);
    showStatusPath(langText("TEXT_Saving"), m_fileName);
    m_lastFolder = folderOf(m_fileName);
    bool result = false;
    // An empty list removes its file once the user confirms, using the recycle bin setting; a
    // removed reminder file is also unregistered and reported. The file name is then cleared, so
    // saveDocumentFrom turns the list untitled.
    if (rowCount() == 0) {
        const QString text = Languages::formatText(langText("MSG_RemovingFile"), {escapeAmpersands(m_fileName)});
        if (m_messenger.showMessageForm(text, MessageKind::Warning, MessageButton::OKCancel) == MessageResult::OK
            && FileSystem::removeFile(m_fileName, m_settings.value<Setting::UseRecycleBin>())) {
            if (m_reminderFiles && m_reminderFiles->isReminderFile(m_fileName)
                && m_reminderFiles->removeReminderFile(m_fileName))
                m_messenger.showInformation(Languages::formatText(langText("MSG_ReminderFileRemoved"),
                                                                  {escapeAmpersands(m_fileName)}));
            m_fileName.clear();
            setModified(false);
            result = true;
        }
    } else if (checkRowsComplete()) {
        progress.step();
        // The rows and their UIDs are handed to the file module for the write, and emptied again
        // right after.
        m_listFiles.setPeople(rowsAsPeople(), uidsOfRows());
        QString name = m_fileName;
        ListFileOpenOptions options;
        const std::optional<int> version = versionToWrite();
        options.writeVersion = version.value_or(ListFileModule::CurrentVersion);
        // A cancelled version question takes the Cancelled path: nothing is written and the result
        // stays false.
        switch (version ? m_listFiles.openListFile(m_fileType, name, ListFileAccess::Write, options)
                        : ListFileResult::Cancelled) {
        case ListFileResult::Cancelled:
            break;
        case ListFileResult::Success:
            result = m_listFiles.writePeople();
            if (!result)
                m_saving.reportWriteError(m_fileName, m_listFiles.lastError());
            break;
        case ListFileResult::Failure:
            m_saving.reportWriteError(m_fileName, m_listFiles.lastError());
            break;
        }
        m_listFiles.setPeople({});
        if (result) {
            // A list kept in the old version is asked about again next time; any other file is
            // now in the current version.
            if (m_fileType != ListFileKind::Native || !m_listFiles.saveInOldVersion())
                m_formatVersion = ListFileModule::CurrentVersion;
            setModified(false);
        }
    }
    showStatusText(QString());
    progress.step();
    // The stamp is taken only if the file is there after the write; a native file is passed to
    // addReminderFile and listed with the system's recent documents.
    if (result && QFileInfo::exists(m_fileName)) {
        takeFileStamp();
        if (m_fileType == ListFileKind::Native && m_reminderFiles)
            m_reminderFiles->addReminderFile(m_fileName);
        RecentDocuments::addToRecentDocuments(m_fileName);
    } else if (result) {
        m_fileStamp = QDateTime();
    }
    // The read-only state and the reminder list are refreshed whether or not the write succeeded.
    refreshReadOnly();
    rewriteReminderList();
    return result;
}

std::optional<int> MainWindow::versionToWrite() const
{
    // A file of any other kind is always written in the current version.
    if (m_fileType != ListFileKind::Native)
        return ListFileModule::CurrentVersion;
    DEBUG_LOG(QStringLiteral("Check existing file's version number"));
    // A list already in the current version, or a newer one, is written without a question.
    if (m_formatVersion >= ListFileModule::CurrentVersion)
        return ListFileModule::CurrentVersion;
    const QString loadedFrom = QFileInfo(m_previousFileName).fileName();
    // The question names the loaded file alone, or both names when saving under another name.
    const QString text =
        m_fileName == m_previousFileName
            ? Languages::formatText(langText("MSG_ConvertOldFile"), {loadedFrom})
            : Languages::formatText(langText("MSG_ConvertOldFileReplace"), {loadedFrom, QFileInfo(m_fileName).fileName()});
    // Yes or any other answer converts, No keeps the loaded version, and Cancel returns nothing,
    // which stops the write.
    switch (m_messenger.showMessageForm(text, MessageKind::Information, MessageButton::YesNoCancel)) {
    case MessageResult::Cancel:
        DEBUG_LOG(QStringLiteral("Cancel pressed - exit function"));
        return std::nullopt;
    case MessageResult::No:
        return m_formatVersion;
    default:
        return ListFileModule::CurrentVersion;
    }
}

void MainWindow::rewriteReminderList()
{
    // Only a registered reminder file has its marked persons rewritten.
    if (!m_reminderFiles || m_fileName.isEmpty() || !m_reminderFiles->isReminderFile(m_fileName))
        return;
    const SortableListModel *items = m_list->items();
    QStringList nameDates;
    for (int row = 0; row < rowCount(); ++row) {
        if (items->cellText(row, ReminderColumn) != PeopleRows::ReminderMark)
            continue;
        // A marked row without a date key is left out; the name is trimmed and the date cut to its
        // day.
        if (const std::optional<DateValue> birth = m_list->dateTimeKey(row, BirthdayColumn))
            nameDates << nameDateOf(items->text(row, NameColumn).trimmed(), std::floor(*birth));
    }
    // The file's reminder persons are replaced by these entries as a whole.
    m_reminderFiles->setFileReminderPersons(m_fileName, nameDates);
}

// ---------------------------------------------------------------------------------------------
// Changes on disk

bool MainWindow::checkFileChangedOnDisk(bool beforeSave)
{
    // An address book's copy changes only when this program reads the server.
    if (m_checkingDisk || m_fileName.isEmpty() || AddressBookCache::isAddressBookName(m_fileName))
        return false;
    // The flag keeps a check that started while this one runs (during a reload or a question) from
    // running again.
    m_checkingDisk = true;
    const auto changedOnDisk = [this]() {
        const QDateTime written = lastWriteOf(m_fileName);
        // A file counts as changed when its time is valid and differs from the stamp taken at the
        // last open or save.
        return written.isValid() && written != m_fileStamp;
    };
    const auto reload = [this]() {
        m_messenger.showWarning(
            Languages::formatText(langText("MSG_NotifyReopenFile"), {escapeAmpersands(m_fileName)}));
        // The reload keeps the read-only state if the file was opened read-only.
        return openDocument(m_fileName, m_fileType, m_fileName == m_readOnlyFile);
    };
    bool done = false;
    // Before a save only the time is compared; otherwise the check runs only on an unmodified list
    // whose drive is ready, and a missing file asks whether to clear the list.
    if (beforeSave) {
        done = changedOnDisk() && reload();
    } else if (!m_modified
               && m_saving.drives().driveState(m_fileName, false) == DriveStateValue::Ready) {
        if (QFileInfo::exists(m_fileName)) {
            done = changedOnDisk() && reload();
        } else if (m_messenger.askYesNo(Languages::formatText(langText("MSG_NotifyRemoveFile"),
                                                             {escapeAmpersands(m_fileName)}))) {
            clearDocument();
            done = true;
        }
    }
    if (!done)
        refreshReadOnly();
    m_checkingDisk = false;
    // Returns true when the list was read again or cleared.
    return done;
}

// ---------------------------------------------------------------------------------------------
// Recently used files and dropped files

void MainWindow::addToHistory(const QString &path, bool add)
{
    // add false removes the path from the history instead.
    m_history.addToHistory(path, add);
    rebuildFileMenu();
}

void MainWindow::rebuildFileMenu()
{
    const QList<QAction *> items = m_fileMenu->actions();
    // Everything after Insert is taken off the menu; separators are deleted later, while Close and
    // Exit are kept and added back at the end.
    for (qsizetype i = items.indexOf(m_fileInsert) + 1; i < items.size(); ++i) {
        m_fileMenu->removeAction(items.at(i));
        if (items.at(i)->isSeparator())
            items.at(i)->deleteLater();
    }
    // An item may be the one whose command runs now.
    for (QAction *item : std::as_const(m_historyItems))
        item->deleteLater();
    m_historyItems.clear();

    const QStringList &entries = m_history.entries();
    if (!entries.isEmpty()) {
        m_fileMenu->addSeparator();
        const QString currentFolder = QDir::currentPath();
        for (int position = 0; position < entries.size(); ++position) {
            QAction *item = m_fileMenu->addAction(FileHistory::menuCaption(position, entries.at(position), currentFolder));
            item->setStatusTip(entries.at(position));
            // The position is captured, and openHistoryFile checks it again because the history
            // may have changed by the time the item is used.
            connect(item, &QAction::triggered, this, [this, position]() { openHistoryFile(position); });
            m_historyItems << item;
        }
    }
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({m_fileClose, m_fileExit});
    // The history is written to the store only when settings are saved.
    if (m_settings.value<Setting::SaveSettings>() && !m_history.write(m_store))
        DEBUG_LOG(QStringLiteral("Error saving file history list to the Registry."));
}

void MainWindow::openHistoryFile(int position)
{
    // A position outside the history is ignored.
    if (position < 0 || position >= m_history.entries().size())
        return;
    const QString path = m_history.entries().at(position);
    if (AddressBookCache::isAddressBookName(path)) {
        if (askSaveChanges(true))
            openAddressBook(QUrl(path), QString());
        return;
    }
    // A file whose drive does not come ready or that is no longer a file leaves the history, with
    // a warning.
    if (!m_saving.drives().waitForDrive(path) || !QFileInfo(path).isFile()) {
        addToHistory(path, false);
        m_messenger.showWarning(Languages::formatText(langText("MSG_FileNotFound"), {escapeAmpersands(path)}));
        return;
    }
    if (askSaveChanges(true) && m_saving.isFileAccessible(path))
        openDocument(path, ListFileModule::listFileKindOfFile(path));
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag carrying URLs is accepted; dropEvent keeps only the local files.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    QStringList files;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    // A drop without local files is ignored.
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // The questions come after the drop has ended, so the dragging program is not kept waiting.
    QMetaObject::invokeMethod(this, [this, files]() { openDroppedFiles(files); }, Qt::QueuedConnection);
}

void MainWindow::openDroppedFiles(const QStringList &files)
{
    raise();
    activateWindow();
    // Only the first dropped file is opened; with several files the user is asked first.
    if (!DocumentQuestions::openFirstDroppedFile(files.size(), m_languages, m_messenger))
        return;
    const QString path = QFileInfo(files.constFirst()).absoluteFilePath();
    if (askSaveChanges(true) && m_saving.isFileAccessible(path))
        openDocument(path, ListFileModule::listFileKindOfFile(path));
}

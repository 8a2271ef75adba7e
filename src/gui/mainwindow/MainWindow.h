#pragma once

#include "core/PeopleList.h"
#include "core/PersonUids.h"
#include "files/FileHistory.h"
#include "files/ListMerge.h"
#include "files/RejectedDate.h"
#include "platform/AutostartEntry.h"
#include "platform/KeyboardLocks.h"
#include "listview/ListViewTypes.h"
#include "settings/Setting.h"
#include "startup/HandOverQueue.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Clock;
class CongratulationsDialog;
struct CongratulationsServices;
struct TodaysBirthdays;
class FindDialog;
class ReminderScan;
class ReminderWindow;
class FileChooser;
class Languages;
class ListFileModule;
class Messenger;
class ListPrinter;
class UpdateCommand;
class QAction;
class QActionGroup;
class QLabel;
class QListView;
class QMenu;
class QNetworkAccessManager;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class RegionalSettings;
class RegistryStore;
class ReminderBookkeeping;
class ReminderMarks;
class SafeSaving;
class SecretStore;
class Messenger;
class Settings;
class MainStatusBar;
class SortableListView;
struct OptionsDialogServices;
class TrayIcon;
struct PersonPropertiesServices;

// What the main window works with; all of it outlives the window.
struct MainWindowServices
{
    const Languages &languages;
    RegionalSettings &regional;
    Settings &settings;
    RegistryStore &store;
    ListFileModule &listFiles;
    const Clock &clock;
    Messenger &messenger;
    // The reminder bookkeeping; without it no row carries a reminder mark.
    const ReminderMarks *reminderMarks = nullptr;
    // What the person properties dialog works with; without it a row cannot be opened.
    const PersonPropertiesServices *properties = nullptr;
    // The reminder files a save registers, removes or updates; none without it.
    ReminderBookkeeping *reminderFiles = nullptr;
    // Where the file commands ask for a file; the file dialog without it.
    FileChooser *fileChooser = nullptr;
    // The session's start entry the first start's welcome step offers.
    AutostartEntry autostart = {};
};

// How the program was started, for the window's start-up.
struct StartUpRequest
{
    QString fileName;        // the file named on the command line, absolute; empty for none
    QString missingFileName; // a file named on the command line that does not exist
    bool onlyDialog = false; // only the birthday check, then the program ends
    bool minimised = false;
    bool firstRun = false; // no settings existed before this run
};

// The main window: the people of the open list file in the sortable list elvName, with the
// menus, the toolbar and the status bar around it.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    enum Column { NameColumn, BirthdayColumn, EmailColumn, AgeColumn, ReminderColumn, ColumnCount };

    explicit MainWindow(const MainWindowServices &services, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Opens a list file of any kind (by its extension) as the document, after the accessibility
    // check; the open list stays when the file cannot be read.
    bool openFile(const QString &fileName);
    QString currentFileName() const { return m_fileName; }
    int rowCount() const;

    // File commands and the document's state.
    void newDocument();
    void openDocumentCommand();
    // File > Open Address Book: the dialog, then the book opened. `server` and `user` fill the
    // dialog's fields.
    void openAddressBookCommand(const QString &server = QString(), const QString &user = QString());
    // Brings the copy of an address book up to date from its server and opens it as the document.
    // Without a password given, the one typed in this session or kept in the secret store is
    // taken, else it is asked; without one the copy is opened as it is.
    bool openAddressBook(const QUrl &book, QString password);
    bool saveDocument();
    void saveDocumentAs();
    void insertDocumentCommand();
    void insertDocument(const QString &path, int kind);
    void openHistoryFile(int position);
    void openDroppedFiles(const QStringList &files);
    // Whether the open list may be dropped; with `ask` a modified list asks to be saved first.
    bool askSaveChanges(bool ask);
    // Reloads or clears the list when its file changed or went away on disk; true when it did.
    bool checkFileChangedOnDisk(bool beforeSave);
    void setModified(bool modified);
    bool isModified() const { return m_modified; }
    bool isReadOnly() const { return m_readOnly; }
    bool isDocumentActive() const { return m_documentActive; }
    int fileType() const { return m_fileType; }
    int formatVersion() const { return m_formatVersion; }
    QString lastFolder() const { return m_lastFolder; }
    const QStringList &historyFiles() const { return m_history.entries(); }
    // Answers the question whether a merged person replaces a listed one of the same name.
    void setReplaceQuestion(ListMerge::ReplaceQuestion question) { m_replaceQuestion = std::move(question); }
    // Adds a person as a new row, without a reminder mark.
    int appendPersonRow(const Person &person);
    // Fills the window in the start-up order: the file passed, the first run's welcome step, the
    // birthday check, the list chosen at the welcome step or the most recent one, the reminder
    // scan, then the window shown. False when only the birthday check was asked for: the program
    // ends without showing the window.
    bool startUp(const StartUpRequest &request);
    bool isCreating() const { return m_creating; }
    // A second start handed over its command line: "open(FILE)", "onlydialog()" or nothing. It
    // is carried out from the event loop once no dialog is open and the start-up is over, in the
    // order the hand-overs arrived.
    void handleHandOver(const QString &text);
    // The program ends without its event loop: what waits is not carried out any more.
    void dropWaitingHandOvers();
    // What the options dialog works with; View > Options is enabled once it is given.
    void setOptionsServices(const OptionsDialogServices *services);
    // The network and the secret store for address books on servers; File > Open Address Book
    // is enabled once both are given.
    void setAddressBookServices(QNetworkAccessManager *network, const SecretStore *secrets);
    // The options dialog, on its reminder page for "Reminder".
    void showOptions(const QString &page);

    // What the reminder commands run: the scan, the window it opens, the congratulations' services.
    // Until they are given, the birthday check and the reminder commands stay disabled.
    void setReminderCommands(ReminderScan &scan, ReminderWindow &window, const CongratulationsServices &congratulations);
    // Told who has a birthday today whenever the birthday check is about to congratulate.
    void setTodayAnnouncement(std::function<void(const TodaysBirthdays &)> announce)
    {
        m_announceToday = std::move(announce);
    }
    // The edit, find and reminder commands of the menus, the toolbar and the list's keys.
    void addPerson();
    void deleteSelectedPersons();
    void renameSelectedPerson();
    // Marks or unmarks the selected persons for the reminder of the open reminder file.
    void markSelectedForReminder(bool mark);
    void sendEmailToSelected();
    void selectAllRows();
    void invertSelection();
    void showFindDialog();
    void findNext();
    void showProperties();
    // Congratulates whoever has a birthday today in the reminder files; `manual` says so when
    // nobody has.
    void runBirthdayCheck(bool manual);
    // The reminder window for the coming or the passed birthdays, as the user asked.
    void showComingBirthdays();
    void showPassedBirthdays();
    enum class DuplicateMode { Add, Rename, Change };
    // True when no other row (but `skipRow`) is the same person, or the user wants it anyway.
    bool confirmNotDuplicate(DuplicateMode mode, const Person &person, int skipRow);
    // The enabled states of the Edit, Search and Reminder menus' items and their toolbar buttons.
    void refreshEditMenu();
    void refreshSearchMenu();
    void refreshReminderMenu();
    // Selected rows in list order.
    QList<int> selectedRowNumbers() const;
    FindDialog *findDialog() const { return m_findDialog; }
    // A modal dialog, the congratulations window or the find dialog is open: the reminder commands
    // and hand-overs wait.
    bool isDialogOpen() const;

    SortableListView *list() const { return m_list; }
    MainStatusBar *mainStatusBar() const { return m_statusBar; }

    // The window usually lives in the notification area: closing it hides it there, Open brings
    // it back. Without a notification area it minimises instead, and the File menu offers Exit.
    void hideToTray();
    // The close box and File > Close: hides the window in the notification area, the first time
    // of a run with a word that the program keeps running there.
    void closeToTray();
    void restoreFromTray();
    bool isHiddenInTray() const { return m_hiddenInTray; }
    TrayIcon *trayIcon() const { return m_trayIcon; }
    // The orderly end: the question about a modified list (only with `mayAsk`; where nobody can
    // be asked the list is kept in a recovered copy), the reminder bookkeeping, then the window's
    // settings. False when the end was refused; the window is then shown. Runs once.
    bool endProgram(bool mayAsk);
    // Exit: the orderly end, then the program quits.
    void exitProgram();

    // Writes the caption and the four sub-items of a row and chooses its image.
    void fillListRow(int row, const Person &person, bool onReminderList);
    void updateRowIcon(int row);
    void refreshAllIcons();
    void refreshAges();
    void updateAverageAge();
    void updatePersonCount();
    void updateReminderPanel(bool recount);
    void updateLockKeys();
    void showStatusText(const QString &text);
    void showStatusPath(const QString &format, const QString &path);
    void setListView(bool listView);
    bool isListView() const;

    // The stored column layout, sort and views; read before rows are added, written at close
    // when settings are saved.
    void readColumnLayout();
    void writeColumnLayout();

    // Sorts by the column of an "Arrange by" item, or by the birthday in a date order (1 to 3).
    void arrangeBy(int column);
    void sortByDate(int sortDate);

public slots:
    // A new day: flag, name day, ages, average and icons.
    void refreshNewDay();
    // Toolbar flag and name day.
    void refreshFlagAndNameDay();
    // The language changed: captions, then the texts that come from it.
    void retranslate();
    // A setting changed: what shows it is shown again.
    void followSetting(Setting key);

signals:
    // The program ends: the last values go into the settings before they are written.
    void ending();
    // The window was minimised or hidden; the reminder window stays on the screen.
    void minimised();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolbar();
    void createListPopup();
    QAction *menuItem(QMenu *menu, const char *name, const char *captionKey, const char *hintKey);
    QMenu *subMenu(QMenu *parent, const char *name, const char *captionKey);
    void setHints();
    // The text of a hint's language key, looked up once a language.
    const QString &hintText(const QString &key);
    void captionColumns();
    void appendPeople(PeopleList people, PersonUids uids, const QString &path, bool reminderFile);
    QStringList rowTexts(const Person &person, bool onReminderList) const;
    int rowImage(const QDate &birthdate, const QString &reminderText) const;
    // What a birth date shows today: the age text, the whole years and whether it is the birthday.
    QDate birthdateOfRow(int row) const;
    std::vector<QDate> rowBirthdates() const;
    // How the rows sort by a column (sub-item index): by the day of the year a birth date falls
    // on, by the birth date, by age, or by the texts.
    std::optional<SortKeys> sortKeys(int sortColumn) const;
    void sortFinished();
    void markSortColumn(int column);
    void markSortDate(int sortDate);
    // The chosen width of a column (0 hidden), whatever room the window gives it now.
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    void fitColumns();
    void popupAboutToShow();
    void toggleColumn(int column, bool shown);
    void updateDatePanel();
    // The notification area and the window's size and end.
    void createTray();
    void applyWindowSize();
    void writeWindowSettings();
    void keepRecoveredCopy();
    // The user's guide of the current language in the program's folder, and opening it.
    QString guideFile() const;
    void openGuide();
    // The day search over the open list or, when it has fewer than two persons, the reminder files.
    void searchDay();
    // The hand-overs that wait, as far as no dialog stops them.
    void carryOutHandOvers();
    void carryOutHandOver(const HandOverQueue::Request &request);
    // The first start's welcome step: the list chosen and made the reminder file; nothing when
    // the user skipped it.
    std::optional<QString> askFirstList();

    // The document behind the file commands.
    void connectFileCommands();
    // `readOnly`: the user asked to open the file read-only.
    bool openDocument(const QString &path, int kind, bool readOnly = false);
    bool saveDocumentFrom(bool fromSaveAs);
    // The native version a save writes: an old version is kept only when the user says so;
    // nothing when the user cancels.
    std::optional<int> versionToWrite() const;
    bool writeDocument();
    void clearDocument();
    void refreshReadOnly();
    // One message (`key`) naming every person a read left out (line, name, the date text, why).
    void showLeftOutPersons(const char *key, const QString &path, const RejectedDates &leftOut);
    // The address-book cards a read left out (no name, no birth date with a year), by name.
    void showLeftOutCards(const QString &path, const QStringList &cards);
    void updateCaption(const QString &name, bool showReadOnly);
    QString documentName() const;
    void updateFileMenuStates();
    void addToHistory(const QString &path, bool add);
    void rebuildFileMenu();
    bool listSizeAllows(bool ask);
    PeopleList rowsAsPeople() const;
    bool checkRowsComplete() const;
    void rewriteReminderList();
    void takeFileStamp();
    QString langText(const char *key) const;
    void createPrinter();
    void connectEditCommands();
    void finishRename(int row, const QString &text);
    Person personOfRow(int row) const;
    void focusRow(int row);
    void runReminderScan(bool passed, bool coming);
    void createUpdateCommand();
    void updatePrintEnabled();

    const Languages &m_languages;
    RegionalSettings &m_regional;
    Settings &m_settings;
    RegistryStore &m_store;
    ListFileModule &m_listFiles;
    const Clock &m_clock;
    Messenger &m_messenger;
    const ReminderMarks *m_reminderMarks;
    const PersonPropertiesServices *m_properties;
    const OptionsDialogServices *m_optionsServices = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    const SecretStore *m_secrets = nullptr;
    // The address-book passwords typed in this session (also those not kept in the secret
    // store), by SecretStore::keyOf.
    QHash<QString, QString> m_bookPasswords;
    // Asks for an address book's password; `storeAnswers` false tells why it is asked again.
    QString askBookPassword(const QUrl &book, bool storeAnswers);
    // The password typed in this session, else the stored one, else asked; empty when none.
    QString bookPassword(const QUrl &book);

    // An address book is written to its server change by change, as others share it: the list
    // is never "modified", and a change the server did not take leaves the list as it was.
    bool isAddressBookOpen() const;
    enum class BookChange { Change, Add, Remove };
    // Writes the change of a person from `before` (as the list shows it) to `after` to the open
    // address book's card `href` (a new card for Add, whose href goes to `writtenHref` and whose
    // UID to `writtenUid`). True when it is written and the rows are to follow; false when it is
    // not written (the user was told why, or chose to keep the server's version) or the list was
    // read anew, as a change written over someone else's gives a card the rows do not know.
    bool writeToAddressBook(BookChange change, const QString &href, const Person &before, const Person &after,
                            QString *writtenHref = nullptr, QString *writtenUid = nullptr);
    // The card a row of an address book was read from, kept in the row's key text.
    static constexpr int CardKeyText = ColumnCount;
    QString cardOfRow(int row) const;
    void setCardsOfRows(const QStringList &hrefs);
    // The card of each person read from the address book at `path`.
    QStringList cardsOfPeople(const QString &path, const PeopleList &people) const;
    // The UID a row's person carries (see PersonUids), kept in the row's second key text.
    static constexpr int UidKeyText = ColumnCount + 1;
    static constexpr int KeyTextCount = 2;
    PersonUids uidsOfRows() const;
    // Before the name or birth date of rows change: each keeps the UID it has been known by.
    void keepUidsOfRows(const QList<int> &rows);
    KeyboardLocks m_keyboardLocks;
    AutostartEntry m_autostart;

    // The document: the open list file and its state.
    const SafeSaving &m_saving;
    ReminderBookkeeping *m_reminderFiles;
    std::unique_ptr<FileChooser> m_ownFileChooser;
    FileChooser *m_fileChooser;
    QString m_fileName;
    int m_fileType;
    int m_formatVersion;
    bool m_documentActive = true;
    bool m_readOnly = false;
    // The file the user opened read-only: the document stays read-only while it is that file,
    // so it is saved only through Save As.
    QString m_readOnlyFile;
    bool m_modified = false;
    bool m_checkingDisk = false;
    // The file's last-write time when it was read or written; invalid once it was removed.
    QDateTime m_fileStamp;
    QString m_previousFileName;
    int m_previousFileType;
    QString m_lastFolder;
    FileHistory m_history;
    ListMerge::ReplaceQuestion m_replaceQuestion;
    QMenu *m_fileMenu = nullptr;
    QList<QAction *> m_historyItems;

    SortableListView *m_list;
    QListView *m_names;
    QStackedWidget *m_views;
    MainStatusBar *m_statusBar;
    QToolBar *m_toolbar;
    QLabel *m_flag;
    QLabel *m_nameDay;
    QToolButton *m_viewsButton;
    QMenu *m_popup;
    ListPrinter *m_printer = nullptr;
    FindDialog *m_findDialog = nullptr;
    ReminderScan *m_reminderScan = nullptr;
    ReminderWindow *m_reminderWindow = nullptr;
    const CongratulationsServices *m_congratulations = nullptr;
    QPointer<CongratulationsDialog> m_congratulationsDialog;
    std::function<void(const TodaysBirthdays &)> m_announceToday;
    UpdateCommand *m_updateCommand = nullptr;
    bool m_columnMenuNext = false;
    // The widths the user chose (0 hidden) and whether a column was sized by hand, kept apart from
    // what the columns show while the window has room.
    std::array<int, ColumnCount> m_columnWidths{};
    std::array<bool, ColumnCount> m_columnSizedByUser{};
    bool m_fittingColumns = false;
    QTimer *m_fitColumns = nullptr;
    bool m_creating = false;
    TrayIcon *m_trayIcon = nullptr;
    bool m_hiddenInTray = false;
    bool m_trayNoticeShown = false;
    bool m_ended = false;
    HandOverQueue m_handOvers;
    QTimer *m_handOverTimer = nullptr;
    bool m_carryingOutHandOvers = false;
    bool m_handOversWaiting = false;

    // Menu items
    QAction *m_fileOpenAddressBook;
    QAction *m_fileNew, *m_fileOpen, *m_fileSave, *m_fileSaveAs, *m_filePrint, *m_fileInsert, *m_fileClose, *m_fileExit;
    QAction *m_editAdd, *m_editDelete, *m_editRename, *m_editEmail, *m_editReminder, *m_editProperties,
        *m_editSelectAll, *m_editInvertSelect;
    QAction *m_searchFind, *m_searchNext, *m_searchDay, *m_reminderToday, *m_reminderComing, *m_reminderPassed;
    QAction *m_viewToolbar, *m_viewStatusbar, *m_viewList, *m_viewDetails, *m_viewOptions;
    QAction *m_helpHelp, *m_helpGuide, *m_helpHomepage, *m_helpCheckUpdate, *m_helpAbout;
    QMenu *m_arrangeMenu, *m_sortDateMenu, *m_reminderMenu;
    QMenu *m_popupArrangeMenu, *m_popupSortDateMenu;
    std::array<QAction *, ColumnCount> m_arrange{};
    std::array<QAction *, 3> m_sortDate{};
    std::array<QAction *, ColumnCount> m_columnItems{};
    QList<QAction *> m_popupNormalItems;
    // Each action's hint key; hints show only while the item is enabled.
    QHash<QAction *, QString> m_hintKeys;
    QHash<QString, QString> m_hintTexts; // language key -> text, until the language changes
    // objectName=KEY lines of the menu captions, for the form translator.
    QString m_captionMap;
    // Toolbar buttons
    QAction *m_tbNew, *m_tbOpen, *m_tbSave, *m_tbPrint, *m_tbFind, *m_tbAdd, *m_tbDelete, *m_tbProperties;
};

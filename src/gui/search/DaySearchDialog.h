#pragma once

#include "core/PeopleList.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "reminders/DaySearch.h"
#include "reminders/DaySearchFiles.h"
#include "reminders/PersonProperties.h"

#include <QDialog>
#include <QList>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QWidget;
class SortableListView;

// Finds the persons whose birthday falls on a day or in a period, in the open list or in list
// files, optionally only those who reach an age; the persons found can be e-mailed, marked for
// the reminder and looked at. What is found is decided by DaySearch, as for `vornelle-cli search`.
class DaySearchDialog : public QDialog
{
    Q_OBJECT
public:
    // The result list's columns; the last two are texts each row keeps without showing them.
    enum Column { NameColumn, BirthdayColumn, EmailColumn, DocumentColumn, ReminderColumn, PathColumn, ColumnCount };

    explicit DaySearchDialog(const PersonPropertiesServices &services, QWidget *parent = nullptr);

    // The main window's own rows, with their reminder marks, under the entry "** name **".
    void setOpenList(const QString &entryText, PeopleList people, QList<bool> marks);
    // Adds the files the user chose (pbAdd opens the chooser first).
    void addFiles(const QStringList &paths);
    void setReminderFilesIncluded(bool include);

    SortableListView *results() const { return m_results; }
    const DaySearchFiles &files() const { return m_files; }

public slots:
    void find();
    void cancelSearch() { m_cancelled = true; }
    void clear();
    // Escape while a search runs cancels it; the dialog cannot be closed until it has stopped.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void layOutControls();
    void sizeColumns();
    void retranslate();
    void setAdvanced(bool expanded);
    void chooseFiles();
    void removeSelectedFiles();
    void reminderFilesClicked(bool checked);
    void showFiles();
    void updateButtons();
    void setBusy(bool busy);
    // Completes and checks a date edit's text; false (after the warning) when it is not valid.
    bool readDate(QLineEdit *edit, bool mayBeEmpty, std::optional<DaySearch::MonthDay> &day);
    bool readLists(const QList<DaySearch::SearchDay> &days, std::vector<PeopleList> &read, QStringList &paths);
    void showHits(const QList<DaySearch::Hit> &hits, const QStringList &paths, bool openList);
    void popupAboutToShow();
    void sendEmail();
    void toggleReminder();
    void showProperties();
    QList<int> selectedRows() const;
    Person personOfRow(int row) const;
    void renewRowImage(int row);
    DaySearch::MonthDayForm monthDayForm() const;
    // The hint's and message's word that ISO 8601 is read too; empty where the form is that.
    QString isoAlsoAccepted() const;

    const PersonPropertiesServices m_services;
    // Files are checked and read quietly; the dialog names a file that cannot be read.
    RecordingMessenger m_readMessages;
    NeutralListFileServices m_readServices;
    ListFileModule m_reader;
    DaySearchFiles m_files;
    PeopleList m_openPeople;
    QList<bool> m_openMarks;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_expanded = true;
    bool m_reminderShownChecked = false;
    QString m_browseFolder;

    QTabWidget *m_pages;
    QWidget *m_queryPage;
    QLabel *m_fromLabel;
    QLineEdit *m_fromEdit;
    QLabel *m_toLabel;
    QLineEdit *m_toEdit;
    QProgressBar *m_busy;
    SortableListView *m_results;
    QPushButton *m_advancedButton;
    QWidget *m_advanced;
    QListWidget *m_fileList;
    QPushButton *m_addButton;
    QPushButton *m_removeButton;
    QCheckBox *m_reminderFiles;
    QCheckBox *m_specificAge;
    QSpinBox *m_ageEdit;
    QPushButton *m_queryButton;
    QPushButton *m_cancelButton;
    QPushButton *m_clearButton;
    QPushButton *m_closeButton;
    QStatusBar *m_statusBar;
    QLabel *m_hits;
    QMenu *m_popup;
    QAction *m_emailAction;
    QAction *m_reminderAction;
    QAction *m_propertiesAction;
};

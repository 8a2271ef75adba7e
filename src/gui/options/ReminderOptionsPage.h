#pragma once

#include "core/PeopleList.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "gui/options/OptionsPage.h"
#include "reminders/ReminderChoices.h"
#include "settings/Setting.h"

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The reminder page with its two tabs: the reminder files and when the check runs, and whom to
// remind of, how many days ahead and back.
class ReminderOptionsPage : public OptionsPage
{
    Q_OBJECT
public:
    // The dialog's file dialog for reminder files: the chosen files, empty when cancelled.
    using ReminderFilesQuestion = std::function<QStringList(const QString &filter)>;

    ReminderOptionsPage(const OptionsDialogServices &services, ReminderFilesQuestion chooseReminderFiles,
                        QWidget *parent = nullptr);

    void load(const OptionsValues &values) override;
    void save(OptionsValues &values) const override;
    QString translations() const override;
    void retranslate() override;
    QList<OptionsFileRow> fileRows() const override;

    // Fills the files and their chosen persons from the bookkeeping.
    void fillFiles();
    // Shows the files tab with the file list focused.
    void showFiles();
    // The defaults button: the reminder files stay; the persons chosen in them go, and the time
    // field counts as valid again.
    void resetPersons();
    // Before OK: false (with a message, the field shown) when the time is missing or wrong; the
    // days are brought into range and "these persons" is dropped when none is chosen.
    bool checkBeforeOk();

    QStringList reminderFiles() const;
    std::vector<ReminderFileChoice> reminderChoices() const;

signals:
    // The dialog is to show this page.
    void showRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFilesTab();
    void createPersonsTab();
    void connectControls();
    void showFilesTab(QWidget *focus);
    void updateReminderEnabling();
    void updateTreeButtons();
    void addReminderFiles();
    void removeReminderFiles();
    void showFileInformation();
    QTreeWidgetItem *fileNode(const QString &path) const;
    void addFileNode(const QString &path, const QStringList &personNodes);
    void addPersons();
    void removePerson();
    void checkDaysField(QSpinBox *field, Setting key);
    bool checkTimeField();
    void dailyToggled(bool checked);

    ReminderFilesQuestion m_chooseReminderFiles;
    // Checks whether a chosen file is a list file; its own read messages would repeat the warning.
    RecordingMessenger m_checkMessages;
    NeutralListFileServices m_checkServices;
    ListFileModule m_checker;
    // The time field is known to be valid until it is edited.
    bool m_timeValid = true;

    QTabWidget *m_tabs;
    QWidget *m_filesTab;
    QWidget *m_personsTab;

    // The files tab
    QLabel *m_fileLabel;
    QListWidget *m_fileList;
    QPushButton *m_reminderAdd, *m_reminderRemove;
    QMenu *m_filePopup;
    QAction *m_fileInfo;
    QGroupBox *m_congratSoundGroup;
    OptionsFileRow m_congratSound;
    QCheckBox *m_dialogStartup;
    QCheckBox *m_executeDaily;
    QLineEdit *m_executeTime;
    QCheckBox *m_reminderFileWarning;
    QCheckBox *m_addReminderFileQuestion;
    QCheckBox *m_desktopNotifications;

    // The persons tab
    QCheckBox *m_remindAll, *m_remindPersons;
    QTreeWidget *m_names;
    QPushButton *m_nameAdd, *m_nameRemove;
    QLabel *m_daysInAdvanceLabel, *m_daysOverdueLabel;
    QSpinBox *m_daysInAdvance, *m_daysOverdue;
    QCheckBox *m_overdueStartup;
    QGroupBox *m_reminderSoundGroup;
    OptionsFileRow m_reminderSound;
};

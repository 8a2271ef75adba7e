#pragma once

#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "languages/LanguageList.h"
#include "platform/AutostartEntry.h"
#include "reminders/ReminderChoices.h"
#include "settings/OptionsValues.h"

#include <QDialog>
#include <functional>
#include <vector>

class Clock;
class ColorButton;
class Languages;
class Messenger;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class RegionalSettings;
class RegistryStore;
class ReminderBookkeeping;
class SafeSaving;
class Settings;
struct PersonPropertiesServices;

// What the options dialog works with; all of it outlives the dialog.
struct OptionsDialogServices
{
    Languages &languages;
    Settings &settings;
    ReminderBookkeeping &reminders;
    ListFileModule &listFiles;
    RegionalSettings &regional;
    const Clock &clock;
    Messenger &messenger;
    RegistryStore &store;
    // The checks of the language-file editor.
    const SafeSaving &saving;
    // Persons in the picker can be looked at; not without it.
    const PersonPropertiesServices *properties = nullptr;
};

// The options dialog: every setting, the language files, the reminder files and the persons to
// be reminded of. It works on its own controls; nothing reaches the settings, the bookkeeping or
// the store before applyOptions() and saveOptions(), which the options command calls after OK.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OptionsDialog(const OptionsDialogServices &services, QWidget *parent = nullptr);
    ~OptionsDialog() override;

    // Fills the controls from the settings, the languages and the bookkeeping and shows the
    // general page, or with "Reminder" the reminder page with the file list focused.
    void fill(const QString &page);

    // The controls' values as the settings keep them.
    OptionsValues values() const;
    QStringList reminderFiles() const;
    std::vector<ReminderFileChoice> reminderChoices() const;
    bool startsWithSession() const;

    // After OK: the settings, the reminder files and their persons, the autostart entry and the
    // language. False (with a message) when the autostart entry could not be changed.
    bool applyOptions();
    // Writes the settings to the store; false, logged, when that failed.
    bool saveOptions();
    // After Cancel: the language list and the language of before.
    void restoreLanguage();

    // The file dialog (multiple files or one): the chosen files, empty when cancelled. Tests put
    // a script here.
    struct FileRequest
    {
        QString title;
        QString folder;
        QString selectFile;
        QString filter;
        QString selectedFilter;
        bool multiple = false;
    };
    std::function<QStringList(const FileRequest &)> chooseFiles;
    // The colour dialog: the chosen colour, invalid when cancelled.
    std::function<QColor(const QColor &initial)> chooseColor;
    // The person picker for a file: the chosen persons, none when cancelled.
    std::function<PeopleList(const QString &path, const PeopleList &people)> pickPersons;
    // Where the autostart entry lives and the program it starts.
    void setAutostart(const AutostartEntry &entry, const QString &program);

    void accept() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct FileRow
    {
        QCheckBox *box = nullptr;
        QLineEdit *field = nullptr;
        QPushButton *browse = nullptr;
    };

    QWidget *addPage(QWidget *contents, const char *name);
    void fitToScreen();
    void createGeneralPage();
    void createReminderPages();
    void createColorPage();
    void createReportPage();
    FileRow createFileRow(QWidget *parent, const char *boxName, const char *fieldName, const char *browseName);
    QPushButton *createIconButton(QWidget *parent, const char *name, const char *picture);
    // The add and remove buttons beside a list: a plus or a minus sign.
    QPushButton *createSignButton(QWidget *parent, const char *name, char16_t sign);
    void connectControls();
    void retranslate();
    void fillCountries();

    void setValues(const OptionsValues &values);
    void updateFileRow(const FileRow &row);
    void updateReminderEnabling();
    void updateEmailEnabling();
    void updateBackgroundEnabling();
    void updateTreeButtons();
    void updateLanguageButtons();

    void fillLanguages();
    void clickLanguage(int index, bool fromCommand);
    void addLanguage();
    void removeLanguage();
    void editLanguage();

    void addReminderFiles();
    void removeReminderFiles();
    void showFileInformation();
    QTreeWidgetItem *fileNode(const QString &path) const;
    void addFileNode(const QString &path, const QStringList &personNodes);
    void addPersons();
    void removePerson();

    void browse(const FileRow &row, int filterKind);
    void chooseColorFor(ColorButton *button);
    void checkDaysField(QSpinBox *field);
    bool checkTimeField();
    void dailyToggled(bool checked);
    void showExample();
    void resetToDefaults();
    void showReminderPage(QWidget *focus);

    QString text(const char *key) const;

    OptionsDialogServices m_services;
    // Checks whether a chosen file is a list file; its own read messages would repeat the warning.
    RecordingMessenger m_checkMessages;
    ListFileModule m_checker;
    AutostartEntry m_autostart;
    QString m_autostartProgram;
    // For Cancel: the language list and index when the dialog was filled.
    LanguageList m_savedLanguages;
    int m_savedLanguageIndex = 0;
    // The time field is known to be valid until it is edited.
    bool m_timeValid = true;
    QString m_lastFolder;
    bool m_fileDialogUsed = false;
    bool m_filling = false;

    QTabWidget *m_pages;
    QTabWidget *m_reminderPages;
    QWidget *m_generalPage;
    QWidget *m_reminderPage;
    QWidget *m_dialogReminderPage;
    QWidget *m_optionsPage;
    QWidget *m_colorPage;
    QWidget *m_reportPage;
    QLabel *m_status;

    // General
    QCheckBox *m_saveSettings;
    QListWidget *m_languageList;
    QPushButton *m_languageAdd, *m_languageRemove;
    QMenu *m_languagePopup;
    QAction *m_languageEdit;
    QLabel *m_history1, *m_history2, *m_history3;
    QSpinBox *m_history;
    QCheckBox *m_openRecentFile;
    QCheckBox *m_useRecycleBin;
    QLabel *m_countryLabel;
    QComboBox *m_country;
    FileRow m_nameDays;
    QCheckBox *m_autostartBox;

    // Reminder, dialog
    QLabel *m_fileLabel;
    QListWidget *m_fileList;
    QPushButton *m_reminderAdd, *m_reminderRemove;
    QMenu *m_filePopup;
    QAction *m_fileInfo;
    QGroupBox *m_congratSoundGroup;
    FileRow m_congratSound;
    QCheckBox *m_dialogStartup;
    QCheckBox *m_executeDaily;
    QLineEdit *m_executeTime;
    QCheckBox *m_reminderFileWarning;
    QCheckBox *m_addReminderFileQuestion;
    QCheckBox *m_desktopNotifications;

    // Reminder, options
    QCheckBox *m_remindAll, *m_remindPersons;
    QTreeWidget *m_names;
    QPushButton *m_nameAdd, *m_nameRemove;
    QLabel *m_daysInAdvanceLabel, *m_daysOverdueLabel;
    QSpinBox *m_daysInAdvance, *m_daysOverdue;
    QCheckBox *m_overdueStartup;
    QGroupBox *m_reminderSoundGroup;
    FileRow m_reminderSound;

    // Colours
    QLabel *m_textColorLabel, *m_shadowColorLabel, *m_translucentLabel;
    ColorButton *m_textColor, *m_shadowColor;
    QSpinBox *m_translucent;
    QCheckBox *m_useEmail;
    QGroupBox *m_emailLinks;
    QLabel *m_linkLabel, *m_visitedLinkLabel, *m_underlineLabel;
    ColorButton *m_linkColor, *m_visitedLinkColor, *m_hoverLinkColor;
    QCheckBox *m_useHoverLinkColor;
    QComboBox *m_underline;
    FileRow m_userBackground;
    QGroupBox *m_display;
    QRadioButton *m_stretched, *m_tiled;
    QPushButton *m_example;
    QString m_customColors;

    // Report
    QLabel *m_reportSortColumnLabel;
    QComboBox *m_reportSortColumn;
    QCheckBox *m_reportSortAscending;

    QPushButton *m_ok, *m_cancel, *m_default;
};

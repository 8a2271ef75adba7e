#pragma once

#include "core/PeopleList.h"
#include "gui/options/OptionsDialogServices.h"
#include "gui/options/OptionsFileRow.h"
#include "platform/AutostartEntry.h"
#include "reminders/ReminderChoices.h"
#include "settings/OptionsValues.h"

#include <QDialog>
#include <functional>
#include <vector>

class ColorOptionsPage;
class GeneralOptionsPage;
class OptionsPage;
class QLabel;
class QPushButton;
class QTabWidget;
class ReminderOptionsPage;

// The options dialog: every setting, the language files, the reminder files and the persons to
// be reminded of. Each tab is a page of its own (an OptionsPage); the dialog holds the pages, the
// buttons, the status line and the file dialog they share. Nothing reaches the settings, the
// bookkeeping or the store before applyOptions() and saveOptions(), which the options command
// calls after OK.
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

    // Where the autostart entry lives and the program it starts.
    void setAutostart(const AutostartEntry &entry, const QString &program);

    void accept() override;

protected:
    bool event(QEvent *event) override;

private:
    QWidget *addPage(QWidget *contents, const char *name);
    QWidget *addPage(OptionsPage *page, const char *name);
    void fitToScreen();
    void connectControls();
    void retranslate();
    QString text(const char *key) const;

    void setValues(const OptionsValues &values);
    void resetToDefaults();

    // The file dialog for the pages: the folder of the last choice is kept for the next one.
    QList<OptionsFileRow> fileRows() const;
    void browse(const OptionsFileRow &row);
    QString chooseLanguageFile(const QString &filter);
    QStringList chooseReminderFiles(const QString &filter);

    OptionsDialogServices m_services;
    QString m_lastFolder;
    bool m_fileDialogUsed = false;

    QTabWidget *m_pages;
    QWidget *m_generalPage;
    QWidget *m_reminderPage;
    // The pages, each a widget of its own.
    QList<OptionsPage *> m_ownPages;
    GeneralOptionsPage *m_generalOptions;
    ReminderOptionsPage *m_reminderOptions;
    ColorOptionsPage *m_colorOptions;
    QLabel *m_status;
    QPushButton *m_ok, *m_cancel, *m_default;
};

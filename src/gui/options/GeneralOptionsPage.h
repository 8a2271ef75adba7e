#pragma once

#include "gui/options/OptionsPage.h"
#include "languages/LanguageList.h"
#include "platform/AutostartEntry.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QSpinBox;

// The general page: saving the settings, the language files, the recent-file history, the trash,
// the country and name days, and starting with the session. A language chosen in the list is in
// force at once; Cancel brings back the one of before.
class GeneralOptionsPage : public OptionsPage
{
    Q_OBJECT
public:
    // The dialog's file dialog for a language file: the chosen file, empty when cancelled.
    using LanguageFileQuestion = std::function<QString(const QString &filter)>;

    GeneralOptionsPage(const OptionsDialogServices &services, LanguageFileQuestion chooseLanguageFile,
                       QWidget *parent = nullptr);

    void load(const OptionsValues &values) override;
    void save(OptionsValues &values) const override;
    QString translations() const override;
    void retranslate() override;
    QList<OptionsFileRow> fileRows() const override;

    // Shows the language list and the autostart entry, and keeps the languages for Cancel.
    void fillLanguagesAndSession();
    void focusFirstControl();
    // The defaults button: the first language and no autostart.
    void resetLanguageAndSession();
    // After Cancel: the language list and the language of before.
    void restoreLanguage();

    // Where the autostart entry lives and the program it starts.
    void setAutostart(const AutostartEntry &entry, const QString &program);
    bool startsWithSession() const;
    // After OK: the autostart entry as the box says; false (with a message) when it could not be changed.
    bool applySession();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCountries();
    void updateLanguageButtons();
    void clickLanguage(int index, bool fromCommand);
    void addLanguage();
    void removeLanguage();
    void editLanguage();

    LanguageFileQuestion m_chooseLanguageFile;
    AutostartEntry m_autostart;
    QString m_autostartProgram;
    // For Cancel: the language list and index when the dialog was filled.
    LanguageList m_savedLanguages;
    int m_savedLanguageIndex = 0;
    bool m_filling = false;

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
    OptionsFileRow m_nameDays;
    QCheckBox *m_autostartBox;
};

#pragma once

#include "reminders/PersonProperties.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The windows that open the viewing form, each with its own slot, so that a window can pass on a
// change of the regional formats to the dialog it has open, or close it when it closes itself.
enum class PropertySlot { MainWindow = 0, DaySearch = 1, PersonPicker = 2, ReminderWindow = 3, Spare = 4 };

// One person: name, birth date with age, e-mail and reminder mark on the general page; the sign
// of the zodiac and the Chinese year on the astrology page. What it decides is PersonProperties.
class PersonPropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    using Form = PropertyForm;

    PersonPropertiesDialog(const PersonPropertiesServices &services, QWidget *parent = nullptr);

    void setPerson(Form form, const QString &path, bool reminderMark, const Person &person);
    // The edited person after OK.
    Person person() const { return m_properties.person(); }
    bool reminderChecked() const { return m_properties.reminderChecked(); }
    bool reminderEnabled() const { return m_properties.reminderEnabled(); }
    void setListReadOnly(bool readOnly);

    // The viewing form, modal: the mark of the person in `path` can be changed and applied at once.
    static void showPersonProperties(PropertySlot slot, const Person &person, const QString &path,
                                     const PersonPropertiesServices &services, QWidget *parent = nullptr);
    // Closes the viewing dialog of the slot, if one is open.
    static void closeProperty(PropertySlot slot);

    // The form that the dialog shows (for the windows that open it, and for tests).
    const PersonProperties &properties() const { return m_properties; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createGeneralPage(QWidget *page);
    void createAstrologyPage(QWidget *page);
    void retranslate();
    void pageChanged(int index);
    void okClicked();
    void cancelClicked();
    void showState();
    void moveFocus(PropertyControl control);
    QWidget *controlOf(PropertyControl control) const;

    const PersonPropertiesServices m_services;
    PersonProperties m_properties;
    bool m_firstActivation = true;
    // The fields are being filled from the dialog's state, not edited.
    bool m_showingState = false;
    // The pictures shown, so that they are drawn again only when they change.
    int m_shownIcon = -1;
    int m_shownSign = -1;
    int m_shownAnimal = -1;

    QTabWidget *m_pages;
    QWidget *m_generalPage;
    QWidget *m_astrologyPage;
    QLabel *m_personIcon;
    QLabel *m_nameLabel;
    QLineEdit *m_nameEdit;
    QLabel *m_birthdayLabel;
    QLineEdit *m_birthdayEdit;
    QLabel *m_ageLabel;
    QLabel *m_ageValue;
    QLabel *m_emailLabel;
    QLineEdit *m_emailEdit;
    QLabel *m_zodiacPicture;
    QLabel *m_zodiacText;
    QLabel *m_chinesePicture;
    QLabel *m_chineseText;
    QLabel *m_elementLabel;
    QLabel *m_elementValue;
    QLabel *m_polarityLabel;
    QLabel *m_polarityValue;
    QCheckBox *m_reminder;
    QCheckBox *m_noYear;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};

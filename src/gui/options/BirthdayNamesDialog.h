#pragma once

#include "core/FormatSettings.h"
#include "core/PeopleList.h"

#include <QDialog>

class Clock;
class Languages;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class SortableListView;
struct PersonPropertiesServices;

// The person picker of the options dialog: the persons of one reminder file, of whom the user
// chooses those to be reminded of.
class BirthdayNamesDialog : public QDialog
{
    Q_OBJECT
public:
    // The three columns shown, then the person's place in the file, kept with the row unseen.
    enum Column { NameColumn, BirthdayColumn, EmailColumn, IndexColumn };

    // `sortDate` is the main list's date order, by which the birthday column sorts; without
    // `properties` the persons cannot be looked at.
    BirthdayNamesDialog(const Languages &languages, const FormatSettings &format, const Clock &clock, int sortDate,
                        const QString &path, const PeopleList &people, const PersonPropertiesServices *properties,
                        QWidget *parent = nullptr);

    PeopleList selectedPersons() const;
    SortableListView *list() const { return m_list; }

protected:
    bool event(QEvent *event) override;

private:
    QList<int> selectedIndexes() const;
    void showProperties();
    void selectionChanged();

    const Languages &m_languages;
    const Clock &m_clock;
    const int m_sortDate;
    const QString m_path;
    const PeopleList m_people;
    const PersonPropertiesServices *m_properties;
    SortableListView *m_list;
    QMenu *m_popup;
    QAction *m_propertiesAction;
    QLabel *m_status;
    QPushButton *m_ok;
};

#pragma once

#include "core/Person.h"
#include "reminders/FileNameDate.h"
#include "reminders/ReminderHit.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class Clock;
class Languages;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class ReminderBookkeeping;
class SortableListView;
struct FormatSettings;

// What the reminder window works with; all of it outlives the window.
struct ReminderDialogServices
{
    const Languages &languages;
    const FormatSettings &format;
    const Clock &clock;
    ReminderBookkeeping &bookkeeping;
};

// The reminder window, dlgReminder: the hits of a reminder scan, one row each, the nearest coming
// birthday selected. Dismiss and Dismiss All leave persons out of the automatic scans, Snooze
// (and Escape) closes without recording anything, Restore takes a dismissal back in the scans the
// user asked for. A top-level window of its own that stays on top; closing frees it.
class ReminderDialog : public QDialog
{
    Q_OBJECT
public:
    // The list's columns: the four shown, then the texts each row keeps unseen: its path,
    // nameDate, e-mail and occurrence day.
    enum Column { NameColumn, AgeColumn, DueColumn, DocumentColumn, PathColumn, NameDateColumn, EmailColumn,
                  OccurrenceColumn, ColumnCount };

    ReminderDialog(const ReminderDialogServices &services, const ReminderHits &hits, bool manual);

    // Opens a person's properties; until one is set the window offers no properties command.
    using PropertiesHandler = std::function<void(const Person &)>;
    void setPropertiesHandler(PropertiesHandler handler);

    SortableListView *list() const { return m_list; }
    // The selected row, -1 for none.
    int selectedRow() const;

public slots:
    void dismiss();
    void dismissAll();
    void restore();
    void showProperties();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildRows(const ReminderHits &hits);
    void retranslate();
    void selectRow(int row);
    // Dismisses (`shown`) or restores the person of `row` in the bookkeeping.
    void markShown(int row, bool shown);
    void updateSelectionDisplay();
    void popupAboutToShow();
    void sortItems(int row1, int row2, int sortColumn, int &compResult) const;
    std::optional<int> rowAge(int row) const;
    void activate();

    const Languages &m_languages;
    const FormatSettings &m_format;
    const Clock &m_clock;
    ReminderBookkeeping &m_bookkeeping;
    const bool m_manual;
    // Every hit's file and person, in the order of the hits; Dismiss All goes through all of them.
    FileNameDateArray m_shownPersons;
    PropertiesHandler m_propertiesHandler;

    QLabel *m_picture;
    QLabel *m_name;
    QLabel *m_birthday;
    SortableListView *m_list;
    QPushButton *m_dismissAll;
    QPushButton *m_restore;
    QPushButton *m_dismiss;
    QLabel *m_snoozeLabel;
    QComboBox *m_snoozeChoice;
    QPushButton *m_snooze;
    QMenu *m_popup;
    QAction *m_properties;
};

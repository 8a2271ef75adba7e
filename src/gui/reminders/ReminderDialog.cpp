/*
 * A top-level, always-on-top window listing the persons found by a reminder scan. The constructor
 * builds the widgets, translates the captions, fills the list from ReminderRows and selects the
 * first row to show. From then on, updateSelectionDisplay keeps the name, birthday text, picture
 * and buttons in step with the selection. Dismiss and restore record a person as shown or not in
 * ReminderBookkeeping, matched by file path and name-date, while snooze only closes the window.
 * Hidden columns carry each row's path, name-date, e-mail and occurrence day, which sorting,
 * properties and bookkeeping read back.
 */
#include "gui/reminders/ReminderDialog.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "gui/listview/SortableListView.h"
#include "gui/pictures/MainPictures.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderRow.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Row images.
enum { UserImage = 0, ReminderImage = 1 };
// Side of the square picture label and of the pixmap drawn into it.
constexpr int PictureSize = 32;
// Language keys for the shown columns' captions, in column order; the widths below match them one
// for one.
const char *const ColumnKeys[] = {"COLUMN_Name", "COLUMN_Age", "REMINDER_DueIn", "COLUMN_Document"};
constexpr int ColumnWidths[] = {150, 60, 100, 100};
// Shown in place of the birthday text when a row's occurrence day cannot be read as a date.
const QString InvalidDate = QStringLiteral("< ## invalid date ## >");

// With autoDefault off, a focused button does not take over Enter, so Enter stays with the dismiss
// button made default below.
QPushButton *button(const char *name, QWidget *parent)
{
    auto *result = new QPushButton(parent);
    result->setObjectName(QLatin1StringView(name));
    result->setAutoDefault(false);
    return result;
}

QString withoutAccelerator(QString caption)
{
    // Every '&' is removed, so the accessible name carries no accelerator mark.
    return caption.remove(QLatin1Char('&'));
}
} // namespace

ReminderDialog::ReminderDialog(const ReminderDialogServices &services, const ReminderHits &hits, bool manual)
    : QDialog(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_languages(services.languages), m_format(services.format), m_clock(services.clock),
      m_bookkeeping(services.bookkeeping), m_manual(manual), m_picture(new QLabel(this)), m_name(new QLabel(this)),
      m_birthday(new QLabel(this)), m_list(new SortableListView(this)), m_dismissAll(button("pbDismissAll", this)),
      m_restore(button("pbRestore", this)), m_dismiss(button("pbDismiss", this)), m_snoozeLabel(new QLabel(this)),
      m_snoozeChoice(new QComboBox(this)), m_snooze(button("pbSnooze", this)), m_popup(new QMenu(this)),
      m_properties(new QAction(m_popup))
{
    setObjectName(QStringLiteral("dlgReminder"));
    // The dialog deletes itself when closed, so the close() calls in dismiss and dismissAll end
    // its life.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(MainPictures::picture(QStringLiteral("REMINDER")));

    m_picture->setObjectName(QStringLiteral("imgReminder"));
    m_picture->setFixedSize(PictureSize, PictureSize);
    m_name->setObjectName(QStringLiteral("lblName"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setTextFormat(Qt::PlainText);
    m_birthday->setObjectName(QStringLiteral("lblBirthday"));
    m_birthday->setTextFormat(Qt::PlainText);

    m_list->setObjectName(QStringLiteral("elvReminder"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setRegionalContext(m_format, m_clock);
    m_list->setAutoColumnSort(AutoColumnSort::Sort);
    m_list->setShowSortArrows(false);
    // The pop-up menu holds the properties command only; it comes with a properties handler.
    m_list->setContextMenuPolicy(Qt::NoContextMenu);
    m_list->setMinimumSize(433, 129);
    m_list->items()->setImages({MainPictures::picture(QStringLiteral("USER")),
                                MainPictures::picture(QStringLiteral("REMINDER"))});
    // The list asks this callback to compare two rows; sortItems sets compResult only for the age
    // and due columns and leaves it untouched for the others.
    m_list->onSortItems = [this](SortableListView *, int row1, int row2, int sortColumn, SortAs &, int &compResult) {
        sortItems(row1, row2, sortColumn, compResult);
    };

    m_dismiss->setDefault(true);
    // Stays disabled until a row is selected; updateSelectionDisplay switches it.
    m_dismiss->setEnabled(false);
    // Restore is offered only when the dialog was opened by hand.
    m_restore->setVisible(manual);
    m_snoozeLabel->setObjectName(QStringLiteral("lblSnooze"));
    m_snoozeLabel->setBuddy(m_snoozeChoice);
    m_snoozeChoice->setObjectName(QStringLiteral("cmbSnooze"));
    // The single snooze choice gets its text in retranslate.
    m_snoozeChoice->addItem(QString());
    m_popup->setObjectName(QStringLiteral("popupMain"));
    m_properties->setObjectName(QStringLiteral("popupProperties"));
    m_properties->setIcon(MainPictures::picture(QStringLiteral("PROPERTIES")));
    m_popup->addAction(m_properties);
    m_popup->setDefaultAction(m_properties);

    auto *top = new QHBoxLayout;
    top->addWidget(m_picture, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_name);
    texts->addWidget(m_birthday);
    texts->addStretch();
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_dismissAll);
    buttons->addStretch();
    buttons->addWidget(m_restore);
    buttons->addWidget(m_dismiss);
    auto *snooze = new QHBoxLayout;
    snooze->addWidget(m_snoozeChoice, 1);
    snooze->addWidget(m_snooze);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addSpacing(4);
    layout->addWidget(m_snoozeLabel);
    layout->addLayout(snooze);
    for (QPushButton *each : {m_dismissAll, m_restore, m_dismiss, m_snooze})
        each->setMinimumWidth(89);
    setTabOrder(m_list, m_dismissAll);
    setTabOrder(m_dismissAll, m_restore);
    setTabOrder(m_restore, m_dismiss);
    setTabOrder(m_dismiss, m_snoozeChoice);
    setTabOrder(m_snoozeChoice, m_snooze);

    connect(m_dismiss, &QPushButton::clicked, this, &ReminderDialog::dismiss);
    connect(m_dismissAll, &QPushButton::clicked, this, &ReminderDialog::dismissAll);
    connect(m_restore, &QPushButton::clicked, this, &ReminderDialog::restore);
    // Snooze records nothing, so the automatic scans list the same persons again.
    connect(m_snooze, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_properties, &QAction::triggered, this, &ReminderDialog::showProperties);
    connect(m_popup, &QMenu::aboutToShow, this, &ReminderDialog::popupAboutToShow);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });
    // A double click opens the properties only when a handler has been set.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_propertiesHandler)
            showProperties();
    });
    // Captions follow the language at run time, not only when the dialog is built.
    connect(&m_languages, &Languages::languageChanged, this, &ReminderDialog::retranslate);

    // The captions are set before the rows exist, and the selection signal is connected only after
    // buildRows, so selecting the first row does not run the display update halfway through setup;
    // it is called once directly instead.
    retranslate();
    buildRows(hits);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ReminderDialog::updateSelectionDisplay);
    updateSelectionDisplay();
    // The first size is the layout's own hint, but never smaller than this minimum.
    resize(sizeHint().expandedTo(QSize(451, 264)));
}

void ReminderDialog::retranslate()
{
    setWindowTitle(QStringLiteral("Vornelle - ") + m_languages.langText(QStringLiteral("REMINDER_ReminderCaption")));
    QStringList captions;
    for (const char *key : ColumnKeys)
        captions.append(m_languages.langText(QLatin1StringView(key)));
    // Path, person key, e-mail and day stay with each row without being shown.
    m_list->items()->setColumnCaptions(captions, ColumnCount - PathColumn);
    m_dismissAll->setText(m_languages.langText(QStringLiteral("REMINDER_DismissAllCaption")));
    m_restore->setText(m_languages.langText(QStringLiteral("REMINDER_RestoreCaption")));
    m_dismiss->setText(m_languages.langText(QStringLiteral("REMINDER_DismissCaption")));
    m_snooze->setText(m_languages.langText(QStringLiteral("REMINDER_SnoozeCaption")));
    m_snoozeLabel->setText(m_languages.langText(QStringLiteral("REMINDER_SnoozeOptionCaption")));
    m_snoozeChoice->setItemText(0, m_languages.langText(QStringLiteral("REMINDER_SnoozeNextTime")));
    m_properties->setText(m_languages.langText(QStringLiteral("MAIN_EditPropertiesCaption")));
    // The accessible names are derived from the button texts just set, so they must follow them.
    for (QPushButton *each : {m_dismissAll, m_restore, m_dismiss, m_snooze})
        each->setAccessibleName(withoutAccelerator(each->text()));
    m_list->setAccessibleName(m_languages.langText(QStringLiteral("REMINDER_ReminderCaption")));
    m_snoozeChoice->setAccessibleName(m_snoozeLabel->text());
    m_picture->setAccessibleName(m_languages.langText(QStringLiteral("REMINDER_ReminderCaption")));
    // The display is refreshed because its no-selection text and birthday words depend on the
    // language.
    updateSelectionDisplay();
}

void ReminderDialog::buildRows(const ReminderHits &hits)
{
    const QDate today = m_clock.today();
    // In manual mode, persons already dismissed are among the rows too; their dismissed flag picks
    // the plain user image below.
    const std::vector<ReminderRow> rows =
        ReminderRows::rowsOf(hits, m_manual, today, m_bookkeeping, m_languages, QLocale::system());
    SortableListModel *items = m_list->items();
    m_list->beginUpdate();
    for (const ReminderRow &row : rows) {
        // The four shown values come first, then path, name-date, e-mail and the occurrence day
        // written as a whole number, which the hidden columns keep for later lookups.
        items->addRow({row.name, row.ageText, row.dueText, row.documentName, row.path, row.nameDate, row.email,
                       QString::number(static_cast<qint64>(row.occurrence))},
                      row.dismissed ? UserImage : ReminderImage);
        // Every listed person is recorded here for markShown and dismissAll; deleting a row does
        // not remove its entry.
        m_shownPersons.emplace_back(row.path, row.nameDate);
        DEBUG_LOG(QStringLiteral("Adding person to the list: \"%1\"").arg(row.nameDate));
    }
    // The rows come in the order of their birthdays; the due column sorts by the day.
    m_list->setCurrentSortColumn(DueColumn);
    m_list->endUpdate();
    // Widths are set only for the shown columns, after the update has ended.
    for (int column = 0; column < PathColumn; ++column)
        m_list->setColumnWidth(column, ColumnWidths[column]);
    // selectRow ignores an index outside the rows, such as -1.
    selectRow(ReminderRows::initialSelection(rows, today));
}

void ReminderDialog::sortItems(int row1, int row2, int sortColumn, int &compResult) const
{
    // Reduces a difference to -1, 0 or 1.
    const auto sign = [](double difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); };
    if (sortColumn == AgeColumn - 1) {
        // Without a year there is no age: after the others.
        const std::optional<int> age1 = rowAge(row1);
        const std::optional<int> age2 = rowAge(row2);
        // Two ages compare by their difference; when one is missing, int(!age1) - int(!age2) is 1
        // if row1 lacks it and -1 if row2 does, so rows without an age sort last.
        compResult = age1 && age2 ? sign(*age1 - *age2) : int(!age1) - int(!age2);
    } else if (sortColumn == DueColumn - 1) {
        // A row whose occurrence cannot be read counts as day 0.
        compResult = sign(m_list->numberKey(row1, OccurrenceColumn).value_or(0)
                          - m_list->numberKey(row2, OccurrenceColumn).value_or(0));
    }
}

std::optional<int> ReminderDialog::rowAge(int row) const
{
    // The person is rebuilt from the hidden name-date and aged at the occurrence day through
    // ReminderRows::reminderAge; when either value cannot be read, the result is 0.
    const std::optional<Person> person =
        ReminderBookkeeping::personFromNameDate(m_list->items()->text(row, NameDateColumn));
    const std::optional<double> occurrence = m_list->numberKey(row, OccurrenceColumn);
    if (!person || !occurrence)
        return 0;
    return ReminderRows::reminderAge(DateValues::toDate(*occurrence), DateValues::toDate(person->birthdate),
                                     m_clock.today());
}

void ReminderDialog::setPropertiesHandler(PropertiesHandler handler)
{
    m_propertiesHandler = std::move(handler);
    // The menu holds only the properties command, so it is offered only while a handler exists.
    m_list->setContextMenuPolicy(m_propertiesHandler ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

int ReminderDialog::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Returns -1 when nothing is selected; with single selection, the first selected row is the
    // only one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ReminderDialog::selectRow(int row)
{
    if (row < 0 || row >= m_list->items()->count())
        return;
    const QModelIndex index = m_list->items()->index(row, 0);
    // Makes the row current, replaces any earlier selection with the whole row, and then scrolls
    // it into view.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

void ReminderDialog::updateSelectionDisplay()
{
    const int row = selectedRow();
    m_dismiss->setEnabled(row >= 0);
    m_picture->setVisible(row >= 0);
    QFont birthdayFont = m_birthday->font();
    // The birthday label turns bold only to show the no-selection message.
    birthdayFont.setBold(row < 0);
    m_birthday->setFont(birthdayFont);
    if (row < 0) {
        m_name->clear();
        m_birthday->setText(m_languages.langText(QStringLiteral("REMINDER_NoSelection")));
        m_restore->setEnabled(false);
        return;
    }
    const SortableListModel *items = m_list->items();
    const QString age = items->text(row, AgeColumn);
    // Shows "name, age" when the age column has text, otherwise the name alone.
    m_name->setText(age.isEmpty() ? items->text(row, NameColumn)
                                  : QStringLiteral("%1, %2").arg(items->text(row, NameColumn), age));
    const QString occurrenceText = items->text(row, OccurrenceColumn);
    bool ok = false;
    // The hidden occurrence is a day number and is turned back into a date; text that does not
    // parse gives the invalid-date text.
    const QDate occurrence = DateValues::toDate(occurrenceText.toDouble(&ok));
    QString picture = QStringLiteral("REMINDER");
    if (ok && occurrence.isValid()) {
        m_birthday->setText(ReminderRows::birthdayInWords(occurrence, m_format));
        // The cake appears for a birthday today or still to come, and the reminder mark for one
        // already past.
        if (occurrence >= m_clock.today())
            picture = QStringLiteral("CAKE");
    } else {
        DEBUG_LOG(QStringLiteral("Error converting '") + occurrenceText + QStringLiteral("' to a corresponding date"));
        m_birthday->setText(InvalidDate);
    }
    m_picture->setPixmap(MainPictures::picture(picture).pixmap(QSize(PictureSize, PictureSize), devicePixelRatioF()));
    // Restore is possible only for a person the bookkeeping already counts as shown.
    m_restore->setEnabled(
        m_bookkeeping.isAlreadyShownPerson(items->text(row, PathColumn), items->text(row, NameDateColumn)));
}

void ReminderDialog::dismiss()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    SortableListModel *items = m_list->items();
    // The person is marked before the row is deleted, because markShown reads that row's hidden
    // texts.
    markShown(row, true);
    items->deleteRow(row);
    // Dismissing the last row closes the dialog, which also deletes it.
    if (items->count() == 0) {
        close();
        return;
    }
    // The selection stays at the same position, or moves to the new last row: deleting row 4 of
    // rows 0 to 4 selects row 3.
    selectRow(std::min(row, items->count() - 1));
    m_list->setFocus();
    updateSelectionDisplay();
}

void ReminderDialog::markShown(int row, bool shown)
{
    const SortableListModel *items = m_list->items();
    const QString path = items->text(row, PathColumn);
    const QString nameDate = items->text(row, NameDateColumn);
    for (const FileNameDate &person : m_shownPersons) {
        // Every entry matching both path and name-date is reported to the bookkeeping.
        if (person.fileName == path && person.nameDate == nameDate) {
            DEBUG_LOG(QStringLiteral("Found person %1 to %2").arg(nameDate, shown ? QStringLiteral("dismiss")
                                                                                   : QStringLiteral("restore")));
            m_bookkeeping.changeShownPerson(path, nameDate, shown);
        }
    }
}

void ReminderDialog::dismissAll()
{
    // Adding is harmless for persons already dismissed: the bookkeeping keeps one entry each.
    for (const FileNameDate &person : m_shownPersons)
        m_bookkeeping.changeShownPerson(person.fileName, person.nameDate, true);
    // Closing also deletes the dialog.
    close();
}

void ReminderDialog::restore()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    SortableListModel *items = m_list->items();
    markShown(row, false);
    // The row shows the reminder image again, and restore stays disabled until the selection
    // changes.
    items->setImage(row, ReminderImage);
    m_restore->setEnabled(false);
    m_list->setFocus();
}

void ReminderDialog::showProperties()
{
    const int row = selectedRow();
    if (row < 0 || !m_propertiesHandler)
        return;
    const SortableListModel *items = m_list->items();
    const QString nameDate = items->text(row, NameDateColumn);
    // The name-date holds the name, character 31, and then the birth date as a number; only the
    // text after the first such character is parsed.
    const qsizetype separator = nameDate.indexOf(QChar(31));
    if (separator < 0) {
        DEBUG_LOG(QStringLiteral("Invalid NameDate value: ") + nameDate);
        return;
    }
    bool ok = false;
    const double birthdate = nameDate.mid(separator + 1).toDouble(&ok);
    if (!ok) {
        DEBUG_LOG(QStringLiteral("Invalid date: ") + nameDate.mid(separator + 1));
        return;
    }
    // The person handed over is built from the shown name, the hidden e-mail and the parsed birth
    // date.
    m_propertiesHandler(Person(items->text(row, NameColumn), items->text(row, EmailColumn), birthdate));
}

void ReminderDialog::popupAboutToShow()
{
    const bool one = selectedRow() >= 0;
    // Without a selected row the command is disabled and its status tip is cleared.
    m_properties->setEnabled(one);
    m_properties->setStatusTip(one ? m_languages.langText(QStringLiteral("MAIN_EditPropertiesHint")) : QString());
}

void ReminderDialog::showEvent(QShowEvent *event)
{
    // The base class handles the show first; activation is then queued to run after the event has
    // been processed.
    QDialog::showEvent(event);
    // Once it is on the screen, the window comes to the front with the focus in its list.
    QTimer::singleShot(0, this, &ReminderDialog::activate);
}

void ReminderDialog::activate()
{
    DEBUG_LOG(QStringLiteral("RemindDlg.FormActivate"));
    raise();
    activateWindow();
    m_list->setFocus();
}

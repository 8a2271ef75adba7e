/*
 * Shows the people of one file in a sortable, multi-select list and returns the ones the user
 * picks. Each row carries the person's position in the file in a hidden column. That lets
 * selectedIndexes map rows back to m_people whatever the sort order, and selectedPersons returns
 * the picks in file order. The OK button and the properties item follow the selection through
 * selectionChanged. The properties dialog is offered only when property services were given.
 */
#include "gui/options/BirthdayNamesDialog.h"

#include "core/Age.h"
#include "core/Clock.h"
#include "core/DateFormat.h"
#include "gui/dialogs/PersonPropertiesDialog.h"
#include "gui/languages/FormTranslator.h"
#include "gui/listview/SortableListModel.h"
#include "gui/listview/SortableListView.h"
#include "gui/pictures/MainPictures.h"
#include "languages/Languages.h"
#include "reminders/PersonProperties.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace {
// Maps widget object names to language keys for captions and hints; FormTranslator applies it to
// this dialog.
const QString Translations = QStringLiteral("[Caption]\n"
                                            "pbOk=BUTTON_OK\n"
                                            "pbCancel=BUTTON_Cancel\n"
                                            "popupProperties=MAIN_EditPropertiesCaption\n"
                                            "[Hint]\n"
                                            "pbOk=NAMES_OKHint\n"
                                            "pbCancel=NAMES_CancelHint\n"
                                            "popupProperties=MAIN_EditPropertiesHint\n");
} // namespace

BirthdayNamesDialog::BirthdayNamesDialog(const Languages &languages, const FormatSettings &format, const Clock &clock,
                                         int sortDate, const QString &path, const PeopleList &people,
                                         const PersonPropertiesServices *properties, QWidget *parent)
    : QDialog(parent), m_languages(languages), m_clock(clock), m_sortDate(sortDate), m_path(path), m_people(people),
      m_properties(properties)
{
    setObjectName(QStringLiteral("dlgBirthdayNames"));
    setModal(true);
    // The file's name without its folder fills the caption's placeholder.
    setWindowTitle(Languages::formatText(languages.langText(QStringLiteral("NAMES_Caption")),
                                         {QFileInfo(path).fileName()}));

    m_list = new SortableListView(this);
    m_list->setObjectName(QStringLiteral("elvNames"));
    m_list->setAccessibleName(QFileInfo(path).fileName());
    m_list->setRegionalContext(format, clock);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setAutoColumnSort(AutoColumnSort::SortToggle);
    m_list->setShowSortArrows(true);
    m_list->items()->setImages(MainPictures::rowImages());
    m_list->items()->setColumnCaptions({languages.langText(QStringLiteral("COLUMN_Name")),
                                        languages.langText(QStringLiteral("COLUMN_Birthday")),
                                        languages.langText(QStringLiteral("COLUMN_Email"))},
                                       // The person's place in the file stays with the row unseen.
                                       1);
    // The birthday column sorts by the main list's date order and asks the clock for today each
    // time a sort runs.
    m_list->sortBirthdaysBy(BirthdayColumn, m_sortDate, [this] { return m_clock.today(); });
    m_list->setAutoResort(false);
    // Rows are added as one batch between beginUpdate and endUpdate; the stored number i is the
    // person's position in m_people and is what selectedIndexes reads back.
    m_list->items()->beginUpdate();
    for (std::size_t i = 0; i < m_people.size(); ++i) {
        const Person &person = m_people.at(i);
        m_list->items()->addRow({person.name, DateFormat::birthdateToStr(person.birthdate, format), person.email,
                                 QString::number(i)},
                                0);
    }
    m_list->items()->endUpdate();
    // Sorted by name once all rows are in; column widths are then fitted to the contents, so the
    // width sum below uses the fitted sizes.
    m_list->sortBy(NameColumn, true);
    m_list->header()->resizeSections(QHeaderView::ResizeToContents);
    // The first row has the focus mark but is not chosen yet.
    if (m_list->items()->count() > 0)
        m_list->selectionModel()->setCurrentIndex(m_list->model()->index(0, NameColumn), QItemSelectionModel::NoUpdate);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("popupMain"));
    m_propertiesAction = m_popup->addAction(MainPictures::picture(QStringLiteral("PROPERTIES")), QString());
    m_propertiesAction->setObjectName(QStringLiteral("popupProperties"));
    // Without property services the item is hidden and the context menu below never opens.
    m_propertiesAction->setVisible(m_properties != nullptr);
    connect(m_propertiesAction, &QAction::triggered, this, &BirthdayNamesDialog::showProperties);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (m_properties)
            m_popup->exec(m_list->viewport()->mapToGlobal(at));
    });
    // A double-click acts only when exactly one row is selected, because showProperties checks
    // that.
    connect(m_list, &QAbstractItemView::doubleClicked, this, &BirthdayNamesDialog::showProperties);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BirthdayNamesDialog::selectionChanged);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pbOk"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("pbCancel"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("barStatus"));
    m_status = new QLabel(statusBar);
    statusBar->addWidget(m_status, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar);
    // The bottom margin is dropped so the status bar sits on the dialog's edge.
    layout->setContentsMargins(layout->contentsMargins().left(), layout->contentsMargins().top(),
                               layout->contentsMargins().right(), 0);

    // The translator sets the button texts, so the accessible names below, stripped of '&'
    // accelerator marks, must be set after it.
    new FormTranslator(this, languages, Translations);
    m_ok->setAccessibleName(QString(m_ok->text()).remove(QLatin1Char('&')));
    cancel->setAccessibleName(QString(cancel->text()).remove(QLatin1Char('&')));
    // Wide enough for the three columns, within the screen.
    int width = m_list->verticalScrollBar()->sizeHint().width() + layout->contentsMargins().left() * 4;
    for (int column = NameColumn; column <= EmailColumn; ++column)
        width += m_list->header()->sectionSize(column);
    // For example, sections of 150, 100 and 200, a 17-pixel scroll bar and a 9-pixel margin give
    // 17 + 36 + 450 = 503, which beats 60 average characters of 7 pixels (420); the height is 24
    // text lines.
    QSize wanted(std::max(width, fontMetrics().averageCharWidth() * 60), fontMetrics().height() * 24);
    if (const QScreen *shown = screen())
        wanted = wanted.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(wanted);
    // Run once so OK and Properties start disabled, as no row is selected yet.
    selectionChanged();
    m_list->setFocus();
}

bool BirthdayNamesDialog::event(QEvent *event)
{
    // Status tips that reach the dialog are shown in its own status label and are not passed on.
    if (event->type() == QEvent::StatusTip) {
        m_status->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

QList<int> BirthdayNamesDialog::selectedIndexes() const
{
    QList<int> indexes;
    // selectedRows yields one index per selected row, and the hidden column turns each into the
    // file position.
    for (const QModelIndex &index : m_list->selectionModel()->selectedRows())
        indexes.append(m_list->items()->text(index.row(), IndexColumn).toInt());
    // Sorting gives file order rather than the order in which rows were selected or shown.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

PeopleList BirthdayNamesDialog::selectedPersons() const
{
    PeopleList persons;
    for (int index : selectedIndexes())
        persons.push_back(m_people.at(static_cast<std::size_t>(index)));
    return persons;
}

void BirthdayNamesDialog::selectionChanged()
{
    const qsizetype count = m_list->selectionModel()->selectedRows().size();
    m_propertiesAction->setEnabled(count == 1);
    m_ok->setEnabled(count > 0);
}

void BirthdayNamesDialog::showProperties()
{
    const QList<int> indexes = selectedIndexes();
    // Nothing is shown when zero or several rows are selected, or when there are no property
    // services.
    if (indexes.size() != 1 || !m_properties)
        return;
    PersonPropertiesDialog::showPersonProperties(PropertySlot::PersonPicker, m_people.at(static_cast<std::size_t>(indexes.first())), m_path,
                                                 *m_properties, this);
}

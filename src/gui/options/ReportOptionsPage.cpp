/*
 * Builds the report options page: a sorting group with a column combo box and an ascending check
 * box, held in the page's layout. load and save move the combo's index and the box's state to and
 * from the report sort settings. translations maps the object names set in the constructor to text
 * keys, and retranslate fills the combo from those texts, so the constructor's names and the
 * translation keys must stay in step.
 */
#include "gui/options/ReportOptionsPage.h"

#include "settings/OptionsValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

ReportOptionsPage::ReportOptionsPage(const OptionsDialogServices &services, QWidget *parent)
    : OptionsPage(services, parent)
{
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("grpSorting"));
    m_sortColumnLabel = new QLabel(group);
    m_sortColumnLabel->setObjectName(QStringLiteral("lblReportSortColumn"));
    m_sortColumn = new QComboBox(group);
    m_sortColumn->setObjectName(QStringLiteral("cmbReportSortColumn"));
    m_sortColumnLabel->setBuddy(m_sortColumn);
    m_sortAscending = new QCheckBox(group);
    m_sortAscending->setObjectName(QStringLiteral("cbReportSortAscending"));
    auto *groupLayout = new QGridLayout(group);
    groupLayout->addWidget(m_sortColumnLabel, 0, 0);
    groupLayout->addWidget(m_sortColumn, 0, 1);
    groupLayout->addWidget(m_sortAscending, 1, 0, 1, 2);
    groupLayout->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
}

void ReportOptionsPage::load(const OptionsValues &values)
{
    // The stored sort column is used directly as a combo index, so the item order set in
    // retranslate (0 name, 1 birthday) is what the setting means.
    m_sortColumn->setCurrentIndex(values.value<Setting::ReportSortColumn>());
    m_sortAscending->setChecked(values.value<Setting::ReportSortAscending>());
}

void ReportOptionsPage::save(OptionsValues &values) const
{
    values.setValue<Setting::ReportSortColumn>(m_sortColumn->currentIndex());
    values.setValue<Setting::ReportSortAscending>(m_sortAscending->isChecked());
}

QString ReportOptionsPage::translations() const
{
    // Each entry pairs an object name from the constructor with a text key, under a caption or
    // hint section; renaming a widget without changing it here leaves that widget untranslated.
    return QStringLiteral("[Caption]\n"
                          "grpSorting=OPTIONS_ReportSortCaption\n"
                          "lblReportSortColumn=OPTIONS_ReportSortColumnCaption\n"
                          "cbReportSortAscending=OPTIONS_ReportSortAscendingCaption\n"
                          "[Hint]\n"
                          "cmbReportSortColumn=OPTIONS_ReportSortColumnHint\n"
                          "cbReportSortAscending=OPTIONS_ReportSortAscendingHint\n");
}

void ReportOptionsPage::retranslate()
{
    // Blocked so clearing and refilling the combo emits no index changes.
    const QSignalBlocker blocker(m_sortColumn);
    // Before the combo has items its index is -1; clamping to 0 selects the first column after the
    // first fill, and later refills keep the user's choice.
    const int index = std::max(0, m_sortColumn->currentIndex());
    m_sortColumn->clear();
    m_sortColumn->addItems({text("COLUMN_Name"), text("COLUMN_Birthday")});
    m_sortColumn->setCurrentIndex(index);
}

// The page has no file fields.
QList<OptionsFileRow> ReportOptionsPage::fileRows() const
{
    return {};
}

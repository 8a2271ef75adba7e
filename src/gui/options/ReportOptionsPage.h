#pragma once

#include "gui/options/OptionsPage.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The report page: the column the printed list is sorted by and its direction.
class ReportOptionsPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit ReportOptionsPage(const OptionsDialogServices &services, QWidget *parent = nullptr);

    void load(const OptionsValues &values) override;
    void save(OptionsValues &values) const override;
    QString translations() const override;
    void retranslate() override;
    QList<OptionsFileRow> fileRows() const override;

private:
    QLabel *m_sortColumnLabel;
    QComboBox *m_sortColumn;
    QCheckBox *m_sortAscending;
};

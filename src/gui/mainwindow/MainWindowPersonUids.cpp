// The UIDs the main window's rows carry: read with the list, saved with it, and kept by a person
// whose name or birth date the user changes, so that a calendar replaces the person's event
// instead of adding a second one.
#include "gui/mainwindow/MainWindow.h"

#include "gui/listview/SortableListModel.h"
#include "gui/listview/SortableListView.h"

PersonUids MainWindow::uidsOfRows() const
{
    PersonUids uids;
    const SortableListModel *items = m_list->items();
    for (int row = 0; row < rowCount(); ++row) {
        const QStringView uid = items->cellText(row, UidKeyText);
        if (!uid.isEmpty())
            uids.setUid(static_cast<std::size_t>(row), uid.toString());
    }
    return uids;
}

void MainWindow::keepUidsOfRows(const QList<int> &rows)
{
    SortableListModel *items = m_list->items();
    QList<int> unkept;
    for (const int row : rows) {
        if (row >= 0 && row < rowCount() && items->cellText(row, UidKeyText).isEmpty())
            unkept.append(row);
    }
    if (unkept.isEmpty())
        return;
    // The UID a row has been known by is the one its person would have in an export now.
    const QStringList uids = uidsOfRows().completed(rowsAsPeople());
    for (const int row : std::as_const(unkept))
        items->setText(row, UidKeyText, uids.at(row));
}

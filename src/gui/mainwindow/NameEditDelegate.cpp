/*
 * Passes the edited row and the editor's text out through nameEdited instead of writing them into
 * the model.
 */
#include "gui/mainwindow/NameEditDelegate.h"

#include <QLineEdit>

void NameEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (const auto *line = qobject_cast<QLineEdit *>(editor))
        emit nameEdited(index.row(), line->text());
}

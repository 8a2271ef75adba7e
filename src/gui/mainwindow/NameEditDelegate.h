#pragma once

#include <QStyledItemDelegate>

// Edits a row's name in place. The edited text is handed to the window, which decides whether it
// becomes the name (it may be cut, refused as a duplicate, or empty); the delegate never writes
// into the list itself.
class NameEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    void nameEdited(int row, const QString &text) const;
};

/*
 * Runs one Qt file dialog for a FileChooser request and turns its answer into a Choice. The
 * request's filters give each 1-based filter index its kind of list file, and that kind's
 * extension becomes the dialog's default suffix. Opening can add a read-only box below the dialog;
 * saving rewrites the typed name's extension whenever the user picks another filter. Cancelling,
 * or accepting with no file selected, gives nothing.
 */
#include "gui/files/FileDialogChooser.h"

#include "files/ListFileFilters.h"
#include "files/ListFileModule.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QFileInfo>
#include <QLineEdit>

std::optional<FileChooser::Choice> FileDialogChooser::chooseFile(QWidget *parent, const Request &request)
{
    QFileDialog dialog(parent, request.title, request.folder);
    // Qt's own dialog: the extension rewrite needs its file name field.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(request.filters);
    // Keeps the index inside the list's 1-based range: with three filters, 0 becomes 1 and 5
    // becomes 3.
    const int filterIndex = std::clamp(request.filterIndex, 1, static_cast<int>(request.filters.size()));
    dialog.selectNameFilter(request.filters.value(filterIndex - 1));
    // The kind's extension without its first character, which is the form setDefaultSuffix is
    // given here.
    const auto suffixOf = [](int kind) { return ListFileModule::extensionOfKind(kind).mid(1); };
    dialog.setDefaultSuffix(suffixOf(ListFileFilters::kindOfFilter(filterIndex)));
    QCheckBox *readOnly = nullptr;
    if (request.mode == Mode::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // Qt's own dialog lays itself out in a grid; the box takes a row of its own below it.
        auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
        // The box is added only with a caption and only when the dialog's layout really is a grid.
        if (!request.readOnlyCaption.isEmpty() && grid) {
            readOnly = new QCheckBox(request.readOnlyCaption, &dialog);
            readOnly->setObjectName(QStringLiteral("cbReadOnly"));
            readOnly->setAccessibleName(QString(request.readOnlyCaption).remove(QLatin1Char('&')));
            // A new row below every existing one, spanning all the grid's columns.
            grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
        }
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.fileName);
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &request, suffixOf](const QString &filter) {
            // indexOf counts from 0, so adding 1 matches the request's 1-based filter indices.
            const int kind = ListFileFilters::kindOfFilter(static_cast<int>(request.filters.indexOf(filter)) + 1);
            dialog.setDefaultSuffix(suffixOf(kind));
            auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // Leaves the field alone when it is missing, empty or names an existing folder, so a
            // folder name is never given an extension.
            if (!field || field->text().isEmpty()
                || QFileInfo(dialog.directory().filePath(field->text())).isDir())
                return;
            field->setText(ListFileFilters::withKindExtension(field->text(), kind));
        });
    }
    // Every folder entered is reported, even when the dialog is cancelled afterwards.
    if (request.folderChanged)
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, request.folderChanged);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The filter index is 1-based; a selected filter that is not in the request's list comes back
    // as 0, since indexOf gives -1.
    return Choice{dialog.selectedFiles().constFirst(),
                  static_cast<int>(request.filters.indexOf(dialog.selectedNameFilter())) + 1,
                  readOnly && readOnly->isChecked()};
}

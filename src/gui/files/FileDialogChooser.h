#pragma once

#include "gui/files/FileChooser.h"

// The file dialog: an existing file to open; to save, a name in an existing folder, with the
// overwrite question. Choosing another kind of file rewrites the typed name's extension.
class FileDialogChooser : public FileChooser
{
public:
    std::optional<Choice> chooseFile(QWidget *parent, const Request &request) override;
};

#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Asks the user for a list file to open, merge or save as. The program shows the file dialog;
// tests answer from a script.
class FileChooser
{
public:
    enum class Mode { Open, Save };

    struct Request
    {
        Mode mode = Mode::Open;
        QString title;
        QString folder;    // where the dialog starts
        QString fileName;  // the name it suggests
        QStringList filters;
        int filterIndex = 1; // from 1
        // Opening offers a box with this caption that opens the file read-only; none when empty.
        QString readOnlyCaption;
        // Told every folder the user goes to, whether or not a file is chosen in the end.
        std::function<void(const QString &folder)> folderChanged;
    };

    struct Choice
    {
        QString path;
        int filterIndex = 1;
        bool readOnly = false; // the read-only box was ticked
    };

    virtual ~FileChooser() = default;
    // Nothing when the user cancelled.
    virtual std::optional<Choice> chooseFile(QWidget *parent, const Request &request) = 0;
};

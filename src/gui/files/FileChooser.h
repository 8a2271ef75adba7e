#pragma once

#include <QString>
#include <QStringList>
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
    };

    struct Choice
    {
        QString path;
        int filterIndex = 1;
        QString folder; // the folder the dialog was in last
    };

    virtual ~FileChooser() = default;
    // Nothing when the user cancelled.
    virtual std::optional<Choice> chooseFile(QWidget *parent, const Request &request) = 0;
};

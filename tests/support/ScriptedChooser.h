#pragma once

#include "gui/files/FileChooser.h"

#include <QFileInfo>
#include <QList>
#include <QQueue>

// Answers the file dialogs from a script and keeps what they were asked.
class ScriptedChooser : public FileChooser
{
public:
    QQueue<std::optional<Choice>> choices;
    QList<Request> requests;
    QString visit; // a folder the user goes to before cancelling

    std::optional<Choice> chooseFile(QWidget *, const Request &request) override
    {
        requests << request;
        if (choices.isEmpty()) {
            if (request.folderChanged && !visit.isEmpty())
                request.folderChanged(visit);
            return std::nullopt;
        }
        // The user went to the file's folder first.
        if (request.folderChanged && choices.head())
            request.folderChanged(QFileInfo(choices.head()->path).absolutePath());
        return choices.dequeue();
    }
    void choose(const QString &path, int filterIndex = 1) { choices.enqueue(Choice{path, filterIndex}); }
};

#pragma once

#include "files/FileInformation.h"

#include <QDialog>

class Languages;
class ListFileModule;
class Messenger;

// The number of persons and the size of one or more list files.
class FileInfoDialog : public QDialog
{
    Q_OBJECT
public:
    FileInfoDialog(const Languages &languages, const FileInformation &information, QWidget *parent = nullptr);

    // Shows the totals of the readable files among `paths` modally; false, and nothing shown,
    // when none of them could be read.
    static bool showFileInformation(const QStringList &paths, const Languages &languages, ListFileModule &listFiles, Messenger &messenger,
                                    QWidget *parent);
};

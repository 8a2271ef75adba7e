#pragma once

#include <QString>
#include <QStringList>

class Languages;
class ListFileModule;
class Messenger;

// The totals over a set of list files that the file information dialog shows. A file that does
// not exist, or that cannot be opened as a list file, is left out of every count.
struct FileInformation
{
    int documents = 0;
    QString firstPath;
    qint64 people = 0;
    qint64 bytes = 0;

    static FileInformation gather(const QStringList &paths, ListFileModule &listFiles, Messenger &messenger);

    // "Information on name" (", ..." after the name when there are several).
    QString caption(const Languages &languages) const;
    // The file's name for one document, else "n documents".
    QString heading(const Languages &languages) const;
    // "n KB (m bytes)".
    QString sizeText() const;
};

#pragma once

#include <QDateTime>
#include <QString>

// The desktop's list of recently used files (the freedesktop "recently-used.xbel").
class RecentDocuments
{
public:
    // $XDG_DATA_HOME/recently-used.xbel (~/.local/share by default).
    static QString defaultListPath();

    // Adds the file to the list, or refreshes its entry; a failure only goes to the debug log.
    static void addToRecentDocuments(const QString &fileName);

    // Adds or refreshes the entry of `fileName` in the list at `listPath`, with `now` (UTC) as its
    // time. False when the list cannot be read as such a list, or not be written; a list that
    // cannot be read is left as it is.
    static bool add(const QString &fileName, const QString &listPath, const QDateTime &now);
};

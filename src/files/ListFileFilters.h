#pragma once

#include <QString>
#include <QStringList>

class Languages;

// The file dialogs' view of the list file kinds: one filter per kind, in the kinds' order, so
// that a filter's position (from 1) is the kind's number.
namespace ListFileFilters {
// The filter texts of the current language, each with its pattern.
QStringList dialogFilters(const Languages &languages);
// The kind of a filter position; 0 for a position that names no kind.
int kindOfFilter(int filterIndex);
// The kind of a file chosen in a dialog: by its extension, else by the chosen filter.
int kindOfChosenFile(const QString &fileName, int filterIndex);
// The name with the extension of `kind` in place of its own, unless it has that one already
// (compared in lower case).
QString withKindExtension(const QString &fileName, int kind);
} // namespace ListFileFilters

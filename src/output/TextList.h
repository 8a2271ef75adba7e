#pragma once

#include "files/ListFileError.h"
#include "output/ReportRow.h"

#include <QStringList>

struct ReportTexts;

// The printed list as a plain text file: a centred title, two columns of names and birth dates
// under their headings, the print day with the person count, and the notice line.
namespace TextList {
// The lines, without line ends. The rows are in print order: the first half (rounded up) goes
// into the left column.
QStringList lines(const ReportRows &rows, const ReportTexts &texts);

// Writes the lines in UTF-8, each ended by CR LF; None when the file was written. The file is
// replaced only when every line was written, so a failed write leaves the old file whole.
ListFileError write(const QString &path, const QStringList &lines);
} // namespace TextList

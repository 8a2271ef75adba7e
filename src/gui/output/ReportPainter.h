#pragma once

#include "output/ReportRow.h"

class QPrinter;
struct ReportTexts;

// Paints the printed list on a printer or PDF: on each page the title, the columns of names and
// birth dates under their headings, and the footer with the print day, the notice line and the
// page number. Page size, margins, orientation and the range of pages are the printer's.
namespace ReportPainter {
// Without rows nothing is printed. False when the printer could not be started.
bool print(QPrinter &printer, const ReportRows &rows, const ReportTexts &texts);
} // namespace ReportPainter

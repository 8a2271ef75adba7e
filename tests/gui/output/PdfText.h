#pragma once

#include <QString>
#include <QStringList>

// The text of a PDF as poppler's tools read it.
namespace PdfText {
// The number of pages; 0 when the file cannot be read.
int pageCount(const QString &pdf);
// The lines of one page (counted from 1) with the columns kept side by side.
QStringList pageLines(const QString &pdf, int page);
} // namespace PdfText

#pragma once

#include "core/PeopleList.h"

#include <QByteArray>
#include <QIODevice>

// The XML list document: its fixed document type block and the writing of a whole document.
namespace XmlListDocument {

// The document type block as the second line of every document written, lines ended by CR LF,
// without a line end after the closing "]>".
QByteArray docTypeBlock();

// The birth date as written: year-month-day, "1980-03-07"; a birthday without a year as
// "--03-07".
QByteArray birthdateText(DateValue birthdate);

// Writes the document of `people`; false when a write fails or a text holds a character that
// XML cannot carry (control characters other than tab and the line ends).
bool write(QIODevice &out, const PeopleList &people);

} // namespace XmlListDocument

#pragma once

#include <QString>
#include <QUrl>

// The "mailto:" link of a new message to `address` with `subject` (left out when empty). Both
// are percent-encoded, so that blanks survive and an address cannot add header fields.
QUrl mailtoUrl(const QString &address, const QString &subject);

#pragma once

#include <QString>
#include <QUrl>

// The "mailto:" link that opens a new message to `address`; the subject is left out when empty.
// Address and subject are encoded, so that neither can add header fields of its own.
QUrl mailtoUrl(const QString &address, const QString &subject);

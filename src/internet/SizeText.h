#pragma once

#include <QChar>
#include <QString>

// A byte count as the update dialog shows it, rounded down: "1.50 MB", "1023.9 kB", "512 B", and
// "??? kB" for an unknown (negative) size.
QString sizeText(qint64 bytes, QChar decimalSeparator);

#pragma once

#include <QString>
#include <QStringView>

// The text without blanks in the sense of the program (spaces and control characters) at its ends,
// as a person's name and e-mail address are stored.
QString trimBlanks(const QString &text);
// The same for a view: the part of `text` between its blanks, without copying.
QStringView trimBlanksView(QStringView text);

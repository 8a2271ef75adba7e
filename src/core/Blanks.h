#pragma once

#include <QString>

// The text without blanks in the sense of the program (spaces and control characters) at its ends,
// as a person's name and e-mail address are stored.
QString trimBlanks(const QString &text);

#pragma once

#include <QDate>
#include <QStringList>

class Languages;

// The "zodiac:" and "chinese:" lines of the info command for a birth date: the sign, and the
// animal, element and polarity (an empty value outside the table of Chinese years, and for a
// birthday without a year).
QStringList astrologyInfoLines(const QDate &birthDate, const Languages &languages);

#pragma once

#include <QChar>
#include <QString>

#include <array>

// The program's format settings: separators, currency, date and time formats, month and day names
// and the two-digit-year window. Date and time format strings use the program's own letters
// (d, m, y, h, n for minutes, s; "/" stands for the date separator, ":" for the time separator).
//
// The defaults are a neutral ISO form (2026-12-14, 14:05); the regional settings replace them
// with the user's normalised formats at start-up. The names stay empty until they are set from
// the language tables.
struct FormatSettings
{
    // Currency position and negative form, as numbered by the regional settings of old
    // (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"; the negative forms 0 to 15).
    int currencyFormat = 0;
    int negCurrFormat = 1;
    QChar thousandSeparator; // the null character: none
    QChar decimalSeparator = QLatin1Char('.');
    int currencyDecimals = 2;
    QChar dateSeparator = QLatin1Char('-');
    QChar timeSeparator = QLatin1Char(':');
    QChar listSeparator = QLatin1Char(',');
    QString currencyString = QStringLiteral("$");
    QString shortDateFormat = QStringLiteral("yyyy/mm/dd");
    QString longDateFormat = QStringLiteral("dddd d mmmm yyyy");
    QString timeAMString = QStringLiteral("am");
    QString timePMString = QStringLiteral("pm");
    QString shortTimeFormat = QStringLiteral("hh:nn");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
    std::array<QString, 12> shortMonthNames; // January first
    std::array<QString, 12> longMonthNames;
    std::array<QString, 7> shortDayNames; // Monday first, as QDate::dayOfWeek counts
    std::array<QString, 7> longDayNames;
    // A two-digit year is read into the 100 years that begin this many years before the current
    // year (99: the 100 years ending with this year); 0 reads it into the current century.
    int twoDigitYearCenturyWindow = 99;

    bool operator==(const FormatSettings &) const = default;
};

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
    int CurrencyFormat = 0;
    int NegCurrFormat = 1;
    QChar ThousandSeparator; // the null character: none
    QChar DecimalSeparator = QLatin1Char('.');
    int CurrencyDecimals = 2;
    QChar DateSeparator = QLatin1Char('-');
    QChar TimeSeparator = QLatin1Char(':');
    QChar ListSeparator = QLatin1Char(',');
    QString CurrencyString = QStringLiteral("$");
    QString ShortDateFormat = QStringLiteral("yyyy/mm/dd");
    QString LongDateFormat = QStringLiteral("dddd d mmmm yyyy");
    QString TimeAMString = QStringLiteral("am");
    QString TimePMString = QStringLiteral("pm");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    std::array<QString, 12> ShortMonthNames; // January first
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames; // Monday first, as QDate::dayOfWeek counts
    std::array<QString, 7> LongDayNames;
    // A two-digit year is read into the 100 years that begin this many years before the current
    // year (99: the 100 years ending with this year); 0 reads it into the current century.
    int TwoDigitYearCenturyWindow = 99;

    bool operator==(const FormatSettings &) const = default;
};

#pragma once

#include "core/FormatSettings.h"

#include <QLocale>
#include <QObject>

class Wording;

// The program's one set of format settings, normalised once at start-up: a running program's
// locale does not change here. The normalisation bends the user's regional formats to what the program relies on: a
// four-digit year, numeric month and day of at most two digits, a single-character separator
// that is not a blank, and minutes written "n" in the time format.
class RegionalSettings : public QObject
{
    Q_OBJECT
public:
    // What the normalisation reads from a locale; formats in Qt's letters.
    struct LocaleFormats
    {
        QString shortDateFormat;
        QString longDateFormat;
        QString shortTimeFormat;
        QString longTimeFormat;
        QString decimalSeparator;
        QString currencyString;
        int currencyFormat = 0;
        int negCurrFormat = 1;
        int currencyDecimals = 2;

        static LocaleFormats of(const QLocale &locale);
    };

    explicit RegionalSettings(const Wording &languages, QObject *parent = nullptr);

    // The settings in force.
    const FormatSettings &current() const { return m_current; }

    // Reads the locale's formats and normalises them.
    void normaliseRegionalSettings(const QLocale &locale = QLocale::system());
    void normaliseRegionalSettings(const LocaleFormats &locale);

    // Sets the month and weekday names again, e.g. after the user changed the language.
    void translateMonthAndDayNames();
    static void translateMonthAndDayNames(FormatSettings &settings, const Wording &languages);

    // A locale time format in the program's letters: the am/pm marker written "AM/PM" or
    // "am/pm", the time zone left out; hours and minutes (still "m") as they are.
    static QString programTimeFormatOf(const QString &localeFormat);
    // The first character of a locale format that is not a letter, outside quoted text and
    // after the first `after` letter when one is given; null when there is none.
    static QChar separatorOf(const QString &localeFormat, QChar after = QChar());

private:
    const Wording &m_languages;
    FormatSettings m_current;
};

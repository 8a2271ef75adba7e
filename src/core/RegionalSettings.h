#pragma once

#include "core/FormatSettings.h"

#include <QLocale>
#include <QObject>

class Languages;

// The program's one set of format settings and the copy kept from the previous normalisation.
// The normalisation bends the user's regional formats to what the program relies on: a
// four-digit year, numeric month and day of at most two digits, a single-character separator
// that is not a blank, and minutes written "n" in the time format.
class RegionalSettings : public QObject
{
    Q_OBJECT
public:
    // What the normalisation reads from a locale; formats in Qt's letters.
    struct LocaleFormats
    {
        QString ShortDateFormat;
        QString LongDateFormat;
        QString ShortTimeFormat;
        QString LongTimeFormat;
        QString DecimalSeparator;
        QString CurrencyString;
        int CurrencyFormat = 0;
        int NegCurrFormat = 1;
        int CurrencyDecimals = 2;

        static LocaleFormats of(const QLocale &locale);
    };

    explicit RegionalSettings(const Languages &languages, QObject *parent = nullptr);

    // The settings in force.
    const FormatSettings &current() const { return m_current; }
    // The settings of the previous normalisation: windows parse the dates they show with these
    // while they handle UpdateSettings.
    const FormatSettings &SavedFormatSettings() const { return m_saved; }

    // Reads the locale's formats and normalises them; with `notify`, UpdateSettings is emitted
    // before the saved copy is replaced.
    void NormaliseRegionalSettings(bool notify, const QLocale &locale = QLocale::system());
    void NormaliseRegionalSettings(bool notify, const LocaleFormats &locale);

    // Sets the month and weekday names again, e.g. after the user changed the language.
    void TranslateMonthAndDayNames();
    static void TranslateMonthAndDayNames(FormatSettings &settings, const Languages &languages);

    // A locale time format in the program's letters: the am/pm marker written "AM/PM" or
    // "am/pm", the time zone left out; hours and minutes (still "m") as they are.
    static QString ProgramTimeFormatOf(const QString &localeFormat);
    // The first character of a locale format that is not a letter, outside quoted text and
    // after the first `after` letter when one is given; null when there is none.
    static QChar SeparatorOf(const QString &localeFormat, QChar after = QChar());

signals:
    // The formats have changed. Receivers rewrite the dates they show: parse them with
    // SavedFormatSettings() and format them with current().
    void UpdateSettings();

private:
    const Languages &m_languages;
    FormatSettings m_current;
    FormatSettings m_saved;
};

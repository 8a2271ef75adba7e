/*
 * Tests how RegionalSettings turns a locale into the FormatSettings that formatting uses.
 * normaliseRegionalSettings takes a QLocale or a LocaleFormats built by localeWith and rewrites
 * the formats: tokens go lower case, with m for month and n for minutes. Years become four digits,
 * months and days at most two, and blank or missing separators fall back to defaults. The results
 * go through DateFormat to check that written dates read back. Other tests cover the currency
 * fields of LocaleFormats::of, translateMonthAndDayNames and the exact log lines written.
 */
#include "core/DateFormat.h"
#include "LogCapture.h"
#include "core/RegionalSettings.h"
#include "languages/Languages.h"

#include <QTest>

namespace {
// Builds LocaleFormats with only the fields formatRules varies; the long date format is fixed and
// the long time format repeats the short one.
RegionalSettings::LocaleFormats localeWith(const QString &shortDate, const QString &shortTime,
                                           const QString &decimal = QStringLiteral("."))
{
    RegionalSettings::LocaleFormats locale;
    locale.shortDateFormat = shortDate;
    locale.longDateFormat = QStringLiteral("dddd d MMMM yyyy");
    locale.shortTimeFormat = shortTime;
    locale.longTimeFormat = shortTime;
    locale.decimalSeparator = decimal;
    return locale;
}

} // namespace

class tst_RegionalSettings : public QObject
{
    Q_OBJECT
private:
    // One Languages shared by all tests; each test builds its own RegionalSettings on it.
    Languages m_languages;

private slots:
    void localesAreNormalised_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QString>("dateSeparator");
        QTest::addColumn<QString>("shortTimeFormat");
        QTest::addColumn<QString>("timeSeparator");
        QTest::addColumn<QString>("decimalSeparator");
        QTest::addColumn<QString>("listSeparator");
        QTest::addColumn<QString>("date");     // 14 December 2026 in the short date format
        QTest::addColumn<QString>("time");     // 21:05 in the short time format
        QTest::addColumn<QString>("longDate"); // 7 March 2026 in the long date format

        // In every row the list separator is ';' where the decimal separator is a comma and ','
        // otherwise. The date separator is taken out of the format, which keeps '/' in its place.
        QTest::newRow("sv_SE") << "sv_SE" << "yyyy/mm/dd" << "-" << "HH:nn" << ":" << "," << ";" << "2026-12-14"
                               << "21:05" << "Saturday 7 March 2026";
        // A 12-hour locale keeps its marker as AM/PM in the format, while timeAMString stays lower
        // case, as checked below.
        QTest::newRow("en_US") << "en_US" << "m/d/yyyy" << "/" << "h:nn AM/PM" << ":" << "." << "," << "12/14/2026"
                               << "9:05 PM" << "Saturday, March 7, 2026";
        QTest::newRow("de_DE") << "de_DE" << "dd/mm/yyyy" << "." << "HH:nn" << ":" << "," << ";" << "14.12.2026"
                               << "21:05" << "Saturday, 7. March 2026";
        QTest::newRow("en_GB") << "en_GB" << "dd/mm/yyyy" << "/" << "HH:nn" << ":" << "." << "," << "14/12/2026"
                               << "21:05" << "Saturday, 7 March 2026";
        // Here the time separator is a dot, taken from between hour and minutes, and the format
        // keeps that dot.
        QTest::newRow("fi_FI") << "fi_FI" << "d/m/yyyy" << "." << "H.nn" << "." << "," << ";" << "14.12.2026"
                               << "21.05" << "Saturday 7. March 2026";
        // "d MMM yyyy": the blank separator becomes "/", the month name two digits.
        QTest::newRow("C") << "C" << "d/mm/yyyy" << "/" << "HH:nn:ss" << ":" << "." << "," << "14/12/2026"
                           << "21:05:00" << "Saturday, 7 March 2026";
        // "yyyy. MM. dd.": the separator stands at the end too.
        QTest::newRow("hu_HU") << "hu_HU" << "yyyy/ mm/ dd/" << "." << "H:nn" << ":" << "," << ";"
                               << "2026. 12. 14." << "21:05" << "2026. March 7., Saturday";
        // "AP h:mm": the marker comes first; the time separator is the one after the hour.
        QTest::newRow("ko_KR") << "ko_KR" << "yyyy/ m/ d/" << "." << "AM/PM h:nn" << ":" << "." << ","
                               << "2026. 12. 14." << "PM 9:05" << QString::fromUtf8("2026년 3월 7일 Saturday");
    }
    void localesAreNormalised()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shortDateFormat);
        QFETCH(QString, dateSeparator);
        QFETCH(QString, shortTimeFormat);
        QFETCH(QString, timeSeparator);
        QFETCH(QString, decimalSeparator);
        QFETCH(QString, listSeparator);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, longDate);

        RegionalSettings regional(m_languages);
        regional.normaliseRegionalSettings(QLocale(locale));
        const FormatSettings &settings = regional.current();
        QCOMPARE(settings.shortDateFormat, shortDateFormat);
        QCOMPARE(QString(settings.dateSeparator), dateSeparator);
        QCOMPARE(settings.shortTimeFormat, shortTimeFormat);
        QCOMPARE(QString(settings.timeSeparator), timeSeparator);
        QCOMPARE(QString(settings.decimalSeparator), decimalSeparator);
        QCOMPARE(QString(settings.listSeparator), listSeparator);
        // No row keeps a thousand separator: it stays null for every locale.
        QVERIFY(settings.thousandSeparator.isNull());
        // The AM and PM strings are fixed lower-case am and pm, whatever the locale says.
        QCOMPARE(settings.timeAMString, QStringLiteral("am"));
        QCOMPARE(settings.timePMString, QStringLiteral("pm"));
        // The two-digit year window is 99 in every row.
        QCOMPARE(settings.twoDigitYearCenturyWindow, 99);
        // Index 2 is the third month and index 6 is Sunday, so names are zero-based and weeks
        // start on Monday.
        QCOMPARE(settings.longMonthNames[2], QStringLiteral("March"));
        QCOMPARE(settings.shortDayNames[6], QStringLiteral("Sun"));

        // The short date is written with the separator kept in settings, not the '/' placeholder
        // of the format, so de_DE's dd/mm/yyyy gives dots.
        QCOMPARE(DateFormat::dateToStr(QDate(2026, 12, 14), settings), date);
        // The time is formatted on a fixed date so that only the time tokens matter.
        QCOMPARE(DateFormat::formatDateTime(settings.shortTimeFormat, QDate(2026, 12, 14), QTime(21, 5), settings),
                 time);
        QCOMPARE(DateFormat::formatDateTime(settings.longDateFormat, QDate(2026, 3, 7), QTime(), settings), longDate);
        // What the program writes it reads back.
        QCOMPARE(DateFormat::strToDate(date, settings, 2026), std::optional<QDate>(QDate(2026, 12, 14)));
    }

    void formatRules_data()
    {
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("shortTime");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QString>("dateSeparator");
        QTest::addColumn<QString>("shortTimeFormat");
        QTest::addColumn<QString>("decimalSeparator");

        // Rows give the locale's short date, short time and decimal separator, then the expected
        // short date format, date separator, short time format and decimal separator.
        QTest::newRow("yyyy-MM-dd") << "yyyy-MM-dd" << "HH:mm" << "." << "yyyy/mm/dd" << "-" << "HH:nn" << ".";
        // A two-digit year becomes four digits, and the single-letter month stays one letter in
        // lower case.
        QTest::newRow("d/M/yy") << "d/M/yy" << "HH:mm" << "." << "d/m/yyyy" << "/" << "HH:nn" << ".";
        QTest::newRow("dd.MM.yyyy") << "dd.MM.yyyy" << "HH:mm" << "." << "dd/mm/yyyy" << "." << "HH:nn" << ".";
        // A month name is cut to two digits, and the blank separator falls back to a slash.
        QTest::newRow("dd MMMM yyyy") << "dd MMMM yyyy" << "HH:mm" << "." << "dd/mm/yyyy" << "/" << "HH:nn" << ".";
        QTest::newRow("weekday name becomes a day") << "dddd.MM.yyyy" << "HH:mm" << "." << "dd/mm/yyyy" << "."
                                                    << "HH:nn" << ".";
        QTest::newRow("single y") << "d.M.y" << "H:mm" << "." << "d/m/yyyy" << "." << "H:nn" << ".";
        // A format without a year stays without one; no year is added.
        QTest::newRow("no year") << "dd.MM" << "H:mm" << "." << "dd/mm" << "." << "H:nn" << ".";
        // With no separator in the format, none is inserted, but the date separator still defaults
        // to a slash.
        QTest::newRow("no separator") << "yyyyMMdd" << "H:mm" << "." << "yyyymmdd" << "/" << "H:nn" << ".";
        // An empty or blank decimal separator falls back to a point, while a padded one is trimmed
        // to its comma.
        QTest::newRow("empty decimal") << "yyyy-MM-dd" << "HH:mm" << "" << "yyyy/mm/dd" << "-" << "HH:nn" << ".";
        QTest::newRow("blank decimal") << "yyyy-MM-dd" << "HH:mm" << " " << "yyyy/mm/dd" << "-" << "HH:nn" << ".";
        QTest::newRow("padded decimal") << "yyyy-MM-dd" << "HH:mm" << " ," << "yyyy/mm/dd" << "-" << "HH:nn" << ",";
        // The time zone token is dropped together with the blank before it.
        QTest::newRow("time zone dropped") << "yyyy-MM-dd" << "HH:mm t" << "." << "yyyy/mm/dd" << "-" << "HH:nn"
                                           << ".";
        // The lower-case ap marker becomes lower-case am/pm, unlike the upper-case AM/PM of the
        // en_US row.
        QTest::newRow("lower-case marker") << "yyyy-MM-dd" << "h:mm ap" << "." << "yyyy/mm/dd" << "-"
                                           << "h:nn am/pm" << ".";
        // Only the first mm becomes nn; a second mm is left as it was.
        QTest::newRow("only the first mm") << "yyyy-MM-dd" << "mm:mm" << "." << "yyyy/mm/dd" << "-" << "nn:mm"
                                           << ".";
    }
    void formatRules()
    {
        QFETCH(QString, shortDate);
        QFETCH(QString, shortTime);
        QFETCH(QString, decimal);
        QFETCH(QString, shortDateFormat);
        QFETCH(QString, dateSeparator);
        QFETCH(QString, shortTimeFormat);
        QFETCH(QString, decimalSeparator);
        RegionalSettings regional(m_languages);
        // Goes through the LocaleFormats overload, so the input formats are exactly those set by
        // localeWith.
        regional.normaliseRegionalSettings(localeWith(shortDate, shortTime, decimal));
        QCOMPARE(regional.current().shortDateFormat, shortDateFormat);
        QCOMPARE(QString(regional.current().dateSeparator), dateSeparator);
        QCOMPARE(regional.current().shortTimeFormat, shortTimeFormat);
        QCOMPARE(QString(regional.current().decimalSeparator), decimalSeparator);
    }

    void currencyFormsOfTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("negativeFormat");
        QTest::addColumn<int>("decimals");
        QTest::newRow("en_US $1.50, ($1.50)") << "en_US" << "$" << 0 << 0 << 2;
        QTest::newRow("de_DE 1,50 €, -1,50 €") << "de_DE" << QString::fromUtf8("€") << 3 << 8 << 2;
        QTest::newRow("sv_SE 1,50 kr, −1,50 kr") << "sv_SE" << "kr" << 3 << 8 << 2;
        QTest::newRow("nl_NL € 1,50, (€ 1,50)") << "nl_NL" << QString::fromUtf8("€") << 2 << 14 << 2;
    }
    void currencyFormsOfTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, symbol);
        QFETCH(int, format);
        QFETCH(int, negativeFormat);
        QFETCH(int, decimals);
        // Only the extracted locale formats are checked here, without any normalisation.
        const RegionalSettings::LocaleFormats formats = RegionalSettings::LocaleFormats::of(QLocale(locale));
        QCOMPARE(formats.currencyString, symbol);
        QCOMPARE(formats.currencyFormat, format);
        QCOMPARE(formats.negCurrFormat, negativeFormat);
        QCOMPARE(formats.currencyDecimals, decimals);
    }

    void languageChangeRenamesMonthsOnly()
    {
        RegionalSettings regional(m_languages);
        regional.normaliseRegionalSettings(QLocale(QStringLiteral("sv_SE")));
        const FormatSettings before = regional.current();
        // Translating after normalising leaves the settings equal to before, month and day names
        // included.
        regional.translateMonthAndDayNames();
        QCOMPARE(regional.current(), before);
        // Index 4 is the fifth month.
        QCOMPARE(regional.current().longMonthNames[4], QStringLiteral("May"));
        QCOMPARE(regional.current().longDayNames[0], QStringLiteral("Monday"));
    }

    void logLines()
    {
        // LogCapture gathers the lines logged while it exists; if it were not active the compare
        // below would see no lines.
        LogCapture log;
        QVERIFY(log.active());
        RegionalSettings regional(m_languages);
        // The input triggers each fallback at once: a blank decimal, a blank date separator, a
        // two-digit year and a three-letter month name.
        regional.normaliseRegionalSettings(localeWith(QStringLiteral("d MMM yy"), QStringLiteral("H:mm"),
                                                           QStringLiteral(" ")));
        // The order is fixed: decimal separator, then the date format steps (separator, year,
        // month, day), names, time separator, AM/PM strings, hour style, time format and century
        // window. The expected text includes the product name as written.
        const QStringList expected = {
            QStringLiteral("ThousandSeparator: <null>"),
            QStringLiteral("Windows DecimalSeparator: ' '"),
            QStringLiteral("Space or null found as decimal separator - switching to default: decimal point (.)"),
            QStringLiteral("New DecimalSeparator: '.'"),
            QStringLiteral("Windows DateSeparator: ' '"),
            QStringLiteral("Windows ShortDateFormat: 'd MMM yy'"),
            QStringLiteral("Converted ShortDateFormat: 'd/mmm/yy'"),
            QStringLiteral("Space or null found as date separator - switching to default: slash (/)"),
            QStringLiteral("New DateSeparator: '/'"),
            QStringLiteral("Vornelle uses 4 digit years.. There are currently 2"),
            QStringLiteral("ShortDateFormat with full year: 'd/mmm/yyyy'"),
            QStringLiteral("Vornelle uses max 2 digit month.. There are currently 3"),
            QStringLiteral("Vornelle uses max 2 digit day... There are currently 1"),
            QStringLiteral("ShortDateFormat with correct month: 'd/mm/yyyy'"),
            QStringLiteral("translating week and month names"),
            QStringLiteral("Windows TimeSeparator: ':'"),
            QStringLiteral("New TimeSeparator: ':'"),
            QStringLiteral("TimeAMString: 'am'"),
            QStringLiteral("TimePMString: 'pm'"),
            QStringLiteral("24-hour format is used"),
            QStringLiteral("ShortTimeFormat: 'H:mm'"),
            QStringLiteral("New ShortTimeFormat: 'H:nn'"),
            QStringLiteral("TwoDigitYearCenturyWindow: 99"),
            QStringLiteral("Store the new format masks"),
        };
        // The lines are compared word for word and in order, so rewording or reordering any
        // message fails this test.
        QCOMPARE(log.lines(), expected);
    }
};

QTEST_GUILESS_MAIN(tst_RegionalSettings)
#include "tst_RegionalSettings.moc"

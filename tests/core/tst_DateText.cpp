/*
 * Tests how DateText checks and rewrites typed dates against a Clock fixed at 2026-12-14, so that
 * future-date and year-range results never depend on the real day. Each slot reads rows from its
 * matching _data table. expandTwoDigitYear covers century expansion and validate covers
 * acceptance, the rewritten text and the single message under three short date formats.
 * calendarReformWarning covers the optional pre-reform warning and its "don't show" checkbox,
 * typedUnderEachLocale runs real locales through RegionalSettings, and logLines compares the
 * captured debug lines. Every test builds its own DateText around a fresh RecordingMessenger, so
 * messages from one row never reach another.
 */
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "languages/Languages.h"

#include "LogCapture.h"

#include <QTest>

namespace {
// Sets only the short date format and the separator; every other field keeps what FormatSettings
// default-constructs to.
FormatSettings settingsWith(const QString &format, QChar separator)
{
    FormatSettings settings;
    settings.shortDateFormat = format;
    settings.dateSeparator = separator;
    return settings;
}

// The Clock's "today". Every future-date row and every "between 0001 and 2026" message follows
// from this value, so changing it changes many expectations.
const QDate today(2026, 12, 14);
} // namespace

class tst_DateText : public QObject
{
    Q_OBJECT
private:
    Languages m_languages;
    // Built from today, so DateText's idea of the current date and year is fixed for all tests.
    Clock m_clock{today};

private slots:
    // The rows show a sliding century: a two-digit year up to the current year's last two digits
    // stays in this century, and a larger one goes to the previous century. For example, 27 in
    // 2026 is above 26, so it becomes 1927. In 2100, 0 gives 2100 and 1 gives 2001. Years of 100
    // or more come back unchanged.
    void expandTwoDigitYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<int>("expected");
        QTest::newRow("26 in 2026") << 26 << 2026 << 2026;
        QTest::newRow("27 in 2026") << 27 << 2026 << 1927;
        QTest::newRow("0 in 2026") << 0 << 2026 << 2000;
        QTest::newRow("99 in 2026") << 99 << 2026 << 1999;
        QTest::newRow("99 in 2099") << 99 << 2099 << 2099;
        QTest::newRow("0 in 2099") << 0 << 2099 << 2000;
        QTest::newRow("0 in 2100") << 0 << 2100 << 2100;
        QTest::newRow("1 in 2100") << 1 << 2100 << 2001;
        QTest::newRow("100 stays") << 100 << 2026 << 100;
        QTest::newRow("1980 stays") << 1980 << 2026 << 1980;
    }
    void expandTwoDigitYear()
    {
        QFETCH(int, year);
        QFETCH(int, currentYear);
        QFETCH(int, expected);
        // The leading :: is needed because this slot has the same name and would otherwise hide
        // the free function.
        QCOMPARE(::expandTwoDigitYear(year, currentYear), expected);
    }

    // In accepted rows the text is rewritten to the format with the configured separator. Refused
    // rows keep the typed text, except "only separators", where stripping the separators leaves it
    // empty. Digit-only input is split by length in the format's field order: 8 digits give year
    // 4, month 2 and day 2; 6 digits give 2/2/2; 4 digits give a two-digit year with one-digit
    // month and day, so "8037" gives 80, 3 and 7, and "0307" fails on month 0.
    void validate_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("resultText"); // the text afterwards
        QTest::addColumn<QString>("message");    // empty: none
        QTest::addColumn<int>("kind");

        const QString iso = QStringLiteral("yyyy/mm/dd");
        // Sentinel kind for rows that expect no message; it is never compared.
        const int none = -1;
        const int warning = int(MessageKind::Warning);
        const int error = int(MessageKind::Error);
        QTest::newRow("iso") << iso << "-" << "1980-03-07" << true << "1980-03-07" << "" << none;
        QTest::newRow("separators at the ends") << iso << "-" << "-1980-03-07-" << true << "1980-03-07" << ""
                                                << none;
        QTest::newRow("short fields padded") << iso << "-" << "1980-3-7" << true << "1980-03-07" << "" << none;
        QTest::newRow("8 digits") << iso << "-" << "19800307" << true << "1980-03-07" << "" << none;
        QTest::newRow("6 digits") << iso << "-" << "800307" << true << "1980-03-07" << "" << none;
        QTest::newRow("4 digits, month 0") << iso << "-" << "0307" << false << "0307"
                                           << "0307 is not a valid date!" << error;
        QTest::newRow("4 digits") << iso << "-" << "8037" << true << "1980-03-07" << "" << none;
        QTest::newRow("27 is 1927") << iso << "-" << "27-01-01" << true << "1927-01-01" << "" << none;
        QTest::newRow("26 is 2026") << iso << "-" << "26-01-01" << true << "2026-01-01" << "" << none;
        // A year after the clock's year is refused with a warning rather than an error, and the
        // upper bound in the message comes from the clock.
        QTest::newRow("next year") << iso << "-" << "2027-01-01" << false << "2027-01-01"
                                   << "Year must be between 0001 and 2026." << warning;
        // A year typed with four digits is taken as typed and never expanded, so 0000 is out of
        // range while 0099 is kept as year 99.
        QTest::newRow("year 0 in four digits") << iso << "-" << "0000-01-01" << false << "0000-01-01"
                                               << "Year must be between 0001 and 2026." << warning;
        QTest::newRow("0 is 2000") << iso << "-" << "0-01-01" << true << "2000-01-01" << "" << none;
        QTest::newRow("year 99 in four digits") << iso << "-" << "0099-01-01" << true << "0099-01-01" << "" << none;
        QTest::newRow("tomorrow") << iso << "-" << "2026-12-15" << false << "2026-12-15"
                                  << "It is not possible to enter a future date!" << warning;
        QTest::newRow("today") << iso << "-" << "2026-12-14" << true << "2026-12-14" << "" << none;
        QTest::newRow("1900 not leap") << iso << "-" << "1900-02-29" << false << "1900-02-29"
                                       << "1900 is not a leap year!" << error;
        QTest::newRow("2000 leap") << iso << "-" << "2000-02-29" << true << "2000-02-29" << "" << none;
        // The century is added before the leap-year check, so the message names 2001 rather than
        // 01.
        QTest::newRow("two-digit non-leap year") << iso << "-" << "01-02-29" << false << "01-02-29"
                                                 << "2001 is not a leap year!" << error;
        QTest::newRow("one separator") << iso << "-" << "1980-3" << false << "1980-3"
                                       << "1980-3 is not a valid date!" << error;
        QTest::newRow("three separators") << iso << "-" << "1980-03-07-01" << false << "1980-03-07-01"
                                          << "1980-03-07-01 is not a valid date!" << error;
        QTest::newRow("5 digits") << iso << "-" << "19803" << false << "19803" << "19803 is not a valid date!"
                                  << error;
        QTest::newRow("letters") << iso << "-" << "198a-03-07" << false << "198a-03-07"
                                 << "198a-03-07 is not a valid date!" << error;
        QTest::newRow("31 April") << iso << "-" << "1980-04-31" << false << "1980-04-31"
                                  << "1980-04-31 is not a valid date!" << error;
        // The message doubles the ampersand while the returned text keeps a single one.
        QTest::newRow("ampersand doubled") << iso << "-" << "1&2" << false << "1&2" << "1&&2 is not a valid date!"
                                           << error;
        // The separators are stripped first, so this row gets the invalid-date error with an empty
        // date and not the "Date must be entered!" warning.
        QTest::newRow("only separators") << iso << "-" << "--" << false << "" << " is not a valid date!" << error;
        QTest::newRow("empty") << iso << "-" << "" << false << "" << "Date must be entered!" << warning;
        // A year field longer than four digits is cut to its first four, so 19801 becomes 1980.
        QTest::newRow("long year cut to four") << iso << "-" << "19801-03-07" << true << "1980-03-07" << ""
                                               << none;

        // With day-first order, only the configured separator is accepted, plus the yyyy-mm-dd
        // form with hyphens. That ISO form is recognised only with a four-digit leading year;
        // "80-03-07" is read in the format's own order, so day 80 fails.
        const QString dmy = QStringLiteral("dd/mm/yyyy");
        QTest::newRow("day first") << dmy << "." << "7.3.80" << true << "07.03.1980" << "" << none;
        QTest::newRow("day first, wrong separator") << dmy << "." << "7/3/1980" << false << "7/3/1980"
                                                    << "7/3/1980 is not a valid date!" << error;
        QTest::newRow("day first, 8 digits") << dmy << "." << "07031980" << true << "07.03.1980" << "" << none;
        QTest::newRow("day first, 4 digits") << dmy << "." << "7380" << true << "07.03.1980" << "" << none;
        QTest::newRow("day first, ISO 8601") << dmy << "." << "1980-03-07" << true << "07.03.1980" << "" << none;
        QTest::newRow("day first, ISO 8601 short fields") << dmy << "/" << "1980-3-7" << true << "07/03/1980" << ""
                                                          << none;
        QTest::newRow("day first, ISO 8601 not leap") << dmy << "." << "1981-02-29" << false << "1981-02-29"
                                                      << "1981 is not a leap year!" << error;
        QTest::newRow("day first, hyphens, ISO 8601") << dmy << "-" << "1980-03-07" << true << "07-03-1980" << ""
                                                      << none;
        QTest::newRow("day first, hyphens, own form") << dmy << "-" << "07-03-1980" << true << "07-03-1980" << ""
                                                      << none;
        QTest::newRow("day first, two-digit ISO year") << dmy << "." << "80-03-07" << false << "80-03-07"
                                                       << "80-03-07 is not a valid date!" << error;

        // This format has single-letter fields, so the output is not zero-padded: "030780" becomes
        // 3/7/1980.
        const QString mdy = QStringLiteral("m/d/yyyy");
        QTest::newRow("month first") << mdy << "/" << "3/7/80" << true << "3/7/1980" << "" << none;
        QTest::newRow("month first, 6 digits") << mdy << "/" << "030780" << true << "3/7/1980" << "" << none;
        QTest::newRow("month first, month 13") << mdy << "/" << "13/7/1980" << false << "13/7/1980"
                                               << "13/7/1980 is not a valid date!" << error;
        QTest::newRow("month first, ISO 8601") << mdy << "/" << "1980-03-07" << true << "3/7/1980" << "" << none;
        QTest::newRow("month first, ISO 8601 month 13") << mdy << "/" << "1980-13-07" << false << "1980-13-07"
                                                        << "1980-13-07 is not a valid date!" << error;
    }
    // Runs each row twice, first with messages (true) and then silently (false). Both runs must
    // give the same result and the same rewritten text. Only the first may record a message, and
    // that message must offer the OK button alone.
    void validate()
    {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, resultText);
        QFETCH(QString, message);
        QFETCH(int, kind);

        const FormatSettings settings = settingsWith(format, separator.at(0));
        // Kept off so that pre-1582 rows such as "0099-01-01" add no extra warning record.
        bool showCalendarWarning = false; // the calendar-reform warning has its own test
        RecordingMessenger messenger;
        const DateText dates(settings, m_clock, m_languages, messenger, showCalendarWarning);

        // validateDateText takes the text by reference and rewrites it in place, so each run
        // starts from a fresh copy of the typed input.
        QString text = typed;
        QCOMPARE(dates.validateDateText(text, true), accepted);
        QCOMPARE(text, resultText);
        if (message.isEmpty()) {
            QCOMPARE(messenger.records.size(), 0);
        } else {
            QCOMPARE(messenger.records.size(), 1);
            QCOMPARE(messenger.records.first().text, message);
            QCOMPARE(int(messenger.records.first().kind), kind);
            QCOMPARE(messenger.records.first().buttons, unsigned(MessageButton::OK));
        }

        // Silent validation gives the same answer without a message.
        RecordingMessenger silent;
        const DateText quietDates(settings, m_clock, m_languages, silent, showCalendarWarning);
        text = typed;
        QCOMPARE(quietDates.validateDateText(text, false), accepted);
        QCOMPARE(text, resultText);
        QCOMPARE(silent.records.size(), 0);
    }

    // The rows mark the boundary: dates up to 14 October 1582, including far earlier years, warn,
    // and dates from 15 October 1582 onward do not.
    void calendarReformWarning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warns");
        QTest::newRow("14 October 1582") << "1582-10-14" << true;
        QTest::newRow("15 October 1582") << "1582-10-15" << false;
        QTest::newRow("30 September 1582") << "1582-09-30" << true;
        QTest::newRow("1 November 1582") << "1582-11-01" << false;
        QTest::newRow("year 1000") << "1000-06-01" << true;
        QTest::newRow("year 99") << "0099-01-01" << true;
    }
    void calendarReformWarning()
    {
        QFETCH(QString, typed);
        QFETCH(bool, warns);
        const FormatSettings settings = settingsWith(QStringLiteral("yyyy/mm/dd"), QLatin1Char('-'));
        bool showCalendarWarning = true;
        RecordingMessenger messenger;
        // DateText keeps a reference to showCalendarWarning, which is why later checks can see it
        // change.
        const DateText dates(settings, m_clock, m_languages, messenger, showCalendarWarning);

        // The warning never refuses the date and comes even for silent validation.
        QString text = typed;
        QVERIFY(dates.validateDateText(text, false));
        QCOMPARE(text, typed);
        // A warning is never shown twice for one call, and the flag stays on while the box is
        // unticked.
        QCOMPARE(messenger.records.size(), warns ? 1 : 0);
        QVERIFY(showCalendarWarning);
        if (!warns)
            return;
        const RecordingMessenger::Record &record = messenger.records.first();
        QCOMPARE(record.kind, MessageKind::Warning);
        QVERIFY2(record.text.contains(QStringLiteral("October 4, 1582 of the Julian calendar")), qPrintable(record.text));
        QCOMPARE(record.text.count(QStringLiteral("\r\n")), 3); // four paragraphs

        // Ticking "Don't show this message next time" turns the setting off.
        messenger.tickCheckBox = true;
        QVERIFY(dates.validateDateText(text, true));
        QCOMPARE(messenger.records.size(), 2);
        QVERIFY(!showCalendarWarning);
        // With the setting off, the same pre-reform date is still accepted but adds no third
        // record.
        QVERIFY(dates.validateDateText(text, true));
        QCOMPARE(messenger.records.size(), 2);
    }

    // An empty expected value means the locale's settings refuse the input. Dots under sv_SE,
    // dashes under en_US and a future date under de_DE are refused, and fi_FI and C produce the
    // unpadded fields their formats give.
    void typedUnderEachLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // empty: refused
        QTest::newRow("sv_SE") << "sv_SE" << "1980-03-07" << "1980-03-07";
        QTest::newRow("sv_SE 6 digits") << "sv_SE" << "800307" << "1980-03-07";
        QTest::newRow("sv_SE dots") << "sv_SE" << "1980.03.07" << "";
        QTest::newRow("en_US") << "en_US" << "3/7/80" << "3/7/1980";
        QTest::newRow("en_US 8 digits") << "en_US" << "03071980" << "3/7/1980";
        QTest::newRow("en_US dashes") << "en_US" << "3-7-1980" << "";
        QTest::newRow("de_DE") << "de_DE" << "7.3.80" << "07.03.1980";
        QTest::newRow("de_DE future") << "de_DE" << "15.12.2026" << "";
        QTest::newRow("en_GB") << "en_GB" << "7/3/1980" << "07/03/1980";
        QTest::newRow("en_GB leap day") << "en_GB" << "29/2/1996" << "29/02/1996";
        QTest::newRow("fi_FI") << "fi_FI" << "7.3.1980" << "7.3.1980";
        QTest::newRow("fi_FI one separator") << "fi_FI" << "7.3" << "";
        QTest::newRow("C") << "C" << "7/3/80" << "7/03/1980";
        QTest::newRow("C blank") << "C" << "7 Mar 1980" << "";
    }
    void typedUnderEachLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        RegionalSettings regional(m_languages);
        // Derives the short date format and separator from the locale; current() then hands the
        // resulting settings to DateText.
        regional.normaliseRegionalSettings(QLocale(locale));
        bool showCalendarWarning = true;
        RecordingMessenger messenger;
        const DateText dates(regional.current(), m_clock, m_languages, messenger, showCalendarWarning);
        QString text = typed;
        // Only silent validation is checked here, so any messages are not inspected.
        QCOMPARE(dates.validateDateText(text, false), !expected.isEmpty());
        if (!expected.isEmpty())
            QCOMPARE(text, expected);
    }

    // Each row lists the full debug trace in order. Parsing stops logging at the first failure, so
    // the one-separator row ends after "Found one separator". "Date after truncate" shows the
    // leading separator removed. "Century added" appears only for a two-digit year, the
    // no-separator path skips the field lines, and a pre-reform date logs its own line even with
    // the warning turned off.
    void logLines_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two-digit year") << "-80-3-7"
                                        << QStringList{"Date = '-80-3-7'", "Date after truncate = '80-3-7'",
                                                       "Found one separator", "Found two separators",
                                                       "Converted year: 80", "Converted month: 3", "Converted day: 7",
                                                       "Date so far: 80-03-07", "Century added: 1980"};
        QTest::newRow("no separators") << "19800307"
                                       << QStringList{"Date = '19800307'", "Date after truncate = '19800307'",
                                                      "Found no separators", "Date so far: 1980-03-07"};
        QTest::newRow("one separator") << "1980-3"
                                       << QStringList{"Date = '1980-3'", "Date after truncate = '1980-3'",
                                                      "Found one separator"};
        QTest::newRow("out of range") << "2027-01-01"
                                      << QStringList{"Date = '2027-01-01'", "Date after truncate = '2027-01-01'",
                                                     "Found one separator", "Found two separators",
                                                     "Converted year: 2027", "Converted month: 1", "Converted day: 1",
                                                     "Date so far: 2027-01-01", "Year out of range."};
        QTest::newRow("not leap") << "1900-02-29"
                                  << QStringList{"Date = '1900-02-29'", "Date after truncate = '1900-02-29'",
                                                 "Found one separator", "Found two separators",
                                                 "Converted year: 1900", "Converted month: 2", "Converted day: 29",
                                                 "Date so far: 1900-02-29", "1900 is not a leap year"};
        QTest::newRow("before the reform") << "1500-01-01"
                                           << QStringList{"Date = '1500-01-01'", "Date after truncate = '1500-01-01'",
                                                          "Found one separator", "Found two separators",
                                                          "Converted year: 1500", "Converted month: 1",
                                                          "Converted day: 1", "Date so far: 1500-01-01",
                                                          "Date is in the proleptic Gregorian calendar."};
    }
    void logLines()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        const LogCapture log;
        // Checked first so that an inactive capture fails here plainly and not as a confusing list
        // mismatch.
        QVERIFY(log.active());
        const FormatSettings settings = settingsWith(QStringLiteral("yyyy/mm/dd"), QLatin1Char('-'));
        bool showCalendarWarning = false;
        RecordingMessenger messenger;
        const DateText dates(settings, m_clock, m_languages, messenger, showCalendarWarning);
        QString text = typed;
        // The return value is ignored; only the log lines matter here.
        dates.validateDateText(text, true);
        QCOMPARE(log.lines(), expected);
    }
};

// Runs the tests under a plain QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(tst_DateText)
#include "tst_DateText.moc"

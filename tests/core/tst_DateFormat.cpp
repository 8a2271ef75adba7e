/*
 * Tests DateFormat. formatDateTime expands format letters using the separators, names and am/pm
 * strings from FormatSettings, and dateOrderOf finds the field order of a format. Parsing is
 * covered through strToDate, strToDateValue, strToYearlessDate, strToBirthdate and strToTime.
 * englishSettings fills the month and day names from Languages, and withFormat adds a short date
 * format and date separator on top. Parsers take the current year as an argument, so two-digit and
 * missing years give fixed answers. Round-trip slots write dates with dateToStr or birthdateToStr
 * and read them back with the same settings.
 */
#include "core/BirthdateRule.h"
#include "core/DateFormat.h"
#include "core/RegionalSettings.h"
#include "languages/Languages.h"

#include <QLocale>
#include <QTest>

using namespace DateFormat;

namespace {
FormatSettings englishSettings()
{
    // Built once and shared by every call; translateMonthAndDayNames copies its names into the
    // settings.
    static const Languages languages;
    FormatSettings settings;
    RegionalSettings::translateMonthAndDayNames(settings, languages);
    return settings;
}

// Only the short date format and date separator change, which is all the date parsing and writing
// rows depend on.
FormatSettings withFormat(const QString &format, QChar separator)
{
    FormatSettings settings = englishSettings();
    settings.shortDateFormat = format;
    settings.dateSeparator = separator;
    return settings;
}
} // namespace

class tst_DateFormat : public QObject
{
    Q_OBJECT
private slots:
    void format_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("dateSeparator");
        QTest::addColumn<QString>("timeSeparator");
        QTest::addColumn<QString>("expected");

        const QDate monday(2026, 12, 14);
        const QTime evening(21, 5, 7);
        // A slash in the format stands for the date separator, so "yyyy/mm/dd" with "-" gives
        // 2026-12-14.
        QTest::newRow("iso with dash") << "yyyy/mm/dd" << monday << evening << "-" << ":" << "2026-12-14";
        QTest::newRow("short fields") << "d/m/yy" << QDate(2026, 3, 7) << evening << "." << ":" << "7.3.26";
        // y and yy both give two digits and yyy and yyyy both give four: 2026 becomes 26, while
        // 1980 stays 1980.
        QTest::newRow("single y is two digits") << "d/m/y" << QDate(2026, 3, 7) << evening << "." << ":" << "7.3.26";
        QTest::newRow("yyy is four digits") << "yyy" << QDate(1980, 3, 7) << evening << "." << ":" << "1980";
        QTest::newRow("leading zeros") << "dd/mm/yyyy" << QDate(2026, 3, 7) << evening << "/" << ":" << "07/03/2026";
        // Four-digit years are padded with zeros, so year 99 is written 0099.
        QTest::newRow("year 99") << "yyyy/mm/dd" << QDate(99, 5, 1) << evening << "-" << ":" << "0099-05-01";
        QTest::newRow("two-digit year of 2000") << "yy" << QDate(2000, 5, 1) << evening << "-" << ":" << "00";
        QTest::newRow("short names") << "ddd d mmm yyyy" << monday << evening << "-" << ":" << "Mon 14 Dec 2026";
        QTest::newRow("long names") << "dddd, mmmm d" << monday << evening << "-" << ":" << "Monday, December 14";
        QTest::newRow("long May") << "mmmm" << QDate(2026, 5, 1) << evening << "-" << ":" << "May";
        QTest::newRow("letters in any case") << "DD.MM.YYYY" << monday << evening << "/" << ":" << "14.12.2026";
        QTest::newRow("24-hour time") << "hh:nn:ss" << monday << QTime(9, 5, 7) << "-" << ":" << "09:05:07";
        QTest::newRow("hour without zero") << "h:n:s" << monday << QTime(9, 5, 7) << "-" << ":" << "9:5:7";
        // After an hour field, m means minutes just as n does: "hh:mm" gives 21:05, while "mm"
        // alone is the month, 12.
        QTest::newRow("upper-case hour") << "HH:nn" << monday << evening << "-" << ":" << "21:05";
        QTest::newRow("minutes after hour") << "hh:mm" << monday << evening << "-" << ":" << "21:05";
        QTest::newRow("month without hour") << "mm" << monday << evening << "-" << ":" << "12";
        // With an am/pm marker the hour runs from 1 to 12: 21 gives 9 pm, 0:30 gives 12:30 AM and
        // noon gives 12 pm.
        QTest::newRow("am/pm evening") << "h:nn am/pm" << monday << evening << "-" << ":" << "9:05 pm";
        // The marker is written in the case of the letters in the format.
        QTest::newRow("AM/PM keeps case") << "h:nn AM/PM" << monday << QTime(0, 30) << "-" << ":" << "12:30 AM";
        QTest::newRow("noon is pm") << "h:nn am/pm" << monday << QTime(12, 0) << "-" << ":" << "12:00 pm";
        QTest::newRow("a/p") << "h:nn a/p" << monday << evening << "-" << ":" << "9:05 p";
        QTest::newRow("marker before hour") << "am/pm h:nn" << monday << QTime(8, 15) << "-" << ":" << "am 8:15";
        // A colon in the format stands for the time separator, so "." gives 21.05.
        QTest::newRow("time separator") << "h:nn" << monday << evening << "-" << "." << "21.05";
        // Text in single or double quotes is copied without reading its letters, and a quote left
        // open runs to the end of the format.
        QTest::newRow("single-quoted literal") << "'day' d" << monday << evening << "-" << ":" << "day 14";
        QTest::newRow("double-quoted letters") << "\"yyyy\" yyyy" << monday << evening << "-" << ":" << "yyyy 2026";
        QTest::newRow("unterminated quote") << "d 'of" << monday << evening << "-" << ":" << "14 of";
        // Characters that are neither format letters nor separators pass through unchanged.
        QTest::newRow("other characters") << "d# m!" << monday << evening << "-" << ":" << "14# 12!";
    }
    void format()
    {
        QFETCH(QString, format);
        QFETCH(QDate, date);
        QFETCH(QTime, time);
        QFETCH(QString, dateSeparator);
        QFETCH(QString, timeSeparator);
        QFETCH(QString, expected);
        FormatSettings settings = englishSettings();
        // Each separator column holds a one-character string, and only that character is used.
        settings.dateSeparator = dateSeparator.at(0);
        settings.timeSeparator = timeSeparator.at(0);
        QCOMPARE(formatDateTime(format, date, time, settings), expected);
    }

    void ampmUsesTheSettingsStrings()
    {
        FormatSettings settings = englishSettings();
        // The ampm token takes its words from timeAMString and timePMString, so 14:00 gives "2:00
        // em" and 2:00 gives "2:00 fm".
        settings.timeAMString = QStringLiteral("fm");
        settings.timePMString = QStringLiteral("em");
        QCOMPARE(formatDateTime(QStringLiteral("h:nn ampm"), QDate(2026, 1, 1), QTime(14, 0), settings),
                 QStringLiteral("2:00 em"));
        QCOMPARE(formatDateTime(QStringLiteral("h:nn ampm"), QDate(2026, 1, 1), QTime(2, 0), settings),
                 QStringLiteral("2:00 fm"));
    }

    void namesFollowTheDate()
    {
        // Every weekday and month gets its own name: checked against Qt's English names.
        const FormatSettings settings = englishSettings();
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // Stepping through every day of 2026 meets all seven weekdays and all twelve months.
        for (QDate date(2026, 1, 1); date.year() == 2026; date = date.addDays(1)) {
            QCOMPARE(formatDateTime(QStringLiteral("dddd|ddd|mmmm|mmm"), date, QTime(), settings),
                     english.dayName(date.dayOfWeek(), QLocale::LongFormat) + QLatin1Char('|')
                         + english.dayName(date.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char('|')
                         + english.monthName(date.month(), QLocale::LongFormat) + QLatin1Char('|')
                         + english.monthName(date.month(), QLocale::ShortFormat));
        }
    }

    void formatDateValueWithTime()
    {
        // 29221.75 is 1 January 1980 at 18:00.
        QCOMPARE(formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), 29221.75, englishSettings()),
                 QStringLiteral("1980-01-01 18:00"));
        // dateToStr writes only the date part, using the short date format and separator from the
        // settings.
        QCOMPARE(dateToStr(29221.0, withFormat(QStringLiteral("dd/mm/yyyy"), QLatin1Char('.'))),
                 QStringLiteral("01.01.1980"));
    }

    void dateOrder_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("order");
        // The order follows where the year, month and day letters appear, with e counting as a
        // year; letters like g are skipped, and a format with no date letter falls back to month,
        // day, year.
        QTest::newRow("year first") << "yyyy/mm/dd" << int(DateOrder::YearMonthDay);
        QTest::newRow("day first") << "dd/mm/yyyy" << int(DateOrder::DayMonthYear);
        QTest::newRow("month first") << "m/d/yyyy" << int(DateOrder::MonthDayYear);
        QTest::newRow("upper case") << "DD.MM.YYYY" << int(DateOrder::DayMonthYear);
        QTest::newRow("era year") << "ee/mm/dd" << int(DateOrder::YearMonthDay);
        QTest::newRow("other letters skipped") << "gg yyyy" << int(DateOrder::YearMonthDay);
        QTest::newRow("no date letter") << "hh:nn" << int(DateOrder::MonthDayYear);
        QTest::newRow("empty") << "" << int(DateOrder::MonthDayYear);
    }
    void dateOrder()
    {
        QFETCH(QString, format);
        QFETCH(int, order);
        QCOMPARE(int(dateOrderOf(format)), order);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: the text is refused

        const QString iso = QStringLiteral("yyyy/mm/dd");
        QTest::newRow("iso") << iso << "-" << "1980-03-07" << QDate(1980, 3, 7);
        QTest::newRow("iso short fields") << iso << "-" << "1980-3-7" << QDate(1980, 3, 7);
        // Blanks around numbers are skipped and one separator after the last field is allowed, but
        // a fourth number or a trailing letter makes the text refused.
        QTest::newRow("blanks around numbers") << iso << "-" << " 1980 - 03 - 07 " << QDate(1980, 3, 7);
        QTest::newRow("separator at the end") << iso << "-" << "1980-03-07-" << QDate(1980, 3, 7);
        QTest::newRow("three separators") << iso << "-" << "1980-03-07-01" << QDate();
        QTest::newRow("trailing letter") << iso << "-" << "1980-03-07x" << QDate();
        QTest::newRow("empty") << iso << "-" << "" << QDate();
        // Digits without separators are not split into fields, and a year has at most four digits.
        QTest::newRow("no separator") << iso << "-" << "19800307" << QDate();
        QTest::newRow("five-digit year") << iso << "-" << "12345-01-01" << QDate();
        // Two numbers are month and day in the current year, here 2026; a year-first format does
        // not read them as year and month.
        QTest::newRow("two numbers, month and day") << iso << "-" << "03-07" << QDate(2026, 3, 7);
        QTest::newRow("two numbers, year first") << iso << "-" << "1980-03" << QDate();
        // A two-digit year falls within the hundred years that end at the current year: with 2026,
        // 26 gives 2026, 27 gives 1927 and 0 gives 2000.
        QTest::newRow("26 is this century") << iso << "-" << "26-01-01" << QDate(2026, 1, 1);
        QTest::newRow("27 is last century") << iso << "-" << "27-01-01" << QDate(1927, 1, 1);
        QTest::newRow("0 is 2000") << iso << "-" << "0-01-01" << QDate(2000, 1, 1);
        // A year written with three or four digits is taken as it stands, so 0000 is refused and
        // 0099 or 099 is year 99.
        QTest::newRow("year 0 in four digits") << iso << "-" << "0000-01-01" << QDate();
        QTest::newRow("year 99 in four digits") << iso << "-" << "0099-01-01" << QDate(99, 1, 1);
        QTest::newRow("year 99 in three digits") << iso << "-" << "099-01-01" << QDate(99, 1, 1);
        QTest::newRow("month 13") << iso << "-" << "1980-13-01" << QDate();
        QTest::newRow("day 0") << iso << "-" << "1980-01-00" << QDate();

        const QString dmy = QStringLiteral("dd/mm/yyyy");
        QTest::newRow("day first, two-digit year") << dmy << "." << "7.3.80" << QDate(1980, 3, 7);
        // Only the separator from the settings splits the fields.
        QTest::newRow("wrong separator") << dmy << "." << "7/3/1980" << QDate();
        QTest::newRow("31 April") << dmy << "." << "31.4.2020" << QDate();
        QTest::newRow("29 February 2000") << dmy << "." << "29.2.2000" << QDate(2000, 2, 29);
        // Month lengths and leap years are checked: 2000 has a 29 February and 1900 has none.
        QTest::newRow("29 February 1900") << dmy << "." << "29.2.1900" << QDate();
        QTest::newRow("day and month") << dmy << "." << "25.12" << QDate(2026, 12, 25);

        const QString mdy = QStringLiteral("m/d/yyyy");
        QTest::newRow("month first") << mdy << "/" << "3/7/1980" << QDate(1980, 3, 7);
        QTest::newRow("month and day") << mdy << "/" << "12/25" << QDate(2026, 12, 25);
        // In month-first order the first number must be a valid month, so 13 is refused rather
        // than swapped with the day.
        QTest::newRow("month first refuses day 13 as month") << mdy << "/" << "13/1/1980" << QDate();
    }
    void parse()
    {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // 2026 is the current year used to complete two-digit and missing years.
        const std::optional<QDate> date = strToDate(text, withFormat(format, separator.at(0)), 2026);
        QCOMPARE(date.has_value(), expected.isValid());
        if (date)
            QCOMPARE(*date, expected);
        // strToDateValue must give the same date as a DateValue, or NoDate wherever strToDate
        // refuses.
        QCOMPARE(strToDateValue(text, withFormat(format, separator.at(0)), 2026),
                 expected.isValid() ? DateValues::fromDate(expected) : NoDate);
    }

    void twoDigitYearsFollowTheCurrentYear_data()
    {
        QTest::addColumn<int>("currentYear");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::newRow("1999: 99") << 1999 << "99-06-01" << 1999;
        // The window moves with the current year: in 1999, 00 gives 1900 because 2000 would lie in
        // the future.
        QTest::newRow("1999: 00") << 1999 << "00-06-01" << 1900;
        QTest::newRow("2000: 00") << 2000 << "00-06-01" << 2000;
        // In 2000, 01 gives 1901, since only years up to the current one are in the window.
        QTest::newRow("2000: 01") << 2000 << "01-06-01" << 1901;
        QTest::newRow("2099: 99") << 2099 << "99-06-01" << 2099;
    }
    void twoDigitYearsFollowTheCurrentYear()
    {
        QFETCH(int, currentYear);
        QFETCH(QString, text);
        QFETCH(int, year);
        const std::optional<QDate> date = strToDate(text, withFormat(QStringLiteral("yy/mm/dd"), QLatin1Char('-')),
                                                    currentYear);
        QVERIFY(date);
        QCOMPARE(date->year(), year);
    }

    void formattedDatesParseBack_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::newRow("iso") << "yyyy/mm/dd" << "-";
        QTest::newRow("german") << "dd/mm/yyyy" << ".";
        QTest::newRow("american") << "m/d/yyyy" << "/";
        QTest::newRow("finnish") << "d/m/yyyy" << ".";
        QTest::newRow("hungarian") << "yyyy/ mm/ dd/" << ".";
    }
    void formattedDatesParseBack()
    {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        const FormatSettings settings = withFormat(format, separator.at(0));
        // Steps of 97 days from year 1 up to 2099 move the day, month and year on each pass,
        // including small years that need leading zeros.
        for (QDate date(1, 1, 1); date.year() < 2100; date = date.addDays(97)) {
            const QString text = dateToStr(date, settings);
            const std::optional<QDate> back = strToDate(text, settings, 2026);
            // On failure the written text is printed, so the date that did not read back can be
            // seen.
            QVERIFY2(back && *back == date, qPrintable(text));
        }
    }

    void birthdateText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // A date in BirthdateRule::YearlessYear stands for a birthday without a year, and
        // birthdateToStr leaves the year out for it.
        const QDate yearless(BirthdateRule::YearlessYear, 12, 4);
        QTest::newRow("iso, dated") << "yyyy/mm/dd" << "-" << QDate(1980, 12, 4) << "1980-12-04";
        QTest::newRow("iso, no year") << "yyyy/mm/dd" << "-" << yearless << "12-04";
        QTest::newRow("german, no year") << "dd/mm/yyyy" << "." << yearless << "04.12";
        QTest::newRow("american, no year") << "m/d/yyyy" << "/" << yearless << "12/4";
        QTest::newRow("american, dated") << "m/d/yyyy" << "/" << QDate(1980, 12, 4) << "12/4/1980";
        // The year field is dropped together with the separator that follows it, and nothing is
        // written after the day, giving "12. 04".
        QTest::newRow("hungarian, no year") << "yyyy/ mm/ dd/" << "." << yearless << "12. 04";
        // A two-digit year format drops the year the same way, and 29 February is kept.
        QTest::newRow("two-digit year") << "dd/mm/yy" << "/" << QDate(BirthdateRule::YearlessYear, 2, 29) << "29/02";
        QTest::newRow("swedish, no year") << "yyyy/mm/dd" << "-" << QDate(BirthdateRule::YearlessYear, 1, 9)
                                          << "01-09";
    }
    void birthdateText()
    {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(birthdateToStr(date, withFormat(format, separator.at(0))), text);
    }

    // Every day of the year-less year, written and read back, in the orders and separators in use.
    void yearlessBirthdatesReadBack_data()
    {
        // Reuses the rows of formattedDatesParseBack_data, so both round trips cover the same
        // formats and separators.
        formattedDatesParseBack_data();
    }
    void yearlessBirthdatesReadBack()
    {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        const FormatSettings settings = withFormat(format, separator.at(0));
        for (QDate date(BirthdateRule::YearlessYear, 1, 1); date.year() == BirthdateRule::YearlessYear;
             date = date.addDays(1)) {
            const QString text = birthdateToStr(date, settings);
            const std::optional<QDate> back = strToYearlessDate(text, settings);
            QVERIFY2(back && *back == date, qPrintable(text));
        }
    }

    void readYearless_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: refused
        QTest::newRow("day first") << "dd/mm/yyyy" << "." << "4.12" << QDate(BirthdateRule::YearlessYear, 12, 4);
        QTest::newRow("month first") << "m/d/yyyy" << "/" << "4/12" << QDate(BirthdateRule::YearlessYear, 4, 12);
        // In a year-first format the two numbers are read as month, then day.
        QTest::newRow("year first: month, day") << "yyyy/mm/dd" << "-" << "4-12"
                                                << QDate(BirthdateRule::YearlessYear, 4, 12);
        QTest::newRow("trailing separator") << "dd/mm/yyyy" << "." << "04.12." << QDate(BirthdateRule::YearlessYear, 12, 4);
        // The "--MM-DD" and "--MMDD" forms are read whatever the format and separator.
        QTest::newRow("iso form") << "dd/mm/yyyy" << "." << "--12-04" << QDate(BirthdateRule::YearlessYear, 12, 4);
        QTest::newRow("iso form without hyphen") << "m/d/yyyy" << "/" << "--1204"
                                                 << QDate(BirthdateRule::YearlessYear, 12, 4);
        QTest::newRow("leap day") << "dd/mm/yyyy" << "." << "29.02" << QDate(BirthdateRule::YearlessYear, 2, 29);
        QTest::newRow("30 February") << "dd/mm/yyyy" << "." << "30.02" << QDate();
        QTest::newRow("month 13") << "m/d/yyyy" << "/" << "13/1" << QDate();
        // A third number is refused, since only day and month are read here.
        QTest::newRow("with a year") << "dd/mm/yyyy" << "." << "04.12.1980" << QDate();
        QTest::newRow("wrong separator") << "dd/mm/yyyy" << "." << "04/12" << QDate();
        // Without a separator a single number is refused, unlike the "--MMDD" form.
        QTest::newRow("one number") << "dd/mm/yyyy" << "." << "0412" << QDate();
        QTest::newRow("empty") << "dd/mm/yyyy" << "." << "" << QDate();
    }
    void readYearless()
    {
        QFETCH(QString, format);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        const std::optional<QDate> date = strToYearlessDate(text, withFormat(format, separator.at(0)));
        QCOMPARE(date.value_or(QDate()), expected);
    }

    void readBirthdate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: refused
        QTest::newRow("dated") << "24.12.1980" << QDate(1980, 12, 24);
        QTest::newRow("two-digit year") << "24.12.80" << QDate(1980, 12, 24);
        // strToBirthdate reads a full date, or gives a year-less date when only day and month or
        // the "--MM-DD" form are given.
        QTest::newRow("day and month") << "24.12" << QDate(BirthdateRule::YearlessYear, 12, 24);
        QTest::newRow("ISO form") << "--12-24" << QDate(BirthdateRule::YearlessYear, 12, 24);
        QTest::newRow("no date") << "24.13.1980" << QDate();
    }
    void readBirthdate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // A day-first format with "." as separator, and 2026 as the current year for the two-digit
        // row.
        QCOMPARE(strToBirthdate(text, withFormat(QStringLiteral("dd/mm/yyyy"), QLatin1Char('.')), 2026).value_or(QDate()),
                 expected);
    }

    void parseTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("expected");
        // An hour alone is enough, and the minutes and seconds that follow a separator are
        // optional.
        QTest::newRow("hours and minutes") << "9:05" << QTime(9, 5);
        QTest::newRow("with seconds") << "21:05:07" << QTime(21, 5, 7);
        QTest::newRow("hour only") << "9" << QTime(9, 0);
        // The marker may stand before or after the time, in any case: with it the hour must be 1
        // to 12, 12 am is 0:00 and 12 pm is noon.
        QTest::newRow("pm after") << "9:05 pm" << QTime(21, 5);
        QTest::newRow("PM in capitals") << "12:30 PM" << QTime(12, 30);
        QTest::newRow("midnight") << "12:00 am" << QTime(0, 0);
        QTest::newRow("marker before") << "pm 3:15" << QTime(15, 15);
        QTest::newRow("13 pm") << "13:00 pm" << QTime();
        QTest::newRow("0 am") << "0:10 am" << QTime();
        // Without a marker the hour runs from 0 to 23 and minutes from 0 to 59.
        QTest::newRow("hour 24") << "24:00" << QTime();
        QTest::newRow("minute 60") << "9:60" << QTime();
        // A separator must be followed by a number, and nothing but a marker may follow the time.
        QTest::newRow("separator without minutes") << "9:" << QTime();
        QTest::newRow("empty") << "" << QTime();
        QTest::newRow("trailing text") << "9:05 x" << QTime();
    }
    void parseTime()
    {
        QFETCH(QString, text);
        QFETCH(QTime, expected);
        const std::optional<QTime> time = strToTime(text, englishSettings());
        QCOMPARE(time.has_value(), expected.isValid());
        if (time)
            QCOMPARE(*time, expected);
    }
};

// Creates a QCoreApplication without a GUI before running the slots.
QTEST_GUILESS_MAIN(tst_DateFormat)
#include "tst_DateFormat.moc"

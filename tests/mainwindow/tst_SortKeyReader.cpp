/*
 * Checks how SortText and SortKeyReader read cell texts as numbers and date-times, and how
 * SortKeyReader compares two cells under each sort style. ReadNumber is tried with the default and
 * with a European FormatSettings, and ReadDateTime with the default format. The compare tests use
 * the European format and a case-sensitive US English collator, and each case is also run with the
 * cells swapped. A CellSortKey caches what was read from a cell, so each comparison starts from
 * fresh keys. The last test shows that a key once read ignores any later text.
 */
#include "mainwindow/SortKeyReader.h"

#include <QTest>

namespace {
// Day numbers counted by hand from 30 December 1899.
constexpr double Day2000_01_01 = 36526;

FormatSettings isoFormat()
{
    FormatSettings format; // yyyy-mm-dd, hh:nn, "." decimal, no thousands separator
    return format;
}

// Dots group thousands and commas mark decimals, and dates are written day/month/year with
// slashes.
FormatSettings europeanFormat()
{
    FormatSettings format;
    format.ThousandSeparator = QLatin1Char('.');
    format.DecimalSeparator = QLatin1Char(',');
    format.DateSeparator = QLatin1Char('/');
    format.ShortDateFormat = QStringLiteral("d/m/yyyy");
    return format;
}

QCollator englishCollator()
{
    // Case-sensitive collation makes "alpha" and "Alpha" differ, which the "string case counts"
    // row relies on.
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}
} // namespace

class tst_SortKeyReader : public QObject
{
    Q_OBJECT
private slots:
    void readNumber_data()
    {
        QTest::addColumn<bool>("european");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << false << "9" << true << 9.0;
        QTest::newRow("negative fraction") << false << "-3.5" << true << -3.5;
        QTest::newRow("plus sign") << false << "+4" << true << 4.0;
        QTest::newRow("exponent") << false << "1e3" << true << 1000.0;
        QTest::newRow("point only") << false << "." << false << 0.0;
        QTest::newRow("word") << false << "abc" << false << 0.0;
        QTest::newRow("empty") << false << "" << false << 0.0;
        // Reading stops at the first blank, so "2 kg" reads as 2.
        QTest::newRow("unit after a blank") << false << "2 kg" << true << 2.0;
        // A leading blank leaves nothing before the cut, so no number is read.
        QTest::newRow("blank first leaves nothing") << false << " 5" << false << 0.0;
        QTest::newRow("comma without regional comma") << false << "1,5" << false << 0.0;
        QTest::newRow("regional thousands and decimal") << true << "1.234,5" << true << 1234.5;
        // The invariant reading is tried first, so "1.234" reads as 1.234 and not as 1234 with a
        // thousands dot.
        QTest::newRow("invariant wins first") << true << "1.234" << true << 1.234;
        // The text is cut at the blank before the number is read, which leaves "1".
        QTest::newRow("blank cuts before reading") << true << "1 234" << true << 1.0;
        QTest::newRow("regional decimal") << true << "-0,25" << true << -0.25;
        // Letters right after the digits, with no blank, make the whole text fail.
        QTest::newRow("letters after digits") << true << "12ab" << false << 0.0;
    }
    void readNumber()
    {
        QFETCH(bool, european);
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const std::optional<double> number = SortText::ReadNumber(text, european ? europeanFormat() : isoFormat());
        QCOMPARE(number.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*number, value);
    }

    void readDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isDateTime");
        QTest::addColumn<double>("value");
        // 2000-01-01 is day 36526, and 18:00 adds 18/24 = 0.75 of a day.
        QTest::newRow("date") << "2000-01-01" << true << Day2000_01_01;
        QTest::newRow("date and time") << "2000-01-01 18:00" << true << Day2000_01_01 + 0.75;
        // A time alone is a fraction of day zero: 6/24 = 0.25.
        QTest::newRow("time alone") << "06:00" << true << 0.25;
        // A single separator inside "12-5" is not enough to read a date, and a trailing separator
        // counts as a date part, so "12-" fails too.
        QTest::newRow("one separator inside") << "12-5" << false << 0.0;
        QTest::newRow("separator at the end is a date part") << "12-" << false << 0.0;
        QTest::newRow("no date") << "2000-13-40" << false << 0.0;
        QTest::newRow("word") << "hello" << false << 0.0;
        QTest::newRow("bad time") << "2000-01-01 25:00" << false << 0.0;
    }
    void readDateTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, isDateTime);
        QFETCH(double, value);
        const std::optional<DateValue> dateTime = SortText::ReadDateTime(text, isoFormat(), 2026);
        QCOMPARE(dateTime.has_value(), isDateTime);
        if (isDateTime)
            QCOMPARE(*dateTime, value);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        // Smart: numbers and dates by value where plain text would say the opposite.
        QTest::newRow("smart numbers") << "smart" << "9" << "10" << -1;
        QTest::newRow("smart numbers before a blank") << "smart" << "2 kg" << "10 kg" << -1;
        // With the d/m/yyyy format these are 10 January 2020 and 2 January 2019, so the first is
        // later even though "1" sorts before "2" as text.
        QTest::newRow("smart dates") << "smart" << "10/1/2020" << "2/1/2019" << 1;
        // "1x" is neither a date nor a number, so both are compared as text, and "2" sorts after
        // "1".
        QTest::newRow("smart date against a word is text") << "smart" << "2/1/2019" << "1x" << 1;
        QTest::newRow("smart words") << "smart" << "beta" << "Alpha" << 1;
        // With a decimal comma both texts are 1.5, so they compare equal.
        QTest::newRow("smart equal numbers") << "smart" << "1,50" << "1,5" << 0;
        // Plain text: the locale's collation, case-sensitive.
        QTest::newRow("string numbers as text") << "string" << "9" << "10" << 1;
        QTest::newRow("string locale order") << "string" << "alpha" << "Beta" << -1;
        // In this case-sensitive English collation the lower-case text comes before the
        // capitalised one.
        QTest::newRow("string case counts") << "string" << "alpha" << "Alpha" << -1;
        QTest::newRow("string equal") << "string" << "same" << "same" << 0;
        // Numeric: a text that is no number counts as 0.
        QTest::newRow("numeric negative before word") << "numeric" << "-1" << "abc" << -1;
        QTest::newRow("numeric word before positive") << "numeric" << "abc" << "1" << -1;
        QTest::newRow("numeric word equals zero") << "numeric" << "abc" << "0" << 0;
        // Date-time: a text that is no date counts as 30 December 1899.
        QTest::newRow("datetime word equals day zero") << "datetime" << "abc" << "30/12/1899" << 0;
        QTest::newRow("datetime word before a later day") << "datetime" << "abc" << "1/1/1900" << -1;
        QTest::newRow("datetime word after an earlier day") << "datetime" << "abc" << "29/12/1899" << 1;
        QTest::newRow("datetime by time") << "datetime" << "1/1/2000 10:00" << "1/1/2000 9:30" << 1;
    }
    void compare()
    {
        QFETCH(QString, kind);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        const QCollator collator = englishCollator();
        // Every comparison uses the European format, so dates in this table are day/month/year and
        // the comma is the decimal mark.
        const FormatSettings format = europeanFormat();
        const SortKeyReader reader(collator, format, 2026);
        CellSortKey keyA;
        CellSortKey keyB;
        int result = 0;
        if (kind == QLatin1StringView("smart"))
            result = reader.CompareSmart(keyA, a, keyB, b);
        else if (kind == QLatin1StringView("string"))
            result = reader.CompareString(keyA, a, keyB, b);
        else if (kind == QLatin1StringView("numeric"))
            result = reader.CompareNumeric(keyA, a, keyB, b);
        else
            result = reader.CompareDateTime(keyA, a, keyB, b);
        QCOMPARE(result, expected);
        // The opposite order gives the opposite result.
        CellSortKey freshA;
        CellSortKey freshB;
        int reverse = 0;
        if (kind == QLatin1StringView("smart"))
            reverse = reader.CompareSmart(freshB, b, freshA, a);
        else if (kind == QLatin1StringView("string"))
            reverse = reader.CompareString(freshB, b, freshA, a);
        else if (kind == QLatin1StringView("numeric"))
            reverse = reader.CompareNumeric(freshB, b, freshA, a);
        else
            reverse = reader.CompareDateTime(freshB, b, freshA, a);
        // Swapping the cells must negate the result, which also checks that each comparison is
        // antisymmetric.
        QCOMPARE(reverse, -expected);
    }

    void keysAreReadOnce()
    {
        // A key once read is used as it is, whatever text is passed later: the list resets the
        // key when a cell's text changes.
        const QCollator collator = englishCollator();
        const FormatSettings format = isoFormat();
        const SortKeyReader reader(collator, format, 2026);
        CellSortKey key;
        // The first call reads and caches 7, and the second call returns that cached value even
        // though it passes "8".
        QCOMPARE(reader.Number(key, QStringLiteral("7")), std::optional<double>(7));
        QCOMPARE(reader.Number(key, QStringLiteral("8")), std::optional<double>(7));
        // Reading a number sets only the number bit: the date-time reading is not done as a side
        // effect.
        QVERIFY(key.state & CellSortKey::NumberRead);
        QVERIFY(!(key.state & CellSortKey::DateTimeRead));
    }
};

QTEST_APPLESS_MAIN(tst_SortKeyReader)
#include "tst_SortKeyReader.moc"

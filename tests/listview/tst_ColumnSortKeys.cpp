/*
 * Tests the helpers behind sorting list columns. SortText reads numbers and date-times out of cell
 * text under a FormatSettings. ColumnSortKeys keeps one cached key per row, so compareSmart,
 * compareString, compareNumeric and compareDateTime read each cell only once. Every comparison
 * takes a SortContext of collator, format and year, and is checked against the reverse comparison
 * both with fresh keys and with the keys cached by the first call. Cached keys follow their rows
 * through reset, permute, erase and resize.
 */
#include "listview/ColumnSortKeys.h"
#include "listview/SortText.h"

#include <QTest>

namespace {
// Day numbers counted by hand from 30 December 1899.
constexpr double Day2000_01_01 = 36526;

FormatSettings isoFormat()
{
    FormatSettings format; // yyyy-mm-dd, hh:nn, "." decimal, no thousands separator
    return format;
}

// Uses "." for thousands, "," for decimals and day-first dates with "/", so that invariant and
// regional readings differ.
FormatSettings europeanFormat()
{
    FormatSettings format;
    format.thousandSeparator = QLatin1Char('.');
    format.decimalSeparator = QLatin1Char(',');
    format.dateSeparator = QLatin1Char('/');
    format.shortDateFormat = QStringLiteral("d/m/yyyy");
    return format;
}

// A fixed locale makes collation results independent of the machine running the tests.
const QLocale englishLocale(QLocale::English, QLocale::UnitedStates);

// Picks a compare method by name; any name not listed means date-time.
int compareAs(const QString &kind, ColumnSortKeys &keys, int a, const QString &textA, int b, const QString &textB,
              const SortContext &context)
{
    if (kind == QLatin1StringView("smart"))
        return keys.compareSmart(a, textA, b, textB, context);
    if (kind == QLatin1StringView("string"))
        return keys.compareString(a, textA, b, textB, context);
    if (kind == QLatin1StringView("numeric"))
        return keys.compareNumeric(a, textA, b, textB, context);
    return keys.compareDateTime(a, textA, b, textB, context);
}
} // namespace

class tst_ColumnSortKeys : public QObject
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
        // Reading stops at the first blank, so text before it must already be a number, and a
        // leading blank leaves nothing to read.
        QTest::newRow("unit after a blank") << false << "2 kg" << true << 2.0;
        QTest::newRow("blank first leaves nothing") << false << " 5" << false << 0.0;
        QTest::newRow("comma without regional comma") << false << "1,5" << false << 0.0;
        QTest::newRow("regional thousands and decimal") << true << "1.234,5" << true << 1234.5;
        // The invariant form is tried first, so under the European format 1.234 is 1.234 and not
        // 1234.
        QTest::newRow("invariant wins first") << true << "1.234" << true << 1.234;
        QTest::newRow("blank cuts before reading") << true << "1 234" << true << 1.0;
        QTest::newRow("regional decimal") << true << "-0,25" << true << -0.25;
        // Letters joined to the digits, with no blank between, make the whole text not a number.
        QTest::newRow("letters after digits") << true << "12ab" << false << 0.0;
    }
    void readNumber()
    {
        QFETCH(bool, european);
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const std::optional<double> number = SortText::readNumber(text, european ? europeanFormat() : isoFormat());
        QCOMPARE(number.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*number, value);
    }

    void readDateTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isDateTime");
        QTest::addColumn<double>("value");
        QTest::newRow("date") << "2000-01-01" << true << Day2000_01_01;
        // 18:00 is 18/24 = 0.75 of a day, added to the day number.
        QTest::newRow("date and time") << "2000-01-01 18:00" << true << Day2000_01_01 + 0.75;
        // A time alone counts from day 0.
        QTest::newRow("time alone") << "06:00" << true << 0.25;
        QTest::newRow("one separator inside") << "12-5" << false << 0.0;
        QTest::newRow("separator at the end is a date part") << "12-" << false << 0.0;
        QTest::newRow("no date") << "2000-13-40" << false << 0.0;
        // 1 January 1604 counted back by hand: 296 years of 365 days and 72 leap days to 1 January
        // 1900, less the two days from 30 December 1899; 5 December is 339 days on.
        QTest::newRow("day and month as shown without a year")
            << "12-05" << true << -(296 * 365.0 + 72 - 2) + 339;
        // A day and month without a year land in 1604, a leap year, so 29 February exists: 31 + 28
        // = 59 days after 1 January, just as 5 December is 335 + 4 = 339.
        QTest::newRow("leap day without a year") << "02-29" << true << -(296 * 365.0 + 72 - 2) + 59;
        QTest::newRow("day and month in the ISO form") << "--12-05" << false << 0.0;
        QTest::newRow("no such day without a year") << "02-30" << false << 0.0;
        QTest::newRow("word") << "hello" << false << 0.0;
        QTest::newRow("bad time") << "2000-01-01 25:00" << false << 0.0;
    }
    void readDateTime()
    {
        QFETCH(QString, text);
        QFETCH(bool, isDateTime);
        QFETCH(double, value);
        // The year passed in is 2026, yet the rows without a year expect 1604, so it is not the
        // year given to them.
        const std::optional<DateValue> dateTime = SortText::readDateTime(text, isoFormat(), 2026);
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
        // Day-first under the European format, so 10 January 2020 sorts after 2 January 2019.
        QTest::newRow("smart dates") << "smart" << "10/1/2020" << "2/1/2019" << 1;
        // When only one side is a date, both are compared as text, and "2" sorts after "1".
        QTest::newRow("smart date against a word is text") << "smart" << "2/1/2019" << "1x" << 1;
        QTest::newRow("smart words") << "smart" << "beta" << "Alpha" << 1;
        // "1,50" and "1,5" are the same number under a decimal comma.
        QTest::newRow("smart equal numbers") << "smart" << "1,50" << "1,5" << 0;
        // Plain text: the locale's collation, case-sensitive.
        QTest::newRow("string numbers as text") << "string" << "9" << "10" << 1;
        QTest::newRow("string locale order") << "string" << "alpha" << "Beta" << -1;
        // The English collation puts lower case before upper case.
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
        const TextCollator collator(englishLocale);
        const FormatSettings format = europeanFormat();
        const SortContext context{collator, format, 2026};
        ColumnSortKeys keys(2);
        // Indexes 0 and 1 are row numbers, and their keys are cached in keys.
        QCOMPARE(compareAs(kind, keys, 0, a, 1, b, context), expected);
        // The opposite order gives the opposite result, with keys read afresh and with the keys kept.
        ColumnSortKeys fresh(2);
        QCOMPARE(compareAs(kind, fresh, 1, b, 0, a, context), -expected);
        // Here both keys come from the cache filled by the first call.
        QCOMPARE(compareAs(kind, keys, 1, b, 0, a, context), -expected);
    }

    void keysAreReadOnceAndFollowTheRows()
    {
        // A key once read is used as it is, whatever text is passed later, until the row is reset.
        const TextCollator collator(englishLocale);
        const FormatSettings format = isoFormat();
        const SortContext context{collator, format, 2026};
        ColumnSortKeys keys(2);
        QCOMPARE(keys.number(0, QStringLiteral("7"), context), std::optional<double>(7));
        // The cached 7 is returned although the text now says 8.
        QCOMPARE(keys.number(0, QStringLiteral("8"), context), std::optional<double>(7));
        keys.reset(0);
        QCOMPARE(keys.number(0, QStringLiteral("8"), context), std::optional<double>(8));

        QCOMPARE(keys.number(1, QStringLiteral("1"), context), std::optional<double>(1));
        // After {1, 0}, row 0 holds the key that row 1 had, and row 1 the key that row 0 had.
        keys.permute({1, 0});
        // Empty texts show that these values come from the cache alone.
        QCOMPARE(keys.number(0, QString(), context), std::optional<double>(1));
        QCOMPARE(keys.number(1, QString(), context), std::optional<double>(8));
        // Erasing row 0 moves row 1's key down to row 0.
        keys.erase(0);
        QCOMPARE(keys.size(), 1);
        QCOMPARE(keys.number(0, QString(), context), std::optional<double>(8));
        // The new row starts unread, so its text is parsed.
        keys.resize(2);
        QCOMPARE(keys.number(1, QStringLiteral("4"), context), std::optional<double>(4));
    }

    void longKeysCompareBeyondTheirFirstBytes()
    {
        // Texts that agree in their first letters, so their keys agree in more than eight bytes;
        // changed texts leave old key bytes behind, which must not disturb later comparisons.
        const TextCollator collator(englishLocale);
        const FormatSettings format = isoFormat();
        const SortContext context{collator, format, 2026};
        QStringList texts;
        for (int i = 0; i < 400; ++i)
            texts << QStringLiteral("Lindqvist-Åkerström %1").arg(QChar(u'a' + i % 26)) + QString::number(i / 26);
        ColumnSortKeys keys(static_cast<int>(texts.size()));
        for (int round = 0; round < 3; ++round) {
            for (int i = 0; i + 1 < texts.size(); ++i) {
                // The cached-key comparison must agree with the collator comparing the texts
                // directly.
                QCOMPARE(keys.compareString(i, texts.at(i), i + 1, texts.at(i + 1), context),
                         collator.compare(texts.at(i), texts.at(i + 1)));
            }
            // Every other text is lengthened and its row reset, so the next round compares new
            // keys against old ones.
            for (int i = 0; i < texts.size(); i += 2) {
                texts[i] = texts.at(i) + QStringLiteral(" Öberg");
                keys.reset(i);
            }
        }
        // A row compared with itself must be equal.
        QCOMPARE(keys.compareString(0, texts.at(0), 0, texts.at(0), context), 0);
    }

    void collatorFollowsTheLocale()
    {
        // Swedish puts Å, Ä and Ö after Z; English sorts them with A and O.
        const TextCollator swedish(QLocale(QLocale::Swedish, QLocale::Sweden));
        const TextCollator english(englishLocale);
        QCOMPARE(swedish.compare(u"Åsa", u"Zacke"), 1);
        QCOMPARE(english.compare(u"Åsa", u"Zacke"), -1);
        QCOMPARE(english.compare(u"alpha", u"Alpha"), -1);
        QCOMPARE(english.compare(u"same", u"same"), 0);
    }
};

// Runs the tests without any application object.
QTEST_APPLESS_MAIN(tst_ColumnSortKeys)
#include "tst_ColumnSortKeys.moc"

/*
 * Checks the age and birthday functions of the core, both against fixed cases and against a
 * self-contained reference. 14 December 2026 is the usual today. A date in
 * BirthdateRule::YearlessYear stands for a birthday without a year and must never get an age. The
 * Reference namespace computes years, months and days from day numbers alone, and
 * agePartsOverManyDates compares it with ageParts over tens of thousands of pairs. Other slots
 * cover the age text with its halves, the AgeTexts cache, the ordering of birthdays in the
 * SortDate modes, birthday matching with the 29 February rule, and ISO week numbers checked
 * against QDate.
 */
#include "core/Age.h"
#include "core/BirthdateRule.h"
#include "languages/Languages.h"

#include <QTest>

namespace {
const QDate december14(2026, 12, 14);

// These settings use '-' as the date separator; the string overloads tested below are fed texts
// such as 1980-03-07 through them.
FormatSettings isoSettings()
{
    FormatSettings settings;
    settings.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    settings.dateSeparator = QLatin1Char('-');
    return settings;
}

// An age computed with plain civil-calendar arithmetic, apart from QDate: day numbers from the
// proleptic Gregorian calendar, months of 487/16 days, month steps that keep the day within the
// target month.
namespace Reference {
// Gregorian rule: 2000 and 2028 are leap years, while 1900 and 2100 are not.
bool leap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int daysInMonth(int y, int m)
{
    // The table is indexed by month minus one, so m must be 1 to 12.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}
// Counts days in the proleptic Gregorian calendar, with 1 January of year 1 as day 1. It adds the
// earlier months of this year to the day, then the whole earlier years and their leap days.
long dayNumber(int y, int m, int d)
{
    long n = d;
    for (int month = 1; month < m; ++month)
        n += daysInMonth(y, month);
    // For 1 January 2001, previous is 2000, giving 2000 × 365 + 500 − 20 + 5 = 730485, plus the
    // day's 1.
    const long previous = y - 1;
    return n + previous * 365 + previous / 4 - previous / 100 + previous / 400;
}
struct Ymd
{
    int y, m, d;
    long number() const { return dayNumber(y, m, d); }
};
// Counts months from year 0, so one division splits the total into year and month, and the day is
// then clamped: 31 August minus 2 months is 30 June. total must stay non-negative, because / and %
// truncate toward zero.
Ymd addMonths(Ymd date, int months)
{
    int total = date.y * 12 + (date.m - 1) + months;
    Ymd result{total / 12, total % 12 + 1, 0};
    result.d = std::min(date.d, daysInMonth(result.y, result.m));
    return result;
}
AgeSpan age(Ymd today, Ymd birth)
{
    // A 29 February birth counts on the 28th when today's year is not a leap year, so the birthday
    // is reached on 28 February.
    const int birthDay = (birth.m == 2 && birth.d == 29 && !leap(today.y)) ? 28 : birth.d;
    AgeSpan span;
    span.years = today.y - birth.y;
    if (today.m < birth.m || (today.m == birth.m && today.d < birthDay))
        --span.years;
    // After at least one whole year, months and days are counted forward from the last birthday.
    // Before that, they are counted backward from today to the birth date.
    if (span.years > 0) {
        Ymd anniversary{birth.y + span.years, birth.m, std::min(birth.d, daysInMonth(birth.y + span.years, birth.m))};
        // A month here is 487/16 = 30.4375 days. For example, 166 days × 16 / 487 = 5.45, which
        // truncates to 5.
        span.months = int(std::labs(today.number() - anniversary.number()) * 16 / 487);
        anniversary = addMonths(anniversary, span.months);
        // For today 14 December 2026 and birth 1 July 2023: the anniversary is 1 July 2026, 166
        // days earlier; 5 months forward is 1 December, which leaves 13 days.
        span.days = int(std::labs(today.number() - anniversary.number()));
    } else {
        span.months = int(std::labs(today.number() - birth.number()) * 16 / 487);
        // Stepping back can land before the birth: 31 August minus 2 months is 30 June, with birth
        // on 1 July. That is why the absolute value is taken, giving 1 day.
        const Ymd back = addMonths(today, -span.months);
        span.days = int(std::labs(back.number() - birth.number()));
    }
    return span;
}
// Whole years by counting the birthdays passed (29 February kept on 28 February in other years).
int yearsByCounting(Ymd today, Ymd birth)
{
    int years = 0;
    // Starts at the year after birth, so the birth year itself never adds a year.
    for (int y = birth.y + 1; y <= today.y; ++y) {
        const Ymd birthday{y, birth.m, std::min(birth.d, daysInMonth(y, birth.m))};
        if (birthday.number() <= today.number())
            ++years;
    }
    return years;
}
Ymd of(const QDate &date)
{
    return {date.year(), date.month(), date.day()};
}
} // namespace Reference
} // namespace

class tst_Age : public QObject
{
    Q_OBJECT
private:
    // The language tables passed to every text function.
    Languages m_languages;

private slots:
    void ageText_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("text");
        // U+00BD, the one-half sign, which is appended to the count.
        const QString half = QString(QChar(0x00BD));

        // 26 years 9 months 16 days, as the ageParts rows show, reads as plain years.
        QTest::newRow("29 February 2000") << december14 << QDate(2000, 2, 29) << "26 years";
        QTest::newRow("3 years 5 months 13 days") << december14 << QDate(2023, 7, 1) << "3 years";
        // Compared with the row above, six more days past 5 months bring in the half: 13 days give
        // '3 years' and 19 days give '3½ years'.
        QTest::newRow("3 years 5 months 19 days") << december14 << QDate(2023, 6, 25) << "3" + half + " years";
        QTest::newRow("12 years and a half") << december14 << QDate(2014, 6, 1) << "12" + half + " years";
        QTest::newRow("13 years without half") << december14 << QDate(2013, 12, 14) << "13 years";
        // The data require no half at 13 years 6 months, even though 12 years 6 months has one.
        QTest::newRow("13 years 6 months, no half") << december14 << QDate(2013, 6, 1) << "13 years";
        QTest::newRow("one year") << december14 << QDate(2025, 12, 14) << "1 year";
        QTest::newRow("1 month 13 days") << december14 << QDate(2026, 11, 1) << "1 month";
        QTest::newRow("1 month and a half") << december14 << QDate(2026, 10, 20) << "1" + half + " months";
        QTest::newRow("2 months") << december14 << QDate(2026, 10, 14) << "2 months";
        // 31 days × 16 / 487 = 1.02 makes one month. 30 days give 0.98, so they fall back to
        // weeks: 30 / 7 = 4.
        QTest::newRow("31 days is a month") << december14 << QDate(2026, 11, 13) << "1 month";
        QTest::newRow("30 days is 4 weeks") << december14 << QDate(2026, 11, 14) << "4 weeks";
        QTest::newRow("21 days") << december14 << QDate(2026, 11, 23) << "3 weeks";
        QTest::newRow("14 days") << december14 << QDate(2026, 11, 30) << "2 weeks";
        // Below 14 days the count is given in days.
        QTest::newRow("13 days") << december14 << QDate(2026, 12, 1) << "13 days";
        QTest::newRow("one day") << december14 << QDate(2026, 12, 13) << "1 day";
        QTest::newRow("born today") << december14 << december14 << "0 days";
        // In February half a unit is 14 days.
        QTest::newRow("February: 2 months 14 days")
            << QDate(2027, 2, 20) << QDate(2026, 12, 6) << "2" + half + " months";
        QTest::newRow("February: 2 months 13 days") << QDate(2027, 2, 20) << QDate(2026, 12, 7) << "2 months";
        QTest::newRow("February: 6 years 5 months 14 days")
            << QDate(2027, 2, 20) << QDate(2020, 9, 6) << "6" + half + " years";
        // The same parts as the February row above, but in December 14 days are not enough for a
        // half.
        QTest::newRow("December: 6 years 5 months 14 days") << QDate(2026, 12, 20) << QDate(2020, 7, 6) << "6 years";
        QTest::newRow("leap day on 28 February") << QDate(2027, 2, 28) << QDate(2000, 2, 29) << "27 years";
        // 28 February 2026 to 27 February 2027 is 11 months and 30 days.
        QTest::newRow("leap day, 27 February") << QDate(2027, 2, 27) << QDate(2020, 2, 29) << "6" + half + " years";
        // On 28 February 2027 the 29 February birthday counts as reached, which makes 7 whole
        // years.
        QTest::newRow("leap day, 28 February") << QDate(2027, 2, 28) << QDate(2020, 2, 29) << "7 years";
        // In a leap year the 28th is a day early, so the birthday is not yet reached.
        QTest::newRow("leap day in a leap year, 28 February")
            << QDate(2028, 2, 28) << QDate(2020, 2, 29) << "7" + half + " years";
        QTest::newRow("leap day in a leap year, 29 February") << QDate(2028, 2, 29) << QDate(2020, 2, 29) << "8 years";
        // One day short of two years is 1 year 11 months 30 days, which shows a half.
        QTest::newRow("new year's eve") << QDate(2026, 12, 31) << QDate(2025, 1, 1) << "1" + half + " years";
        QTest::newRow("new year's day") << QDate(2027, 1, 1) << QDate(2026, 1, 1) << "1 year";
        // A birth date to come (a file may hold one) has no age yet.
        QTest::newRow("born tomorrow") << december14 << QDate(2026, 12, 15) << "";
        QTest::newRow("born in seven months") << december14 << QDate(2027, 7, 14) << "";
        // A birthday without a year has no age, on its day or any other.
        QTest::newRow("no year") << december14 << QDate(BirthdateRule::YearlessYear, 3, 7) << "";
        QTest::newRow("no year, birthday today") << december14 << QDate(BirthdateRule::YearlessYear, 12, 14) << "";
    }
    void ageText()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, birthdate);
        QFETCH(QString, text);
        QCOMPARE(::ageText(birthdate, today, m_languages), text);
    }

    // One cache over fifteen years of birth dates and some days to come, each day asked twice:
    // every wording (count, unit, singular or plural, with or without a half, none yet) keeps its
    // own text.
    void ageTextsGiveEachDateItsText()
    {
        // The cache is built for one today, and text() is then asked for each birth date.
        AgeTexts texts(december14, m_languages);
        // The second pass must give the same texts once the cache is filled.
        for (int pass = 0; pass < 2; ++pass) {
            // Runs from fifteen years back to 40 days ahead, so future dates with an empty text
            // are included.
            for (QDate birthdate = december14.addYears(-15); birthdate <= december14.addDays(40);
                 birthdate = birthdate.addDays(1))
                QCOMPARE(texts.text(birthdate), ::ageText(birthdate, december14, m_languages));
        }
        // A year-less date yields an empty text from the cache as well.
        QCOMPARE(texts.text(QDate(BirthdateRule::YearlessYear, 1, 1)), QString());
    }

    void hasAge_data()
    {
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<bool>("expected");
        QTest::newRow("dated") << QDate(1980, 3, 7) << true;
        QTest::newRow("a year after the year-less one") << QDate(BirthdateRule::YearlessYear + 1, 3, 7) << true;
        QTest::newRow("no year") << QDate(BirthdateRule::YearlessYear, 3, 7) << false;
        QTest::newRow("no year, leap day") << QDate(BirthdateRule::YearlessYear, 2, 29) << false;
        // An invalid QDate has no age either.
        QTest::newRow("no date") << QDate() << false;
    }
    void hasAge()
    {
        QFETCH(QDate, birthdate);
        QFETCH(bool, expected);
        QCOMPARE(::hasAge(birthdate), expected);
    }

    void compareYearless_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::addColumn<int>("order"); // 2: both dated, the dates decide
        const auto noYear = [](int month, int day) { return QDate(BirthdateRule::YearlessYear, month, day); };
        // When both dates are dated, the function returns no order, and value_or turns that into
        // 2.
        QTest::newRow("both dated") << QDate(1990, 1, 1) << QDate(1980, 12, 20) << 2;
        // A year-less date sorts after any dated one, whatever its day.
        QTest::newRow("no year after a dated one") << noYear(1, 1) << QDate(2020, 12, 31) << 1;
        QTest::newRow("dated before no year") << QDate(1500, 6, 1) << noYear(12, 31) << -1;
        // Among year-less dates only month and day count, so 29 February comes before 1 March.
        QTest::newRow("no year among themselves: month first") << noYear(2, 29) << noYear(3, 1) << -1;
        QTest::newRow("no year among themselves: later day") << noYear(12, 4) << noYear(1, 30) << 1;
        QTest::newRow("same day, no year") << noYear(5, 5) << noYear(5, 5) << 0;
    }
    void compareYearless()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        QFETCH(int, order);
        QCOMPARE(::compareYearless(first, second).value_or(2), order);
    }

    void ageParts_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        QTest::addColumn<int>("days");
        QTest::newRow("3 years 5 months 13 days") << december14 << QDate(2023, 7, 1) << 3 << 5 << 13;
        QTest::newRow("29 February: 26 years 9 months 16 days") << december14 << QDate(2000, 2, 29) << 26 << 9 << 16;
        // Under a year: 1 November to 14 December is 43 days, which truncates to 1 month. One
        // month back from today is 14 November, 13 days after 1 November.
        QTest::newRow("1 month 13 days") << december14 << QDate(2026, 11, 1) << 0 << 1 << 13;
        // 61 days are two periods of 30.4375 days; two months back from 31 August is 30 June.
        QTest::newRow("month end overshoot") << QDate(2026, 8, 31) << QDate(2026, 7, 1) << 0 << 2 << 1;
        // 30 days × 16 / 487 truncates to 0 months, so all 30 days remain.
        QTest::newRow("31 January to 2 March") << QDate(2026, 3, 2) << QDate(2026, 1, 31) << 0 << 0 << 30;
        // One day before the birthday, the year count drops to 45, and almost a full year remains
        // in months and days.
        QTest::newRow("a day before the birthday") << QDate(2026, 3, 6) << QDate(1980, 3, 7) << 45 << 11 << 27;
        QTest::newRow("on the birthday") << QDate(2026, 3, 7) << QDate(1980, 3, 7) << 46 << 0 << 0;
    }
    void ageParts()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, birthdate);
        QFETCH(int, years);
        QFETCH(int, months);
        QFETCH(int, days);
        QCOMPARE(::ageParts(today, birthdate), (AgeSpan{years, months, days}));
        // ageInYears takes its arguments in the opposite order and must agree with the years part.
        QCOMPARE(ageInYears(birthdate, today), years);
    }

    void agePartsOverManyDates()
    {
        // Birth dates every third day over eleven years, against days that matter: month ends,
        // leap days, the year end and ordinary days.
        QList<QDate> days;
        // Two leap years and two common ones. For each month it takes the first day, the 14th, the
        // 15th and the last day.
        for (int year : {2004, 2005, 2024, 2027}) {
            for (int month = 1; month <= 12; ++month) {
                const QDate first(year, month, 1);
                days << first << first.addDays(13) << first.addDays(14) << QDate(year, month, first.daysInMonth());
            }
            days << QDate(year, 2, 28) << QDate(year, 3, 1);
        }
        // Of these years, only 2024 has a 29 February.
        days << QDate(2024, 2, 29);
        int compared = 0;
        for (const QDate &today : std::as_const(days)) {
            // Births run from 1995 in steps of three days, up to today and stopping after 2005.
            for (QDate birth(1995, 1, 1); birth <= today && birth.year() <= 2005; birth = birth.addDays(3)) {
                const AgeSpan age = ::ageParts(today, birth);
                const AgeSpan expected = Reference::age(Reference::of(today), Reference::of(birth));
                // AgeSpan is compared only with ==, so the failure text spells out both triples.
                if (!(age == expected))
                    QFAIL(qPrintable(QStringLiteral("%1 born %2: %3/%4/%5, expected %6/%7/%8")
                                         .arg(today.toString(Qt::ISODate), birth.toString(Qt::ISODate))
                                         .arg(age.years).arg(age.months).arg(age.days)
                                         .arg(expected.years).arg(expected.months).arg(expected.days)));
                // Also checks the years against a plain count of the birthdays passed.
                QCOMPARE(age.years, Reference::yearsByCounting(Reference::of(today), Reference::of(birth)));
                ++compared;
            }
        }
        // Guards against the loops shrinking without notice; the pairs compared number well above
        // this.
        QVERIFY(compared > 50000);
    }

    void sameMonthDay_data()
    {
        QTest::addColumn<QString>("todayKey");
        QTest::addColumn<QString>("birthKey");
        QTest::addColumn<bool>("leapYear");
        QTest::addColumn<bool>("same");
        QTest::newRow("equal") << "0307" << "0307" << false << true;
        QTest::newRow("other day") << "0307" << "0308" << false << false;
        // Keys are MMDD. A 0229 birthday matches 0228 only when leapYear is false.
        QTest::newRow("leap day on 28 February") << "0228" << "0229" << false << true;
        QTest::newRow("leap day not on 1 March") << "0301" << "0229" << false << false;
        QTest::newRow("leap day in a leap year") << "0229" << "0229" << true << true;
        QTest::newRow("leap day not on 28 February of a leap year") << "0228" << "0229" << true << false;
        // An empty birth key never matches.
        QTest::newRow("empty key") << "0307" << "" << false << false;
    }
    void sameMonthDay()
    {
        QFETCH(QString, todayKey);
        QFETCH(QString, birthKey);
        QFETCH(bool, leapYear);
        QFETCH(bool, same);
        QCOMPARE(::sameMonthDay(todayKey, birthKey, leapYear), same);
    }

    void isBirthdayToday_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("birthday");
        QTest::newRow("leap day on 28 February 2027") << "2000-02-29" << QDate(2027, 2, 28) << true;
        QTest::newRow("leap day not on 1 March 2027") << "2000-02-29" << QDate(2027, 3, 1) << false;
        QTest::newRow("leap day on 29 February 2028") << "2000-02-29" << QDate(2028, 2, 29) << true;
        QTest::newRow("leap day not on 28 February 2028") << "2000-02-29" << QDate(2028, 2, 28) << false;
        QTest::newRow("28 February born") << "1999-02-28" << QDate(2027, 2, 28) << true;
        QTest::newRow("ordinary") << "1980-12-14" << december14 << true;
        QTest::newRow("the day after") << "1980-12-15" << december14 << false;
        QTest::newRow("not a date") << "14 December" << december14 << false;
        // 1604 is a leap year: a year-less 29 February follows the rule of every other one.
        QTest::newRow("no year, leap day on 28 February 2027") << "1604-02-29" << QDate(2027, 2, 28) << true;
        QTest::newRow("no year, leap day not on 1 March 2027") << "1604-02-29" << QDate(2027, 3, 1) << false;
        QTest::newRow("no year, leap day on 29 February 2028") << "1604-02-29" << QDate(2028, 2, 29) << true;
        QTest::newRow("no year, leap day not on 28 February 2028") << "1604-02-29" << QDate(2028, 2, 28) << false;
        QTest::newRow("no year, ordinary") << "1604-12-14" << december14 << true;
    }
    void isBirthdayToday()
    {
        QFETCH(QString, text);
        QFETCH(QDate, today);
        QFETCH(bool, birthday);
        // The text overload, using isoSettings, and the QDate overload must agree. 'not a date'
        // parses to an invalid QDate, which must also give false.
        QCOMPARE(::isBirthdayToday(text, isoSettings(), today), birthday);
        const QDate date = QDate::fromString(text, Qt::ISODate);
        QCOMPARE(::isBirthdayToday(date, today), birthday);
    }

    void thisYearsBirthday_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("ordinary") << "1980-03-07" << december14 << QDate(2026, 3, 7);
        // In a common year the leap-day birthday falls on 28 February.
        QTest::newRow("leap day in another year") << "2000-02-29" << december14 << QDate(2026, 2, 28);
        QTest::newRow("leap day in a leap year") << "2000-02-29" << QDate(2028, 1, 1) << QDate(2028, 2, 29);
        // Text that cannot be read gives NoDate.
        QTest::newRow("not a date") << "junk" << december14 << QDate();
    }
    void thisYearsBirthday()
    {
        QFETCH(QString, text);
        QFETCH(QDate, today);
        QFETCH(QDate, expected);
        QCOMPARE(::thisYearsBirthday(text, isoSettings(), today),
                 expected.isValid() ? DateValues::fromDate(expected) : NoDate);
    }

    void compareBirthdays_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("sortDate");
        QTest::addColumn<int>("order");
        // The enum values pass through the data table as ints and are cast back for the
        // comparison.
        const int before = int(BirthdayOrder::Before);
        const int after = int(BirthdayOrder::After);
        const int full = int(BirthdayOrder::CompareAsFullDates);
        // Counted from 14 December 2026: the next 1 January is in 2027, after 20 December 2026.
        QTest::newRow("next birthday: January moves to next year")
            << "1990-01-01" << "1980-12-20" << int(SortDate::ByNextBirthday) << after;
        QTest::newRow("month and day: January first") << "1990-01-01" << "1980-12-20" << int(SortDate::ByMonthAndDay)
                                                      << before;
        QTest::newRow("birth date: the full dates decide") << "1990-01-01" << "1980-12-20"
                                                           << int(SortDate::ByBirthDate) << full;
        // When the month and day match, the result defers to the full dates.
        QTest::newRow("same month and day") << "1990-03-07" << "1980-03-07" << int(SortDate::ByMonthAndDay) << full;
        QTest::newRow("same next birthday") << "1990-03-07" << "1980-03-07" << int(SortDate::ByNextBirthday) << full;
        // A birthday on today's date counts as the next one, so it comes ahead of tomorrow's.
        QTest::newRow("today's birthday comes first") << "1990-12-14" << "1990-12-15" << int(SortDate::ByNextBirthday)
                                                      << before;
        // 13 December has passed, so its next birthday is in 2027.
        QTest::newRow("yesterday's birthday comes last") << "1990-12-13" << "1990-12-15"
                                                         << int(SortDate::ByNextBirthday) << after;
        // 29 February and 28 February count as the same day here.
        QTest::newRow("leap day beside 28 February") << "2000-02-29" << "1999-02-28" << int(SortDate::ByMonthAndDay)
                                                     << full;
        // Text that is not a date sorts before any date, in both modes.
        QTest::newRow("not a date sorts first") << "junk" << "1980-01-01" << int(SortDate::ByMonthAndDay) << before;
        // Without a year, the month and day place the birthday among the others.
        QTest::newRow("no year: by month and day") << "1604-03-07" << "1980-06-01" << int(SortDate::ByMonthAndDay)
                                                   << before;
        QTest::newRow("no year: next birthday moves to next year")
            << "1604-03-07" << "1980-12-20" << int(SortDate::ByNextBirthday) << after;
        // A year-less 14 December falls today, so it comes first.
        QTest::newRow("no year: next birthday today") << "1604-12-14" << "1980-12-20"
                                                      << int(SortDate::ByNextBirthday) << before;
        QTest::newRow("not a date sorts first, next birthday")
            << "1980-01-01" << "junk" << int(SortDate::ByNextBirthday) << after;
    }
    void compareBirthdays()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, sortDate);
        QFETCH(int, order);
        QCOMPARE(int(::compareBirthdays(first, second, sortDate, isoSettings(), december14)), order);
    }

    void weekNumber_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("week");
        // 1 January 2027 is a Friday, so it belongs to the last week of 2026. That is week 53,
        // because 2026 starts on a Thursday.
        QTest::newRow("1 January 2027, a Friday") << QDate(2027, 1, 1) << 53;
        QTest::newRow("4 January 2027") << QDate(2027, 1, 4) << 1;
        // Tuesday 31 December 2024 falls in the week holding Thursday 2 January 2025, so it is
        // week 1.
        QTest::newRow("31 December 2024, a Tuesday") << QDate(2024, 12, 31) << 1;
        QTest::newRow("1 January 2026, a Thursday") << QDate(2026, 1, 1) << 1;
        QTest::newRow("31 December 2026, a Thursday") << QDate(2026, 12, 31) << 53;
        // Week 1 of 2026 begins on Monday 29 December 2025. 14 December is 350 days later, and 350
        // / 7 = 50, so it is week 51.
        QTest::newRow("14 December 2026") << december14 << 51;
    }
    void weekNumber()
    {
        QFETCH(QDate, date);
        QFETCH(int, week);
        QCOMPARE(::weekNumber(date), week);
    }

    void weekNumberMatchesQtOverDecades()
    {
        // Every day from 1990 through 2029 must match QDate::weekNumber.
        for (QDate date(1990, 1, 1); date.year() < 2030; date = date.addDays(1))
            QCOMPARE(::weekNumber(date), date.weekNumber());
        // The 1580s lie around the Gregorian reform. QDate counts them in the proleptic Gregorian
        // calendar, and weekNumber must do the same.
        for (QDate date(1580, 1, 1); date.year() < 1590; date = date.addDays(1))
            QCOMPARE(::weekNumber(date), date.weekNumber());
    }
};

QTEST_GUILESS_MAIN(tst_Age)
#include "tst_Age.moc"

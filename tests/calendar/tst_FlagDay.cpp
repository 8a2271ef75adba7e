/*
 * Tests the flag-day calendar. Easter is checked against an independent computus for each year of
 * the supported range and against known dates. The weekday helpers are checked against a month
 * whose layout is fixed, and flagDayOf against one data row per country rule, coincidence and
 * starting year. Further slots check movable feasts across decades, the hint text built for a
 * given clock and the flag picture names. Each data-driven slot pairs a _data method that fills
 * named columns with a slot that fetches them.
 */
#include "calendar/FlagDay.h"
#include "core/Clock.h"
#include "languages/Languages.h"

#include <QTest>

namespace {
// Gregorian Easter by the anonymous algorithm of Meeus, Jones and Butcher: a different route
// from the one under test.
QDate butcherEaster(int year)
{
    // Worked for 2024: a = 10, b = 20, c = 24, d = 5, e = 0, f = 1, g = 6, h = 214 % 30 = 4, i =
    // 6, k = 0, l = 40 % 7 = 5, m = 0.
    const int a = year % 19, b = year / 100, c = year % 100;
    const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // Month and day share one sum: for 2024 it is 123, so the month is 123 / 31 = 3 and the day is
    // 123 % 31 + 1 = 31, that is 31 March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

const QString CrLf = QStringLiteral("\r\n");
} // namespace

class tst_FlagDay : public QObject
{
    Q_OBJECT
private slots:
    void easterAgreesWithIndependentComputusEveryYear()
    {
        // The loop bounds match the rows below: 1583 is the first year expected to give a real
        // Easter, and 4100 already gets the fallback date.
        for (int year = 1583; year <= 4099; ++year) {
            const QDate easter = FlagDay::easterSunday(static_cast<quint16>(year));
            if (easter != butcherEaster(year))
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                     .arg(year)
                                     .arg(easter.toString(Qt::ISODate), butcherEaster(year).toString(Qt::ISODate))));
            // The Sunday check catches an error shared by both computations, which their agreement
            // alone would miss.
            QCOMPARE(easter.dayOfWeek(), int(Qt::Sunday));
        }
    }

    void easterKnownDates_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("easter");
        QTest::newRow("2024") << 2024 << QDate(2024, 3, 31);
        QTest::newRow("2025") << 2025 << QDate(2025, 4, 20);
        QTest::newRow("2026") << 2026 << QDate(2026, 4, 5);
        QTest::newRow("2000") << 2000 << QDate(2000, 4, 23);
        QTest::newRow("earliest possible 1818") << 1818 << QDate(1818, 3, 22);
        QTest::newRow("latest possible 1943") << 1943 << QDate(1943, 4, 25);
        QTest::newRow("latest possible 2038") << 2038 << QDate(2038, 4, 25);
        QTest::newRow("first year 1583") << 1583 << QDate(1583, 4, 10);
        // Years outside the range, and year 0, are expected to yield 1 January 2000 rather than an
        // invalid date.
        QTest::newRow("before the range") << 1582 << QDate(2000, 1, 1);
        QTest::newRow("after the range") << 4100 << QDate(2000, 1, 1);
        QTest::newRow("year 0") << 0 << QDate(2000, 1, 1);
    }
    void easterKnownDates()
    {
        QFETCH(int, year);
        QFETCH(QDate, easter);
        // The year is cast to quint16 as easterSunday takes it; every row's year fits.
        QCOMPARE(FlagDay::easterSunday(static_cast<quint16>(year)), easter);
    }

    void weekdayRules()
    {
        // March 2026 begins on a Sunday.
        QVERIFY(FlagDay::isNthWeekday(2026, 3, 1, Qt::Sunday, 1));
        // The first Monday is the 2nd, so the 9th is the second; the 2nd fails the second-Monday
        // test.
        QVERIFY(FlagDay::isNthWeekday(2026, 3, 9, Qt::Monday, 2));
        QVERIFY(!FlagDay::isNthWeekday(2026, 3, 2, Qt::Monday, 2));
        // Sundays fall on the 1st, 8th, 15th, 22nd and 29th, so a fifth occurrence exists in this
        // month.
        QVERIFY(FlagDay::isNthWeekday(2026, 3, 29, Qt::Sunday, 5));
        // An impossible date must give false rather than roll into March.
        QVERIFY(!FlagDay::isNthWeekday(2026, 2, 31, Qt::Tuesday, 5)); // no such day
        QVERIFY(FlagDay::isLastWeekday(Qt::Tuesday, QDate(2026, 3, 31)));
        QVERIFY(FlagDay::isLastWeekday(Qt::Monday, QDate(2026, 3, 30)));
        QVERIFY(!FlagDay::isLastWeekday(Qt::Monday, QDate(2026, 3, 23)));
        // In the leap year, February ends on Thursday the 29th, so the 25th is its last Sunday;
        // this tests the month length.
        QVERIFY(FlagDay::isLastWeekday(Qt::Sunday, QDate(2024, 2, 25)));
    }

    void flagDays_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // The lambda keeps each row on one line; the country column is an int so that unknown
        // numbers can be rows too.
        const auto row = [](const char *name, int country, QDate date, const QString &text) {
            QTest::newRow(name) << country << date << text;
        };
        // Sweden: Easter 2026 is 5 April, Whit Sunday 24 May.
        row("se new year", Country::Sweden, QDate(2026, 1, 1), QStringLiteral("nyårsdagen"));
        row("se national day", Country::Sweden, QDate(2026, 6, 6), QStringLiteral("Sveriges nationaldag"));
        // Whit Sunday is Easter plus 49 days and here lands on the national day; the movable
        // feast's text wins.
        row("se whit sunday wins over national day", Country::Sweden, QDate(2049, 6, 6), QStringLiteral("pingstdagen"));
        row("se easter", Country::Sweden, QDate(2026, 4, 5), QStringLiteral("påskdagen"));
        row("se easter monday", Country::Sweden, QDate(2026, 4, 6), QString());
        row("se whit sunday", Country::Sweden, QDate(2026, 5, 24), QStringLiteral("pingstdagen"));
        row("se midsummer", Country::Sweden, QDate(2026, 6, 20), QStringLiteral("midsommardagen"));
        row("se midsummer eve", Country::Sweden, QDate(2026, 6, 19), QString());
        // Midsummer is the Saturday from the 20th to the 26th; this row takes the latest possible
        // day.
        row("se midsummer late", Country::Sweden, QDate(2027, 6, 26), QStringLiteral("midsommardagen"));
        // In both election years the row is the third Sunday of September, counted as 6, 13, 20 in
        // this year; the second Sunday and a year in between stay empty.
        row("se election 2026", Country::Sweden, QDate(2026, 9, 20), QStringLiteral("valdagen"));
        row("se election 2022", Country::Sweden, QDate(2022, 9, 18), QStringLiteral("valdagen"));
        row("se no election 2025", Country::Sweden, QDate(2025, 9, 21), QString());
        row("se second sunday no election", Country::Sweden, QDate(2026, 9, 13), QString());
        row("se queen", Country::Sweden, QDate(2026, 12, 23), QStringLiteral("H.M. Drottningens födelsedag"));
        row("se christmas", Country::Sweden, QDate(2026, 12, 25), QStringLiteral("juldagen"));
        // Norway.
        row("no before 1945", Country::Norway, QDate(1944, 5, 8), QString());
        row("no liberation", Country::Norway, QDate(1945, 5, 8), QStringLiteral("Frigjøringsdagen 1945"));
        row("no before 1905", Country::Norway, QDate(1904, 6, 7), QString());
        row("no union", Country::Norway, QDate(2026, 6, 7), QStringLiteral("Unionsoppløsningen 1905"));
        row("no constitution", Country::Norway, QDate(2026, 5, 17), QStringLiteral("Grunnlovsdagen"));
        row("no crown princess before 2002", Country::Norway, QDate(2001, 8, 19), QString());
        row("no crown princess", Country::Norway, QDate(2002, 8, 19),
            QStringLiteral("H.K.H. Kronprinsesse Mette-Marits fødselsdag"));
        row("no olsok", Country::Norway, QDate(2026, 7, 29), QStringLiteral("Olsok"));
        row("no easter", Country::Norway, QDate(2026, 4, 5), QStringLiteral("1. påskedag"));
        row("no whit sunday", Country::Norway, QDate(2026, 5, 24), QStringLiteral("1. pinsedag"));
        // Denmark: Ascension Thursday is Easter + 39 days.
        row("dk good friday", Country::Denmark, QDate(2026, 4, 3), QStringLiteral("langfredag"));
        row("dk easter", Country::Denmark, QDate(2026, 4, 5), QStringLiteral("påskedag"));
        // Easter plus 39 days; the following Friday is empty.
        row("dk ascension", Country::Denmark, QDate(2026, 5, 14), QStringLiteral("Kristi Himmelfartsdag"));
        row("dk day after ascension", Country::Denmark, QDate(2026, 5, 15), QString());
        row("dk ascension 2025", Country::Denmark, QDate(2025, 5, 29), QStringLiteral("Kristi Himmelfartsdag"));
        row("dk whit sunday", Country::Denmark, QDate(2026, 5, 24), QStringLiteral("pinsedag"));
        // Easter falls on the fixed birthday here; only Easter's text is expected.
        row("dk easter wins over queen", Country::Denmark, QDate(2028, 4, 16), QStringLiteral("påskedag"));
        row("dk queen", Country::Denmark, QDate(2026, 4, 16), QStringLiteral("H.M. Dronning Margrethe IIs fødselsdag"));
        row("dk before 1920", Country::Denmark, QDate(1919, 2, 10), QString());
        row("dk reunion vote", Country::Denmark, QDate(1920, 2, 10), QStringLiteral("afstemningen i Sønderjylland 1920"));
        row("dk constitution", Country::Denmark, QDate(2026, 6, 5), QStringLiteral("Grundlovsdag"));
        row("dk valdemar", Country::Denmark, QDate(2026, 6, 15), QStringLiteral("Valdemarsdag / Genforeningsdag"));
        // Finland.
        row("fi kalevala", Country::Finland, QDate(2026, 2, 28), QStringLiteral("Kalevalan päivä"));
        // The second Sunday of May counts, since the 3rd is the first.
        row("fi mothers day", Country::Finland, QDate(2026, 5, 10), QStringLiteral("äitienpäivä"));
        row("fi first sunday of may", Country::Finland, QDate(2026, 5, 3), QString());
        row("fi vappu", Country::Finland, QDate(2026, 5, 1), QStringLiteral("vappu"));
        row("fi midsummer", Country::Finland, QDate(2026, 6, 20), QStringLiteral("juhannus"));
        row("fi independence", Country::Finland, QDate(2026, 12, 6), QStringLiteral("itsenäisyyspäivä"));
        row("fi no easter", Country::Finland, QDate(2026, 4, 5), QString());
        // United States: Washington's Birthday is the third Monday of February.
        row("us washington", Country::UnitedStates, QDate(2026, 2, 16), QStringLiteral("Washington's Birthday"));
        row("us not in march", Country::UnitedStates, QDate(2026, 3, 16), QString());
        row("us mothers day", Country::UnitedStates, QDate(2026, 5, 10), QStringLiteral("Mother's Day"));
        // The third Saturday of May. Memorial Day is the last Monday, the 25th, not the 18th.
        row("us armed forces", Country::UnitedStates, QDate(2026, 5, 16), QStringLiteral("Armed Forces Day"));
        row("us memorial", Country::UnitedStates, QDate(2026, 5, 25), QStringLiteral("Memorial Day"));
        row("us not memorial", Country::UnitedStates, QDate(2026, 5, 18), QString());
        // The count in brackets follows from the year: 2026 - 1777 = 249.
        row("us flag day", Country::UnitedStates, QDate(2026, 6, 14), QStringLiteral("Flag Day (249 years)"));
        row("us labor", Country::UnitedStates, QDate(2026, 9, 7), QStringLiteral("Labor Day"));
        row("us columbus", Country::UnitedStates, QDate(2026, 10, 12), QStringLiteral("Columbus Day"));
        // November starts on a Sunday, so Thursdays are 5, 12, 19 and 26; the fourth one counts,
        // not the third.
        row("us thanksgiving", Country::UnitedStates, QDate(2026, 11, 26), QStringLiteral("Thanksgiving Day"));
        row("us third thursday", Country::UnitedStates, QDate(2026, 11, 19), QString());
        row("us thanksgiving 2024", Country::UnitedStates, QDate(2024, 11, 28), QStringLiteral("Thanksgiving Day"));
        row("us easter", Country::UnitedStates, QDate(2024, 3, 31), QStringLiteral("Easter Sunday"));
        // United Kingdom: the joined texts.
        row("uk commonwealth", Country::UnitedKingdom, QDate(2026, 3, 9), QStringLiteral("Commonwealth Day"));
        row("uk wessex", Country::UnitedKingdom, QDate(2026, 3, 10), QStringLiteral("Birthday of the Earl of Wessex"));
        // The second Monday of March coincides with the fixed birthday; both texts are joined with
        // " / ".
        row("uk commonwealth and wessex", Country::UnitedKingdom, QDate(2025, 3, 10),
            QStringLiteral("Commonwealth Day / Birthday of the Earl of Wessex"));
        row("uk st david", Country::UnitedKingdom, QDate(2026, 3, 1), QStringLiteral("St David's Day - Wales only"));
        row("uk remembrance", Country::UnitedKingdom, QDate(2026, 11, 8), QStringLiteral("Remembrance Sunday"));
        row("uk prince of wales", Country::UnitedKingdom, QDate(2026, 11, 14),
            QStringLiteral("Birthday of the Prince of Wales"));
        // The second Sunday of November meets the fixed birthday; this join is expected with "/"
        // and no spaces.
        row("uk remembrance and prince", Country::UnitedKingdom, QDate(2027, 11, 14),
            QStringLiteral("Remembrance Sunday/Birthday of the Prince of Wales"));
        row("uk st andrew", Country::UnitedKingdom, QDate(2026, 11, 30), QStringLiteral("St Andrew's Day - Scotland only"));
        row("uk no easter", Country::UnitedKingdom, QDate(2026, 4, 5), QString());
        // Germany: Volkstrauertag, five weeks before the last Sunday on or before 24 December.
        row("de volkstrauertag 2026", Country::Germany, QDate(2026, 11, 15), QStringLiteral("Volkstrauertag"));
        row("de volkstrauertag 2025", Country::Germany, QDate(2025, 11, 16), QStringLiteral("Volkstrauertag"));
        // Here 24 December is itself a Sunday, so it counts, and minus 35 days gives the 19th;
        // this tests the "on" case.
        row("de volkstrauertag 2023", Country::Germany, QDate(2023, 11, 19), QStringLiteral("Volkstrauertag"));
        row("de week later", Country::Germany, QDate(2026, 11, 22), QString());
        row("de unity", Country::Germany, QDate(2026, 10, 3), QStringLiteral("Tag der Deutschen Einheit"));
        row("de 9 november", Country::Germany, QDate(2026, 11, 9), QStringLiteral("Reichsprogrom Nacht"));
        // France and Belgium, with texts of two lines.
        row("fr appeal", Country::France, QDate(2026, 6, 18),
            QStringLiteral("Naissance de la résistance avec l'appel lancé") + CrLf
                + QStringLiteral("sur la BBC par le général de Gaulle"));
        row("fr bastille", Country::France, QDate(2026, 7, 14), QStringLiteral("Fête nationale / Prise de la Bastille"));
        // Both Belgian variants share the date but expect texts in their own language.
        row("be french royal family", Country::BelgiumFrench, QDate(2026, 2, 17),
            QStringLiteral("Commémoration de tous les membres défunts") + CrLf + QStringLiteral("de la famille royale"));
        row("be flemish royal family", Country::BelgiumFlemish, QDate(2026, 2, 17),
            QStringLiteral("Nagedachtenis van de gestorven leden") + CrLf + QStringLiteral("van de Koninklijke familie"));
        row("be french king", Country::BelgiumFrench, QDate(2026, 11, 15), QStringLiteral("Fête du Roi"));
        row("be flemish king", Country::BelgiumFlemish, QDate(2026, 11, 15), QStringLiteral("Koningsfeest"));
        row("be flemish national", Country::BelgiumFlemish, QDate(2026, 7, 21), QStringLiteral("Nationale Feestdag"));
        // No country, or an unknown one.
        row("none", Country::None, QDate(2026, 1, 1), QString());
        // Numbers outside the Country constants, above or below, are expected to give an empty
        // text.
        row("unknown", 11, QDate(2026, 1, 1), QString());
        row("negative", -1, QDate(2026, 1, 1), QString());
    }
    void flagDays()
    {
        QFETCH(int, country);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(FlagDay::flagDayOf(country, date), text);
    }

    // Every Easter feast of a year lands on the right weekday.
    void movableFeastsFallOnTheirWeekdays()
    {
        // butcherEaster supplies Easter here, so these checks do not rely on the Easter function
        // under test.
        for (int year = 1990; year <= 2060; ++year) {
            const QDate easter = butcherEaster(year);
            QCOMPARE(FlagDay::flagDayOf(Country::Denmark, easter.addDays(-2)), QStringLiteral("langfredag"));
            // This verifies the +39 offset itself before the text on that day is compared.
            QCOMPARE(easter.addDays(39).dayOfWeek(), int(Qt::Thursday));
            QCOMPARE(FlagDay::flagDayOf(Country::Denmark, easter.addDays(39)), QStringLiteral("Kristi Himmelfartsdag"));
            QCOMPARE(FlagDay::flagDayOf(Country::Norway, easter.addDays(49)), QStringLiteral("1. pinsedag"));
            QCOMPARE(FlagDay::flagDayOf(Country::UnitedStates, easter), QStringLiteral("Easter Sunday"));
        }
    }

    void hintText_data()
    {
        QTest::addColumn<int>("country");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        // The hint wraps the flagDayOf text as "Official flag day (" + text + ")|", including any
        // line break.
        QTest::newRow("us flag day") << int(Country::UnitedStates) << QDate(2026, 6, 14) << true
                                     << "Official flag day (Flag Day (249 years))|";
        QTest::newRow("two lines") << int(Country::BelgiumFlemish) << QDate(2026, 2, 17) << true
                                   << "Official flag day (Nagedachtenis van de gestorven leden\r\nvan de Koninklijke familie)|";
        // A day without a flag day gives shown false and an empty text.
        QTest::newRow("ordinary day") << int(Country::Sweden) << QDate(2026, 6, 7) << false << "";
        QTest::newRow("no country") << int(Country::None) << QDate(2026, 6, 6) << false << "";
        QTest::newRow("wrong country") << 12 << QDate(2026, 6, 6) << false << "";
    }
    void hintText()
    {
        QFETCH(int, country);
        QFETCH(QDate, today);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        const Languages languages;
        // The Clock fixes today, so the result does not depend on the real date; a default
        // Languages supplies the wording.
        const FlagDayHint hint = FlagDay::flagDayText(Clock(today), country, languages);
        QCOMPARE(hint.shown, shown);
        QCOMPARE(hint.text, text);
    }

    void pictureNames()
    {
        QCOMPARE(FlagDay::flagPictureName(Country::Sweden), QStringLiteral("FLAGSE"));
        QCOMPARE(FlagDay::flagPictureName(Country::BelgiumFrench), QStringLiteral("FLAGBE"));
        // Both Belgian variants share one picture.
        QCOMPARE(FlagDay::flagPictureName(Country::BelgiumFlemish), QStringLiteral("FLAGBE"));
        QCOMPARE(FlagDay::flagPictureName(Country::None), QString());
        QCOMPARE(FlagDay::flagPictureName(11), QString());
    }
};

// Runs the tests without a GUI application, since none of them shows a window.
QTEST_GUILESS_MAIN(tst_FlagDay)
#include "tst_FlagDay.moc"

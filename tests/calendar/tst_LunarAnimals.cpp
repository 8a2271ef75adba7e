/*
 * Checks the calendar code that turns a birth date into a Western zodiac sign and a Chinese year
 * (animal, element, polarity), and that builds the texts of the astrology page. The sign and
 * animal numbers from zodiacSignOf and chineseYearOf are checked through the names a shared
 * Languages object gives, so the English name tables are pinned too. The Chinese year rests on a
 * table of the years 1516 to 2079. Dates outside that table, and dates that do not exist, give
 * animal 0. Each data-driven slot takes its rows from the _data slot of the same name.
 */
#include "calendar/ChineseYearTable.h"
#include "calendar/LunarAnimals.h"
#include "core/FormatSettings.h"
#include "languages/Languages.h"

#include <QTest>

using namespace LunarAnimals;

class tst_LunarAnimals : public QObject
{
    Q_OBJECT
private:
    // Shared by all slots to turn month, sign, animal, element and polarity numbers into names.
    Languages m_languages;

private slots:
    void zodiacSign_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("sign");
        // The rows sit on both sides of each sign's first day. For example, 20 Jan is still
        // Capricorn and 21 Jan is already Aquarius. 29 Feb checks the leap day.
        QTest::newRow("1 Jan") << 1 << 1 << "Capricorn";
        QTest::newRow("20 Jan") << 1 << 20 << "Capricorn";
        QTest::newRow("21 Jan") << 1 << 21 << "Aquarius";
        QTest::newRow("19 Feb") << 2 << 19 << "Aquarius";
        QTest::newRow("20 Feb") << 2 << 20 << "Pisces";
        QTest::newRow("29 Feb") << 2 << 29 << "Pisces";
        QTest::newRow("20 Mar") << 3 << 20 << "Pisces";
        QTest::newRow("21 Mar") << 3 << 21 << "Aries";
        QTest::newRow("21 May") << 5 << 21 << "Taurus";
        QTest::newRow("22 May") << 5 << 22 << "Gemini";
        QTest::newRow("23 Aug") << 8 << 23 << "Leo";
        QTest::newRow("24 Aug") << 8 << 24 << "Virgo";
        QTest::newRow("23 Oct") << 10 << 23 << "Libra";
        QTest::newRow("24 Oct") << 10 << 24 << "Scorpio";
        QTest::newRow("22 Nov") << 11 << 22 << "Scorpio";
        QTest::newRow("23 Nov") << 11 << 23 << "Sagittarius";
        QTest::newRow("21 Dec") << 12 << 21 << "Sagittarius";
        QTest::newRow("22 Dec") << 12 << 22 << "Capricorn";
        QTest::newRow("31 Dec") << 12 << 31 << "Capricorn";
        // A month outside 1 to 12 must give the marker text shown, not any sign's name.
        QTest::newRow("month 0") << 0 << 5 << "<###0###>";
        QTest::newRow("month 13") << 13 << 1 << "<###0###>";
    }
    void zodiacSign()
    {
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, sign);
        // The sign number is checked through its name, so a wrong number and a wrong name table
        // fail alike.
        QCOMPARE(m_languages.zodiacName(zodiacSignOf(month, day)), sign);
    }

    // Every day of a leap year falls inside the range its sign's text gives.
    void rangeTextsMatchTheSigns()
    {
        // The short month names in order, so that a name's index plus one is its month number.
        QStringList months;
        for (int m = 1; m <= 12; ++m)
            months << m_languages.shortMonthName(m);
        // 2024 is a leap year, so 29 Feb is walked too.
        for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
            const int sign = zodiacSignOf(day.month(), day.day());
            // A range text such as "22 Dec - 20 Jan" splits on spaces into day, month, dash, day
            // and month: five parts.
            const QStringList parts = zodiacRangeText(sign, m_languages).split(QLatin1Char(' '));
            QCOMPARE(parts.size(), 5);
            const QDate first(2024, months.indexOf(parts[1]) + 1, parts[0].toInt());
            const QDate last(2024, months.indexOf(parts[4]) + 1, parts[3].toInt());
            // Capricorn's range runs over the new year (22 Dec comes after 20 Jan). For it, a day
            // is inside when it is on or after the first day, or on or before the last.
            const bool inside = first <= last ? (day >= first && day <= last) : (day >= first || day <= last);
            QVERIFY2(inside, qPrintable(day.toString(Qt::ISODate)));
        }
        QCOMPARE(zodiacRangeText(1, m_languages), QStringLiteral("22 Dec - 20 Jan"));
        QCOMPARE(zodiacRangeText(0, m_languages), QStringLiteral("<?\? - ?\?>"));
        QCOMPARE(zodiacRangeText(13, m_languages), QStringLiteral("<?\? - ?\?>"));
    }

    void pictureNames()
    {
        QCOMPARE(zodiacPictureName(1), QStringLiteral("CAPRICORN"));
        QCOMPARE(zodiacPictureName(4), QStringLiteral("AIRES"));
        // Numbers outside the range give an empty name, for signs and animals alike.
        QCOMPARE(zodiacPictureName(13), QString());
        QCOMPARE(animalPictureName(12), QStringLiteral("PIG"));
        QCOMPARE(animalPictureName(0), QString());
    }

    // The table: one row per year from 1516 to 2079, each year beginning the day after the last.
    void tableIsWhole()
    {
        const auto table = chineseYearTable();
        // 564 = 2079 - 1516 + 1 years.
        QCOMPARE(table.size(), size_t(564));
        // Rows per animal. 564 years over 12 animals is 47 each, which shows that the twelve-year
        // cycle runs unbroken through the table.
        int perAnimal[12] = {};
        for (size_t i = 0; i < table.size(); ++i) {
            const ChineseYearRow &row = table[i];
            QCOMPARE(row.year, 1516 + int(i));
            const QDate first = row.first.toDate();
            const QDate last = row.last.toDate();
            QVERIFY(first.isValid() && last.isValid());
            QCOMPARE(first.year(), row.year);
            // Each new-year day must fall between 19 Jan and 21 Feb of its own year.
            QVERIFY2(first >= QDate(row.year, 1, 19) && first <= QDate(row.year, 2, 21), qPrintable(first.toString()));
            // daysTo counts the gap, so + 1 includes the last day. The bounds 353 and 386 allow
            // both short and long years.
            const qint64 length = first.daysTo(last) + 1;
            QVERIFY2(length >= 353 && length <= 386, qPrintable(QString::number(row.year)));
            // Each row must start the day after the previous row ends, so no date falls into a gap
            // or into two rows.
            if (i > 0)
                QCOMPARE(table[i - 1].last.toDate().addDays(1), first);
            // The animal is taken on the row's own first day, so this also checks that
            // chineseYearOf agrees with the table there.
            ++perAnimal[chineseYearOf(row.year, first.month(), first.day()).animal - 1];
        }
        for (int count : perAnimal)
            QCOMPARE(count, 47);
        // The last covered day is the last day of the 2079 row.
        QCOMPARE(lastChineseDate(), QDate(2080, 1, 21));
    }

    // New-year days known from almanacs.
    void knownNewYears_data()
    {
        QTest::addColumn<QDate>("newYear");
        QTest::newRow("1900") << QDate(1900, 1, 31);
        QTest::newRow("1901") << QDate(1901, 2, 19);
        QTest::newRow("1950") << QDate(1950, 2, 17);
        QTest::newRow("1984") << QDate(1984, 2, 2);
        QTest::newRow("1999") << QDate(1999, 2, 16);
        QTest::newRow("2000") << QDate(2000, 2, 5);
        QTest::newRow("2001") << QDate(2001, 1, 24);
        QTest::newRow("2008") << QDate(2008, 2, 7);
        QTest::newRow("2012") << QDate(2012, 1, 23);
        QTest::newRow("2020") << QDate(2020, 1, 25);
        QTest::newRow("2023") << QDate(2023, 1, 22);
        QTest::newRow("2024") << QDate(2024, 2, 10);
        QTest::newRow("2025") << QDate(2025, 1, 29);
        QTest::newRow("2026") << QDate(2026, 2, 17);
        QTest::newRow("2079") << QDate(2079, 2, 2);
    }
    void knownNewYears()
    {
        QFETCH(QDate, newYear);
        // Animals count from the Rat of 1516 as 1. For 2024, (2024 - 1516) % 12 = 4, which gives
        // 5, the Dragon.
        const int animal = (newYear.year() - 1516) % 12 + 1;
        const QDate eve = newYear.addDays(-1);
        QCOMPARE(chineseYearOf(newYear.year(), newYear.month(), newYear.day()).animal, animal);
        // (animal + 10) % 12 + 1 is the previous animal with wrap-around: 5 gives 4, and 1 gives
        // 12. So the eve must still belong to the year before.
        QCOMPARE(chineseYearOf(eve.year(), eve.month(), eve.day()).animal, (animal + 10) % 12 + 1);
    }

    void chineseYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("animal");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("polarity");
        // Lets each row read as a name, a date and the three expected names.
        const auto row = [](const char *name, QDate date, const char *animal, const char *element, const char *polarity) {
            QTest::newRow(name) << date << animal << element << polarity;
        };
        row("1900 eve", QDate(1900, 1, 30), "Pig", "Earth", "Yin");
        row("1900", QDate(1900, 1, 31), "Rat", "Metal", "Yang");
        row("1950", QDate(1950, 6, 1), "Tiger", "Metal", "Yang");
        // The Dragon of 2000 began on 5 February 2000.
        row("27 Jan 2000", QDate(2000, 1, 27), "Rabbit", "Earth", "Yin");
        // Days a little before the Dragon's start must stay in the Rabbit year, so a lookup that
        // switches years early fails here.
        row("28 Jan 2000", QDate(2000, 1, 28), "Rabbit", "Earth", "Yin");
        row("4 Feb 2000", QDate(2000, 2, 4), "Rabbit", "Earth", "Yin");
        row("5 Feb 2000", QDate(2000, 2, 5), "Dragon", "Metal", "Yang");
        row("15 Feb 1999", QDate(1999, 2, 15), "Tiger", "Earth", "Yang");
        row("2024", QDate(2024, 2, 10), "Dragon", "Wood", "Yang");
        row("2025", QDate(2025, 1, 29), "Snake", "Wood", "Yin");
        // The last covered day, 21 Jan 2080, still belongs to the Pig of 2079.
        row("2079", QDate(2080, 1, 21), "Pig", "Earth", "Yin");
        // The places where the earlier year's last day and the next year's new-year day meet.
        row("1942 last Snake day", QDate(1942, 2, 14), "Snake", "Metal", "Yin");
        row("1942 first Horse day", QDate(1942, 2, 15), "Horse", "Water", "Yang");
        row("2002 last Snake day", QDate(2002, 2, 11), "Snake", "Metal", "Yin");
        row("2002 first Horse day", QDate(2002, 2, 12), "Horse", "Water", "Yang");
        row("2007 last Dog day", QDate(2007, 2, 17), "Dog", "Fire", "Yang");
        row("2007 first Pig day", QDate(2007, 2, 18), "Pig", "Fire", "Yin");
        row("2076 last Goat day", QDate(2076, 2, 4), "Goat", "Wood", "Yin");
        row("2076 first Monkey day", QDate(2076, 2, 5), "Monkey", "Fire", "Yang");
        row("1681 last Monkey day", QDate(1681, 2, 17), "Monkey", "Metal", "Yang");
        row("1681 first Rooster day", QDate(1681, 2, 18), "Rooster", "Metal", "Yin");
        row("1687 last Tiger day", QDate(1687, 2, 11), "Tiger", "Fire", "Yang");
        row("1687 first Rabbit day", QDate(1687, 2, 12), "Rabbit", "Fire", "Yin");
        // 1546 and 1632 in Gregorian dates (the Julian 31 January 1546 is 10 February).
        row("25 Jan 1546", QDate(1546, 1, 25), "Snake", "Wood", "Yin");
        row("1546 last Snake day", QDate(1546, 2, 10), "Snake", "Wood", "Yin");
        row("1546 first Horse day", QDate(1546, 2, 11), "Horse", "Fire", "Yang");
        row("1632 last Goat day", QDate(1632, 1, 20), "Goat", "Metal", "Yin");
        row("1632 first Monkey day", QDate(1632, 1, 21), "Monkey", "Water", "Yang");
        // The table's first day: the Rat that starts the count used in knownNewYears.
        row("1516 first day", QDate(1516, 2, 13), "Rat", "Fire", "Yang");
    }
    void chineseYear()
    {
        QFETCH(QDate, date);
        QFETCH(QString, animal);
        QFETCH(QString, element);
        QFETCH(QString, polarity);
        const ChineseYear year = chineseYearOf(date.year(), date.month(), date.day());
        // Compared through names, so the numbering of animals, elements and polarities is checked
        // together with the name tables.
        QCOMPARE(m_languages.animalName(year.animal), animal);
        QCOMPARE(m_languages.elementName(year.element), element);
        QCOMPARE(m_languages.polarityName(year.polarity), polarity);
    }

    void notCovered_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        // The day before the table's first day, 13 Feb 1516.
        QTest::newRow("before the table") << 1516 << 2 << 12;
        // 2 Feb 1516 also lies before the table's first day, so it is not covered either.
        QTest::newRow("new year 1516 in Julian reckoning") << 1516 << 2 << 2;
        // The day after lastChineseDate.
        QTest::newRow("after the table") << 2080 << 1 << 22;
        // 2001 is no leap year, so this date does not exist.
        QTest::newRow("no such day") << 2001 << 2 << 29;
        QTest::newRow("month 13") << 2001 << 13 << 1;
    }
    void notCovered()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        const ChineseYear result = chineseYearOf(year, month, day);
        // Animal 0 is how chineseYearOf marks a date it cannot place.
        QCOMPARE(result.animal, 0);
    }

    void astrologyTexts_data()
    {
        QTest::addColumn<QString>("shortDateFormat");
        QTest::addColumn<QStringList>("monthNames");
        QTest::addColumn<QDate>("birthDate");
        QTest::addColumn<QString>("zodiac");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("polarity");
        // Lower-case month names, so the rows show where the text capitalises a name and where it
        // uses the name as given.
        const QStringList lower = {"jan", "feb", "mar", "apr", "maj", "jun", "jul", "aug", "sep", "okt", "nov", "dec"};
        // The short date formats are written with the program's letters; "/" is the date separator.
        QTest::newRow("month first, words capitalised")
            << "m/d/yyyy" << lower << QDate(2000, 1, 1) << "Capricorn  (22 Dec - 20 Jan)"
            << "Jan 1 2000 is The Year of The Rabbit" << "Earth" << "Yin";
        // The year-first format still gives day, month name and year, with the month name as
        // given.
        QTest::newRow("year first, as it comes")
            << "yyyy/mm/dd" << lower << QDate(1984, 5, 22) << "Gemini  (22 May - 21 Jun)"
            << "22 maj 1984 is The Year of The Rat" << "Wood" << "Yang";
        QTest::newRow("day first")
            << "dd/mm/yyyy" << lower << QDate(2024, 2, 10) << "Aquarius  (21 Jan - 19 Feb)"
            << "10 feb 2024 is The Year of The Dragon" << "Wood" << "Yang";
        // An empty format falls back to month first, like the first row.
        QTest::newRow("no letters means month first")
            << "" << lower << QDate(1999, 12, 31) << "Capricorn  (22 Dec - 20 Jan)"
            << "Dec 31 1999 is The Year of The Rabbit" << "Earth" << "Yin";
        // Past the table, the Chinese text shows the date with the dot separator, and element and
        // polarity show "...".
        QTest::newRow("after the table")
            << "yyyy/mm/dd" << lower << QDate(2080, 1, 22) << "Aquarius  (21 Jan - 19 Feb)"
            << "** Unknown date (2080.01.22) **" << "..." << "...";
        // A birthday without a year has a sign but no Chinese year (1604 would be a Dragon).
        QTest::newRow("no year")
            << "yyyy/mm/dd" << lower << QDate(1604, 5, 22) << "Gemini  (22 May - 21 Jun)"
            << "Year not known" << "..." << "...";
        // An invalid date gives zeros in both texts: day and month for the sign, and day, month
        // and year for the Chinese year.
        QTest::newRow("no date, day first")
            << "dd/mm/yyyy" << lower << QDate() << "** Unknown date (00.00) **"
            << "** Unknown date (00.00.0000) **" << "..." << "...";
    }
    void astrologyTexts()
    {
        QFETCH(QString, shortDateFormat);
        QFETCH(QStringList, monthNames);
        QFETCH(QDate, birthDate);
        QFETCH(QString, zodiac);
        QFETCH(QString, chinese);
        QFETCH(QString, element);
        QFETCH(QString, polarity);
        FormatSettings format;
        format.shortDateFormat = shortDateFormat;
        // The dot takes the place of "/" in the formats, as the unknown-date texts show.
        format.dateSeparator = QLatin1Char('.');
        // Only the 12 short month names are set; the rest of FormatSettings keeps its defaults.
        for (int month = 0; month < 12; ++month)
            format.shortMonthNames[month] = monthNames.at(month);
        const AstrologyTexts texts = astrologyPageTexts(birthDate, m_languages, format);
        QCOMPARE(texts.zodiac, zodiac);
        QCOMPARE(texts.chinese, chinese);
        QCOMPARE(texts.element, element);
        QCOMPARE(texts.polarity, polarity);
        // A sign number is set exactly when the birth date is valid, and an animal number exactly
        // when the element is known.
        QCOMPARE(texts.sign != 0, birthDate.isValid());
        QCOMPARE(texts.animal != 0, element != QLatin1String("..."));
    }
};

QTEST_GUILESS_MAIN(tst_LunarAnimals)
#include "tst_LunarAnimals.moc"

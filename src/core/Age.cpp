/*
 * Computes ages and birthday placements from QDates. ageParts splits an age into years, months of
 * 30.4375 days and days. ageWording picks a single unit from that split, wordingText formats it
 * through language keys, and AgeTexts caches the formatted texts. The remaining functions place
 * birthdays in the current year (29 February on 28 February in common years), order them for the
 * month-and-day and next-birthday sorts, put year-less birthdays after dated ones, and give ISO
 * week numbers.
 */
#include "core/Age.h"

#include "core/BirthdateRule.h"

#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "core/Wording.h"

#include <cstdlib>

namespace {

// Average month length, 30.4375 days, as the fraction 487/16 so that counts stay exact.
int wholeMonthsIn(qint64 days)
{
    // Integer division truncates: 61 days gives 976 / 487 = 2 months, and 60 days gives 960 / 487
    // = 1. The sign of days is dropped.
    return static_cast<int>(std::llabs(days) * 16 / 487);
}

int wholeDaysBetween(const QDate &a, const QDate &b)
{
    return static_cast<int>(std::llabs(a.daysTo(b)));
}

} // namespace

AgeSpan ageParts(const QDate &today, const QDate &birthdate)
{
    int birthDay = birthdate.day();
    // A 29 February birthday turns the year on 28 February in common years: born 2000-02-29, on
    // 2023-02-28 the age is 23 years.
    if (birthdate.month() == 2 && birthDay == 29 && !QDate::isLeapYear(today.year()))
        birthDay = 28;

    AgeSpan age;
    age.years = today.year() - birthdate.year();
    if (today.month() < birthdate.month() || (today.month() == birthdate.month() && today.day() < birthDay))
        --age.years;

    // Months and days are counted from the last anniversary. Born 2000-01-15, on 2023-03-20:
    // anniversary 2023-01-15, 64 days give 2 months, 2023-03-15 leaves 5 days.
    if (age.years > 0) {
        QDate anniversary = birthdate.addYears(age.years);
        age.months = wholeMonthsIn(anniversary.daysTo(today));
        if (age.months > 0)
            anniversary = anniversary.addMonths(age.months);
        age.days = wholeDaysBetween(anniversary, today);
    } else {
        // Below a year the months are counted from the birth date and the days are measured back
        // from today. Born 2023-01-15, on 2023-03-20: 64 days give 2 months, today less 2 months
        // is 2023-01-20, so 5 days.
        age.months = wholeMonthsIn(birthdate.daysTo(today));
        const QDate monthsBack = age.months > 0 ? today.addMonths(-age.months) : today;
        age.days = wholeDaysBetween(birthdate, monthsBack);
    }
    return age;
}

namespace {
// The language keys of the age texts: singular and plural of years, months, days and weeks.
const char *const ageKeys[] = {"TEXT_Year", "TEXT_YearPlural", "TEXT_Month", "TEXT_MonthPlural",
                               "TEXT_Day",  "TEXT_DayPlural",  "TEXT_Week",  "TEXT_WeekPlural"};
enum AgeUnit { Years = 0, Months = 2, Days = 4, Weeks = 6 };

// Which text an age is written with: its key in ageKeys, the count and whether a half follows.
struct AgeWording
{
    int key;
    int count;
    bool withHalf;
};

AgeWording ageWording(const QDate &birthdate, const QDate &today)
{
    const AgeSpan age = ageParts(today, birthdate);
    // The days that must follow the whole months for a half to be shown.
    const int halfUnit = today.month() == 2 ? 14 : 15;
    // "1½" takes the plural as any other count but 1 does.
    const auto wording = [](AgeUnit unit, int count, bool withHalf) {
        // The key is the unit for a plain 1 and the unit plus 1 for the plural. For example, 1
        // year with a half gives TEXT_YearPlural with "1½".
        return AgeWording{count == 1 && !withHalf ? unit : unit + 1, count, withHalf};
    };
    if (age.years > 0)
        return wording(Years, age.years, age.years < 13 && (age.months > 5 || (age.months == 5 && age.days >= halfUnit)));
    if (age.months > 0)
        return wording(Months, age.months, age.days >= halfUnit);
    if (age.days < 14)
        return wording(Days, age.days, false);
    // Reached only from 14 days up to under a month; 20 days gives 2 weeks.
    return wording(Weeks, age.days / 7, false);
}

QString wordingText(const AgeWording &wording, const Wording &languages)
{
    return languages.formattedText(QLatin1StringView(ageKeys[wording.key]),
                                   {QString::number(wording.count) + (wording.withHalf ? QString(QChar(0x00BD)) : QString())});
}
} // namespace

QString ageText(const QDate &birthdate, const QDate &today, const Wording &languages)
{
    // Nobody is of an age before being born; counted backwards the text would read as an age.
    if (birthdate > today || BirthdateRule::isYearless(birthdate))
        return QString();
    return wordingText(ageWording(birthdate, today), languages);
}

AgeTexts::AgeTexts(const QDate &today, const Wording &languages) : m_today(today), m_languages(languages) {}

QString AgeTexts::text(const QDate &birthdate)
{
    // The same guard as in ageText.
    if (birthdate > m_today || BirthdateRule::isYearless(birthdate))
        return QString();
    const AgeWording wording = ageWording(birthdate, m_today);
    // Packs the key index from bit 40, the count in bits 1 to 32 and the half in bit 0, so that
    // different wordings never share a key. For example, key 1, count 3 with a half gives (1 <<
    // 40) | 7.
    const quint64 key = (quint64(wording.key) << 40) | (quint64(quint32(wording.count)) << 1) | quint64(wording.withHalf);
    auto known = m_texts.find(key);
    // Each distinct wording is formatted once; the Wording referred to must outlive this object.
    if (known == m_texts.end())
        known = m_texts.insert(key, wordingText(wording, m_languages));
    return *known;
}

int ageInYears(const QDate &birthdate, const QDate &today)
{
    return ageParts(today, birthdate).years;
}

bool hasAge(const QDate &birthdate)
{
    return birthdate.isValid() && !BirthdateRule::isYearless(birthdate);
}

double birthdateSortKey(const QDate &birthdate)
{
    // The year-less ones lie in the one year-less year: their date values are the month-days.
    const DateValue value = DateValues::fromDate(birthdate);
    return BirthdateRule::isYearless(birthdate) ? YearlessSortOffset + value : value;
}

std::optional<int> compareYearless(const QDate &birthdate1, const QDate &birthdate2)
{
    if (!BirthdateRule::isYearless(birthdate1) && !BirthdateRule::isYearless(birthdate2))
        return std::nullopt;
    // The sign of the difference of the two sort keys gives the order.
    const double difference = birthdateSortKey(birthdate1) - birthdateSortKey(birthdate2);
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

QString monthDayKey(const QDate &date)
{
    // Zero-padded to four digits: 3 March gives "0303".
    return QStringLiteral("%1%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

bool sameMonthDay(const QString &todayKey, const QString &birthKey, bool isLeapYear)
{
    if (birthKey == QLatin1StringView("0229") && !isLeapYear)
        return todayKey == QLatin1StringView("0228");
    return todayKey == birthKey;
}

bool isBirthdayToday(const QString &dateText, const FormatSettings &format, const QDate &today)
{
    // When the parse fails, the empty key compared below never matches, so the answer is false.
    const std::optional<QDate> birthdate = DateFormat::strToDate(dateText, format, today.year());
    if (!birthdate)
        DEBUG_LOG(QStringLiteral("IsBirthdayToday generated an invalid date value."));
    return sameMonthDay(monthDayKey(today), birthdate ? monthDayKey(*birthdate) : QString(),
                        QDate::isLeapYear(today.year()));
}

bool isBirthdayToday(const QDate &birthdate, const QDate &today)
{
    return birthdate.isValid()
           && sameMonthDay(monthDayKey(today), monthDayKey(birthdate), QDate::isLeapYear(today.year()));
}

DateValue thisYearsBirthday(const QString &dateText, const FormatSettings &format, const QDate &today)
{
    const std::optional<QDate> birthdate = DateFormat::strToDate(dateText, format, today.year());
    return birthdate ? DateValues::fromDate(thisYearsBirthday(*birthdate, today)) : NoDate;
}

QDate thisYearsBirthday(const QDate &birthdate, const QDate &today)
{
    if (!birthdate.isValid())
        return {};
    const int year = today.year();
    if (birthdate.month() == 2 && birthdate.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birthdate.month(), birthdate.day());
}

QDate birthdayForSorting(const QDate &birthdate, int sortDate, const QDate &today)
{
    // An invalid date sorts as 1 January of year 1, before any real birthday.
    QDate birthday = birthdate.isValid() ? thisYearsBirthday(birthdate, today) : QDate(1, 1, 1);
    // Only birthdays strictly before today move on: on 2024-06-10 a birthday on 5 March sorts as
    // 2025-03-05, while today's birthday stays in this year.
    if (sortDate == SortDate::ByNextBirthday && birthday < today)
        birthday = birthday.addYears(1);
    return birthday;
}

BirthdayOrder compareBirthdays(const QString &text1, const QString &text2, int sortDate, const FormatSettings &format,
                               const QDate &today)
{
    // The by-birth-date order returns at once, without parsing either text.
    if (sortDate != SortDate::ByMonthAndDay && sortDate != SortDate::ByNextBirthday)
        return BirthdayOrder::CompareAsFullDates;
    const auto dateOf = [&](const QString &text) {
        return DateFormat::strToDate(text, format, today.year()).value_or(QDate());
    };
    return compareBirthdays(dateOf(text1), dateOf(text2), sortDate, today);
}

BirthdayOrder compareBirthdays(const QDate &birthdate1, const QDate &birthdate2, int sortDate, const QDate &today)
{
    if (sortDate != SortDate::ByMonthAndDay && sortDate != SortDate::ByNextBirthday)
        return BirthdayOrder::CompareAsFullDates;
    const QDate a = birthdayForSorting(birthdate1, sortDate, today);
    const QDate b = birthdayForSorting(birthdate2, sortDate, today);
    if (a < b)
        return BirthdayOrder::Before;
    if (a > b)
        return BirthdayOrder::After;
    // The same sort day leaves the order to the full birth dates.
    return BirthdayOrder::CompareAsFullDates;
}

int weekNumber(const QDate &date)
{
    // The week belongs to the year of its Thursday.
    const QDate thursday = date.addDays(4 - date.dayOfWeek());
    return (thursday.dayOfYear() - 1) / 7 + 1;
}

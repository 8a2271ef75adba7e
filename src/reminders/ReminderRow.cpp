/*
 * Turns scan hits into rows for the reminder window. rowsOf converts each hit's dates and derives
 * the age and the due text through the helpers above it. In a manual scan it also marks dismissed
 * persons from the bookkeeping. It then sorts the rows by occurrence. initialSelection and
 * birthdayInWords work on rows and days once those exist.
 */
#include "reminders/ReminderRow.h"

#include "core/Age.h"
#include "core/DateFormat.h"
#include "core/DebugLog.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderHit.h"

#include <QFileInfo>
#include <algorithm>

namespace ReminderRows {

std::optional<int> reminderAge(const QDate &occurrence, const QDate &birthdate, const QDate &today)
{
    if (!hasAge(birthdate))
        return std::nullopt;
    QDate born = birthdate;
    // The birth day moves to 28 February of the birth year, so that in a common year the birthday
    // counts as reached on the occurrence day itself.
    if (born.month() == 2 && born.day() == 29 && !QDate::isLeapYear(occurrence.year()))
        born = born.addDays(-1);
    // For a passed birthday the age is taken on today, for a coming one on the occurrence day.
    // Example: a 40th birthday in three days gives 40, not 39.
    return ageParts(std::max(today, occurrence), born).years;
}

QString ageText(int age, const Languages &languages)
{
    const QString key = age == 1 ? QStringLiteral("TEXT_Year") : QStringLiteral("TEXT_YearPlural");
    return Languages::formatText(languages.langText(key), {QString::number(age)});
}

QString dueText(int days, const Languages &languages, const QLocale &locale)
{
    const QString key = (days == 1 || days == -1) ? QStringLiteral("TEXT_Day") : QStringLiteral("TEXT_DayPlural");
    // Only negative counts go through the locale, which may write its own minus sign; positive
    // counts stay plain digits.
    const QString count = days < 0 ? locale.toString(days) : QString::number(days);
    return Languages::formatText(languages.langText(key), {count});
}

std::vector<ReminderRow> rowsOf(const ReminderHits &hits, bool manual, const QDate &today,
                                const ReminderBookkeeping &bookkeeping, const Languages &languages,
                                const QLocale &locale)
{
    std::vector<ReminderRow> rows;
    rows.reserve(static_cast<std::size_t>(hits.size()));
    for (const ReminderHit &hit : hits) {
        const QDate occurrence = DateValues::toDate(hit.occurrence);
        const QDate birthdate = DateValues::toDate(hit.birthdate);
        if (!occurrence.isValid() || !birthdate.isValid()) {
            DEBUG_LOG(QStringLiteral("Error adding person to the reminder listview"));
            continue;
        }
        ReminderRow row;
        row.name = hit.name;
        row.age = reminderAge(occurrence, birthdate, today);
        if (row.age)
            row.ageText = ageText(*row.age, languages);
        // Negative for a passed birthday: an occurrence two days before today gives -2 and the
        // text "-2 days".
        row.daysDue = static_cast<int>(today.daysTo(occurrence));
        row.dueText = dueText(row.daysDue, languages, locale);
        row.path = hit.fileName;
        row.documentName = QFileInfo(hit.fileName).fileName();
        row.nameDate = hit.nameDate();
        row.email = hit.email;
        row.occurrence = hit.occurrence;
        row.birthdate = hit.birthdate;
        // Automatic scans leave every row undismissed, because dismissed persons were already
        // filtered out of their hits.
        row.dismissed = manual && bookkeeping.isAlreadyShownPerson(row.path, row.nameDate);
        rows.push_back(std::move(row));
    }
    // A stable sort keeps hits of the same day in the order the scan found them, which is file
    // order, then person order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReminderRow &a, const ReminderRow &b) { return a.occurrence < b.occurrence; });
    return rows;
}

int initialSelection(const std::vector<ReminderRow> &rows, const QDate &today)
{
    if (rows.empty())
        return -1;
    const DateValue todayValue = DateValues::fromDate(today);
    // The rows are sorted by occurrence, so the first row not before today is the nearest coming
    // or today's birthday.
    const auto coming = std::find_if(rows.begin(), rows.end(),
                                     [todayValue](const ReminderRow &row) { return row.occurrence >= todayValue; });
    // When every birthday has passed, the earliest row is selected.
    return coming == rows.end() ? 0 : static_cast<int>(coming - rows.begin());
}

QString birthdayInWords(const QDate &occurrence, const FormatSettings &format)
{
    const bool monthFirst = DateFormat::dateOrderOf(format.shortDateFormat) == DateFormat::DateOrder::MonthDayYear;
    const QString pattern = monthFirst ? QStringLiteral("mmmm d yyyy (dddd)") : QStringLiteral("d mmmm yyyy (dddd)");
    QString text = DateFormat::formatDateTime(pattern, occurrence, QTime(), format);
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace ReminderRows

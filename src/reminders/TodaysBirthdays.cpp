/*
 * Collects today's birthdays for the congratulations window. Each reminder file is opened as a
 * native list, and only persons whose month and day match today's are decoded. The match goes
 * through sameMonthDay, with today's leap-year flag. Each person becomes a row, inserted at its
 * place in text order, and a path and nameDate pair appended in the order found.
 */
#include "reminders/TodaysBirthdays.h"

#include "core/Age.h"
#include "core/DebugLog.h"
#include "files/ListFileModule.h"

#include <QFileInfo>
#include <algorithm>

namespace {
bool rowTextLess(const QString &a, const QString &b)
{
    // Both texts are case-folded before the locale-aware comparison, so rows differing only in
    // case sort as equal.
    return QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded()) < 0;
}
} // namespace

TodaysBirthdays TodaysBirthdays::collect(const QStringList &reminderFiles, ListFileModule &listFiles,
                                         Messenger &messenger, const QDate &today, const LeaveOut &leaveOut)
{
    TodaysBirthdays found;
    // Today's key and leap flag are worked out once, not once per birth date read.
    const QString todayKey = monthDayKey(today);
    const bool leapYear = QDate::isLeapYear(today.year());
    for (const QString &path : reminderFiles) {
        QString name = path;
        if (listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Read) != ListFileResult::Success) {
            listFiles.showReadError(messenger);
            continue;
        }
        const auto bornToday = [&](DateValue birthdate) {
            const QDate date = DateValues::toDate(birthdate);
            // A birth date that is no date never counts as born today.
            return date.isValid() && sameMonthDay(todayKey, monthDayKey(date), leapYear);
        };
        if (!listFiles.readPeopleBornOn(name, bornToday)) {
            listFiles.showReadError(messenger);
            continue;
        }
        const QString hint = QFileInfo(path).completeBaseName();
        for (const Person &person : listFiles.people()) {
            const QDate birthdate = DateValues::toDate(person.birthdate);
            if (!birthdate.isValid()) {
                DEBUG_LOG(QStringLiteral("Skipping '%1'").arg(person.name));
                continue;
            }
            // An empty leaveOut function leaves nobody out.
            if (leaveOut && leaveOut(path, person.nameDate()))
                continue;
            // Without a year there is no age to tell.
            const QString text = hasAge(birthdate)
                                     ? QStringLiteral("%1, %2").arg(person.name).arg(ageInYears(birthdate, today))
                                     : person.name;
            BirthdayRow row{text, person.email, hint};
            // After the equal texts already there, so duplicates keep the order found.
            const auto at = std::upper_bound(found.rows.begin(), found.rows.end(), row.text,
                                             [](const QString &text, const BirthdayRow &other) {
                                                 return rowTextLess(text, other.text);
                                             });
            found.rows.insert(at, std::move(row));
            // The persons are appended, so they follow file and person order, not the sorted order
            // of the rows.
            found.persons.emplace_back(path, person.nameDate());
        }
    }
    return found;
}

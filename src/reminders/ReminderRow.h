#pragma once

#include "core/DateValue.h"
#include "core/FormatSettings.h"
#include "reminders/ReminderHit.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Languages;
class ReminderBookkeeping;

// A row of the reminder window: what it shows of one hit and what it needs to dismiss, restore
// or open the person.
struct ReminderRow
{
    QString name;
    QString ageText;
    QString dueText;
    QString documentName; // the reminder file's name without folder
    QString path;
    QString nameDate;
    QString email;
    DateValue occurrence = 0;
    DateValue birthdate = 0;
    std::optional<int> age; // none for a birthday without a year
    int daysDue = 0;
    // Already dismissed, in a scan the user asked for.
    bool dismissed = false;
};

namespace ReminderRows {
// The age reached on the later of today and the occurrence day; a 29 February birthday counts
// from 28 February when the occurrence falls in a common year. None for a birthday without a year.
std::optional<int> reminderAge(const QDate &occurrence, const QDate &birthdate, const QDate &today);
// "%1 year" for 1, else "%1 years".
QString ageText(int age, const Languages &languages);
// "%1 day" for 1 and -1, else "%1 days"; a negative count in the locale's form of negative numbers.
QString dueText(int days, const Languages &languages, const QLocale &locale);
// The rows of the hits, the earliest occurrence first (hits of one day in the order given); a
// hit whose days are no dates is left out.
std::vector<ReminderRow> rowsOf(const ReminderHits &hits, bool manual, const QDate &today,
                                const ReminderBookkeeping &bookkeeping, const Languages &languages,
                                const QLocale &locale);
// The row to select first: the first whose birthday is today or later, else the first; -1 for none.
int initialSelection(const std::vector<ReminderRow> &rows, const QDate &today);
// The occurrence day in words: month first when the short date format puts the month first,
// weekday in brackets, the first letter upper case.
QString birthdayInWords(const QDate &occurrence, const FormatSettings &format);
} // namespace ReminderRows

#pragma once

#include "reminders/FileNameDate.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ListFileModule;
class Messenger;

// A row of the congratulations window: "name, age", the address its link writes to (empty for
// none) and its hint, the reminder file's name without folder and extension.
struct BirthdayRow
{
    QString text;
    QString email;
    QString hint;
};

// The persons of the reminder files whose birthday is today: the rows sorted by their texts
// (duplicates kept, in the order found) and the persons in file order, then person order.
struct TodaysBirthdays
{
    std::vector<BirthdayRow> rows;
    FileNameDateArray persons;

    // Tells whether a person (reminder file, nameDate) is left out.
    using LeaveOut = std::function<bool(const QString &path, const QString &nameDate)>;

    // Reads each reminder file; a file that cannot be read is skipped (the module has shown its
    // message through `messenger`), and so is a person who cannot be turned into a row or whom
    // `leaveOut` names.
    static TodaysBirthdays collect(const QStringList &reminderFiles, ListFileModule &listFiles, Messenger &messenger,
                                   const QDate &today, const LeaveOut &leaveOut = {});
};

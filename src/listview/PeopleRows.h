#pragma once

#include "core/PeopleList.h"
#include "listview/ListRowSource.h"

#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

// The main list's rows of the persons read from one list file, read from the people list itself:
// names and addresses are not copied, and the texts of a birth date are made once for every
// person born that day.
class PeopleRows : public ListRowSource
{
public:
    // The main list's columns.
    enum Column { NameColumn, BirthdayColumn, EmailColumn, AgeColumn, ReminderColumn, ColumnCount };
    // What the reminder column of a person on the reminder list holds.
    static inline const QString ReminderMark = QStringLiteral("X");

    // What the rows of the persons born on one day show and know.
    struct Day
    {
        QString date;
        QString age;
        std::optional<DateValue> dateValue; // what the date text reads back as
        bool birthdayToday = false;
    };

    // `dayOf` gives the day of a birth date; `marked` whether a person is on the reminder list.
    PeopleRows(PeopleList people, const std::function<Day(DateValue)> &dayOf,
               const std::function<bool(const PeopleList &, std::size_t)> &marked);

    QStringView text(int row, int column) const override;
    std::optional<DateValue> dateValue(int row, int column) const override;
    const PeopleList &people() const { return m_people; }
    bool isMarked(std::size_t row) const { return m_flags[row] & Marked; }
    bool isBirthdayToday(std::size_t row) const;

private:
    enum : quint8 { Marked = 1, ValidEmail = 2 };

    PeopleList m_people;
    std::vector<quint8> m_flags;
    std::unordered_map<qint64, Day> m_days; // by whole day
};

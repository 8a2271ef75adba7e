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

    struct DayTexts
    {
        QString date;
        QString age;
        std::optional<DateValue> dateValue; // what the date text reads back as
    };

    // `dayTexts` gives the texts of a birth date; `marked` whether a person is on the reminder list.
    PeopleRows(PeopleList people, const std::function<DayTexts(DateValue)> &dayTexts,
               const std::function<bool(const PeopleList &, std::size_t)> &marked);

    QStringView text(int row, int column) const override;
    std::optional<DateValue> dateValue(int row, int column) const override;
    const PeopleList &people() const { return m_people; }
    bool isMarked(std::size_t row) const { return m_flags[row] & Marked; }

private:
    enum : quint8 { Marked = 1, ValidEmail = 2 };

    PeopleList m_people;
    std::vector<quint8> m_flags;
    std::unordered_map<qint64, DayTexts> m_days; // by whole day
};

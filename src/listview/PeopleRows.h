#pragma once

#include "core/PeopleList.h"
#include "core/PersonUids.h"
#include "listview/ListRowSource.h"

#include <QString>
#include <functional>
#include <vector>

// The main list's rows of the persons read from one list file, read from the people list itself:
// names and addresses are not copied, and the texts of a birth date are made once for every
// person born that day.
class PeopleRows : public ListRowSource
{
public:
    // The main list's columns, then the texts it keeps for no view: the card a row of an address
    // book was read from (set by the window), the UID the person carries.
    enum Column { NameColumn, BirthdayColumn, EmailColumn, AgeColumn, ReminderColumn, ColumnCount };
    enum KeyText { CardKeyText = ColumnCount, UidKeyText, KeyTextCount = 2 };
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
    PeopleRows(PeopleList people, PersonUids uids, const std::function<Day(DateValue)> &dayOf,
               const std::function<bool(const PeopleList &, std::size_t)> &marked);

    QStringView text(int row, int column) const override;
    std::optional<DateValue> dateValue(int row, int column) const override;
    const PeopleList &people() const { return m_people; }
    bool isMarked(std::size_t row) const { return m_flags[row] & Marked; }
    bool isBirthdayToday(std::size_t row) const { return dayOf(row).birthdayToday; }

private:
    enum : quint8 { Marked = 1, EmailChecked = 2, ValidEmail = 4 };

    const Day &dayOf(std::size_t row) const { return m_days[m_dayOfRow[row]]; }

    bool hasValidEmail(std::size_t row) const;

    PeopleList m_people;
    PersonUids m_uids;
    // An address is checked when it is first shown or sorted, not for every row of a big list.
    mutable std::vector<quint8> m_flags;
    std::vector<Day> m_days;
    std::vector<quint32> m_dayOfRow; // in m_days
};

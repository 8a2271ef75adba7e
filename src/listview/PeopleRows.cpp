#include "listview/PeopleRows.h"

#include "core/EmailAddress.h"

#include <cmath>

namespace {
qint64 dayOf(DateValue birthdate)
{
    return std::isfinite(birthdate) ? static_cast<qint64>(std::floor(birthdate)) : 0;
}
} // namespace

PeopleRows::PeopleRows(PeopleList people, const std::function<Day(DateValue)> &dayOfBirth,
                       const std::function<bool(const PeopleList &, std::size_t)> &marked)
    : m_people(std::move(people)), m_flags(m_people.size())
{
    for (std::size_t row = 0; row < m_people.size(); ++row) {
        const DateValue birthdate = m_people.birthdate(row);
        const qint64 day = dayOf(birthdate);
        if (m_days.find(day) == m_days.end())
            m_days.emplace(day, dayOfBirth(birthdate));
        m_flags[row] = static_cast<quint8>((marked(m_people, row) ? Marked : 0)
                                           | (isValidEmail(m_people.email(row)) ? ValidEmail : 0));
    }
}

bool PeopleRows::isBirthdayToday(std::size_t row) const
{
    return m_days.at(dayOf(m_people.birthdate(row))).birthdayToday;
}

std::optional<DateValue> PeopleRows::dateValue(int row, int column) const
{
    if (column != BirthdayColumn)
        return std::nullopt;
    return m_days.at(dayOf(m_people.birthdate(static_cast<std::size_t>(row)))).dateValue;
}

QStringView PeopleRows::text(int row, int column) const
{
    const auto index = static_cast<std::size_t>(row);
    switch (column) {
    case NameColumn:
        return m_people.name(index);
    case BirthdayColumn:
        return m_days.at(dayOf(m_people.birthdate(index))).date;
    case EmailColumn:
        return (m_flags[index] & ValidEmail) ? m_people.email(index) : QStringView();
    case AgeColumn:
        return m_days.at(dayOf(m_people.birthdate(index))).age;
    case ReminderColumn:
        return (m_flags[index] & Marked) ? QStringView(ReminderMark) : QStringView();
    default:
        return {};
    }
}

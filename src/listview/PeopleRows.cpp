/*
 * Builds the rows once from the people list: each row keeps flags and an index into a shared
 * vector of day texts, filled by calling `dayOfBirth` once per distinct whole day of birth. The
 * text and date getters then read people, days and flags by column; email validity is worked out
 * on first use and cached in the flags.
 */
#include "listview/PeopleRows.h"

#include "core/EmailAddress.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
// A birth date that is not finite (NaN or infinite) counts as day 0, so such rows share one Day
// with any date whose whole day is 0.
qint64 wholeDay(DateValue birthdate)
{
    return std::isfinite(birthdate) ? static_cast<qint64>(std::floor(birthdate)) : 0;
}
} // namespace

PeopleRows::PeopleRows(PeopleList people, PersonUids uids, const std::function<Day(DateValue)> &dayOfBirth,
                       const std::function<bool(const PeopleList &, std::size_t)> &marked)
    : m_people(std::move(people)), m_uids(std::move(uids)), m_flags(m_people.size()), m_dayOfRow(m_people.size())
{
    // Each day of birth once, found through a table over the span of the list's days when that is
    // not much larger than the list, else through a hash.
    constexpr quint32 Unknown = ~quint32(0);
    qint64 first = 0;
    qint64 last = 0;
    for (std::size_t row = 0; row < m_people.size(); ++row) {
        const qint64 day = wholeDay(m_people.birthdate(row));
        first = row == 0 ? day : std::min(first, day);
        last = row == 0 ? day : std::max(last, day);
    }
    std::vector<quint32> table;
    // Example: 1000 people spread over 30000 days use a table of 30001 entries, as 30000 is below
    // 65536; with an empty list first and last stay 0 and the table has one unused entry.
    if (static_cast<quint64>(last - first) < std::max<quint64>(quint64(1) << 16, 4 * quint64(m_people.size())))
        table.assign(static_cast<std::size_t>(last - first) + 1, Unknown);
    std::unordered_map<qint64, quint32> hash;
    const auto numberOf = [&](qint64 day) -> quint32 & {
        if (!table.empty())
            return table[static_cast<std::size_t>(day - first)];
        return hash.try_emplace(day, Unknown).first->second;
    };
    for (std::size_t row = 0; row < m_people.size(); ++row) {
        const DateValue birthdate = m_people.birthdate(row);
        // `dayOfBirth` gets the exact date of the first row of that day, so later rows of the same
        // whole day reuse texts made from it.
        quint32 &day = numberOf(wholeDay(birthdate));
        if (day == Unknown) {
            day = static_cast<quint32>(m_days.size());
            m_days.push_back(dayOfBirth(birthdate));
        }
        m_dayOfRow[row] = day;
        m_flags[row] = marked(m_people, row) ? Marked : 0;
    }
}

bool PeopleRows::hasValidEmail(std::size_t row) const
{
    // Checked once per row; later calls read only the cached bit.
    if (!(m_flags[row] & EmailChecked))
        m_flags[row] |= EmailChecked | (isValidEmail(m_people.email(row)) ? ValidEmail : 0);
    return m_flags[row] & ValidEmail;
}

std::optional<DateValue> PeopleRows::dateValue(int row, int column) const
{
    if (column != BirthdayColumn)
        return std::nullopt;
    return dayOf(static_cast<std::size_t>(row)).dateValue;
}

QStringView PeopleRows::text(int row, int column) const
{
    const auto index = static_cast<std::size_t>(row);
    switch (column) {
    case NameColumn:
        return m_people.name(index);
    case BirthdayColumn:
        return dayOf(index).date;
    case EmailColumn:
        return hasValidEmail(index) ? m_people.email(index) : QStringView();
    case AgeColumn:
        return dayOf(index).age;
    case ReminderColumn:
        return (m_flags[index] & Marked) ? QStringView(ReminderMark) : QStringView();
    case UidKeyText:
        return m_uids.uidView(index);
    default:
        return {};
    }
}

#pragma once

#include "core/PeopleList.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// The UIDs the persons of a list carry beside it, by their place in the list: the UID of the card
// a person was read from, or the one a person keeps after being renamed or given another birth
// date. Most persons carry none; they are known by a UID made from their name and birth date, the
// same in every export of the same list.
class PersonUids
{
public:
    bool isEmpty() const { return m_uids.isEmpty(); }
    // The UID person `index` carries; empty for none.
    QString uid(std::size_t index) const { return m_uids.value(index); }
    // The same without a copy, valid while the UIDs do not change.
    QStringView uidView(std::size_t index) const
    {
        const auto found = m_uids.constFind(index);
        return found == m_uids.cend() ? QStringView() : QStringView(*found);
    }
    // An empty UID takes the person's away, and so does one with a control character (a line
    // break too), which would make a calendar that carries it unreadable.
    void setUid(std::size_t index, const QString &uid);
    // The persons that carry one, in list order.
    std::vector<std::size_t> carriers() const;

    // One UID for every person of `people` (carried or made), no two the same: of two persons
    // that carry the same UID the second gets it with a number ("-2"), and a person that carries
    // none gets the one made from its name and birth date ("-2", "-3" for the second and third of
    // that name and date), unless another person has that one already.
    QStringList completed(const PeopleList &people) const;

    bool operator==(const PersonUids &other) const = default;

private:
    QHash<std::size_t, QString> m_uids;
};

/*
 * Keeps the UIDs persons carry, keyed by list index, and turns them into one distinct UID per
 * person for export. setUid filters what may be stored and carriers gives the indexes in list
 * order. completed first hands each carried UID to its lowest-index carrier. It then walks the
 * list once, giving later carriers of a UID already handed out a numbered form of it and every
 * other person a hash of its name-and-date key, counting past any UID already taken.
 */
#include "core/PersonUids.h"

#include <QCryptographicHash>
#include <QSet>

#include <algorithm>

void PersonUids::setUid(std::size_t index, const QString &uid)
{
    // A character below 0x20, or 0x7F, makes the UID unusable; such a UID, like an empty one,
    // removes the entry instead of being stored.
    const bool usable = std::none_of(uid.cbegin(), uid.cend(),
                                     [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (uid.isEmpty() || !usable)
        m_uids.remove(index);
    else
        m_uids.insert(index, uid);
}

std::vector<std::size_t> PersonUids::carriers() const
{
    std::vector<std::size_t> indexes;
    indexes.reserve(static_cast<std::size_t>(m_uids.size()));
    for (auto it = m_uids.cbegin(); it != m_uids.cend(); ++it)
        indexes.push_back(it.key());
    // QHash iterates in no set order, so the indexes are sorted to give list order.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QStringList PersonUids::completed(const PeopleList &people) const
{
    QStringList uids(static_cast<qsizetype>(people.size()));
    QSet<QString> taken;
    taken.reserve(static_cast<qsizetype>(people.size()));
    // A carried UID goes first to the first person that carries it, wherever the others stand.
    std::vector<std::size_t> repeated;
    for (const std::size_t index : carriers()) {
        // Carriers are sorted, so once one is past the list's end every later one is too.
        if (index >= people.size())
            break;
        const QString &uid = *m_uids.constFind(index);
        if (taken.contains(uid)) {
            repeated.push_back(index);
        } else {
            taken.insert(uid);
            uids[static_cast<qsizetype>(index)] = uid;
        }
    }
    // Raises `number` before each try and leaves it at the value used; a repeated carrier starts
    // at 1, so its first try is "uid-2", and a fresh name-and-date counter at 0 tries the plain
    // hash first.
    const auto firstFree = [&taken](const auto &candidate, int &number) {
        QString uid;
        do {
            uid = candidate(++number);
        } while (taken.contains(uid));
        taken.insert(uid);
        return uid;
    };
    std::size_t nextRepeated = 0;
    QHash<QString, int> made; // how many UIDs each name and birth date has had
    for (std::size_t index = 0; index < people.size(); ++index) {
        const qsizetype at = static_cast<qsizetype>(index);
        if (nextRepeated < repeated.size() && repeated[nextRepeated] == index) {
            ++nextRepeated;
            const QString carried = *m_uids.constFind(index);
            int number = 1;
            uids[at] = firstFree([&carried](int n) { return carried + QLatin1Char('-') + QString::number(n); }, number);
            continue;
        }
        if (!uids.at(at).isEmpty())
            continue;
        // The same person in the same list gives the same UID in every export.
        const QString nameDate = nameDateOf(people.name(index).toString(), people.birthdate(index));
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(nameDate.toUtf8(), QCryptographicHash::Sha1).toHex());
        uids[at] = firstFree(
            [&hash](int n) {
                return n > 1 ? hash + QLatin1Char('-') + QString::number(n) + QStringLiteral("@vornelle")
                             : hash + QStringLiteral("@vornelle");
            },
            made[nameDate]);
    }
    return uids;
}

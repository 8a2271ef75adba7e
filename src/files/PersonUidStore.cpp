/*
 * Saves and restores the UIDs of a list's persons in one JSON file per list, named by the SHA-256
 * hex of the list's canonical path. keep writes, for each day a UID carrier was born on, every
 * person of that day who has a UID, as name, day, place and UID; uidsOf reads them back and
 * matches persons by name-and-date key and place. Both compute places through forEachPlaced, so
 * the same list in the same order gives the same places.
 */
#include "files/PersonUidStore.h"

#include "core/DebugLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <cmath>

namespace {
const QString ListKey = QStringLiteral("list");
const QString PersonsKey = QStringLiteral("persons");
const QString NameKey = QStringLiteral("name");
const QString BirthdateKey = QStringLiteral("birthdate");
const QString PlaceKey = QStringLiteral("place");
const QString UidKey = QStringLiteral("uid");

// The day a birth date is kept under: its whole day number.
qint64 dayOf(DateValue birthdate)
{
    // Rounded to the nearest day, halves away from zero: 45000.5 is kept as 45001.
    return std::llround(birthdate);
}

// Walks the persons of `people` born on one of `days`, each with its name and date and its place
// (from 1) among the persons of that name and date before it.
template <typename Visit>
void forEachPlaced(const PeopleList &people, const QSet<qint64> &days, Visit visit)
{
    // Places count per name-and-date key over the list in order: two persons of one name born on
    // one day get 1 and 2.
    QHash<QString, int> places;
    for (std::size_t index = 0; index < people.size(); ++index) {
        if (!days.contains(dayOf(people.birthdate(index))))
            continue;
        const QString nameDate = nameDateOf(people.name(index).toString(), people.birthdate(index));
        visit(index, nameDate, ++places[nameDate]);
    }
}

QString listPathOf(const QString &fileName)
{
    // Empty for a file that does not exist, which leaves storeFileOf empty.
    return QFileInfo(fileName).canonicalFilePath();
}
} // namespace

PersonUidStore::PersonUidStore(const QString &folder)
    : m_folder(folder.isEmpty()
                   ? QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("person-uids"))
                   : folder)
{
}

QString PersonUidStore::storeFileOf(const QString &fileName) const
{
    const QString path = listPathOf(fileName);
    if (path.isEmpty())
        return {};
    // 64 hex characters, so any path gives a plain file name.
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash) + QStringLiteral(".json"));
}

PersonUids PersonUidStore::uidsOf(const QString &fileName, const PeopleList &people) const
{
    const QString storeFile = storeFileOf(fileName);
    QFile file(storeFile);
    if (storeFile.isEmpty() || !file.exists())
        return {};
    // A file too large is treated like an unreadable one: logged, and no UIDs come back.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes) {
        DEBUG_LOG(QStringLiteral("The UIDs kept for '%1' cannot be read").arg(fileName));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject root = document.object();
    // A store of another file (a hash that two paths share) is none of this file's.
    if (error.error != QJsonParseError::NoError || root.value(ListKey).toString() != listPathOf(fileName)) {
        DEBUG_LOG(QStringLiteral("The UIDs kept for '%1' are damaged and not used").arg(fileName));
        return {};
    }
    QHash<QString, QHash<int, QString>> kept; // by name and date, then place
    QSet<qint64> days;
    for (const QJsonValue &value : root.value(PersonsKey).toArray()) {
        const QJsonObject person = value.toObject();
        const QString uid = person.value(UidKey).toString();
        const QJsonValue birthdate = person.value(BirthdateKey);
        const int place = person.value(PlaceKey).toInt();
        // A day number outside the dates of any calendar is damage.
        if (uid.isEmpty() || !birthdate.isDouble() || std::abs(birthdate.toDouble()) > 1e7 || place < 1)
            continue;
        // Keyed by the rounded day, as keep stored it.
        const qint64 day = dayOf(birthdate.toDouble());
        kept[nameDateOf(person.value(NameKey).toString(), static_cast<DateValue>(day))].insert(place, uid);
        days.insert(day);
    }
    PersonUids uids;
    forEachPlaced(people, days, [&](std::size_t index, const QString &nameDate, int place) {
        const auto found = kept.constFind(nameDate);
        if (found != kept.cend())
            uids.setUid(index, found->value(place));
    });
    return uids;
}

bool PersonUidStore::keep(const QString &fileName, const PeopleList &people, const PersonUids &uids) const
{
    const QString storeFile = storeFileOf(fileName);
    if (storeFile.isEmpty())
        return false;
    // No UIDs at all removes the store file; true when none is left.
    if (uids.isEmpty())
        return !QFile::exists(storeFile) || QFile::remove(storeFile);

    QSet<qint64> days;
    // Only the days of carriers within the list are walked, yet places count among all persons of
    // those days, as in uidsOf.
    for (const std::size_t index : uids.carriers()) {
        if (index < people.size())
            days.insert(dayOf(people.birthdate(index)));
    }
    QJsonArray persons;
    forEachPlaced(people, days, [&](std::size_t index, const QString &, int place) {
        const QString uid = uids.uid(index);
        if (uid.isEmpty())
            return;
        persons.append(QJsonObject{{NameKey, people.name(index).toString()},
                                   {BirthdateKey, static_cast<double>(dayOf(people.birthdate(index)))},
                                   {PlaceKey, place},
                                   {UidKey, uid}});
    });
    // The canonical path is stored so that uidsOf can refuse a store reached through another
    // path's hash.
    const QJsonObject root{{ListKey, listPathOf(fileName)}, {PersonsKey, persons}};
    QSaveFile file(storeFile);
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // QSaveFile replaces the old store only on commit, so a failed write leaves it as it was.
    const bool written = QDir().mkpath(m_folder) && file.open(QIODevice::WriteOnly)
                         && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        DEBUG_LOG(QStringLiteral("The UIDs of '%1' could not be kept in '%2'").arg(fileName, storeFile));
    return written;
}

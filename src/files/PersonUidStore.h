#pragma once

#include "core/PeopleList.h"
#include "core/PersonUids.h"

#include <QString>

// The UIDs the persons of a list file carry, kept beside the file for the kinds that have no place
// for them (the native, text and XML lists, whose forms are fixed): one small file per list file
// in the program's data folder, named by a hash of the list file's path and written atomically. A
// person is found again by its name and birth date and its place among the persons of the same
// name and date. What cannot be read is as if nothing were kept: no person is lost, only the UIDs
// the persons carried, and they are known by the ones made from their names and dates again.
class PersonUidStore
{
public:
    // A store file larger than this is damaged: no list carries that many UIDs.
    static constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;

    // Under `folder`; "person-uids" in the program's data folder ($XDG_DATA_HOME/Tarnwick/Vornelle)
    // when empty.
    explicit PersonUidStore(const QString &folder = {});

    QString folder() const { return m_folder; }
    // The file that keeps the UIDs of the list file `fileName`; empty for a file that does not exist.
    QString storeFileOf(const QString &fileName) const;

    // The UIDs kept for the list file `fileName` of the persons of `people` (as read from it).
    PersonUids uidsOf(const QString &fileName, const PeopleList &people) const;
    // Keeps the UIDs of `people` as just written to the list file `fileName`, in place of the ones
    // kept before (none: the file's are forgotten). False when they could not be written.
    bool keep(const QString &fileName, const PeopleList &people, const PersonUids &uids) const;

private:
    QString m_folder;
};

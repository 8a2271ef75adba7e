#pragma once

#include "core/ListFileKinds.h"
#include "core/PeopleList.h"
#include "core/PersonUids.h"
#include "files/RejectedDate.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Clock;
class DateText;
class Languages;
class Messenger;
struct FormatSettings;

// What the text formats need besides the file: the column titles, the messages, and the dates in
// the user's formats.
struct ListFormatContext
{
    const Languages &languages;
    Messenger &messenger;
    const FormatSettings &formats; // the settings in force
    const DateText &dateText;
    const Clock &clock;
};

// Tells which birth dates a reader keeps (the reminder scan wants only those in its window).
using BirthdateFilter = std::function<bool(DateValue)>;

// A person as a reader hands it over, one at a time: the texts trimmed as a PeopleList stores
// them, valid only while the visitor runs.
struct PersonView
{
    QStringView name;
    QStringView email;
    DateValue birthdate = 0;
};
using PersonVisitor = std::function<void(const PersonView &)>;

// One list file format as the list-file module drives it. The module owns the file handling
// around it (existence, atomic saving, closing); a format turns bytes into persons and back.
class ListFormat
{
public:
    virtual ~ListFormat() = default;

    // The kind's name in the closing log line: "vrn", "text", "xml", "vcard" or "icalendar".
    virtual QString kindName() const = 0;

    // Opens `fileName` for reading and gives the file's version (0 when it cannot be read); why
    // it cannot be read is errorString().
    virtual int openForReading(const QString &fileName) = 0;
    // Reads every person of the open file into `people` (emptied first); with countOnly, a format
    // that has a count field may give that alone in `count`. False when the file cannot be read.
    virtual bool readPeople(PeopleList &people, bool countOnly, qint64 &count) = 0;
    // Reads only the persons whose birth date `keep` accepts; the file is checked as a whole all
    // the same. Formats that can pass over the others without decoding them do so.
    virtual bool readPeopleBornOn(PeopleList &people, const BirthdateFilter &keep, qint64 &count)
    {
        people.clear();
        const bool ok = readEachPerson(
            [&](const PersonView &person) {
                if (keep(person.birthdate))
                    people.emplace_back(person.name, person.email, person.birthdate);
            },
            count);
        if (!ok)
            people.clear();
        count = static_cast<qint64>(people.size());
        return ok;
    }
    // Hands each person of the open file to `visit`, in file order, with the checks of
    // readPeople() (the persons it leaves out are left out here too); `count` is the number
    // visited. Visiting may have begun when a damaged record later refuses the file. Formats that
    // can read a person at a time hold none; the others read the whole file first. Without a
    // visitor the file is only checked, and texts need not be decoded.
    virtual bool readEachPerson(const PersonVisitor &visit, qint64 &count)
    {
        PeopleList people;
        if (!readPeople(people, false, count))
            return false;
        for (std::size_t i = 0; visit && i < people.size(); ++i)
            visit({people.name(i), people.email(i), people.birthdate(i)});
        return true;
    }
    // Why the last open or read failed, in the user's words; empty when the file is simply not of
    // this kind.
    virtual QString errorString() const { return {}; }
    // The count field of the file of the last full read, for a kind that has one; the file holds
    // fewer persons when it is larger than the persons read.
    virtual std::optional<qint64> countField() const { return std::nullopt; }
    // The persons of the last read left out for their birth dates.
    virtual RejectedDates rejectedDates() const { return {}; }
    // The records of the last read that are no persons here (address-book cards without a name or
    // a birth date), each by its name, in file order.
    virtual QStringList leftOut() const { return {}; }
    // The UIDs the persons of the last full read carry in the file itself (an address book's
    // cards have theirs).
    virtual PersonUids personUids() const { return {}; }

    // Why this kind cannot carry the list (a person it could not read back), or empty.
    virtual QString refusalOf(const PeopleList &) const { return {}; }
    // The UIDs the persons of the next write carry, for a kind that writes them.
    virtual void setPersonUids(const PersonUids &) {}
    // Starts a file of `version` on `out` (the native version byte, for instance).
    virtual bool beginWriting(QIODevice &out, int version) = 0;
    // Writes the persons; false at the first person that fails.
    virtual bool writePeople(QIODevice &out, const PeopleList &people, int version) = 0;

    // Forgets whatever the reading side holds.
    virtual void close() = 0;
};

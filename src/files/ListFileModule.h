#pragma once

#include "core/PeopleList.h"
#include "core/PersonUids.h"
#include "files/ListFileError.h"
#include "files/ListFormat.h"
#include "files/PersonUidStore.h"

#include <QSaveFile>
#include <QString>
#include <memory>
#include <utility>

class Clock;
class DateText;
class Languages;
class Messenger;
class SafeSaving;
struct FormatSettings;

enum class ListFileResult { Success, Failure, Cancelled };

enum class ListFileAccess { Read, Write };

// The native version this program writes.
constexpr int CurrentListFileVersion = 2;

// How a list file is opened: the native version to write (a list read from version 1 may be kept
// in version 1, when the user chose so), and whether the file is only checked and closed at once.
struct ListFileOpenOptions
{
    int writeVersion = CurrentListFileVersion;
    bool closeAfterOpen = false;
};

// The program's services the list files use: the date formats in force and the date checks
// (delimited and XML files), the clock (today for a date that is not accepted), and the checks
// before a file is written.
struct ListFileServices
{
    const FormatSettings &formats;
    const DateText &dateText;
    const Clock &clock;
    const SafeSaving &saving;
};

// The list-file module: one list file open at a time. It owns the program's one people list, through
// which every list file is read and written. It asks nothing and shows nothing: each call gives its
// result, and errorString() says why the last one failed.
class ListFileModule
{
public:
    static constexpr int CurrentVersion = CurrentListFileVersion;

    ListFileModule(const Languages &languages, Messenger &messenger, const ListFileServices &services);
    ~ListFileModule();

    // The persons of the last read, in file order; for a write, the persons to write, in row order.
    const PeopleList &people() const { return m_people; }
    // The persons to write and the UIDs they carry.
    void setPeople(PeopleList people, PersonUids uids = {})
    {
        m_people = std::move(people);
        m_uids = std::move(uids);
    }
    // Hands the persons over and leaves the module's list empty.
    PeopleList takePeople() { return std::exchange(m_people, {}); }
    // The UIDs the persons of the last full read carry: their cards' own, or for a kind with no
    // place for them, the ones the store keeps beside the file.
    const PersonUids &personUids() const { return m_uids; }
    PersonUids takePersonUids() { return std::exchange(m_uids, {}); }
    // Where the UIDs of persons of native, text and XML lists are kept; without one they are
    // neither kept nor looked for.
    void setPersonUidStore(std::optional<PersonUidStore> store) { m_uidStore = std::move(store); }

    // ".vrn" for the native kind and so on; empty for a number that is no kind.
    static QString extensionOfKind(int kind);
    // The kind for a lower-cased extension such as ".vrn"; others give defaultKind, or tab text.
    static int listFileKindOf(int defaultKind, const QString &extension);
    // The kind of a file name, by its extension; an address book on a server (named by its
    // https:// address) reads as an address book.
    static int listFileKindOfFile(const QString &fileName, int defaultKind = 0);
    // Whether a list can be looked for: the file exists, or the address book has a copy here.
    static bool listExists(const QString &fileName);

    // Opens for reading or writing. On a read failure the caller's fileName is cleared. Writing
    // native files, options.writeVersion is the version written.
    ListFileResult openListFile(int kind, QString &fileName, ListFileAccess access,
                                const ListFileOpenOptions &options = {});
    // Reads all persons into the people list and closes; with countOnly a version 2 native file gives
    // its count field alone.
    bool readPeople(QString &fileName, bool countOnly);
    // Reads only the persons born on days `keep` accepts (the whole file is checked all the same).
    bool readPeopleBornOn(QString &fileName, const BirthdateFilter &keep);
    // Hands each person of the open file to `visit` and closes, holding none where the kind allows
    // (see ListFormat::readEachPerson()); the people list stays empty.
    bool readEachPerson(QString &fileName, const PersonVisitor &visit);
    // Writes the people list and closes. The old file is replaced only when everything was written.
    bool writePeople();
    // Closes whatever is open; an unfinished write leaves any old file as it was.
    void closeListFile();

    qint64 countPeople(const QString &fileName);
    bool isNativeListFile(const QString &fileName);

    // The checks around writing that the module uses, for its callers' own.
    const SafeSaving &saving() const { return m_saving; }

    int lastReadVersion() const { return m_lastReadVersion; }
    bool saveInOldVersion() const { return m_saveInOldVersion; }
    qint64 fileCount() const { return m_count; }
    int kind() const { return m_kind; }
    ListFileError lastError() const { return m_lastError; }
    // Why the last open or read failed, as the user is told (empty after a success). Write
    // failures are told by SafeSaving::reportWriteError with lastError() and lastRefusal().
    QString errorString() const { return m_errorString; }
    // Shows errorString(): a missing file as a warning, any other failure as an error.
    void showReadError(Messenger &messenger) const;
    // Why the last write was refused (lastError() Refused): the person the kind cannot carry.
    QString lastRefusal() const { return m_lastRefusal; }
    // The count field of the native version 2 file of the last full read (readPeople); when it
    // says more than fileCount(), persons are missing from the file.
    std::optional<qint64> countField() const { return m_countField; }
    // The persons of the last read left out for their birth dates (not in people()).
    const RejectedDates &rejectedDates() const { return m_rejectedDates; }
    // The records the last read left out, each by its name (see ListFormat::leftOut()).
    const QStringList &leftOut() const { return m_leftOut; }

private:
    std::unique_ptr<ListFormat> makeFormat(int kind) const;
    bool readOpenFile(QString &fileName, const std::function<bool(qint64 &count)> &read);
    void setReadError(ListFileError error);
    // Whether the UIDs of the kind's persons are kept beside its files.
    static bool keepsUidsBeside(int kind) { return kind != ListFileKind::Vcard && kind != ListFileKind::Icalendar; }
    // Why a person of the list cannot be written: a birth date no reader would take.
    QString birthdateRefusal() const;

    PeopleList m_people;
    PersonUids m_uids;
    std::optional<PersonUidStore> m_uidStore;
    const Languages &m_languages;
    ListFormatContext m_context;
    const SafeSaving &m_saving;
    int m_kind = ListFileKind::Native;
    int m_lastReadVersion = 0;
    int m_writeVersion = CurrentVersion;
    bool m_saveInOldVersion = false;
    qint64 m_count = 0;
    ListFileError m_lastError = ListFileError::None;
    QString m_errorString;
    QString m_lastRefusal;
    RejectedDates m_rejectedDates;
    QStringList m_leftOut;
    std::optional<qint64> m_countField;
    std::unique_ptr<ListFormat> m_format;
    std::unique_ptr<QSaveFile> m_target;
};

#pragma once

#include "core/PeopleList.h"
#include "files/ListFileError.h"
#include "files/ListFormat.h"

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

// How a list is saved: where its persons were read from and the native version of that file (a
// list read from version 1 may be saved in version 1 again, after a question), and whether the
// file is only checked and closed at once.
struct ListFileOpenOptions
{
    QString originalName;
    int sourceVersion = CurrentListFileVersion;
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
// which every list file is read and written.
class ListFileModule
{
public:
    static constexpr int CurrentVersion = CurrentListFileVersion;

    ListFileModule(const Languages &languages, Messenger &messenger, const ListFileServices &services);
    // A module with services of its own: the neutral date formats (2026-12-14), the clock of the
    // environment, and save checks that cannot ask for a disk. For callers without the
    // program's settings.
    ListFileModule(const Languages &languages, Messenger &messenger);
    ~ListFileModule();

    // The persons of the last read, in file order; for a write, the persons to write, in row order.
    const PeopleList &people() const { return m_people; }
    void setPeople(PeopleList people) { m_people = std::move(people); }
    // Hands the persons over and leaves the module's list empty.
    PeopleList takePeople() { return std::exchange(m_people, {}); }

    // ".vrn" for the native kind and so on; empty for a number that is no kind.
    static QString extensionOfKind(int kind);
    // The kind for a lower-cased extension such as ".vrn"; others give defaultKind, or tab text.
    static int listFileKindOf(int defaultKind, const QString &extension);
    // The kind of a file name, by its extension.
    static int listFileKindOfFile(const QString &fileName, int defaultKind = 0);

    // Opens for reading or writing. On a read failure the caller's fileName is cleared.
    ListFileResult openListFile(int kind, QString &fileName, ListFileAccess access,
                                const ListFileOpenOptions &options = {});
    // Reads all persons into the people list and closes; with countOnly a version 2 native file gives
    // its count field alone.
    bool readPeople(QString &fileName, bool countOnly);
    // Reads only the persons born on days `keep` accepts (the whole file is checked all the same).
    bool readPeopleBornOn(QString &fileName, const BirthdateFilter &keep);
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
    // Why the last write was refused (lastError() Refused): the person the kind cannot carry.
    QString lastRefusal() const { return m_lastRefusal; }
    // The lines of the last read whose birth dates were not accepted; those persons carry today.
    const RejectedDates &rejectedDates() const { return m_rejectedDates; }
    // The records the last read left out, each by its name (see ListFormat::leftOut()).
    const QStringList &leftOut() const { return m_leftOut; }

private:
    struct OwnServices;

    std::unique_ptr<ListFormat> makeFormat(int kind) const;
    bool readOpenFile(QString &fileName, const std::function<bool(qint64 &count)> &read);

    PeopleList m_people;
    const Languages &m_languages;
    Messenger &m_messenger;
    std::unique_ptr<OwnServices> m_own; // before the references into it
    ListFormatContext m_context;
    const SafeSaving &m_saving;
    int m_kind = ListFileKind::Native;
    int m_lastReadVersion = 0;
    int m_writeVersion = CurrentVersion;
    bool m_saveInOldVersion = false;
    qint64 m_count = 0;
    ListFileError m_lastError = ListFileError::None;
    QString m_lastRefusal;
    RejectedDates m_rejectedDates;
    QStringList m_leftOut;
    std::unique_ptr<ListFormat> m_format;
    std::unique_ptr<QSaveFile> m_target;
};

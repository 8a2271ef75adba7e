/*
 * Drives one list file at a time through a ListFormat made for its kind. openListFile resets the
 * last results, makes the format, and either checks and opens the file for reading or opens a
 * QSaveFile for writing. The read and write calls then use that format and close the file
 * afterwards. Reads fill the module's people list and UIDs, and writes take them. For kinds with
 * no place for UIDs, a PersonUidStore keeps them beside the file. Failures set lastError,
 * errorString or lastRefusal rather than showing anything, and an unfinished write is cancelled so
 * any old file stays.
 */
#include "files/ListFileModule.h"

#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "files/DelimitedListFormat.h"
#include "files/NativeListFormat.h"
#include "files/IcalendarListFormat.h"
#include "files/SafeSaving.h"
#include "files/VcardListFormat.h"
#include "files/XmlListFormat.h"
#include "languages/Languages.h"
#include "core/RegularFile.h"

#include <QFileInfo>

#include <cerrno>

// Every format made later shares m_context, which holds references to the languages, the messenger
// and the members of services, so all of these must outlive the module.
ListFileModule::ListFileModule(const Languages &languages, Messenger &messenger, const ListFileServices &services)
    : m_languages(languages),
      m_context{languages, messenger, services.formats, services.dateText, services.clock}, m_saving(services.saving)
{
}

ListFileModule::~ListFileModule()
{
    // Closing here cancels any write still open, so destroying the module in the middle of a write
    // leaves the old file untouched.
    closeListFile();
}

QString ListFileModule::extensionOfKind(int kind)
{
    // The first kind with this number gives its extension, and a number that matches no kind gives
    // an empty string.
    for (const ListFileKindInfo &info : listFileKinds()) {
        if (info.kind == kind)
            return QLatin1StringView(info.extension);
    }
    return {};
}

int ListFileModule::listFileKindOf(int defaultKind, const QString &extension)
{
    for (const ListFileKindInfo &info : listFileKinds()) {
        // Extensions are compared exactly, so callers pass them lower-cased and with the dot; with
        // defaultKind 0, an unknown extension such as ".doc" falls back to tab text.
        if (extension == QLatin1StringView(info.extension))
            return info.kind;
    }
    return defaultKind != 0 ? defaultKind : ListFileKind::TabText;
}

int ListFileModule::listFileKindOfFile(const QString &fileName, int defaultKind)
{
    // An address-book name is settled before its suffix is looked at.
    if (AddressBookCache::isAddressBookName(fileName))
        return ListFileKind::Vcard;
    // For "Friends.VRN" the extension passed on is ".vrn", and a name without a suffix passes an
    // empty string.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return listFileKindOf(defaultKind, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool ListFileModule::listExists(const QString &fileName)
{
    // An address book is looked for in its local copy, not on its server.
    if (AddressBookCache::isAddressBookName(fileName))
        return AddressBookCache(QUrl(fileName)).exists();
    return QFileInfo::exists(fileName);
}

std::unique_ptr<ListFormat> ListFileModule::makeFormat(int kind) const
{
    // Each call makes a new format. The three delimited kinds share one class, told apart by kind.
    // An unknown kind gives null, which openListFile treats as an unreadable file when reading and
    // as AccessDenied when writing.
    switch (kind) {
    case ListFileKind::Native:
        return std::make_unique<NativeListFormat>(m_context);
    case ListFileKind::TabText:
    case ListFileKind::SemicolonText:
    case ListFileKind::CommaText:
        return std::make_unique<DelimitedListFormat>(kind, m_context);
    case ListFileKind::Xml:
        return std::make_unique<XmlListFormat>(m_context);
    case ListFileKind::Vcard:
        return std::make_unique<VcardListFormat>(m_context);
    case ListFileKind::Icalendar:
        return std::make_unique<IcalendarListFormat>(m_context);
    default:
        return nullptr;
    }
}

namespace {
// A failed create or replace: the write-protected kinds of failure, or any other.
ListFileError writeErrorOf(int error)
{
    // EACCES, EPERM and EROFS give AccessDenied; any other errno, including 0 when the failure set
    // none, gives WriteFailed.
    return error == EACCES || error == EPERM || error == EROFS ? ListFileError::AccessDenied
                                                               : ListFileError::WriteFailed;
}
} // namespace

ListFileResult ListFileModule::openListFile(int kind, QString &fileName, ListFileAccess access,
                                            const ListFileOpenOptions &options)
{
    // Any file still open is closed first, and every result of the last call is cleared, so that
    // nothing from it carries into this call's errors, refusal or left-out lists.
    closeListFile();
    m_kind = kind;
    m_lastReadVersion = 0;
    m_lastError = ListFileError::None;
    m_errorString.clear();
    m_lastRefusal.clear();
    m_rejectedDates.clear();
    m_leftOut.clear();
    m_countField.reset();
    m_format = makeFormat(kind);

    if (access == ListFileAccess::Read) {
        // An address book is read from its copy, which only its own cache writes.
        const RegularFile::Opening opening = AddressBookCache::isAddressBookName(fileName)
                                                 ? (listExists(fileName) ? RegularFile::Opening::Opened
                                                                         : RegularFile::Opening::NotFound)
                                                 : RegularFile::check(fileName);
        // A missing path is NotFound and is later shown as a warning. An existing path that is not
        // a regular file is Unreadable. Both clear the caller's fileName and open nothing.
        if (opening == RegularFile::Opening::NotFound || opening == RegularFile::Opening::NotRegular) {
            const bool missing = opening == RegularFile::Opening::NotFound;
            DEBUG_LOG((missing ? QStringLiteral("File '%1' does not exist") : QStringLiteral("File '%1' is not a regular file"))
                          .arg(fileName));
            m_lastError = missing ? ListFileError::NotFound : ListFileError::Unreadable;
            m_errorString = Languages::formatText(
                m_languages.langText(missing ? QStringLiteral("MSG_FileNotFound") : QStringLiteral("MSG_NotRegularFile")),
                {escapeAmpersands(fileName)});
            fileName.clear();
            m_format.reset();
            return ListFileResult::Failure;
        }
        // Only versions 1 and 2 are readable. setReadError runs before closeListFile because it
        // needs the format's errorString, which the close destroys.
        const int version = m_format ? m_format->openForReading(fileName) : 0;
        m_lastReadVersion = version;
        DEBUG_LOG(QStringLiteral("File version = %1").arg(version));
        if (version != 1 && version != 2) {
            setReadError(ListFileError::Unreadable);
            fileName.clear();
            m_people.clear();
            m_uids = {};
            closeListFile();
            return ListFileResult::Failure;
        }
        // The list and UIDs are emptied so the next read starts from nothing; with closeAfterOpen
        // the file is only checked, as isNativeListFile wants.
        m_people.clear();
        m_uids = {};
        if (options.closeAfterOpen)
            closeListFile();
        return ListFileResult::Success;
    }

    m_saveInOldVersion = false;
    // An address book is written card by card to its server, never here as a whole.
    if (!m_format || AddressBookCache::isAddressBookName(fileName) || m_saving.isFileWriteProtected(fileName)
        || m_saving.folderWriteState(QFileInfo(fileName).absolutePath(), true) != WriteState::Writable) {
        // Each refused case, including an unknown kind, reports AccessDenied before any file is
        // made, and nothing stays open.
        m_lastError = ListFileError::AccessDenied;
        m_format.reset();
        return ListFileResult::Failure;
    }
    // Only the native kind honours an older writeVersion, and every other kind writes
    // CurrentVersion; for example, a native write with writeVersion 1 sets saveInOldVersion.
    m_writeVersion = kind == ListFileKind::Native ? options.writeVersion : CurrentVersion;
    m_saveInOldVersion = m_writeVersion < CurrentVersion;
    DEBUG_LOG(QStringLiteral("Create file"));
    // The new contents go to a temporary file beside the old one, which is replaced only when
    // everything was written.
    m_target = std::make_unique<QSaveFile>(fileName);
    // errno is cleared before the open and read right after it, so writeErrorOf sees only the
    // open's cause; a beginWriting failure that follows a clean open gives WriteFailed.
    errno = 0;
    bool ok = m_target->open(QIODevice::WriteOnly);
    const int openError = errno;
    ok = ok && m_format->beginWriting(*m_target, m_writeVersion);
    if (ok && kind == ListFileKind::Native)
        DEBUG_LOG(QStringLiteral("FileStream created. Now save version no. %1").arg(m_writeVersion));
    if (!ok) {
        DEBUG_LOG(QStringLiteral("OpenFile finish - IOResult = %1").arg(static_cast<int>(m_target->error())));
        m_lastError = writeErrorOf(openError);
        // Closing cancels the QSaveFile, so a failed start leaves any old file as it was.
        closeListFile();
        return ListFileResult::Failure;
    }
    if (options.closeAfterOpen)
        closeListFile();
    return ListFileResult::Success;
}

bool ListFileModule::readPeople(QString &fileName, bool countOnly)
{
    // The path is copied because readOpenFile clears fileName on failure, and the UID store looks
    // the persons up by this path.
    const QString path = fileName;
    m_uids = {};
    const bool ok = readOpenFile(fileName, [this, countOnly](qint64 &count) {
        const bool read = m_format->readPeople(m_people, countOnly, count);
        if (read && !countOnly)
            m_uids = m_format->personUids();
        return read;
    });
    // A count-only read fills no persons, so store UIDs are looked up only after a full read of a
    // native, text or XML list; they replace any the format gave.
    if (ok && !countOnly && m_uidStore && keepsUidsBeside(m_kind))
        m_uids = m_uidStore->uidsOf(path, m_people);
    return ok;
}

bool ListFileModule::readPeopleBornOn(QString &fileName, const BirthdateFilter &keep)
{
    // No UIDs are gathered, since only part of the file's persons is kept.
    m_uids = {};
    return readOpenFile(fileName,
                        [this, &keep](qint64 &count) { return m_format->readPeopleBornOn(m_people, keep, count); });
}

bool ListFileModule::readEachPerson(QString &fileName, const PersonVisitor &visit)
{
    // The people list is emptied because the visitor receives the persons and the module stores
    // none.
    m_people.clear();
    m_uids = {};
    return readOpenFile(fileName, [this, &visit](qint64 &count) { return m_format->readEachPerson(visit, count); });
}

bool ListFileModule::readOpenFile(QString &fileName, const std::function<bool(qint64 &count)> &read)
{
    // Without a format the open already failed, so nothing is read and no new error text is set.
    if (!m_format) {
        m_people.clear();
        m_count = 0;
        return false;
    }
    qint64 count = 0;
    const bool ok = read(count);
    m_count = count;
    // These are copied from the format before closeListFile destroys it, and a failed read keeps
    // none of them.
    m_rejectedDates = ok ? m_format->rejectedDates() : RejectedDates();
    m_leftOut = ok ? m_format->leftOut() : QStringList();
    m_countField = ok ? m_format->countField() : std::nullopt;
    DEBUG_LOG(QStringLiteral("Read %1 people from the file").arg(m_people.size()));
    if (!ok)
        setReadError(ListFileError::Unreadable);
    closeListFile();
    // On failure the caller's name is cleared, and no partial list or count survives.
    if (!ok) {
        fileName.clear();
        m_people.clear();
        m_count = 0;
    }
    return ok;
}

bool ListFileModule::writePeople()
{
    if (!m_format || !m_target) {
        closeListFile();
        return false;
    }
    // The birth-date check comes before the format's own refusal. Either one stops the write
    // before any person is written, leaving Refused and its text in lastRefusal.
    m_lastRefusal = birthdateRefusal();
    if (m_lastRefusal.isEmpty())
        m_lastRefusal = m_format->refusalOf(m_people);
    if (!m_lastRefusal.isEmpty()) {
        m_lastError = ListFileError::Refused;
        closeListFile(); // the old file stays as it was
        return false;
    }
    // errno is reset so that a failure in writing or committing is judged by its own cause; the
    // commit is what replaces the old file.
    errno = 0;
    m_format->setPersonUids(m_uids);
    bool ok = m_format->writePeople(*m_target, m_people, m_writeVersion);
    ok = ok && m_target->commit();
    if (!ok)
        m_lastError = writeErrorOf(errno);
    // The name is taken before the QSaveFile is released. A QSaveFile destroyed without a
    // successful commit discards its temporary file, and closeListFile then has no target to
    // cancel.
    const QString written = m_target->fileName();
    m_target.reset();
    closeListFile();
    // The list is saved whether or not its UIDs could be kept.
    if (ok && m_uidStore && keepsUidsBeside(m_kind))
        m_uidStore->keep(written, m_people, m_uids);
    return ok;
}

QString ListFileModule::birthdateRefusal() const
{
    // This gives the message for the first person whose birth date BirthdateRule rejects against
    // today's date; a date with no valid QDate is shown empty.
    const QDate today = m_context.clock.today();
    for (const Person &person : m_people) {
        if (!BirthdateRule::accepts(person.birthdate, today)) {
            const QDate date = DateValues::toDate(person.birthdate);
            return Languages::formatText(m_languages.langText(QStringLiteral("MSG_BirthdateCannotBeSaved")),
                                         {escapeAmpersands(person.name),
                                          date.isValid() ? date.toString(Qt::ISODate) : QString()});
        }
    }
    return {};
}

void ListFileModule::setReadError(ListFileError error)
{
    m_lastError = error;
    // The format's own reason is preferred. When it gives none, as for a file simply not of its
    // kind, the generic wrong-format text is used.
    m_errorString = m_format ? m_format->errorString() : QString();
    if (m_errorString.isEmpty())
        m_errorString = m_languages.langText(QStringLiteral("MSG_WrongFileFormat"));
}

void ListFileModule::showReadError(Messenger &messenger) const
{
    // A missing file is shown as a warning and any other failure with text as an error; an empty
    // errorString shows nothing.
    if (m_lastError == ListFileError::NotFound)
        messenger.showWarning(m_errorString);
    else if (!m_errorString.isEmpty())
        messenger.showError(m_errorString);
}

void ListFileModule::closeListFile()
{
    // Nothing happens when nothing is open, so the destructor, every read and every write may call
    // this again safely.
    if (!m_format && !m_target)
        return;
    if (m_format)
        DEBUG_LOG(QStringLiteral("Closing file of type \"%1\"").arg(m_format->kindName()));
    if (m_target) {
        m_target->cancelWriting(); // an unfinished write never replaces the old file
        m_target.reset();
    }
    if (m_format) {
        m_format->close();
        if (m_kind == ListFileKind::Native)
            DEBUG_LOG(QStringLiteral("Filestream is closed"));
        m_format.reset();
    }
}

qint64 ListFileModule::countPeople(const QString &fileName)
{
    // The file is opened by its extension and read with countOnly, so a native version 2 file may
    // answer from its count field. Any failure counts as 0, and the module's state and errors are
    // left as this check set them.
    QString name = fileName;
    if (openListFile(listFileKindOfFile(fileName), name, ListFileAccess::Read)
        != ListFileResult::Success)
        return 0;
    return readPeople(name, true) ? m_count : 0;
}

bool ListFileModule::isNativeListFile(const QString &fileName)
{
    QString name = fileName;
    // The file is opened as native with closeAfterOpen, so only its version is checked and no
    // persons are read.
    const bool ok = openListFile(ListFileKind::Native, name, ListFileAccess::Read, {CurrentVersion, true})
                    == ListFileResult::Success;
    return ok && (m_lastReadVersion == 1 || m_lastReadVersion == 2);
}

#include "files/ListFileModule.h"

#include "core/Clock.h"
#include "core/DateText.h"
#include "core/DebugLog.h"
#include "core/FormatSettings.h"
#include "core/Messenger.h"
#include "files/DelimitedListFormat.h"
#include "files/NativeListFormat.h"
#include "files/IcalendarListFormat.h"
#include "files/SafeSaving.h"
#include "files/VcardListFormat.h"
#include "files/XmlListFormat.h"
#include "languages/Languages.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"

#include <QFileInfo>

#include <cerrno>

struct ListFileModule::OwnServices
{
    OwnServices(const Languages &languages, Messenger &messenger)
        : clock(Clock::fromEnvironment()), dateText(formats, clock, languages, messenger, showCalendarWarning),
          saving(drives, languages, messenger, FileSystem::documentFolder())
    {
    }

    FormatSettings formats;
    Clock clock;
    bool showCalendarWarning = true;
    DateText dateText;
    Drives drives;
    SafeSaving saving;
};

ListFileModule::ListFileModule(const Languages &languages, Messenger &messenger, const ListFileServices &services)
    : m_languages(languages), m_messenger(messenger),
      m_context{languages, messenger, services.formats, services.dateText, services.clock}, m_saving(services.saving)
{
}

ListFileModule::ListFileModule(const Languages &languages, Messenger &messenger)
    : m_languages(languages), m_messenger(messenger), m_own(std::make_unique<OwnServices>(languages, messenger)),
      m_context{languages, messenger, m_own->formats, m_own->dateText, m_own->clock}, m_saving(m_own->saving)
{
}

ListFileModule::~ListFileModule()
{
    closeListFile();
}

QString ListFileModule::extensionOfKind(int kind)
{
    for (const ListFileKindInfo &info : listFileKinds()) {
        if (info.kind == kind)
            return QLatin1StringView(info.extension);
    }
    return {};
}

int ListFileModule::listFileKindOf(int defaultKind, const QString &extension)
{
    for (const ListFileKindInfo &info : listFileKinds()) {
        if (extension == QLatin1StringView(info.extension))
            return info.kind;
    }
    return defaultKind != 0 ? defaultKind : ListFileKind::TabText;
}

int ListFileModule::listFileKindOfFile(const QString &fileName, int defaultKind)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return listFileKindOf(defaultKind, suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

std::unique_ptr<ListFormat> ListFileModule::makeFormat(int kind) const
{
    switch (kind) {
    case ListFileKind::Native:
        return std::make_unique<NativeListFormat>();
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
    return error == EACCES || error == EPERM || error == EROFS ? ListFileError::AccessDenied
                                                               : ListFileError::WriteFailed;
}
} // namespace

ListFileResult ListFileModule::openListFile(int kind, QString &fileName, ListFileAccess access,
                                            const ListFileOpenOptions &options)
{
    closeListFile();
    m_kind = kind;
    m_lastReadVersion = 0;
    m_lastError = ListFileError::None;
    m_lastRefusal.clear();
    m_rejectedDates.clear();
    m_leftOut.clear();
    m_format = makeFormat(kind);

    if (access == ListFileAccess::Read) {
        if (!QFileInfo::exists(fileName)) {
            DEBUG_LOG(QStringLiteral("File '%1' does not exist").arg(fileName));
            m_messenger.showWarning(Languages::formatText(m_languages.langText(QStringLiteral("MSG_FileNotFound")),
                                                          {escapeAmpersands(fileName)}));
            fileName.clear();
            m_format.reset();
            return ListFileResult::Failure;
        }
        const int version = m_format ? m_format->openForReading(fileName) : 0;
        m_lastReadVersion = version;
        DEBUG_LOG(QStringLiteral("File version = %1").arg(version));
        if (version != 1 && version != 2) {
            if (!m_format || !m_format->reportsOwnErrors())
                m_messenger.showError(m_languages.langText(QStringLiteral("MSG_WrongFileFormat")));
            fileName.clear();
            m_people.clear();
            closeListFile();
            return ListFileResult::Failure;
        }
        m_people.clear();
        if (options.closeAfterOpen)
            closeListFile();
        return ListFileResult::Success;
    }

    m_saveInOldVersion = false;
    if (!m_format || m_saving.isFileWriteProtected(fileName)
        || m_saving.folderWriteState(QFileInfo(fileName).absolutePath(), true) != WriteState::Writable) {
        m_lastError = ListFileError::AccessDenied;
        m_format.reset();
        return ListFileResult::Failure;
    }
    m_writeVersion = CurrentVersion;
    if (kind == ListFileKind::Native) {
        DEBUG_LOG(QStringLiteral("Check existing file's version number"));
        if (options.sourceVersion < CurrentVersion) {
            const QString loadedFrom = QFileInfo(options.originalName).fileName();
            const QString text = fileName == options.originalName
                                     ? Languages::formatText(m_languages.langText(QStringLiteral("MSG_ConvertOldFile")),
                                                             {loadedFrom})
                                     : Languages::formatText(
                                           m_languages.langText(QStringLiteral("MSG_ConvertOldFileReplace")),
                                           {loadedFrom, QFileInfo(fileName).fileName()});
            const int answer = m_messenger.showMessageForm(text, MessageKind::Information, MessageButton::YesNoCancel);
            if (answer == MessageResult::Cancel) {
                DEBUG_LOG(QStringLiteral("Cancel pressed - exit function"));
                m_format.reset();
                return ListFileResult::Cancelled;
            }
            if (answer == MessageResult::No) {
                m_saveInOldVersion = true;
                m_writeVersion = options.sourceVersion;
            }
        }
    }
    DEBUG_LOG(QStringLiteral("Create file"));
    // The new contents go to a temporary file beside the old one, which is replaced only when
    // everything was written.
    m_target = std::make_unique<QSaveFile>(fileName);
    errno = 0;
    bool ok = m_target->open(QIODevice::WriteOnly);
    const int openError = errno;
    ok = ok && m_format->beginWriting(*m_target, m_writeVersion);
    if (ok && kind == ListFileKind::Native)
        DEBUG_LOG(QStringLiteral("FileStream created. Now save version no. %1").arg(m_writeVersion));
    if (!ok) {
        DEBUG_LOG(QStringLiteral("OpenFile finish - IOResult = %1").arg(static_cast<int>(m_target->error())));
        m_lastError = writeErrorOf(openError);
        closeListFile();
        return ListFileResult::Failure;
    }
    if (options.closeAfterOpen)
        closeListFile();
    return ListFileResult::Success;
}

bool ListFileModule::readPeople(QString &fileName, bool countOnly)
{
    return readOpenFile(fileName, [this, countOnly](qint64 &count) {
        return m_format->readPeople(m_people, countOnly, count);
    });
}

bool ListFileModule::readPeopleBornOn(QString &fileName, const BirthdateFilter &keep)
{
    return readOpenFile(fileName,
                        [this, &keep](qint64 &count) { return m_format->readPeopleBornOn(m_people, keep, count); });
}

bool ListFileModule::readOpenFile(QString &fileName, const std::function<bool(qint64 &count)> &read)
{
    if (!m_format) {
        m_people.clear();
        m_count = 0;
        return false;
    }
    qint64 count = 0;
    const bool ok = read(count);
    m_count = count;
    m_rejectedDates = ok ? m_format->rejectedDates() : RejectedDates();
    m_leftOut = ok ? m_format->leftOut() : QStringList();
    DEBUG_LOG(QStringLiteral("Read %1 people from the file").arg(m_people.size()));
    const bool ownErrors = m_format->reportsOwnErrors();
    closeListFile();
    if (!ok) {
        if (!ownErrors)
            m_messenger.showError(m_languages.langText(QStringLiteral("MSG_WrongFileFormat")));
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
    m_lastRefusal = m_format->refusalOf(m_people);
    if (!m_lastRefusal.isEmpty()) {
        m_lastError = ListFileError::Refused;
        closeListFile(); // the old file stays as it was
        return false;
    }
    errno = 0;
    bool ok = m_format->writePeople(*m_target, m_people, m_writeVersion);
    ok = ok && m_target->commit();
    if (!ok)
        m_lastError = writeErrorOf(errno);
    m_target.reset();
    closeListFile();
    return ok;
}

void ListFileModule::closeListFile()
{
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
    QString name = fileName;
    if (openListFile(listFileKindOfFile(fileName), name, ListFileAccess::Read)
        != ListFileResult::Success)
        return 0;
    return readPeople(name, true) ? m_count : 0;
}

bool ListFileModule::isNativeListFile(const QString &fileName)
{
    QString name = fileName;
    const bool ok = openListFile(ListFileKind::Native, name, ListFileAccess::Read, {QString(), CurrentVersion, true})
                    == ListFileResult::Success;
    return ok && (m_lastReadVersion == 1 || m_lastReadVersion == 2);
}

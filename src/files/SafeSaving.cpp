/*
 * Decides, before a list file is saved, whether it can be read and whether it or its folder
 * refuses writing, from the drive kind, the permission bits and the current user's access, asking
 * Drives about the drive. Warnings and write errors go through the messenger in texts from
 * Languages.
 */
#include "files/SafeSaving.h"

#include "core/DebugLog.h"
#include "languages/Languages.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {
QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// cleanPath drops a trailing slash except on the root, so "/home/a/" and "/home/a" both become
// "/home/a/" while "/" stays "/".
QString withTrailingSlash(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}
} // namespace

SafeSaving::SafeSaving(const Drives &drives, const Languages &languages, Messenger &messenger,
                       QString documentFolder)
    : m_drives(drives), m_languages(languages), m_messenger(messenger), m_documentFolder(std::move(documentFolder))
{
}

bool SafeSaving::hasReadOnlyAttribute(const QString &path)
{
    const QFileInfo info(path);
    constexpr auto anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // No write bit for anyone counts as read only; otherwise access() decides for the current
    // user.
    if (!(info.permissions() & anyWrite))
        return true;
    return ::access(QFile::encodeName(path).constData(), W_OK) != 0;
}

bool SafeSaving::isFileAccessible(const QString &fileName) const
{
    // An empty name is refused without a message.
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    // The drive is waited for first; a folder, or a file that cannot be opened for reading, gets
    // the warning.
    if (m_drives.waitForDrive(info.absolutePath()) && !info.isDir()) {
        QFile file(fileName);
        if (file.open(QIODevice::ReadOnly))
            return true;
    }
    m_messenger.showWarning(Languages::formatText(m_languages.langText(QStringLiteral("MSG_FileNotAccessible")),
                                                  {escapeAmpersands(fileName)}));
    return false;
}

bool SafeSaving::isFileWriteProtected(const QString &fileName) const
{
    // A file that does not exist counts as not protected.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    const QString folder = QFileInfo(fileName).absolutePath();
    bool isProtected = false;
    // Unknown, missing-root, CD and RAM drives count as protected with no further check; a
    // removable drive is asked whether it is write protected.
    switch (m_drives.driveType(folder)) {
    case DriveKind::Unknown:
    case DriveKind::NoRootDir:
    case DriveKind::CdRom:
    case DriveKind::RamDisk:
        isProtected = true;
        break;
    case DriveKind::Removable:
        isProtected = m_drives.isDriveWriteProtected(folder);
        DEBUG_LOG(QStringLiteral("Drive is read only: ") + boolText(isProtected));
        break;
    default:
        break;
    }
    if (!isProtected) {
        // The document folder, compared case-insensitively with trailing slashes, skips the folder
        // permission check; the file itself is still checked.
        if (withTrailingSlash(folder).compare(withTrailingSlash(m_documentFolder), Qt::CaseInsensitive) == 0) {
            DEBUG_LOG(QStringLiteral("XP: Folder is 'My Documents'"));
        } else {
            isProtected = hasReadOnlyAttribute(folder);
            DEBUG_LOG(QStringLiteral("Folder is read only: ") + boolText(isProtected));
        }
    }
    if (!isProtected) {
        isProtected = hasReadOnlyAttribute(fileName);
        DEBUG_LOG(QStringLiteral("File is read only: ") + boolText(isProtected));
    }
    if (isProtected)
        DEBUG_LOG(QStringLiteral("File '%1' is write protected!").arg(fileName));
    return isProtected;
}

int SafeSaving::folderWriteState(const QString &folder, bool testWrite) const
{
    // A remote drive counts as writable and CD and RAM drives as not, without asking the drive's
    // state.
    switch (m_drives.driveType(folder)) {
    case DriveKind::Remote:
        return WriteState::Writable;
    case DriveKind::CdRom:
    case DriveKind::RamDisk:
        return WriteState::NotWritable;
    default:
        break;
    }
    switch (m_drives.driveState(folder, true)) {
    case DriveStateValue::Ready:
        // A ready drive is checked for write protection only with testWrite.
        return testWrite && m_drives.isDriveWriteProtected(folder) ? WriteState::NotWritable : WriteState::Writable;
    case DriveStateValue::Cancelled:
        return WriteState::Cancelled;
    default:
        return WriteState::NotWritable;
    }
}

void SafeSaving::reportWriteError(const QString &fileName, ListFileError error, const QString &refusal) const
{
    QString text = Languages::formatText(m_languages.langText(QStringLiteral("MSG_ErrorWriteToFile")),
                                         {escapeAmpersands(fileName)});
    // Access denied adds the write-protection note and a refusal adds its own text; any other
    // error shows only the first message.
    if (error == ListFileError::AccessDenied)
        text += QStringLiteral("\r\n\r\n") + m_languages.langText(QStringLiteral("MSG_WriteProtected"));
    else if (error == ListFileError::Refused)
        text += QStringLiteral("\r\n\r\n") + refusal;
    m_messenger.showError(text);
}

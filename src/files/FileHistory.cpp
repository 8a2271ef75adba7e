/*
 * Keeps the recently used files in memory, most recent first, and builds their File menu captions.
 * It stores them under the history section as numbered values. addToHistory normalises each path,
 * so one file never appears twice. write replaces the whole stored section, and read fills the
 * list again from the first historyCount values.
 */
#include "files/FileHistory.h"

#include "core/Messenger.h"
#include "files/AddressBookCache.h"
#include "settings/RegistryError.h"
#include "settings/RegistryStore.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString HistorySection = QStringLiteral("History Files");

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

void FileHistory::addToHistory(const QString &path, bool add)
{
    // An address book on a server is kept by its address, never taken for a path here.
    const QString fullPath = AddressBookCache::isAddressBookName(path)
                                 ? AddressBookCache::bookAddress(QUrl(path)).toString()
                                 : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // A known path is only moved, so the list does not grow; a new path on a full list drops the
    // oldest. With a count of 4 and four entries, resize(3) leaves room for the new one on top. A
    // count of 0 never trims.
    const qsizetype known = m_entries.indexOf(fullPath);
    if (known >= 0)
        m_entries.removeAt(known);
    else if (add && m_historyCount > 0 && m_entries.size() >= m_historyCount)
        m_entries.resize(m_historyCount - 1);
    if (add)
        m_entries.prepend(fullPath);
}

void FileHistory::read(RegistryStore &store)
{
    m_entries.clear();
    for (int position = 1; position <= m_historyCount; ++position) {
        const QString path = store.readString(HistorySection, QString::number(position), QString());
        if (!path.isEmpty())
            m_entries << path;
    }
}

bool FileHistory::write(RegistryStore &store) const
{
    try {
        // The old section is deleted first, so values past the new list's length do not linger.
        store.deleteKey(HistorySection);
        if (m_entries.isEmpty())
            return store.flush();
        if (!store.openKey(HistorySection, true))
            return false;
        for (qsizetype position = 0; position < m_entries.size(); ++position)
            store.writeString(QString::number(position + 1), m_entries.at(position));
        return store.closeKey();
    } catch (const RegistryError &) {
        return false;
    }
}

QString FileHistory::menuCaption(int position, const QString &path, const QString &currentFolder)
{
    // Positions 0 to 8 get "&1" to "&9", and every later position shares "1&0".
    const QString accelerator = position < 9 ? QLatin1Char('&') + QString::number(position + 1) : QStringLiteral("1&0");
    const QFileInfo info(path);
    // Folder names differ by case on this platform.
    const bool inCurrentFolder = !AddressBookCache::isAddressBookName(path) && withTrailingSlash(info.absolutePath()) == withTrailingSlash(QDir::cleanPath(currentFolder));
    return accelerator + QLatin1Char(' ') + escapeAmpersands(inCurrentFolder ? info.fileName() : path);
}

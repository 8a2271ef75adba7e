/*
 * Decides whether any installed program handles a MIME type. It gathers desktop-file names from
 * the freedesktop association files and checks whether one of them exists in an applications
 * folder. hasHandler reads mimeapps.list in every config folder and every applications folder,
 * then mimeinfo.cache in the applications folders; files that are missing or fail to load are
 * skipped.
 */
#include "platform/FileAssociations.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace FileAssociations {
namespace {
// The desktop files a list names for the type: "a.desktop;b.desktop;".
QStringList desktopFilesIn(const IniFile &file, const QString &section, const QString &mimeType)
{
    // SkipEmptyParts drops the part after the trailing ";", so "a.desktop;b.desktop;" gives two
    // names, and an empty value gives none.
    return file.readString(section, mimeType).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

bool isInstalled(const QString &desktopFile)
{
    // A name counts as installed when QStandardPaths finds a file of that name in some
    // applications folder.
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile.trimmed()).isEmpty();
}
} // namespace

bool hasHandler(const QString &mimeType)
{
    QStringList lists;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));
    const QStringList applications = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &folder : applications)
        lists << QDir(folder).filePath(QStringLiteral("mimeapps.list"));

    QStringList candidates;
    for (const QString &path : lists) {
        IniFile file;
        if (!QFileInfo::exists(path) || !file.load(path))
            continue;
        candidates << desktopFilesIn(file, QStringLiteral("Default Applications"), mimeType)
                   << desktopFilesIn(file, QStringLiteral("Added Associations"), mimeType);
    }
    for (const QString &folder : applications) {
        IniFile cache;
        const QString path = QDir(folder).filePath(QStringLiteral("mimeinfo.cache"));
        if (QFileInfo::exists(path) && cache.load(path))
            candidates << desktopFilesIn(cache, QStringLiteral("MIME Cache"), mimeType);
    }
    // True as soon as one candidate is installed; with no candidates at all the answer is false.
    return std::any_of(candidates.cbegin(), candidates.cend(), isInstalled);
}
} // namespace FileAssociations

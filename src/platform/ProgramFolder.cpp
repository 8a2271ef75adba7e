#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {
namespace {
// A file every build and every install puts into the program's folder.
const QString Marker = QStringLiteral("Template.lng");
} // namespace

QString locate(const QString &executableFolder)
{
    const QDir beside(executableFolder);
    if (QFileInfo::exists(beside.filePath(Marker)))
        return beside.absolutePath();
    const QString installed = QDir::cleanPath(beside.absoluteFilePath(QStringLiteral("../share/vornelle")));
    if (QFileInfo(installed).isDir())
        return installed;
    return beside.absolutePath();
}

QString current()
{
    return locate(QCoreApplication::applicationDirPath());
}
} // namespace ProgramFolder

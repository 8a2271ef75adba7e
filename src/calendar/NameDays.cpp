/*
 * Looks up today's name-day entry: todaysNames turns the clock's date into a month-day key, loads
 * the given INI file again on each call and reads that key from its "Names" section, logging each
 * step that gives up. defaultNameDayFile picks the file to use from the program's folder.
 */
#include "calendar/NameDays.h"

#include "core/Clock.h"
#include "core/DebugLog.h"
#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace NameDays {
QString todaysNames(const Clock &clock, bool showNameDays, const QString &nameDayFile)
{
    if (!showNameDays) {
        DEBUG_LOG(QStringLiteral("Name Day option set to FALSE"));
        return QString();
    }
    // The key is month then day, two digits each, so the third of March gives "0303".
    const QString monthDay = clock.today().toString(QStringLiteral("MMdd"));
    const QFileInfo info(nameDayFile);
    // An empty file name or a folder is turned away here, before any parsing is tried.
    if (nameDayFile.isEmpty() || !info.exists() || info.isDir()) {
        DEBUG_LOG(QStringLiteral("INI file '%1' not found!").arg(nameDayFile));
        return QString();
    }
    DEBUG_LOG(QStringLiteral("Fetching name for date '%1'").arg(monthDay));
    IniFile file;
    if (!file.load(nameDayFile)) {
        DEBUG_LOG(QStringLiteral("Error reading INI file '%1'").arg(nameDayFile));
        return QString();
    }
    const QString names = file.readString(QStringLiteral("Names"), monthDay);
    if (names.isEmpty()) {
        DEBUG_LOG(QStringLiteral("No name found"));
        return QString();
    }
    DEBUG_LOG(QStringLiteral("Found name '%1'").arg(names));
    return QLatin1Char(' ') + names;
}

QString defaultNameDayFile(const QString &programFolder)
{
    const QDir folder(programFolder);
    // The order of this list decides: when both files are present, NamesSv.ini is the one used.
    for (const QString &name : {QStringLiteral("NamesSv.ini"), QStringLiteral("Names.ini")}) {
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}
} // namespace NameDays

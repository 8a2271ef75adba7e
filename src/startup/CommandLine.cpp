/*
 * Turns the program's arguments into a CommandLine. A first pass sets the onlyDialog and minimized
 * flags. Unless onlyDialog was set, a second pass takes the first non-switch argument that names
 * an existing regular file, made absolute. The chosen name goes to the debug log.
 */
#include "startup/CommandLine.h"

#include "core/DebugLog.h"

#include <QFileInfo>

bool CommandLine::isSwitch(const QString &argument)
{
    if (argument.startsWith(QLatin1Char('-')))
        return true;
    // A slash counts as a switch only when no second slash follows, so "/ONLYDIALOG" is a switch
    // and "/home/a/x" is a path.
    return argument.startsWith(QLatin1Char('/')) && argument.indexOf(QLatin1Char('/'), 1) < 0;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    for (const QString &argument : arguments) {
        // mid(1) drops the leading sign, so "-onlydialog" and "/OnlyDialog" both match;
        // "--minimized" is compared whole.
        if (isSwitch(argument) && argument.mid(1).compare(QLatin1StringView("ONLYDIALOG"), Qt::CaseInsensitive) == 0)
            result.onlyDialog = true;
        else if (argument.compare(QLatin1StringView("--minimized"), Qt::CaseInsensitive) == 0)
            result.minimized = true;
    }
    // With onlyDialog set, fileName stays empty even when a file was named.
    if (!result.onlyDialog) {
        for (const QString &argument : arguments) {
            if (isSwitch(argument))
                continue;
            const QFileInfo info(argument);
            if (info.exists() && info.isFile()) {
                result.fileName = info.absoluteFilePath();
                break;
            }
        }
    }
    DEBUG_LOG(QStringLiteral("Parameter filename: '") + result.fileName + QStringLiteral("'."));
    return result;
}

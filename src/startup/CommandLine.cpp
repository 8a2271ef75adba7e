#include "startup/CommandLine.h"

#include "core/DebugLog.h"

#include <QFileInfo>

bool CommandLine::isSwitch(const QString &argument)
{
    if (argument.startsWith(QLatin1Char('-')))
        return true;
    return argument.startsWith(QLatin1Char('/')) && argument.indexOf(QLatin1Char('/'), 1) < 0;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    const auto isSwitchNamed = [](const QString &argument, QLatin1StringView name) {
        if (!isSwitch(argument))
            return false;
        QStringView rest = QStringView(argument).mid(1);
        if (argument.startsWith(QLatin1StringView("--")))
            rest = rest.mid(1);
        return rest.compare(name, Qt::CaseInsensitive) == 0;
    };
    for (const QString &argument : arguments) {
        if (isSwitchNamed(argument, QLatin1StringView("ONLYDIALOG")))
            result.onlyDialog = true;
        else if (isSwitchNamed(argument, QLatin1StringView("MINIMIZED")))
            result.minimized = true;
    }
    if (!result.onlyDialog) {
        for (const QString &argument : arguments) {
            if (isSwitch(argument))
                continue;
            const QFileInfo info(argument);
            if (info.exists() && info.isFile()) {
                result.fileName = info.absoluteFilePath();
                result.missingFileName.clear();
                break;
            }
            if (result.missingFileName.isEmpty())
                result.missingFileName = info.absoluteFilePath();
        }
    }
    DEBUG_LOG(QStringLiteral("Parameter filename: '") + result.fileName + QStringLiteral("'."));
    return result;
}

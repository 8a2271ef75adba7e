/*
 * Handles the first start-up check. currentPlatformSupport logs the system's product name and
 * kernel version and reports support. platformRefusal maps each unsupported value to its error-box
 * text.
 */
#include "startup/PlatformCheck.h"

#include "core/DebugLog.h"

#include <QSysInfo>

PlatformSupport currentPlatformSupport()
{
    DEBUG_LOG(QStringLiteral("System: %1 (kernel %2)").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion()));
    // No system query decides the result; only the log line depends on the system.
    return PlatformSupport::Supported;
}

QString platformRefusal(PlatformSupport support)
{
    switch (support) {
    case PlatformSupport::SystemTooOld:
        return QStringLiteral("Vornelle requires Windows 95, NT 4.0 or later!");
    case PlatformSupport::ControlsTooOld:
        return QStringLiteral("Vornelle requires Internet Explorer 3.0 or later!");
    case PlatformSupport::Supported:
        break;
    }
    return {};
}

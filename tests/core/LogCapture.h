#pragma once

#include "core/DebugLog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Turns the debug log on while it lives and gives back the lines written. The test target
// defines DEBUGLOG_LIBRARY, the path of the built debug-log library.
class LogCapture
{
public:
    LogCapture()
    {
        QFile::copy(QStringLiteral(DEBUGLOG_LIBRARY), m_folder.filePath(QStringLiteral("libdebuglog.so")));
        qputenv("VORNELLE_DEBUG_LOG", m_folder.filePath(QStringLiteral("debug.log")).toUtf8());
        DebugLog::loadDebugLog(m_folder.path());
    }
    ~LogCapture() { DebugLog::unloadDebugLog(); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    bool active() const { return DebugLog::active(); }
    QStringList lines() const
    {
        QFile file(m_folder.filePath(QStringLiteral("debug.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_folder;
};

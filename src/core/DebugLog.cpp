/*
 * Loads an optional shared library at run time, keeps it in one function-local QLibrary, and hands
 * each log line to the library's exported "DebugLog" function as UTF-8 bytes. The static s_active
 * flag gates every call, so nothing is written until loadDebugLog has succeeded.
 */
#include "core/DebugLog.h"

#include <QDir>
#include <QLibrary>

namespace {
QLibrary &library()
{
    static QLibrary lib;
    return lib;
}
} // namespace

void DebugLog::loadDebugLog(const QString &folder)
{
    if (s_active)
        return;
    QLibrary &lib = library();
    lib.setFileName(QDir(folder).filePath(QStringLiteral("libdebuglog.so")));
    if (!lib.load())
        return;
    s_entry = reinterpret_cast<EntryPoint>(lib.resolve("DebugLog"));
    // A library that loads but lacks the entry point is released at once, so s_active is true only
    // while a callable entry is held.
    s_active = s_entry != nullptr;
    if (!s_active)
        lib.unload();
}

void DebugLog::unloadDebugLog()
{
    if (!s_active)
        return;
    s_active = false;
    s_entry = nullptr;
    library().unload(); // a failing release is of no consequence to the program
}

void DebugLog::debugLogWrite(const QString &line)
{
    if (!s_active)
        return;
    const QByteArray bytes = line.toUtf8();
    s_entry(bytes.constData());
}

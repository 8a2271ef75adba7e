#pragma once

#include <QString>

// The optional debug log: a library beside the executable that takes one line per call.
// While it is not loaded the program behaves the same and writes nothing.
class DebugLog
{
public:
    static bool active() { return s_active; }

    // Loads libdebuglog.so from `folder` (the program's folder) unless the log is active already.
    static void loadDebugLog(const QString &folder);
    static void unloadDebugLog();
    static void debugLogWrite(const QString &line);

private:
    using EntryPoint = void (*)(const char *);
    static inline bool s_active = false;
    static inline EntryPoint s_entry = nullptr;
};

// Builds the line only while the log is active, so an inactive log costs no string building.
#define DEBUG_LOG(line)                          \
    do {                                         \
        if (DebugLog::active())                  \
            DebugLog::debugLogWrite(line);       \
    } while (false)

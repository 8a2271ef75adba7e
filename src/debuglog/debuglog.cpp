// Appends each line handed to DebugLog to $VORNELLE_DEBUG_LOG, or ~/.cache/Vornelle/debug.log.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {
// A non-empty VORNELLE_DEBUG_LOG is used as given; otherwise the log goes in a Vornelle folder
// under XDG_CACHE_HOME, else under HOME/.cache, else under /tmp.
std::string logPath()
{
    if (const char *env = std::getenv("VORNELLE_DEBUG_LOG"); env && *env)
        return env;
    std::string cache;
    if (const char *xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        cache = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        cache = std::string(home) + "/.cache";
    else
        cache = "/tmp";
    // mkdir's results are ignored: a folder that already exists is fine, and any other failure
    // only makes fopen fail later.
    const std::string folder = cache + "/Vornelle";
    ::mkdir(cache.c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    return folder + "/debug.log";
}
} // namespace

extern "C" __attribute__((visibility("default"))) void DebugLog(const char *line)
{
    // The path is worked out once, on the first call. Each line is written by its own open, append
    // and close, so a failed open drops that line, and a null line writes an empty line.
    static const std::string path = logPath();
    if (std::FILE *file = std::fopen(path.c_str(), "a")) {
        std::fputs(line ? line : "", file);
        std::fputc('\n', file);
        std::fclose(file);
    }
}

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace SettingsTestSupport {
// The full key path of a section in hive files.
constexpr const char *RootHeader = "HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle";

// A hive file's text: "REGEDIT4", then `body` with every "[...]" header below the root
// ("[General]" stands for "[HKEY_CURRENT_USER\Software\Tarnwick\Vornelle\General]", "[]" for
// the root itself).
QByteArray hiveText(const QString &body);

// Every value below the root of a hive file, one line each, sorted:
// "Section|Name=dword:42", "...=sz:text", "...=expand:text", "...=binary:0102", "...=raw:text";
// empty keys as "Section|" lines.
QStringList dumpHive(const QByteArray &file);

// Loads the debug log from a copy of the library, writing to a file of its own.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    void clear();
    QStringList lines() const;

private:
    QTemporaryDir m_folder;
    QString m_logFile;
};
} // namespace SettingsTestSupport

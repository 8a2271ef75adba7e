/*
 * Helpers for settings tests. hiveText expands a short body into a REGEDIT4 hive file below
 * RootHeader, and dumpHive parses such a file back into sorted, comparable lines relative to the
 * same root. LogCapture points the debug log at a file in its own temporary folder for the
 * object's lifetime.
 */
#include "SettingsTestSupport.h"

#include "core/DebugLog.h"
#include "settings/RegistryHive.h"
#include "support/TestSupport.h"

#include <QFile>

namespace SettingsTestSupport {
QByteArray hiveText(const QString &body)
{
    QStringList lines = body.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // "[General]" becomes "[" + RootHeader + "\General]", and "[]" has an empty section and
        // becomes the root header alone; lines that are not bracketed pass through unchanged.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString section = line.mid(1, line.size() - 2);
            line = QLatin1Char('[') + QLatin1StringView(RootHeader)
                + (section.isEmpty() ? QString() : QLatin1Char('\\') + section) + QLatin1Char(']');
        }
    }
    return (QStringLiteral("REGEDIT4\n") + lines.join(QLatin1Char('\n'))).toUtf8();
}

namespace {
void dumpKey(const RegistryKey &key, const QString &section, QStringList &lines)
{
    // A key with no values and no children still gets a "Section|" line so empty keys show up; a
    // key with only children gets no line of its own.
    if (key.values().isEmpty() && key.children().empty())
        lines.append(section + QLatin1Char('|'));
    for (const RegistryValue &value : key.values()) {
        QString data;
        switch (value.type) {
        case RegistryValueType::String: data = QStringLiteral("sz:") + value.text; break;
        case RegistryValueType::ExpandString: data = QStringLiteral("expand:") + value.text; break;
        // DWord data is printed as a signed 32-bit number, so a number above 0x7FFFFFFF prints as
        // negative.
        case RegistryValueType::DWord: data = QStringLiteral("dword:%1").arg(static_cast<qint32>(value.number)); break;
        case RegistryValueType::Binary: data = QStringLiteral("binary:") + QString::fromLatin1(value.bytes.toHex()); break;
        case RegistryValueType::Unrecognised: data = QStringLiteral("raw:") + value.rawData; break;
        }
        lines.append(section + QLatin1Char('|') + value.name + QLatin1Char('=') + data);
    }
    for (const auto &child : key.children())
        dumpKey(*child, section.isEmpty() ? child->name() : section + QLatin1Char('\\') + child->name(), lines);
}
} // namespace

QStringList dumpHive(const QByteArray &file)
{
    RegistryHive hive;
    QString error;
    if (!RegistryHive::parse(file, hive, error))
        return {QStringLiteral("unparsable: ") + error};
    QStringList lines;
    // The root path is split at backslashes into key names for find; a hive without the root gives
    // an empty dump.
    if (const RegistryKey *root = hive.find(QString::fromLatin1(RootHeader).split(QLatin1Char('\\'))))
        dumpKey(*root, QString(), lines);
    lines.sort();
    return lines;
}

LogCapture::LogCapture()
{
    // Copies the debug-log library into the capture's folder and sets VORNELLE_DEBUG_LOG to a file
    // there before loading the library from that folder.
    QFile::copy(QStringLiteral(DEBUGLOG_LIBRARY), m_folder.filePath(QStringLiteral("libdebuglog.so")));
    m_logFile = m_folder.filePath(QStringLiteral("debug.log"));
    qputenv("VORNELLE_DEBUG_LOG", m_logFile.toUtf8());
    DebugLog::loadDebugLog(m_folder.path());
}

LogCapture::~LogCapture()
{
    DebugLog::unloadDebugLog();
}

void LogCapture::clear()
{
    QFile::remove(m_logFile);
}

// Drops one trailing newline before splitting; empty text yields an empty list rather than a list
// holding one empty string.
QStringList LogCapture::lines() const
{
    QString text = QString::fromUtf8(TestSupport::readFile(m_logFile));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
} // namespace SettingsTestSupport

/*
 * Reads and writes a desktop autostart file. The path comes from the XDG config folder. isEnabled
 * parses the [Desktop Entry] group on each call. enable writes a fresh file through QSaveFile with
 * an Exec line built by execLine. disable deletes the file.
 */
#include "platform/AutostartEntry.h"

#include "core/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QString configHome()
{
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The variable counts only with an absolute path.
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}

// A value of the entry as the session reads it (key=value, blanks around "=" allowed).
QString valueOf(const QString &contents, const QString &key)
{
    bool inEntry = false;
    for (const QString &raw : contents.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        // A group header switches matching on or off, so keys of other groups, and any key before
        // the first header, are ignored.
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1StringView("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The line is split at its first "=", so a value may itself contain "="; the first
        // matching key in the group wins.
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}
} // namespace

AutostartEntry::AutostartEntry() : m_filePath(configHome() + QStringLiteral("/autostart/vornelle.desktop")) {}

bool AutostartEntry::isEnabled() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString contents = QString::fromUtf8(file.readAll());
    // A missing key reads as empty. So an entry without Hidden or X-GNOME-Autostart-enabled counts
    // as on, while one without an Exec value counts as off.
    return valueOf(contents, QStringLiteral("Hidden")) != QLatin1StringView("true")
           && valueOf(contents, QStringLiteral("X-GNOME-Autostart-enabled")) != QLatin1StringView("false")
           && !valueOf(contents, QStringLiteral("Exec")).isEmpty();
}

QString AutostartEntry::execLine(const QString &program)
{
    // Inside double quotes the desktop entry rules escape " ` $ and \ with a backslash; the
    // value itself then escapes each backslash again, and a field code sign is doubled.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString argument = program;
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    if (quote) {
        QString escaped;
        for (const QChar c : program) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                escaped += QLatin1Char('\\');
            escaped += c;
        }
        argument = QLatin1Char('"') + escaped + QLatin1Char('"');
    }
    // For example, /opt/a$b becomes "/opt/a\$b" after quoting, and "/opt/a\\$b" here once the
    // value escaping of the key file is added.
    argument.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return argument + QStringLiteral(" --minimized");
}

bool AutostartEntry::enable(const QString &program) const
{
    // mkpath also returns true when the folder exists already.
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath())) {
        DEBUG_LOG(QStringLiteral("Could not create the autostart folder of ") + m_filePath);
        return false;
    }
    const QString contents = QStringLiteral("[Desktop Entry]\n"
                                            "Type=Application\n"
                                            "Name=Vornelle\n"
                                            "Comment=Birthday reminder\n"
                                            "Icon=org.tarnwick.Vornelle\n"
                                            "Exec=%1\n"
                                            "Terminal=false\n"
                                            "X-GNOME-Autostart-enabled=true\n")
                                 .arg(execLine(program));
    QSaveFile file(m_filePath);
    // On a failed open or write, the uncommitted QSaveFile discards its temporary file when it is
    // destroyed, so the old entry stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents.toUtf8()) < 0 || !file.commit()) {
        DEBUG_LOG(QStringLiteral("Could not write the autostart entry ") + m_filePath);
        return false;
    }
    return true;
}

bool AutostartEntry::disable() const
{
    // A missing file counts as done; otherwise the result is whether the removal succeeded.
    if (!QFileInfo::exists(m_filePath))
        return true;
    return QFile::remove(m_filePath);
}

#pragma once

#include <QString>

// The desktop session's autostart entry of the program ($XDG_CONFIG_HOME/autostart/vornelle.desktop,
// ~/.config when the variable is not set). Whether the program starts with the session is read
// from the file itself, so that a change made outside the program is seen.
class AutostartEntry
{
public:
    // The entry for the session's configuration folder of the environment.
    AutostartEntry();
    explicit AutostartEntry(const QString &filePath) : m_filePath(filePath) {}

    const QString &filePath() const { return m_filePath; }

    // The entry exists and the session would run it (not hidden, not switched off).
    bool isEnabled() const;
    // Writes the entry atomically: the program started minimised. False when it could not be written.
    bool enable(const QString &program) const;
    // Removes the entry; true when none is left.
    bool disable() const;
    // Sets the state; true when the file then says what was asked.
    bool setEnabled(bool enabled, const QString &program) const { return enabled ? enable(program) : disable(); }

    // The command line of the Exec key: the program, quoted where the desktop entry rules need it,
    // followed by the switch for a minimised start.
    static QString execLine(const QString &program);

private:
    QString m_filePath;
};

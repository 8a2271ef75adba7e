#pragma once

#include <QString>
#include <QStringList>

// What the program was started with.
struct CommandLine
{
    bool onlyDialog = false;
    // Started hidden in the notification area (the desktop session's autostart entry asks so).
    bool minimized = false;
    QString fileName; // absolute; empty when no existing file was named

    // `arguments` without the program name. Switches begin with "-", or with "/" when the rest
    // holds no further "/" (so that absolute paths such as /home/a/list.vrn stay file names).
    static CommandLine parse(const QStringList &arguments);
    static bool isSwitch(const QString &argument);
};

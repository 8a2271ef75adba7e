#pragma once

#include <QString>
#include <QStringList>

// What the program was started with.
struct CommandLine
{
    bool onlyDialog = false;
    // MINIMIZED (also --minimized, as the autostart entry writes it): start hidden or minimised.
    bool minimized = false;
    QString fileName; // absolute; empty when no existing file was named
    // The first name given when none of them is an existing file, so that the user learns of it.
    QString missingFileName;

    // `arguments` without the program name. Switches begin with "-", or with "/" when the rest
    // holds no further "/" (so that absolute paths such as /home/a/list.vrn stay file names).
    static CommandLine parse(const QStringList &arguments);
    static bool isSwitch(const QString &argument);
};

#pragma once

#include "CliRun.h"
#include "core/PeopleList.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

// The list files and the settings of the coming and today tests, in a folder of their own,
// and vornelle-cli run there.
class CliReminderFiles
{
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    bool writeList(const QString &name, const PeopleList &people) const
    {
        return TestSupport::writeListFile(path(name), people);
    }
    // The user's settings file, below the folder's own configuration home.
    bool writeSettings(const QByteArray &body) const
    {
        return TestSupport::writeFile(path(QStringLiteral("config/Tarnwick/Vornelle.reg")),
                                      "REGEDIT4\n\n" + body);
    }

    CliRun run(const QStringList &arguments) const
    {
        return runCli(arguments, {{QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config"))}}, m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

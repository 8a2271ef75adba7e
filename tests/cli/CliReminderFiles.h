#pragma once

#include "core/PeopleList.h"
#include "files/NativeListFormat.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

// The list files and the settings of the coming and today tests, in a folder of their own,
// and vornelle-cli run there.
class CliReminderFiles
{
public:
    struct Run
    {
        int exitCode;
        QString out;
        QString err;
    };

    QString path(const QString &name) const { return m_dir.filePath(name); }

    bool writeList(const QString &name, const PeopleList &people) const
    {
        return TestSupport::writeFile(path(name), QByteArray(1, '\x02') + NativeListFormat::serialise(people, 2));
    }
    // The user's settings file, below the folder's own configuration home.
    bool writeSettings(const QByteArray &body) const
    {
        return TestSupport::writeFile(path(QStringLiteral("config/Tarnwick/Vornelle.reg")),
                                      "REGEDIT4\n\n" + body);
    }

    Run run(const QStringList &arguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.remove(QStringLiteral("VORNELLE_TODAY"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(VORNELLE_CLI), arguments);
        process.waitForFinished(30000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private:
    QTemporaryDir m_dir;
};

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Runs vornelle-cli as a user would, with settings of its own (an empty configuration folder
// unless `environment` says otherwise) and no VORNELLE_TODAY unless given.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun runCli(const QStringList &arguments, const QHash<QString, QString> &environment = {},
              const QString &workingDirectory = {});

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Runs vornelle-cli as a user would, with settings and a data folder of its own (empty folders
// unless `environment` says otherwise) and no VORNELLE_TODAY unless given.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun runCli(const QStringList &arguments, const QHash<QString, QString> &environment = {},
              const QString &workingDirectory = {});

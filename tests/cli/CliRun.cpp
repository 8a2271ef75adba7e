/*
 * Starts the command-line program as a child process with a controlled environment, and collects
 * its exit code and its output and error text decoded as UTF-8.
 */
#include "CliRun.h"

#include <QProcess>
#include <QTemporaryDir>

CliRun runCli(const QStringList &arguments, const QHash<QString, QString> &environment,
              const QString &workingDirectory)
{
    // Static, so every run in one test process shares the same empty settings folder and data
    // folder.
    static QTemporaryDir emptyConfiguration;
    static QTemporaryDir data; // what the program keeps there stays with the tests
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    processEnvironment.remove(QStringLiteral("VORNELLE_TODAY"));
    processEnvironment.insert(QStringLiteral("XDG_CONFIG_HOME"), emptyConfiguration.path());
    processEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    // The caller's variables are inserted last, so they override the defaults set above.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        processEnvironment.insert(it.key(), it.value());
    QProcess process;
    process.setProcessEnvironment(processEnvironment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(VORNELLE_CLI), arguments);
    // A run that takes more than 60 seconds, or that crashes, returns the default CliRun: exit
    // code -1 and empty texts.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

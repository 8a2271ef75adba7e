#include "bench/BenchSection.h"

#include "bench/DaySearchBench.h"
#include "bench/FileFormatsBench.h"
#include "bench/MainListBench.h"
#include "bench/ReminderScanBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

QList<BenchSection> benchSections()
{
    return FileFormatsBench::sections() + QList<BenchSection>{ReminderScanBench::section(), MainListBench::section(),
                                                                     DaySearchBench::section()};
}

double peakMemoryMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

CliRun runCli(const QString &folder, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("cli-config")));
    QProcess cli;
    cli.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    cli.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vornelle-cli")), arguments);
    cli.waitForFinished(-1);
    const qint64 nanoseconds = timer.nsecsElapsed();
    return {nanoseconds, cli.readAllStandardOutput()};
}

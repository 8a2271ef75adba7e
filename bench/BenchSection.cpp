/*
 * Shared helpers for the benchmark sections: the list of every section, measures of this process,
 * and ways to run and measure child programs. Peak resident memory comes from /proc/self/status,
 * and CPU time from the process and thread clocks. runChild spawns a program with posix_spawn,
 * optionally through GNU time to get the child's own peak memory, and waits for it with wait4 to
 * collect its rusage. fastestChildRun repeats runChild, and measureChild turns the best of three
 * runs into figures. runCli runs vornelle-cli from the bench's own directory with a settings
 * folder of its own.
 */
#include "bench/BenchSection.h"

#include "bench/AddressBookBench.h"
#include "bench/CliListBench.h"
#include "bench/DaySearchBench.h"
#include "bench/FileFormatsBench.h"
#include "bench/MainListBench.h"
#include "bench/ProgramStartBench.h"
#include "bench/ReminderScanBench.h"
#include "bench/SettingsStoreBench.h"
#include "bench/UpdateCheckBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

// The process environment is read here so the child gets it in full, followed by the variables a
// caller adds.
extern char **environ;

QList<BenchSection> benchSections()
{
    // The file-format sections run first, followed by the others in the order listed.
    return FileFormatsBench::sections() + QList<BenchSection>{CliListBench::section(), ReminderScanBench::section(), MainListBench::section(),
                                                                     ProgramStartBench::section(),
                                                                     DaySearchBench::section(),
                                                                     SettingsStoreBench::section(),
                                                                     AddressBookBench::section(),
                                                                     UpdateCheckBench::section()};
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
    // The settings folder is placed under `folder`, so the CLI run neither reads nor changes the
    // user's own settings.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(folder).filePath(QStringLiteral("cli-config")));
    QProcess cli;
    cli.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    cli.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vornelle-cli")), arguments);
    // A timeout of -1 waits as long as the program runs. The timed span covers starting the
    // process as well as its run.
    cli.waitForFinished(-1);
    const qint64 nanoseconds = timer.nsecsElapsed();
    return {nanoseconds, cli.readAllStandardOutput()};
}

ChildRun runChild(const QString &program, const QStringList &arguments, const QStringList &environment,
                  ChildMeasure measure)
{
    ChildRun run;
    // A name without a slash is looked up on PATH. When nothing is found, the default run is
    // returned, with exit code -1 and zero times.
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return run;
    // A child spawned from here counts this process's memory in its peak: GNU time, small itself,
    // starts the program and writes the program's own peak to a file.
    const QString timeProgram = QStringLiteral("/usr/bin/time");
    QTemporaryFile peakFile;
    // GNU time is used only when peak memory is wanted, /usr/bin/time is executable and the
    // temporary file opens. Otherwise the figures come from wait4's rusage.
    const bool timed = measure == ChildMeasure::PeakMemory && QFileInfo(timeProgram).isExecutable() && peakFile.open();
    std::vector<QByteArray> argumentBytes;
    // GNU time's own arguments come first, so the program and its arguments become time's command.
    if (timed) {
        for (const QString &argument : {timeProgram, QStringLiteral("-f"), QStringLiteral("%M %U %S"), QStringLiteral("-o"),
                                        peakFile.fileName()})
            argumentBytes.push_back(QFile::encodeName(argument));
    }
    // The strings first, then the pointers into them: posix_spawn wants plain C arrays.
    argumentBytes.push_back(QFile::encodeName(path));
    for (const QString &argument : arguments)
        argumentBytes.push_back(argument.toLocal8Bit());
    std::vector<QByteArray> environmentBytes;
    for (char **variable = environ; *variable; ++variable)
        environmentBytes.emplace_back(*variable);
    for (const QString &variable : environment)
        environmentBytes.push_back(variable.toLocal8Bit());
    // The pointers are taken only once both byte vectors are complete. They stay unchanged until
    // posix_spawn returns.
    std::vector<char *> argv;
    for (QByteArray &argument : argumentBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (QByteArray &variable : environmentBytes)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is discarded, so a child's standard error still reaches the bench's
    // own.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so argv[0] must be a full path: /usr/bin/time when timed,
    // otherwise the resolved program.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    // When spawning or waiting fails, the run keeps exit code -1 and zero times.
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.nanoseconds = timer.nsecsElapsed();
    // GNU time writes "peak-kilobytes user-seconds system-seconds" on its last line.
    const QList<QByteArray> measured =
        timed ? peakFile.readAll().trimmed().split('\n').constLast().split(' ') : QList<QByteArray>();
    // Despite its name, this converts a timeval to nanoseconds. For example, 1 s and 250 µs
    // becomes 1,000,250,000.
    const auto seconds = [](const timeval &time) { return qint64(time.tv_sec) * 1000000000 + qint64(time.tv_usec) * 1000; };
    if (measured.size() == 3) {
        run.peakMemoryMB = measured[0].toDouble() / 1024.0;
        run.cpuNanoseconds = static_cast<qint64>((measured[1].toDouble() + measured[2].toDouble()) * 1e9);
    } else {
        // ru_maxrss is in kilobytes. It is used only when peak memory was asked for, so a
        // processor-time run reports 0 MB.
        if (measure == ChildMeasure::PeakMemory)
            run.peakMemoryMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        run.cpuNanoseconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }
    // A child ended by a signal reports -1, the same value as a run that could not start.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ChildRun fastestChildRun(int runs, const QString &program, const QStringList &arguments, const QStringList &environment)
{
    ChildRun fastest = runChild(program, arguments, environment);
    qint64 leastCpu = fastest.cpuNanoseconds;
    for (int run = 1; run < runs; ++run) {
        const ChildRun next = runChild(program, arguments, environment);
        // Because this run returns at once, the caller's check of the exit code sees the differing
        // run.
        if (next.exitCode != fastest.exitCode)
            return next; // a run that ends otherwise is the one to look at
        // The least CPU time is taken apart from the fastest wall time, so the result can combine
        // two runs. For example, runs of (100 ms, 40 CPU), (90, 45) and (95, 38) give 90 ms with
        // 38 ms of CPU.
        leastCpu = std::min(leastCpu, next.cpuNanoseconds);
        if (next.nanoseconds < fastest.nanoseconds)
            fastest = next;
    }
    fastest.cpuNanoseconds = leastCpu;
    return fastest;
}

ChildRun measureChild(QList<BenchFigure> &figures, const QString &what, const QString &program,
                      const QStringList &arguments, const QStringList &environment, int exitCode)
{
    const ChildRun child = fastestChildRun(3, program, arguments, environment);
    // qFatal ends the process, so no figures are added for a run that failed.
    if (child.exitCode != exitCode)
        qFatal("%s ended with exit status %d", qPrintable(what), child.exitCode);
    figures << BenchFigure{what + QStringLiteral(" (best of 3)"), child.nanoseconds / 1e6, QStringLiteral("ms")}
            << BenchFigure{what + QStringLiteral(": CPU time"), child.cpuNanoseconds / 1e6, QStringLiteral("ms")}
            << BenchFigure{what + QStringLiteral(": peak memory"), child.peakMemoryMB, QStringLiteral("MB")};
    return child;
}

qint64 processCpuNanoseconds()
{
    timespec time{};
    // This clock counts every thread of the process. The return value is not checked, so a failure
    // yields 0.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

BenchFigure ratioFigure(const QString &what, double value, double reference)
{
    // A reference of zero or less gives 0 instead of a division by zero. For example, 30 against
    // 12 gives 2.5.
    return {what, reference > 0 ? value / reference : 0, QStringLiteral("x")};
}

qint64 threadCpuNanoseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

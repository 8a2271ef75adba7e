#pragma once

#include <QList>
#include <QStringList>
#include <QString>
#include <functional>

// One figure of a benchmark: what was measured and its value in a unit.
struct BenchFigure
{
    QString step;
    double value = 0;
    QString unit;
};

// A part of the benchmark. Its work runs in a child process of its own, so that the peak memory
// it reports is its own; `prepare` runs before, in the driver, and makes the files it needs.
struct BenchSection
{
    QString name;
    // The sizes it is run at, each in its own process.
    QList<int> sizes;
    std::function<void(int size, const QString &folder)> prepare;
    std::function<QList<BenchFigure>(int size, const QString &folder)> run;
};

// Every section, in the order they run.
QList<BenchSection> benchSections();

// The peak resident memory of this process in MB (VmHWM).
double peakMemoryMB();

// Runs vornelle-cli with `arguments` as a user would, with settings of its own under `folder`;
// the time of the whole run in nanoseconds, and its standard output.
struct CliRun
{
    qint64 nanoseconds = 0;
    QByteArray output;
};
CliRun runCli(const QString &folder, const QStringList &arguments);

// Runs `program` as a child process with its output thrown away, as `program ... > /dev/null`
// would, with `environment` ("NAME=value") added to this process's: the time from start to exit,
// the processor time it used (user and system), its own peak resident memory (through /usr/bin/time
// when there is one), and its exit status (-1 when it could not run or was killed).
struct ChildRun
{
    qint64 nanoseconds = 0;
    qint64 cpuNanoseconds = 0; // user and system time: steadier than the clock on a busy machine
    double peakMemoryMB = 0;
    int exitCode = -1;
};
// What runChild() measures besides the time: the peak memory through /usr/bin/time, which reports
// the processor time in steps of 10 ms only, and whose own start counts in it; or the processor
// time alone, to the microsecond, for a program too quick for those steps.
enum class ChildMeasure { PeakMemory, ProcessorTime };
ChildRun runChild(const QString &program, const QStringList &arguments, const QStringList &environment,
                  ChildMeasure measure = ChildMeasure::PeakMemory);
// The fastest of `runs` such runs: on a shared machine one run can be slowed by others. Its
// processor time is the least of the runs', as others slow it too.
ChildRun fastestChildRun(int runs, const QString &program, const QStringList &arguments, const QStringList &environment);
// The fastest of three runs, its time, CPU time and peak memory added to `figures` as `what`; a run
// that ends with another exit status than `exitCode` ends the benchmark.
ChildRun measureChild(QList<BenchFigure> &figures, const QString &what, const QString &program,
                      const QStringList &arguments, const QStringList &environment, int exitCode = 0);
// The CPU time of this process so far, in nanoseconds.
qint64 processCpuNanoseconds();

// A figure beside its reference, as their ratio (a figure of the unit "x").
BenchFigure ratioFigure(const QString &what, double value, double reference);

// The processor time this thread has used, in nanoseconds: a measure of the window thread's own
// work that other programs on the machine do not lengthen as they lengthen the wall time.
qint64 threadCpuNanoseconds();

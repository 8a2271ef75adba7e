// vornelle-bench: runs every benchmark section at each of its sizes, each run in a child process
// of its own so that its peak memory is its own, and prints one table.
//
//   vornelle-bench [--size N] [--folder DIR] [SECTION...]
//       all sections, or those named ("main list"), at their own sizes or at N persons; the
//       generated files go to a temporary folder, or stay in DIR for profiling the programs on them
#include "bench/BenchSection.h"
#include "bench/ProgramStartBench.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {
const QString ChildSwitch = QStringLiteral("--child");

// In the child: runs one section at one size and writes its figures, one per line.
int runChild(const QStringList &arguments)
{
    const QString name = arguments.value(0);
    const int size = arguments.value(1).toInt();
    const QString folder = arguments.value(2);
    for (const BenchSection &section : benchSections()) {
        if (section.name != name)
            continue;
        QTextStream out(stdout);
        for (const BenchFigure &figure : section.run(size, folder))
            out << figure.step << '\t' << figure.value << '\t' << figure.unit << '\n';
        return 0;
    }
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    // The windows are measured, not shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.value(0) == ChildSwitch)
        return runChild(arguments.mid(1));
    if (arguments.value(0) == QLatin1StringView("--empty-window"))
        return ProgramStartBench::runEmptyWindow();
    QList<int> sizes;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--size")); at >= 0) {
        sizes << arguments.value(at + 1).toInt();
        arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
    }

    QString keptFolder;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--folder")); at >= 0) {
        keptFolder = QDir(arguments.value(at + 1)).absolutePath();
        arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
        QDir().mkpath(keptFolder);
    }
    QTemporaryDir temporary;
    const QString folder = keptFolder.isEmpty() ? temporary.path() : keptFolder;
    QTextStream out(stdout);
    out << QStringLiteral("%1  %2  %3  %4\n")
               .arg(QStringLiteral("section"), -10)
               .arg(QStringLiteral("persons"), 9)
               .arg(QStringLiteral("step"), -36)
               .arg(QStringLiteral("value"), 12);
    int result = 0;
    for (const BenchSection &section : benchSections()) {
        if (!arguments.isEmpty() && !arguments.contains(section.name))
            continue;
        for (const int size : sizes.isEmpty() ? section.sizes : sizes) {
            section.prepare(size, folder);
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QApplication::applicationFilePath(),
                        {ChildSwitch, section.name, QString::number(size), folder});
            if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
                out << section.name << ": the run for " << size << " persons failed\n";
                result = 1;
                continue;
            }
            for (const QString &line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                const QStringList fields = line.split(QLatin1Char('\t'));
                out << QStringLiteral("%1  %2  %3  %4 %5\n")
                           .arg(section.name, -10)
                           .arg(size, 9)
                           .arg(fields.value(0), -36)
                           .arg(fields.value(1).toDouble(), 12, 'f', fields.value(2) == QLatin1StringView("x") ? 2 : 1)
                           .arg(fields.value(2));
                out.flush();
            }
        }
    }
    return result;
}

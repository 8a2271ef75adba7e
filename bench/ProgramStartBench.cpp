#include "bench/ProgramStartBench.h"

#include "bench/MainListBench.h"
#include "gui/ExitOnFirstPaint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTreeView>

namespace ProgramStartBench {
namespace {
// Settings of this version, so that the start asks nothing: no first-run message, no question
// about a reminder file.
void writeSettings(const QString &configHome)
{
    QDir().mkpath(configHome + QStringLiteral("/Tarnwick"));
    QFile hive(configHome + QStringLiteral("/Tarnwick/Vornelle.reg"));
    if (!hive.open(QIODevice::WriteOnly)
        || hive.write("REGEDIT4\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"
                      "\"Version\"=dword:00055788\r\n\r\n"
                      "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder]\r\n"
                      "\"Warning\"=dword:00000000\r\n"
                      "\"Warning Answer\"=dword:00000000\r\n")
               < 0)
        qFatal("Could not write %s", qPrintable(hive.fileName()));
}

QList<BenchFigure> run(int size, const QString &folder)
{
    QList<BenchFigure> figures;

    const ChildRun empty = measureChild(figures, QStringLiteral("empty Qt window"),
                                        QApplication::applicationFilePath(), {QStringLiteral("--empty-window")}, {});
    // A home of its own: its own settings, and no running instance to hand the file to.
    const QDir home(QDir(folder).filePath(QStringLiteral("start-home")));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeSettings(home.filePath(QStringLiteral("config")));
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vornelle"));
    const ChildRun start = measureChild(figures, QStringLiteral("start to a painted list"), program,
                                        {MainListBench::listFile(size, folder)},
                                        {QStringLiteral("HOME=") + home.path(),
                                         QStringLiteral("XDG_CONFIG_HOME=") + home.filePath(QStringLiteral("config")),
                                         QStringLiteral("XDG_DATA_HOME=") + home.filePath(QStringLiteral("data")),
                                         QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
                                         QStringLiteral("VORNELLE_EXIT_WHEN_SHOWN=1")});
    figures << BenchFigure{size <= 100000 ? QStringLiteral("beyond the empty window (goal <= 300)")
                                          : QStringLiteral("beyond the empty window"),
                           (start.nanoseconds - empty.nanoseconds) / 1e6, QStringLiteral("ms")};
    return figures;
}
} // namespace

BenchSection section()
{
    return {QStringLiteral("start"), {100000, 1000000}, MainListBench::writeListFile, run};
}

int runEmptyWindow()
{
    QMainWindow window;
    auto *view = new QTreeView;
    window.setCentralWidget(view);
    new ExitOnFirstPaint(view->viewport());
    window.show();
    return QApplication::exec();
}
} // namespace ProgramStartBench

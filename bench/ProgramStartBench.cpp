#include "bench/ProgramStartBench.h"

#include "bench/MainListBench.h"
#include "gui/ExitOnFirstPaint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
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

    // A home of its own: its own settings, and no running instance to hand the file to.
    const QDir home(QDir(folder).filePath(QStringLiteral("start-home")));
    QDir().mkpath(home.path());
    // A session's runtime folder is kept in memory (tmpfs): there the instance lock waits for no
    // disk, while the benchmark's folder may well be on one.
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QTemporaryDir runtimeFolder(memory.isDir() && memory.isWritable()
                                          ? memory.filePath() + QStringLiteral("/vornelle-runtime-XXXXXX")
                                          : home.filePath(QStringLiteral("runtime-XXXXXX")));
    const QString runtime = runtimeFolder.path();
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeSettings(home.filePath(QStringLiteral("config")));
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vornelle"));
    const QStringList environment{QStringLiteral("HOME=") + home.path(),
                                  QStringLiteral("XDG_CONFIG_HOME=") + home.filePath(QStringLiteral("config")),
                                  QStringLiteral("XDG_DATA_HOME=") + home.filePath(QStringLiteral("data")),
                                  QStringLiteral("XDG_RUNTIME_DIR=") + runtime,
                                  QStringLiteral("VORNELLE_EXIT_WHEN_SHOWN=1")};
    // The reference starts in the same home and session as the program, so that both find the
    // same configuration (fonts, style, platform) and neither warns about a missing folder.
    const ChildRun empty = measureChild(figures, QStringLiteral("empty Qt window"),
                                        QApplication::applicationFilePath(), {QStringLiteral("--empty-window")},
                                        environment);
    const ChildRun emptyList = measureChild(figures, QStringLiteral("start to the empty list"), program, {}, environment);
    figures << ratioFigure(QStringLiteral("empty list / empty Qt window (goal <= 1.15)"),
                           static_cast<double>(emptyList.nanoseconds), static_cast<double>(empty.nanoseconds))
            << ratioFigure(QStringLiteral("the same in CPU time"), static_cast<double>(emptyList.cpuNanoseconds),
                           static_cast<double>(empty.cpuNanoseconds));
    const ChildRun start = measureChild(figures, QStringLiteral("start to a painted list"), program,
                                        {MainListBench::listFile(size, folder)}, environment);
    const double beyond = (start.nanoseconds - empty.nanoseconds) / 1e6;
    const double beyondCpu = (start.cpuNanoseconds - empty.cpuNanoseconds) / 1e6;
    figures << BenchFigure{QStringLiteral("beyond the empty window"), beyond, QStringLiteral("ms")}
            << BenchFigure{QStringLiteral("beyond the empty window: CPU time"), beyondCpu, QStringLiteral("ms")};
    if (size <= 100000) {
        figures << ratioFigure(QStringLiteral("beyond the empty window / 150 ms (goal <= 1)"), beyond, 150)
                << ratioFigure(QStringLiteral("the same in CPU time"), beyondCpu, 150);
    } else {
        figures << ratioFigure(QStringLiteral("start / 1000 ms (goal <= 1)"), start.nanoseconds / 1e6, 1000)
                << ratioFigure(QStringLiteral("start CPU time / 1000 ms (goal <= 1)"), start.cpuNanoseconds / 1e6, 1000)
                << ratioFigure(QStringLiteral("peak memory / 180 MB (goal <= 1)"), start.peakMemoryMB, 180);
    }
    return figures;
}
} // namespace

BenchSection section()
{
    return {QStringLiteral("start"), {100000, 1000000}, MainListBench::writeListFile, run};
}

int runEmptyWindow()
{
    // What the program's main window is made of, empty: a menu bar, a tool bar, a list of columns
    // and a status bar.
    QMainWindow window;
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QToolBar *tools = window.addToolBar(QStringLiteral("Tools"));
    for (const QString &name : {QStringLiteral("&New"), QStringLiteral("&Open"), QStringLiteral("&Save")})
        tools->addAction(file->addAction(name));
    window.menuBar()->addMenu(QStringLiteral("&Edit"))->addAction(QStringLiteral("&Find"));
    auto *model = new QStandardItemModel(0, 5, &window);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Birthday"), QStringLiteral("E-mail"),
                                      QStringLiteral("Age"), QStringLiteral("Reminder")});
    auto *view = new QTreeView;
    view->setModel(model);
    window.setCentralWidget(view);
    window.statusBar()->showMessage(QStringLiteral("0 persons"));
    new ExitOnFirstPaint(view->viewport());
    window.show();
    return QApplication::exec();
}
} // namespace ProgramStartBench

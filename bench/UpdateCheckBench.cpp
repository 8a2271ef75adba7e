/*
 * Runs three downloads against a local HTTP server that misbehaves: two answer with 100 MB where
 * the limits allow less, and one is a redirect loop. For each it records how long the download
 * took to end and how far resident memory peaked above its level at the start. Each case runs in
 * its own nested event loop, which ends on the Download's finished or failed signal. The memory
 * figures come from the Linux /proc files, and the peak is reset before each download so that it
 * reflects that download only.
 */
#include "bench/UpdateCheckBench.h"

#include "LocalHttpServer.h"
#include "internet/Download.h"
#include "internet/UpdateLimits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>

namespace UpdateCheckBench {
namespace {
// 104 857 600 bytes.
constexpr qint64 HundredMegabytes = 100 * 1024 * 1024;

// Starts the peak resident memory afresh (VmHWM), so that the next peak is the download's own.
void resetPeakMemory()
{
    // If the file cannot be opened, the peak stays as it was, and the figure below then includes
    // earlier peaks.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

double residentMemoryMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    // Gives 0 when no VmRSS line is present.
    return 0;
}

QList<BenchFigure> run(int, const QString &folder)
{
    LocalHttpServer server;
    LocalHttpServer::Response huge{200, {}, HundredMegabytes};
    huge.streamBytes = HundredMegabytes;
    server.serve(QStringLiteral("/huge"), huge);
    // /loop and /again redirect to each other, so following them never reaches an answer.
    server.serve(QStringLiteral("/loop"), {302, "", -1, -1, false, {"Location: /again"}});
    server.serve(QStringLiteral("/again"), {302, "", -1, -1, false, {"Location: /loop"}});

    struct Case
    {
        QString what;
        QString path;
        Download::Limits limits;
        qint64 announced; // -1 into memory
    };
    // The first and last cases go into memory with no file name; the middle one writes to
    // update-file and announces 100 bytes while the server sends 100 MB.
    const QList<Case> cases{
        {QStringLiteral("description answered with 100 MB"), QStringLiteral("/huge"), UpdateLimits::Description, -1},
        {QStringLiteral("file of 100 bytes answered with 100 MB"), QStringLiteral("/huge"), UpdateLimits::File, 100},
        {QStringLiteral("description redirected in a loop"), QStringLiteral("/loop"), UpdateLimits::Description, -1},
    };
    QList<BenchFigure> figures;
    QNetworkAccessManager network;
    for (const Case &check : cases) {
        Download download(network, check.limits);
        QEventLoop loop;
        QObject::connect(&download, &Download::finished, &loop, &QEventLoop::quit);
        QObject::connect(&download, &Download::failed, &loop, &QEventLoop::quit);
        // Resident memory is read before the peak is reset, so the figure is the rise above the
        // level at that point.
        const double before = residentMemoryMB();
        resetPeakMemory();
        QElapsedTimer timer;
        timer.start();
        download.start(server.url(check.path),
                       check.announced < 0 ? QString() : QDir(folder).filePath(QStringLiteral("update-file")),
                       check.announced);
        // Blocks until the download emits finished or failed.
        loop.exec();
        figures << BenchFigure{check.what + QStringLiteral(": ended after"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms")}
                << BenchFigure{check.what + QStringLiteral(": memory above the start (goal < 50)"),
                               peakMemoryMB() - before, QStringLiteral("MB")};
    }
    return figures;
}
} // namespace

BenchSection section()
{
    // One run at size 0, which run ignores, with nothing to prepare.
    return {QStringLiteral("update check"), {0}, [](int, const QString &) {}, run};
}
} // namespace UpdateCheckBench

/*
 * Writes a registry-format hive text of size sibling keys, each holding one Name value. It then
 * times RegistryHive::parse on the file's bytes and serialize on the parsed hive. The file is read
 * into memory before the timer starts, so the figures cover parsing and serializing but not disk
 * access.
 */
#include "bench/SettingsStoreBench.h"

#include "settings/RegistryHive.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace SettingsStoreBench {
namespace {
QString fileOf(int size, const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("settings-%1.reg").arg(size));
}

void prepare(int size, const QString &folder)
{
    // For size 2 the keys end in File0 and File1, each followed by a Name value of "Person 0" or
    // "Person 1" and a blank line.
    QByteArray text = "REGEDIT4\r\n\r\n";
    for (int i = 0; i < size; ++i)
        text += "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder\\File" + QByteArray::number(i)
                + "]\r\n\"Name\"=\"Person " + QByteArray::number(i) + "\"\r\n\r\n";
    QFile file(fileOf(size, folder));
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("Could not write %s", qPrintable(file.fileName()));
}

QList<BenchFigure> run(int size, const QString &folder)
{
    QFile file(fileOf(size, folder));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Could not read %s", qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    QList<BenchFigure> figures;
    QElapsedTimer timer;
    timer.start();
    RegistryHive hive;
    QString error;
    if (!RegistryHive::parse(bytes, hive, error))
        qFatal("Could not parse %s: %s", qPrintable(file.fileName()), qPrintable(error));
    const qint64 readTime = timer.nsecsElapsed();
    figures << BenchFigure{QStringLiteral("read"), readTime / 1e6, QStringLiteral("ms")};
    // Nanoseconds per key: 50 ms over 10 000 keys gives 5000 ns, and a linear reader gives about
    // the same at 100 000.
    figures << BenchFigure{QStringLiteral("read per key"), static_cast<double>(readTime) / size, QStringLiteral("ns")};
    timer.restart();
    const QByteArray written = hive.serialize();
    figures << BenchFigure{QStringLiteral("write"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms")};
    figures << BenchFigure{QStringLiteral("peak memory"), peakMemoryMB(), QStringLiteral("MB")};
    // The serialized text is not compared with the input; only an empty result stops the
    // benchmark.
    if (written.isEmpty())
        qFatal("Nothing written");
    return figures;
}
} // namespace

BenchSection section()
{
    // Runs at 10 000 and 100 000 keys.
    return {QStringLiteral("settings"), {10000, 100000}, prepare, run};
}
} // namespace SettingsStoreBench

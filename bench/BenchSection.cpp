#include "bench/BenchSection.h"

#include "bench/DaySearchBench.h"
#include "bench/FileFormatsBench.h"
#include "bench/MainListBench.h"
#include "bench/ReminderScanBench.h"

#include <QFile>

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

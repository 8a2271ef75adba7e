#include "bench/CliListBench.h"

#include "bench/PeopleGenerator.h"
#include "core/EmailAddress.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>

namespace CliListBench {
namespace {
// The coming command's files: ten of this many persons, and the day it runs on.
constexpr int ComingFiles = 10;
constexpr int ComingSize = 100000;
const QDate ComingToday(2026, 6, 15);
// A text file of one line this long: read in bounded memory, or refused.
constexpr qint64 LongLineBytes = 300LL * 1024 * 1024;

const char *const textKinds[] = {"txt", "skv", "csv"};

QString fileOf(int size, const QString &folder, const char *extension)
{
    return QDir(folder).filePath(QStringLiteral("cli-people-%1.%2").arg(size).arg(QLatin1StringView(extension)));
}

QString comingFileOf(int index, const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("coming-%1.vrn").arg(index));
}

void write(ListFileModule &listFiles, const PeopleList &people, const QString &file)
{
    listFiles.setPeople(people);
    QString name = file;
    if (listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
            != ListFileResult::Success
        || !listFiles.writePeople())
        qFatal("Could not write %s", qPrintable(name));
}

void prepare(int size, const QString &folder)
{
    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    PeopleList people = PeopleGenerator().generate(static_cast<std::size_t>(size));
    // The XML file must hold the same persons in both files, and the XML reader refuses an address
    // that fails the check: those go in both.
    for (std::size_t i = 0; i < people.size(); ++i) {
        if (!isValidEmail(people[i].email))
            people[i].email = QString();
    }
    for (const char *extension : {"vrn", "xml", "txt", "skv", "csv"})
        write(listFiles, people, fileOf(size, folder, extension));

    QFile longLine(QDir(folder).filePath(QStringLiteral("long-line.txt")));
    if (!longLine.open(QIODevice::WriteOnly) || longLine.write("Name\tBirthday\tE-mail\r\nAnna ") < 0)
        qFatal("Could not write the long line");
    const QByteArray block(1 << 20, 'x');
    for (qint64 written = 0; written < LongLineBytes; written += block.size()) {
        if (longLine.write(block) != block.size())
            qFatal("Could not write the long line");
    }
    longLine.close();

    // The same birthdays for remind: one yearly reminder a person.
    QFile remind(QDir(folder).filePath(QStringLiteral("coming.rem")));
    if (!remind.open(QIODevice::WriteOnly))
        qFatal("Could not write the remind file");
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int f = 0; f < ComingFiles; ++f) {
        const PeopleList coming = PeopleGenerator(1000 + f).generate(ComingSize);
        write(listFiles, coming, comingFileOf(f, folder));
        QByteArray lines;
        for (std::size_t i = 0; i < coming.size(); ++i) {
            const QDate born = DateValues::toDate(coming.birthdate(i));
            lines += "REM " + QByteArray::number(born.day()) + ' ' + months[born.month() - 1] + " MSG "
                     + coming.name(i).toUtf8().replace('%', "%%") + " (" + QByteArray::number(born.year()) + ")%\n";
        }
        if (remind.write(lines) != lines.size())
            qFatal("Could not write the remind file");
    }
}

// The run of three that took the least CPU time: on a machine others share, the CPU time a
// program takes is steadier than its time on the clock. Its time and CPU time (to the
// microsecond), and the peak memory of one more run, are added to `figures`.
ChildRun measure(QList<BenchFigure> &figures, const QString &what, const QString &program,
                 const QStringList &arguments, const QStringList &environment, int exitCode = 0)
{
    ChildRun best;
    for (int run = 0; run < 3; ++run) {
        const ChildRun next = runChild(program, arguments, environment, ChildMeasure::ProcessorTime);
        if (next.exitCode != exitCode)
            qFatal("%s ended with exit status %d", qPrintable(what), next.exitCode);
        if (run == 0 || next.cpuNanoseconds < best.cpuNanoseconds)
            best = next;
    }
    const ChildRun peak = runChild(program, arguments, environment);
    if (peak.exitCode != exitCode)
        qFatal("%s ended with exit status %d", qPrintable(what), peak.exitCode);
    best.peakMemoryMB = peak.peakMemoryMB;
    figures << BenchFigure{what + QStringLiteral(" (least CPU of 3)"), best.cpuNanoseconds / 1e6, QStringLiteral("ms CPU")}
            << BenchFigure{what + QStringLiteral(": its time"), best.nanoseconds / 1e6, QStringLiteral("ms")}
            << BenchFigure{what + QStringLiteral(": peak memory"), best.peakMemoryMB, QStringLiteral("MB")};
    return best;
}

// The CPU time of reading the file whole through the list-file module, least of three.
qint64 readCpu(const QString &file, int size)
{
    qint64 best = 0;
    for (int run = 0; run < 3; ++run) {
        Languages languages;
        RecordingMessenger messenger;
        NeutralListFileServices listFilesServices(languages, messenger);
        ListFileModule listFiles(languages, messenger, listFilesServices.services());
        QString name = file;
        const qint64 start = processCpuNanoseconds();
        const bool read = listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                              == ListFileResult::Success
                          && listFiles.readPeople(name, false);
        const qint64 used = processCpuNanoseconds() - start;
        if (!read || listFiles.people().size() != static_cast<std::size_t>(size))
            qFatal("Could not read %s", qPrintable(file));
        if (run == 0 || used < best)
            best = used;
    }
    return best;
}

QList<BenchFigure> run(int size, const QString &folder)
{
    const QString cli = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("vornelle-cli"));
    const QStringList settings{QStringLiteral("XDG_CONFIG_HOME=") + QDir(folder).filePath(QStringLiteral("cli-config"))};
    QList<BenchFigure> figures;
    // Held against the clock only when a reference used no measurable CPU time at all.
    const auto ratio = [&](const QString &what, const ChildRun &run, const ChildRun &anchor) {
        if (anchor.cpuNanoseconds > 0)
            figures << BenchFigure{what, static_cast<double>(run.cpuNanoseconds) / static_cast<double>(anchor.cpuNanoseconds),
                                   QStringLiteral("x CPU")};
        else
            figures << BenchFigure{what, static_cast<double>(run.nanoseconds) / static_cast<double>(anchor.nanoseconds),
                                   QStringLiteral("x time")};
    };

    const QString native = fileOf(size, folder, "vrn");
    const ChildRun cat = measure(figures, QStringLiteral("cat .vrn"), QStringLiteral("cat"), {native}, {});
    const ChildRun listNative =
        measure(figures, QStringLiteral("vornelle-cli list .vrn"), cli, {QStringLiteral("list"), native}, settings);
    ratio(QStringLiteral("list .vrn / cat (goal <= 8, memory <= 40 MB)"), listNative, cat);

    const QString xml = fileOf(size, folder, "xml");
    const ChildRun xmllint = measure(figures, QStringLiteral("xmllint --stream --valid"), QStringLiteral("xmllint"),
                                     {QStringLiteral("--stream"), QStringLiteral("--valid"), QStringLiteral("--noout"), xml},
                                     {});
    const ChildRun listXml =
        measure(figures, QStringLiteral("vornelle-cli list .xml"), cli, {QStringLiteral("list"), xml}, settings);
    ratio(QStringLiteral("list .xml / xmllint (goal <= 1.3)"), listXml, xmllint);

    // The text kinds read whole, beside the native read of the same persons.
    const double nativeRead = static_cast<double>(readCpu(native, size));
    figures << BenchFigure{QStringLiteral("native read (least CPU of 3)"), nativeRead / 1e6, QStringLiteral("ms CPU")};
    for (const char *extension : textKinds) {
        const double read = static_cast<double>(readCpu(fileOf(size, folder, extension), size));
        figures << BenchFigure{QStringLiteral(".%1 read (least CPU of 3)").arg(QLatin1StringView(extension)), read / 1e6,
                               QStringLiteral("ms CPU")}
                << BenchFigure{QStringLiteral(".%1 read / native read (goal <= 3)").arg(QLatin1StringView(extension)),
                               read / nativeRead, QStringLiteral("x CPU")};
    }

    // One line of 300 MB: refused (exit status 2) in little memory.
    measure(figures, QStringLiteral("list of a 300 MB line (refused; goal < 100 MB)"), cli,
            {QStringLiteral("list"), QDir(folder).filePath(QStringLiteral("long-line.txt"))}, settings, 2);

    // The coming birthdays of ten files beside remind listing the same ten days (two passed, today,
    // seven ahead) of the same birthdays: `remind -q -r FILE FIRST-DAY *10`.
    QStringList coming{QStringLiteral("coming"), QStringLiteral("--today"), ComingToday.toString(Qt::ISODate)};
    for (int f = 0; f < ComingFiles; ++f)
        coming << comingFileOf(f, folder);
    const ChildRun remind =
        measure(figures, QStringLiteral("remind -q -r FILE (10 days)"), QStringLiteral("remind"),
                {QStringLiteral("-q"), QStringLiteral("-r"), QDir(folder).filePath(QStringLiteral("coming.rem")),
                 ComingToday.addDays(-2).toString(Qt::ISODate), QStringLiteral("*10")},
                {});
    const ChildRun comingRun = measure(figures, QStringLiteral("vornelle-cli coming 10 x 100,000"), cli, coming, settings);
    figures << BenchFigure{QStringLiteral("coming / remind (goal <= 15 %)"),
                           100.0 * static_cast<double>(comingRun.cpuNanoseconds)
                               / static_cast<double>(remind.cpuNanoseconds),
                           QStringLiteral("% CPU")};
    return figures;
}
} // namespace

BenchSection section()
{
    return {QStringLiteral("cli list"), {1000000}, prepare, run};
}
} // namespace CliListBench

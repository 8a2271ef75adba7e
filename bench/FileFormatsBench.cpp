/*
 * Builds one benchmark section per list-file kind. In its prepare step each section writes
 * generated persons to a file of that kind. In its run step it measures the file size, a read, a
 * write of a copy and the peak memory. Every read and write goes through a fresh ListFileModule
 * with its own Languages, RecordingMessenger and NeutralListFileServices, so nothing carries over
 * between steps. For the three text kinds, prepare also writes the same persons as a native file,
 * and run compares the text read against that native read over three alternating runs. Any failed
 * read or write ends the process through qFatal.
 */
#include "bench/FileFormatsBench.h"

#include "bench/PeopleGenerator.h"
#include "core/EmailAddress.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace FileFormatsBench {
namespace {
// One list-file kind: section names the benchmark section, and extension ends every file name of
// the kind, from which listFileKindOfFile takes the kind the module opens.
struct Kind
{
    const char *section;
    const char *extension;
    // A text kind, held against the native read of the same persons.
    bool text = false;
};

// The native kind is named on its own because the text kinds' sections write and read its file as
// their reference.
constexpr Kind native{"native", "vrn"};
// sections() returns the sections in this order; text is set only for the three separated-value
// kinds.
constexpr Kind kinds[] = {native, {"tab", "txt", true}, {"semicolon", "skv", true}, {"comma", "csv", true},
                          {"xml", "xml"}, {"vcard", "vcf"}};

// Joins size, variant and extension: size 10000, variant "-copy" and the csv kind give
// people-10000-copy.csv in folder, and the empty default variant gives people-10000.csv.
QString fileOf(const Kind &kind, int size, const QString &folder, const char *variant = "")
{
    return QDir(folder).filePath(QStringLiteral("people-%1%2.%3").arg(size).arg(QLatin1StringView(variant),
                                                                                QLatin1StringView(kind.extension)));
}

// True only when the file opens for writing and the module's current persons are written; && skips
// writePeople when the open fails.
bool writeList(ListFileModule &listFiles, const QString &file)
{
    QString name = file;
    return listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
               == ListFileResult::Success
           && listFiles.writePeople();
}

// The time and the processor time of reading `file` with a module of its own, in nanoseconds; the
// list read must hold `size` persons.
struct ReadTimes
{
    // Wall-clock nanoseconds from QElapsedTimer, covering both the open and the read.
    qint64 clock = 0;
    // Processor nanoseconds of this thread over the same span, from threadCpuNanoseconds.
    qint64 cpu = 0;
};

// Each call builds its own module stack, so no run finds persons or state left by an earlier one.
ReadTimes readTimes(const QString &file, int size)
{
    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    QString name = file;
    QElapsedTimer timer;
    timer.start();
    const qint64 before = threadCpuNanoseconds();
    const bool read = listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                          == ListFileResult::Success
                      && listFiles.readPeople(name, false);
    // Both times are taken before the check below, so the size comparison and any failure message
    // stay outside the measurement.
    const ReadTimes times{timer.nsecsElapsed(), threadCpuNanoseconds() - before};
    // A failed read, or a count other than size, ends the process with the messenger's last text.
    if (!read || listFiles.people().size() != static_cast<std::size_t>(size))
        qFatal("Could not read %s: %s", qPrintable(file), qPrintable(messenger.lastText()));
    return times;
}

// The prepare and run lambdas capture the kind by value; the section runs at 10 000, 100 000 and 1
// 000 000 persons.
BenchSection sectionOf(const Kind &kind)
{
    BenchSection section;
    section.name = QLatin1StringView(kind.section);
    section.sizes = {10000, 100000, 1000000};
    section.prepare = [kind](int size, const QString &folder) {
        Languages languages;
        RecordingMessenger messenger;
        NeutralListFileServices listFilesServices(languages, messenger);
        ListFileModule listFiles(languages, messenger, listFilesServices.services());
        // The generator's default seed gives the same persons for the same size in every call, so
        // the files of all kinds hold one list.
        PeopleList people = PeopleGenerator().generate(static_cast<std::size_t>(size));
        // The XML reader refuses an address that fails the check; the other kinds keep what they read.
        if (QLatin1StringView(kind.extension) == QLatin1StringView("xml")) {
            for (std::size_t i = 0; i < people.size(); ++i) {
                if (!isValidEmail(people[i].email))
                    people[i].email = QString();
            }
        }
        // From here the module holds the persons, and both writes below use them.
        listFiles.setPeople(std::move(people));
        if (!writeList(listFiles, fileOf(kind, size, folder)))
            qFatal("Could not write %s", qPrintable(fileOf(kind, size, folder)));
        // The same persons in the native file, for the text kinds' reference.
        if (kind.text && !writeList(listFiles, fileOf(native, size, folder)))
            qFatal("Could not write %s", qPrintable(fileOf(native, size, folder)));
    };
    // Each run starts from a fresh module, reads the prepared file, then writes it back under the
    // -copy name.
    section.run = [kind](int size, const QString &folder) {
        Languages languages;
        RecordingMessenger messenger;
        NeutralListFileServices listFilesServices(languages, messenger);
        ListFileModule listFiles(languages, messenger, listFilesServices.services());
        QList<BenchFigure> figures;
        QString name = fileOf(kind, size, folder);
        // Bytes divided by 1048576 give mebibytes: a 5 242 880-byte file reports 5.0.
        figures << BenchFigure{QStringLiteral("file size"), QFileInfo(name).size() / 1048576.0, QStringLiteral("MB")};

        QElapsedTimer timer;
        timer.start();
        const bool read = listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                              == ListFileResult::Success
                          && listFiles.readPeople(name, false);
        // Only the open and the read fall inside readTime; the check and its message come after
        // it.
        const qint64 readTime = timer.nsecsElapsed();
        if (!read || listFiles.people().size() != static_cast<std::size_t>(size))
            qFatal("Could not read %s: %s", qPrintable(fileOf(kind, size, folder)), qPrintable(messenger.lastText()));
        figures << BenchFigure{QStringLiteral("read"), readTime / 1e6, QStringLiteral("ms")};
        // Taken before the write, so this figure covers the read and what came before it.
        figures << BenchFigure{QStringLiteral("peak memory after read"), peakMemoryMB(), QStringLiteral("MB")};

        timer.restart();
        // The copy goes to a separate name, so the prepared file stays intact for the text
        // comparison below.
        if (!writeList(listFiles, fileOf(kind, size, folder, "-copy")))
            qFatal("Could not write the copy");
        figures << BenchFigure{QStringLiteral("write"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms")};
        figures << BenchFigure{QStringLiteral("peak memory"), peakMemoryMB(), QStringLiteral("MB")};
        // The copy is removed right after the timing; only the prepared files stay in the folder.
        QFile::remove(fileOf(kind, size, folder, "-copy"));

        if (kind.text) {
            // The text read beside the native read of the same persons: the least of three
            // alternating runs of each, by the clock and in the processor time of this thread
            // (steadier than the clock on a shared machine).
            ReadTimes textRead;
            ReadTimes nativeRead;
            // Takes the smaller clock time and the smaller CPU time independently, so the two
            // halves of a result can come from different runs.
            const auto least = [](const ReadTimes &a, const ReadTimes &b) {
                return ReadTimes{std::min(a.clock, b.clock), std::min(a.cpu, b.cpu)};
            };
            // Native and text reads alternate within each run, so a slow spell on the machine
            // touches both rather than one.
            for (int run = 0; run < 3; ++run) {
                const ReadTimes nativeRun = readTimes(fileOf(native, size, folder), size);
                const ReadTimes textRun = readTimes(fileOf(kind, size, folder), size);
                // Run 0 seeds the results, because the default ReadTimes hold zeros that a minimum
                // would keep.
                nativeRead = run == 0 ? nativeRun : least(nativeRead, nativeRun);
                textRead = run == 0 ? textRun : least(textRead, textRun);
            }
            const QString ms = QStringLiteral("ms");
            // ratioFigure gets the text time first and the native time second. For example, a 90
            // ms text read against a 30 ms native read is the 3 that the label sets as the goal.
            figures << BenchFigure{QStringLiteral("read, least of 3"), textRead.clock / 1e6, ms}
                    << BenchFigure{QStringLiteral("native read, least of 3"), nativeRead.clock / 1e6, ms}
                    << ratioFigure(QStringLiteral("read / native read (goal <= 3)"),
                                   static_cast<double>(textRead.clock), static_cast<double>(nativeRead.clock))
                    << BenchFigure{QStringLiteral("read CPU"), textRead.cpu / 1e6, ms}
                    << BenchFigure{QStringLiteral("native read CPU"), nativeRead.cpu / 1e6, ms}
                    << ratioFigure(QStringLiteral("the same in CPU time"), static_cast<double>(textRead.cpu),
                                   static_cast<double>(nativeRead.cpu));
        }
        return figures;
    };
    return section;
}
} // namespace

QList<BenchSection> sections()
{
    QList<BenchSection> sections;
    // One section per entry of kinds, six in all, in the same order.
    for (const Kind &kind : kinds)
        sections << sectionOf(kind);
    return sections;
}
} // namespace FileFormatsBench

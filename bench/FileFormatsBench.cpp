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
struct Kind
{
    const char *section;
    const char *extension;
    // A text kind, held against the native read of the same persons.
    bool text = false;
};

constexpr Kind native{"native", "vrn"};
constexpr Kind kinds[] = {native, {"tab", "txt", true}, {"semicolon", "skv", true}, {"comma", "csv", true},
                          {"xml", "xml"}, {"vcard", "vcf"}};

QString fileOf(const Kind &kind, int size, const QString &folder, const char *variant = "")
{
    return QDir(folder).filePath(QStringLiteral("people-%1%2.%3").arg(size).arg(QLatin1StringView(variant),
                                                                                QLatin1StringView(kind.extension)));
}

bool writeList(ListFileModule &listFiles, const QString &file)
{
    QString name = file;
    return listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Write)
               == ListFileResult::Success
           && listFiles.writePeople();
}

// The processor time of reading `file` with a module of its own, in nanoseconds; the list read
// must hold `size` persons.
qint64 readCpu(const QString &file, int size)
{
    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    QString name = file;
    const qint64 before = threadCpuNanoseconds();
    const bool read = listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                          == ListFileResult::Success
                      && listFiles.readPeople(name, false);
    const qint64 cpu = threadCpuNanoseconds() - before;
    if (!read || listFiles.people().size() != static_cast<std::size_t>(size))
        qFatal("Could not read %s: %s", qPrintable(file), qPrintable(messenger.lastText()));
    return cpu;
}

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
        PeopleList people = PeopleGenerator().generate(static_cast<std::size_t>(size));
        // The XML reader refuses an address that fails the check; the other kinds keep what they read.
        if (QLatin1StringView(kind.extension) == QLatin1StringView("xml")) {
            for (std::size_t i = 0; i < people.size(); ++i) {
                if (!isValidEmail(people[i].email))
                    people[i].email = QString();
            }
        }
        listFiles.setPeople(std::move(people));
        if (!writeList(listFiles, fileOf(kind, size, folder)))
            qFatal("Could not write %s", qPrintable(fileOf(kind, size, folder)));
        // The same persons in the native file, for the text kinds' reference.
        if (kind.text && !writeList(listFiles, fileOf(native, size, folder)))
            qFatal("Could not write %s", qPrintable(fileOf(native, size, folder)));
    };
    section.run = [kind](int size, const QString &folder) {
        Languages languages;
        RecordingMessenger messenger;
        NeutralListFileServices listFilesServices(languages, messenger);
        ListFileModule listFiles(languages, messenger, listFilesServices.services());
        QList<BenchFigure> figures;
        QString name = fileOf(kind, size, folder);
        figures << BenchFigure{QStringLiteral("file size"), QFileInfo(name).size() / 1048576.0, QStringLiteral("MB")};

        QElapsedTimer timer;
        timer.start();
        const bool read = listFiles.openListFile(ListFileModule::listFileKindOfFile(name), name, ListFileAccess::Read)
                              == ListFileResult::Success
                          && listFiles.readPeople(name, false);
        const qint64 readTime = timer.nsecsElapsed();
        if (!read || listFiles.people().size() != static_cast<std::size_t>(size))
            qFatal("Could not read %s: %s", qPrintable(fileOf(kind, size, folder)), qPrintable(messenger.lastText()));
        figures << BenchFigure{QStringLiteral("read"), readTime / 1e6, QStringLiteral("ms")};
        figures << BenchFigure{QStringLiteral("peak memory after read"), peakMemoryMB(), QStringLiteral("MB")};

        timer.restart();
        if (!writeList(listFiles, fileOf(kind, size, folder, "-copy")))
            qFatal("Could not write the copy");
        figures << BenchFigure{QStringLiteral("write"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms")};
        figures << BenchFigure{QStringLiteral("peak memory"), peakMemoryMB(), QStringLiteral("MB")};
        QFile::remove(fileOf(kind, size, folder, "-copy"));

        if (kind.text) {
            // The text read beside the native read of the same persons, in the processor time of
            // this thread (steadier than the clock on a shared machine): the least of three
            // alternating runs of each.
            qint64 textCpu = 0;
            qint64 nativeCpu = 0;
            for (int run = 0; run < 3; ++run) {
                const qint64 nativeRun = readCpu(fileOf(native, size, folder), size);
                const qint64 textRun = readCpu(fileOf(kind, size, folder), size);
                nativeCpu = run == 0 ? nativeRun : std::min(nativeCpu, nativeRun);
                textCpu = run == 0 ? textRun : std::min(textCpu, textRun);
            }
            figures << BenchFigure{QStringLiteral("read CPU"), textCpu / 1e6, QStringLiteral("ms")}
                    << BenchFigure{QStringLiteral("native read CPU"), nativeCpu / 1e6, QStringLiteral("ms")}
                    << ratioFigure(QStringLiteral("read / native read (goal <= 3)"), static_cast<double>(textCpu),
                                   static_cast<double>(nativeCpu));
        }
        return figures;
    };
    return section;
}
} // namespace

QList<BenchSection> sections()
{
    QList<BenchSection> sections;
    for (const Kind &kind : kinds)
        sections << sectionOf(kind);
    return sections;
}
} // namespace FileFormatsBench

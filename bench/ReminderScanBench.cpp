/*
 * Measures the reminder scan over ten generated native files that together hold size persons.
 * prepare writes the files from one generator, so each file takes the next part of the sequence
 * rather than a repeat of the same persons. run times the command-line tool's coming command on
 * all the files. It then times the program's ReminderScan on the same files with a fixed today,
 * counting hits through a ReminderWindow that only records how many it was shown. NoOptions
 * answers the options-dialog request with nothing.
 */
#include "bench/ReminderScanBench.h"

#include "bench/PeopleGenerator.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"
#include "reminders/OptionsDialogOpener.h"
#include "reminders/ReminderBookkeeping.h"
#include "reminders/ReminderScan.h"
#include "reminders/ReminderWindow.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

namespace ReminderScanBench {
namespace {
constexpr int Files = 10;
const QDate Today(2026, 12, 30); // the window runs over the year end

// For size 10000 this gives reminder-10000-0.vrn to reminder-10000-9.vrn in folder.
QStringList filesOf(int size, const QString &folder)
{
    QStringList files;
    for (int f = 0; f < Files; ++f)
        files << QDir(folder).filePath(QStringLiteral("reminder-%1-%2.vrn").arg(size).arg(f));
    return files;
}

// Replaces the reminder dialog for the scan: it keeps only the number of hits and ignores closing
// and restoring.
class CountingWindow : public ReminderWindow
{
public:
    qsizetype hits = 0;
    // Each call overwrites hits, so after the scan it holds the size of the last list shown; it
    // stays 0 if no dialog is shown.
    void showReminderDialog(const ReminderHits &found, bool) override { hits = found.size(); }
    void closeReminderDialog() override {}
    void restoreReminderDialog() override {}
};

class NoOptions : public OptionsDialogOpener
{
public:
    // Does nothing, so the scan never opens an options dialog here.
    void showOptionsDialog(const QString &) override {}
};

void prepare(int size, const QString &folder)
{
    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    // One generator for all the files, so each file continues the sequence where the previous one
    // stopped.
    PeopleGenerator generator;
    for (const QString &file : filesOf(size, folder)) {
        // size / Files persons a file, 1000 each for size 10000; the sizes this section uses
        // divide by 10 exactly.
        listFiles.setPeople(generator.generate(static_cast<std::size_t>(size / Files)));
        QString name = file;
        if (listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Write)
                != ListFileResult::Success
            || !listFiles.writePeople())
            qFatal("Could not write %s", qPrintable(file));
    }
}

QList<BenchFigure> run(int size, const QString &folder)
{
    QList<BenchFigure> figures;
    const QStringList files = filesOf(size, folder);

    // vornelle-cli coming, as a user runs it, with settings of its own.
    const CliRun cli =
        runCli(folder, QStringList{QStringLiteral("coming"), QStringLiteral("--today"), Today.toString(Qt::ISODate)}
                           + files);
    const qint64 cliTime = cli.nanoseconds;
    // The hits of the command-line run are counted as the newlines in its output.
    const qsizetype cliLines = cli.output.count('\n');
    figures << BenchFigure{QStringLiteral("vornelle-cli coming (whole run)"), cliTime / 1e6, QStringLiteral("ms")};
    figures << BenchFigure{QStringLiteral("vornelle-cli coming hits"), double(cliLines), QString()};

    // The program's scan, everybody reminded, 7 days ahead and 2 back.
    const Clock clock(Today);
    Languages languages;
    RecordingMessenger messenger;
    // A store file of its own in the bench folder.
    RegistryStore store(QDir(folder).filePath(QStringLiteral("scan.reg")), clock);
    Settings settings(QCoreApplication::applicationDirPath());
    settings.setValue<Setting::SaveSettings>(false);
    settings.setValue<Setting::RemindEverybody>(true);
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    ReminderBookkeeping bookkeeping(store, settings, clock, languages, messenger);
    // The scan is given the same ten files that the command-line run read.
    bookkeeping.setReminderFiles(files);
    CountingWindow window;
    NoOptions options;
    ReminderScan scan(bookkeeping, settings, clock, languages, messenger, listFiles, window, options);
    QElapsedTimer timer;
    // The timer starts after everything is built, so only checkReminder is measured.
    timer.start();
    scan.checkReminder(true, true, false, false);
    figures << BenchFigure{QStringLiteral("scan (10 files)"), timer.nsecsElapsed() / 1e6, QStringLiteral("ms")};
    // Set beside the command-line hit count above, this shows whether both paths found the same
    // number.
    figures << BenchFigure{QStringLiteral("scan hits"), double(window.hits), QString()};
    figures << BenchFigure{QStringLiteral("peak memory"), peakMemoryMB(), QStringLiteral("MB")};
    return figures;
}
} // namespace

BenchSection section()
{
    // Runs at 10 000, 100 000 and 1 000 000 persons in all, spread over the ten files.
    return {QStringLiteral("scan"), {10000, 100000, 1000000}, prepare, run};
}
} // namespace ReminderScanBench

/*
 * Measures a birthday search over a range of days across ten generated native files. The search
 * runs first through vornelle-cli as a child process, then in this process through the day search
 * dialog, whose query button is clicked under a timer. prepare writes the files. run builds the
 * dialog's collaborators around a clock fixed at one day, so the ranges fall the same way on every
 * run. The search reuses one dialog, and its result count is read after each timed click.
 */
#include "bench/DaySearchBench.h"

#include "bench/PeopleGenerator.h"
#include "core/Clock.h"
#include "core/DateText.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "gui/listview/SortableListView.h"
#include "gui/search/DaySearchDialog.h"
#include "languages/Languages.h"
#include "reminders/ReminderBookkeeping.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

namespace DaySearchBench {
namespace {
constexpr int Files = 10;
// A fixed day in mid-December lets the 12-20 to 01-10 range cross the year end. December 20–31
// gives 12 days and January 1–10 gives 10, for 22 in all.
const QDate Today(2026, 12, 15);

// The names carry both the size and the index, so files written for different sizes do not
// overwrite each other.
QStringList filesOf(int size, const QString &folder)
{
    QStringList files;
    for (int f = 0; f < Files; ++f)
        files << QDir(folder).filePath(QStringLiteral("search-%1-%2.vrn").arg(size).arg(f));
    return files;
}

void prepare(int size, const QString &folder)
{
    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    PeopleGenerator generator;
    for (const QString &file : filesOf(size, folder)) {
        listFiles.setPeople(generator.generate(static_cast<std::size_t>(size)));
        QString name = file;
        // Each file is written in the native format whatever its name, and a failed write ends the
        // benchmark.
        if (listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Write) != ListFileResult::Success
            || !listFiles.writePeople())
            qFatal("Could not write %s", qPrintable(file));
    }
}

// One search through the dialog: the files read, the days searched, the rows shown and sorted.
BenchFigure dialogSearch(DaySearchDialog &dialog, const QString &step, const QString &from, const QString &to,
                         qsizetype &hits)
{
    dialog.findChild<QLineEdit *>(QStringLiteral("dfFromDate"))->setText(from);
    dialog.findChild<QLineEdit *>(QStringLiteral("dfToDate"))->setText(to);
    QElapsedTimer timer;
    timer.start();
    // Only the click is timed, not the filling in of the dates.
    dialog.findChild<QPushButton *>(QStringLiteral("pbQuery"))->click();
    const double elapsed = timer.nsecsElapsed() / 1e6;
    // The hits are counted after the timer has been read, so counting stays out of the figure.
    hits = dialog.results()->items()->count();
    return {step, elapsed, QStringLiteral("ms")};
}

QList<BenchFigure> run(int size, const QString &folder)
{
    QList<BenchFigure> figures;
    const QStringList files = filesOf(size, folder);

    // The CLI takes month-day with hyphens, where the dialog below takes slashes. Its time
    // includes starting the process.
    const qint64 cliTime = runCli(folder, QStringList{QStringLiteral("search"), QStringLiteral("--today"),
                                                      Today.toString(Qt::ISODate), QStringLiteral("--from"),
                                                      QStringLiteral("12-20"), QStringLiteral("--to"),
                                                      QStringLiteral("01-10")}
                                              + files)
                               .nanoseconds;
    figures << BenchFigure{QStringLiteral("vornelle-cli search 22 days (run)"), cliTime / 1e6, QStringLiteral("ms")};

    const Clock clock(Today);
    Languages languages;
    RecordingMessenger messenger;
    RegistryStore store(QDir(folder).filePath(QStringLiteral("search.reg")), clock);
    Settings settings(QCoreApplication::applicationDirPath());
    // Settings are not saved, so the benchmark does not write them back.
    settings.setValue<Setting::SaveSettings>(false);
    ReminderBookkeeping reminders(store, settings, clock, languages, messenger);
    RegionalSettings regional(languages);
    // The regional settings are normalised before DateText reads the current ones.
    regional.normaliseRegionalSettings();
    bool showCalendarWarning = false;
    const DateText dateText(regional.current(), clock, languages, messenger, showCalendarWarning);
    DaySearchDialog dialog({languages, regional, clock, messenger, reminders, dateText});
    dialog.addFiles(files);

    qsizetype hits = 0;
    // An empty "to" date makes this a search for the single day.
    figures << dialogSearch(dialog, QStringLiteral("dialog, one day"), QStringLiteral("12/24"), QString(), hits);
    figures << BenchFigure{QStringLiteral("dialog, one day hits"), double(hits), QString()};
    figures << dialogSearch(dialog, QStringLiteral("dialog, 22 days over the year end"), QStringLiteral("12/20"),
                            QStringLiteral("01/10"), hits);
    figures << BenchFigure{QStringLiteral("dialog, 22 days hits"), double(hits), QString()};
    // The CLI ran as a child process, so this peak covers only the dialog and its files.
    figures << BenchFigure{QStringLiteral("peak memory"), peakMemoryMB(), QStringLiteral("MB")};
    return figures;
}
} // namespace

BenchSection section()
{
    // Each size uses ten files, so the dialog searches 100,000 and 1,000,000 persons in all.
    return {QStringLiteral("day search"), {10000, 100000}, prepare, run};
}
} // namespace DaySearchBench

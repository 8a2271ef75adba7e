/*
 * Measures the main window on a generated native list. writeListFile prepares the file. run opens
 * the file in a shown MainWindow and times, in turn, the open, a sort by each column and each
 * birthday order, a scroll to the end, a day change and finally the reader alone. Every step goes
 * through one timing lambda that waits until the list is repainted and any unfinished sort has
 * completed, and records both wall time and window-thread CPU time. The locale, the date and the
 * settings are fixed. A wrong row count at the end stops the benchmark.
 */
#include "bench/MainListBench.h"

#include "bench/PeopleGenerator.h"
#include "core/Age.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "core/RegionalSettings.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "languages/Languages.h"
#include "gui/listview/SortableListView.h"
#include "gui/mainwindow/MainWindow.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

namespace MainListBench {
// Gives people-100000.vrn in folder for size 100000; writeListFile and the open step both use this
// one name.
QString listFile(int size, const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("people-%1.vrn").arg(size));
}

// Writes size generated persons as a native list file, stopping the process if the open or the
// write fails.
void writeListFile(int size, const QString &folder)
{
    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    listFiles.setPeople(PeopleGenerator().generate(static_cast<std::size_t>(size)));
    QString name = listFile(size, folder);
    if (listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Write)
            != ListFileResult::Success
        || !listFiles.writePeople())
        qFatal("Could not write %s", qPrintable(name));
}

namespace {
QList<BenchFigure> run(int size, const QString &folder)
{
    // Swedish collation: names with letters beyond ASCII sort as a Swedish user sees them.
    QLocale::setDefault(QLocale(QLocale::Swedish, QLocale::Sweden));
    // A fixed date keeps ages, next birthdays and the day-change step the same from one run to
    // another.
    const Clock clock(QDate(2026, 5, 10));
    Languages languages;
    RecordingMessenger messenger;
    RegionalSettings regional(languages);
    regional.normaliseRegionalSettings(QLocale(QLocale::Swedish, QLocale::Sweden));
    // A store file per size in the bench folder, so runs of different sizes do not share one.
    RegistryStore store(QDir(folder).filePath(QStringLiteral("bench-%1.reg").arg(size)), clock);
    Settings settings(QApplication::applicationDirPath());
    settings.setValue<Setting::SaveSettings>(false);
    NeutralListFileServices listFilesServices(languages, messenger);
    ListFileModule listFiles(languages, messenger, listFilesServices.services());
    MainWindow window({languages, regional, settings, store, listFiles, clock, messenger});
    window.resize(1000, 700);
    window.show();
    // The window is shown and its pending events handled before any timing, so the first step does
    // not pay for the window's own first paint.
    QApplication::processEvents();

    SortableListView *list = window.list();
    QList<BenchFigure> figures;
    // Each step ends when the list is painted again; besides the wall time, the processor time of
    // the window thread, which others on the machine do not lengthen. Returns that time in ms.
    const auto timed = [&](const QString &step, const std::function<void()> &work) {
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuBefore = threadCpuNanoseconds();
        work();
        // Queued events go first; repaint() then paints the viewport at once instead of scheduling
        // it.
        QApplication::processEvents();
        list->viewport()->repaint();
        // A sort that put the first screen in place first ends with the rest of the rows.
        while (list->sortUnfinished())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The CPU time covers the work, the events and the repaint; nanoseconds divided by 1e6
        // give milliseconds.
        const double cpu = (threadCpuNanoseconds() - cpuBefore) / 1e6;
        figures.append({step, static_cast<double>(timer.nsecsElapsed()) / 1e6, QStringLiteral("ms")});
        figures.append({step + QStringLiteral(": window thread CPU"), cpu, QStringLiteral("ms")});
        return cpu;
    };

    const QString file = listFile(size, folder);
    // A file the window cannot open stops the process, since every later step would otherwise
    // measure an empty list.
    timed(QStringLiteral("open (read, fill, sort by name)"), [&]() {
        if (!window.openFile(file))
            qFatal("Could not open %s", qPrintable(file));
    });
    // Sorting by another column: the birthdays, then the names again.
    const double byBirthday = timed(QStringLiteral("sort by birthday (by year)"),
                                    [&]() { window.arrangeBy(MainWindow::BirthdayColumn); });
    // Sorting by name right after the birthday sort forces a real change of order, not a repeat of
    // the open's sort.
    const double byName = timed(QStringLiteral("sort by name"), [&]() { window.arrangeBy(MainWindow::NameColumn); });
    // Each ratio divides the sort's CPU milliseconds by 400: 320 ms gives 0.8, under the goal of
    // 1.
    figures << ratioFigure(QStringLiteral("birthday sort CPU / 400 ms (goal <= 1)"), byBirthday, 400)
            << ratioFigure(QStringLiteral("name sort CPU / 400 ms (goal <= 1)"), byName, 400);
    // A second arrangeBy on the name column straight after the first; the label counts on it
    // reversing the order.
    timed(QStringLiteral("sort by name (reversed)"), [&]() { window.arrangeBy(MainWindow::NameColumn); });
    // Labels for the columns from EmailColumn up to ColumnCount, in that order; a column added in
    // that range needs a label here.
    static const char *const columns[] = {"e-mail", "age", "reminder"};
    for (int column = MainWindow::EmailColumn; column < MainWindow::ColumnCount; ++column) {
        timed(QStringLiteral("sort by %1").arg(QLatin1StringView(columns[column - MainWindow::EmailColumn])),
              [&]() { window.arrangeBy(column); });
    }
    timed(QStringLiteral("sort by birthday (by month)"), [&]() { window.sortByDate(SortDate::ByMonthAndDay); });
    timed(QStringLiteral("sort by birthday (next birthday)"), [&]() { window.sortByDate(SortDate::ByNextBirthday); });
    timed(QStringLiteral("scroll to the end"), [&]() { list->scrollToBottom(); });
    timed(QStringLiteral("new day (ages, icons, average)"), [&]() { window.refreshNewDay(); });
    // Read before the reader-alone step, so this peak covers the window's work only.
    const double peak = peakMemoryMB();
    // The reader alone, for comparison with the open; last, so that its memory does not serve the open.
    timed(QStringLiteral("read the file alone (list-file module)"), [&]() {
        QString name = file;
        if (listFiles.openListFile(ListFileKind::Native, name, ListFileAccess::Read)
                != ListFileResult::Success
            || !listFiles.readPeople(name, false))
            qFatal("Could not read %s", qPrintable(file));
        // takePeople's result is not kept, so the module does not go on holding the read persons.
        listFiles.takePeople();
    });
    figures.append({QStringLiteral("peak memory (before reading alone)"), peak, QStringLiteral("MB")});
    // After every sort and the reader's separate read, the window must still hold size rows;
    // otherwise the process stops.
    if (window.rowCount() != size)
        qFatal("The list holds %d rows instead of %d", window.rowCount(), size);
    return figures;
}
} // namespace

BenchSection section()
{
    // Runs at 100 000 and 1 000 000 persons, with writeListFile as the prepare step.
    return {QStringLiteral("main list"), {100000, 1000000}, writeListFile, run};
}
} // namespace MainListBench

/*
 * Lists every birthday that falls in a window around today across one or more list files, one
 * tab-separated line per occurrence, sorted by day. The window's widths come from the settings and
 * may be overridden by --ahead and --passed. Each file is read keeping only the persons whose
 * birth date the window contains, and each occurrence becomes a hit that carries its day, its file
 * index and the person. Unreadable files are reported and skipped, but they still make the exit
 * status 2.
 */
#include "cli/CliCommands.h"

#include "cli/CliCommandLine.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "reminders/ReminderDays.h"
#include "settings/Settings.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <optional>
#include <vector>

namespace {
// One occurrence to print. The file is an index into the positional arguments, so the file name is
// printed as the user gave it.
struct ComingHit
{
    QDate occurrence;
    qsizetype file;
    Person person;
};

// The allowed range of the days-in-advance setting, which checks both --ahead and --passed.
const SettingRange &dayRange = *declarationOf(Setting::DaysInAdvance).range;

// A number of days as the settings allow it.
std::optional<int> dayCount(const QString &text)
{
    // Allows one to three digits only, so signs, blanks and longer numbers are refused before
    // toInt(). For example, '045' gives 45, while '-1' and '1000' give nullopt.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int days = text.toInt();
    if (!dayRange.contains(days))
        return std::nullopt;
    return days;
}
} // namespace

int runComingCommand(CliContext &context)
{
    int ahead = context.settings.value<Setting::DaysInAdvance>();
    int passed = context.settings.value<Setting::DaysOverdue>();
    // Every number given is checked; the last one counts.
    for (auto [option, days] : {std::pair{QStringLiteral("ahead"), &ahead}, std::pair{QStringLiteral("passed"), &passed}}) {
        for (const QString &value : context.commandLine.values(option)) {
            const std::optional<int> count = dayCount(value);
            // A bad value ends the command with status 2 before any file is read.
            if (!count)
                return usageError(context.err,
                                  QStringLiteral("coming: --%1: '%2' is not a number of days from %3 to %4")
                                      .arg(option, value)
                                      .arg(dayRange.minimum)
                                      .arg(dayRange.maximum));
            *days = *count;
        }
    }
    const QStringList files = context.commandLine.positionalArguments();
    if (files.isEmpty())
        return usageError(context.err, QStringLiteral("coming needs at least one FILE"));

    // Everybody in the files is reminded; nothing is dismissed here.
    const QDate today = context.clock.today();
    const ReminderDays window = ReminderDays::scanWindow(today, true, true, passed, ahead);
    std::vector<ComingHit> hits;
    bool unreadable = false;
    for (qsizetype f = 0; f < files.size(); ++f) {
        const std::optional<PeopleList> people =
            readListFile(context, files.at(f), [&window](DateValue birthdate) { return window.contains(birthdate); });
        if (!people) {
            unreadable = true;
            continue;
        }
        for (const Person &person : *people) {
            // Each occurrence of the birthday in the window gives a line of its own.
            for (const QDate &day : window.occurrencesOf(person.birthdate))
                hits.push_back({day, f, person});
        }
    }
    // Collected in file and person order, so a stable sort by day keeps those orders within a day.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ComingHit &a, const ComingHit &b) { return a.occurrence < b.occurrence; });
    for (const ComingHit &hit : hits) {
        const DateValue birthdate = hit.person.birthdate;
        context.out << hit.occurrence.toString(Qt::ISODate) << '\t' << outputField(hit.person.name) << '\t'
                    << birthdateField(birthdate) << '\t' << ageField(birthdate, hit.occurrence) << '\t'
                    << outputField(hit.person.email) << '\t' << outputField(files.at(hit.file)) << '\n';
    }
    // An unreadable file outweighs any hits, so the status is 2 even when lines were printed.
    if (unreadable)
        return CliExit::UsageOrInput;
    // Status 1 means every file was read but no birthday fell in the window.
    return hits.empty() ? CliExit::NothingFound : CliExit::Success;
}

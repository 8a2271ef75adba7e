/*
 * Runs the search command. It checks --from, --to, --age and the file list, then turns the
 * month-days into the list of searched days. Each file is read keeping only the persons born on
 * one of those days, and each hit of DaySearch::search is printed as one tab-separated line. An
 * unreadable file is skipped, but it makes the exit status UsageOrInput once the other files are
 * printed; otherwise the status says whether anything was printed.
 */
#include "cli/CliCommands.h"

#include "cli/CliCommandLine.h"
#include "core/BirthdateRule.h"
#include "core/Clock.h"
#include "core/DateValue.h"
#include "reminders/DaySearch.h"

namespace {
// Completes the text and parses it with '-' between month and day; gives nullopt when the text is
// not a month and day.
std::optional<DaySearch::MonthDay> monthDayOption(const QString &text)
{
    const DaySearch::MonthDayForm iso{QLatin1Char('-'), false};
    return DaySearch::parseDateText(DaySearch::completeDateText(text, iso), iso);
}
} // namespace

int runSearchCommand(CliContext &context)
{
    const CliCommandLine &arguments = context.commandLine;
    if (!arguments.isSet(QStringLiteral("from")))
        return usageError(context.err, QStringLiteral("search: --from MM-DD is required"));
    const QStringList files = arguments.positionalArguments();
    if (files.isEmpty())
        return usageError(context.err, QStringLiteral("search: no FILE given"));

    const QString fromText = arguments.value(QStringLiteral("from"));
    const std::optional<DaySearch::MonthDay> from = monthDayOption(fromText);
    if (!from)
        return usageError(context.err, QStringLiteral("search: '%1' is not a month and day (MM-DD)").arg(fromText));
    // Stays empty without --to and is passed on empty to searchDays.
    std::optional<DaySearch::MonthDay> to;
    if (arguments.isSet(QStringLiteral("to"))) {
        const QString toText = arguments.value(QStringLiteral("to"));
        to = monthDayOption(toText);
        if (!to)
            return usageError(context.err, QStringLiteral("search: '%1' is not a month and day (MM-DD)").arg(toText));
    }
    std::optional<int> age;
    if (arguments.isSet(QStringLiteral("age"))) {
        bool ok = false;
        // A text that is not a number fails toInt, and 0 or a negative number fails the check
        // below; both end in a usage error.
        age = arguments.value(QStringLiteral("age")).toInt(&ok);
        if (!ok || *age < 1)
            return usageError(context.err, QStringLiteral("search: --age takes a whole number from 1"));
    }

    const QList<DaySearch::SearchDay> days = DaySearch::searchDays(*from, to);

    // Only the persons born on a searched day are kept from each file.
    bool searched[13][32] = {};
    for (const DaySearch::SearchDay &day : days)
        searched[day.monthDay.month][day.monthDay.day] = true;
    // A birth date that toYearMonthDay cannot split is left out, and the table is then never
    // indexed with it.
    const BirthdateFilter bornOnASearchedDay = [&searched](DateValue birthdate) {
        int year = 0;
        int month = 0;
        int day = 0;
        return DateValues::toYearMonthDay(birthdate, year, month, day) && searched[month][day];
    };

    // Holds only the lists that were read.
    std::vector<PeopleList> read;
    QStringList readFiles;
    bool anyUnreadable = false;
    for (const QString &file : files) {
        std::optional<PeopleList> people = readListFile(context, file, bornOnASearchedDay);
        if (!people) {
            anyUnreadable = true;
            continue;
        }
        read.push_back(std::move(*people));
        // Kept in step with read, so hit.fileIndex picks the file name of the list the hit came
        // from; unreadable files take no index.
        readFiles << file;
    }
    // Pointers are taken only after read has stopped growing, because push_back may move its
    // elements.
    QList<const PeopleList *> lists;
    for (const PeopleList &people : read)
        lists << &people;

    const QList<DaySearch::Hit> hits = DaySearch::search(lists, days, age, context.clock.today());
    bool found = false;
    for (const DaySearch::Hit &hit : hits) {
        // With --age a year-less birthday is never printed; without it, its age field is printed
        // empty.
        const bool yearless = BirthdateRule::isYearless(hit.person.birthdate);
        if (yearless && age)
            continue; // no age to reach
        found = true;
        context.out << outputField(hit.person.name) << '\t' << birthdateField(hit.person.birthdate) << '\t'
                    << (yearless ? QString() : QString::number(hit.age)) << '\t' << outputField(hit.person.email)
                    << '\t' << outputField(readFiles.at(hit.fileIndex)) << '\n';
    }
    // An unreadable file decides the status even when hits were printed.
    if (anyUnreadable)
        return CliExit::UsageOrInput;
    return found ? CliExit::Success : CliExit::NothingFound;
}

#include "cli/CliCommands.h"

#include "core/Age.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "reminders/ReminderDays.h"
#include "settings/Settings.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <vector>

namespace {
struct ComingHit
{
    QDate occurrence;
    qsizetype file;
    Person person;
};

// A number of days as the settings allow it, 1 to 60.
std::optional<int> dayCount(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const int days = text.toInt();
    if (days < 1 || days > 60)
        return std::nullopt;
    return days;
}
} // namespace

int runComingCommand(CliContext &context)
{
    int ahead = context.settings.daysInAdvance();
    int passed = context.settings.daysOverdue();
    QStringList files;
    const QStringList &arguments = context.arguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option == QLatin1StringView("--ahead") || option == QLatin1StringView("--passed")) {
            QString value;
            if (argument.contains(QLatin1Char('=')))
                value = argument.section(QLatin1Char('='), 1);
            else if (i + 1 < arguments.size())
                value = arguments.at(++i);
            else
                return usageError(context, QStringLiteral("coming: %1 needs a number of days (1 to 60)").arg(option));
            const std::optional<int> days = dayCount(value);
            if (!days)
                return usageError(
                    context, QStringLiteral("coming: %1: '%2' is not a number of days from 1 to 60").arg(option, value));
            (option == QLatin1StringView("--ahead") ? ahead : passed) = *days;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1StringView("-"))
            return usageError(context, QStringLiteral("coming: unknown option '%1'").arg(argument));
        files << argument;
    }
    if (files.isEmpty())
        return usageError(context, QStringLiteral("coming needs at least one FILE"));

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
            for (const QDate &day : window.occurrencesOf(person.birthdate))
                hits.push_back({day, f, person});
        }
    }
    // Collected in file and person order, so a stable sort by day keeps those orders within a day.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const ComingHit &a, const ComingHit &b) { return a.occurrence < b.occurrence; });
    for (const ComingHit &hit : hits) {
        const QDate birthdate = DateValues::toDate(hit.person.birthdate);
        context.out << hit.occurrence.toString(Qt::ISODate) << '\t' << hit.person.name << '\t'
                    << birthdate.toString(Qt::ISODate) << '\t' << ageInYears(birthdate, hit.occurrence) << '\t'
                    << hit.person.email << '\t' << files.at(hit.file) << '\n';
    }
    if (unreadable)
        return CliExit::UsageOrInput;
    return hits.empty() ? CliExit::NothingFound : CliExit::Success;
}

// vornelle-cli: Vornelle's birthdays in the terminal, on the same logic as the program.
#include "cli/CliCommands.h"
#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "settings/RegistryStore.h"
#include "settings/TDefaultSettings.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {
const char *const usage =
    "Usage: vornelle-cli COMMAND [OPTIONS] [FILE...]\n"
    "\n"
    "Commands:\n"
    "  list FILE      every person of a list file: NAME, BIRTHDATE (YYYY-MM-DD), EMAIL, tab-separated\n"
    "  convert IN OUT write the list of IN to OUT, each of the kind of its extension (.vrn, .txt, .skv,\n"
    "                 .csv, .xml); --old-version writes the old native version (no e-mail addresses)\n"
    "  day [--date DATE] [--country N] [--names FILE]\n"
    "                 the week, flag day and name day of a day (default today): week:, flagday:, nameday:\n"
    "  coming [--ahead N] [--passed N] FILE...\n"
    "                 the birthdays of everybody in the files within N days after today (--ahead) and\n"
    "                 N days before it (--passed); N is 1 to 60, by default the reminder days of the\n"
    "                 settings (7 ahead and 2 back unless changed):\n"
    "                 OCCURRENCE, NAME, BIRTHDATE, AGE (years reached that day), EMAIL, FILE,\n"
    "                 by day, then file order, then order in the file; today's birthdays are not listed\n"
    "  today FILE...  the birthdays of today: NAME, AGE, EMAIL, FILE\n"
    "  search --from MM-DD [--to MM-DD] [--age N] FILE...\n"
    "                 the persons whose birthday falls on the day or in the period (which may run over\n"
    "                 the year end), with --age only those who reach that age on that birthday:\n"
    "                 NAME, BIRTHDATE, AGE (reached on that birthday), EMAIL, FILE, in birthday order\n"
    "                 counted from today; exit 1 when nobody is found\n"
    "  info DATE      for a birth date (YYYY-MM-DD) not after today, the lines\n"
    "                   age:<TAB>Y years, M months, D days   (the age today)\n"
    "                   zodiac:<TAB>SIGN\n"
    "                   chinese:<TAB>ANIMAL<TAB>ELEMENT<TAB>POLARITY (empty before 1516 or after January 2080)\n"
    "                   week:<TAB>N                          (the ISO week number of the date)\n"
    "\n"
    "Options for every command:\n"
    "  --today YYYY-MM-DD   take this date as today (also the environment variable VORNELLE_TODAY)\n"
    "\n"
    "Exit status: 0 on success, 1 when a command finds nothing, 2 on a usage error or unreadable input.\n"
    "A file that cannot be read is named on stderr with the reason; coming, today and search still go\n"
    "through the other files and print what they find, and then exit with 2.\n";
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnwick"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        err << usage;
        return 2;
    }
    const QString command = arguments.takeFirst();
    if (command == QLatin1StringView("--help") || command == QLatin1StringView("-h")) {
        out << usage;
        return 0;
    }

    Languages languages;
    RecordingMessenger messenger;
    Clock clock = Clock::fromEnvironment();
    // The user's settings, read only: the companion never writes or upgrades them.
    RegistryStore store(RegistryStore::defaultHivePath(), clock, RegistryStore::Access::ReadOnly);
    TDefaultSettings settings(QCoreApplication::applicationDirPath());
    settings.ReadSettings(store);
    CliContext context{arguments, out, err, languages, messenger, clock, settings};
    // --today YYYY-MM-DD (or --today=YYYY-MM-DD) fixes today for any command, wherever it stands.
    for (qsizetype i = 0; i < context.arguments.size();) {
        const QString &argument = context.arguments.at(i);
        const bool separate = argument == QLatin1StringView("--today");
        if (!separate && !argument.startsWith(QLatin1StringView("--today="))) {
            ++i;
            continue;
        }
        if (separate && i + 1 >= context.arguments.size())
            return usageError(context, QStringLiteral("--today needs a date (YYYY-MM-DD)"));
        const QString value = separate ? context.arguments.at(i + 1) : argument.mid(8);
        const QDate today = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!today.isValid())
            return usageError(context, QStringLiteral("--today: '%1' is not a date (YYYY-MM-DD)").arg(value));
        clock.fixToday(today);
        context.arguments.remove(i, separate ? 2 : 1);
    }
    if (command == QLatin1StringView("list"))
        return runListCommand(context);
    if (command == QLatin1StringView("info"))
        return runInfoCommand(context);
    if (command == QLatin1StringView("day"))
        return runDayCommand(context);
    if (command == QLatin1StringView("search"))
        return runSearchCommand(context);
    if (command == QLatin1StringView("convert"))
        return runConvertCommand(context);
    if (command == QLatin1StringView("coming"))
        return runComingCommand(context);
    if (command == QLatin1StringView("today"))
        return runTodayCommand(context);
    return usageError(context, QStringLiteral("unknown command '%1'").arg(command));
}

// vornelle-cli: Vornelle's birthdays in the terminal, on the same logic as the program.
#include "cli/CliCommandLine.h"
#include "cli/CliCommands.h"
#include "core/Clock.h"
#include "core/ProgramVersion.h"
#include "core/RecordingMessenger.h"
#include "languages/Languages.h"
#include "platform/ProgramFolder.h"
#include "settings/RegistryStore.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <iterator>

namespace {
// A value, as the message names it when it is missing.
const QString aValue = QStringLiteral("a value");
// The reminder days as the settings declare them: their range and the defaults.
const SettingRange &dayRange = *declarationOf(Setting::DaysInAdvance).range;
// The range as the help shows it, built once at start-up from the setting's declared range; a
// minimum of 1 and a maximum of 30 would read "1 to 30".
const QString dayRangeText = QStringLiteral("%1 to %2").arg(dayRange.minimum).arg(dayRange.maximum);
// Names the value that --ahead and --passed take, with the range from the settings.
const QString daysValue = QStringLiteral("a number of days (%1)").arg(dayRangeText);

// One command: main finds it by name, adds the CardDAV options when it reads list files, parses
// the rest of the line and hands the context to run.
struct Command
{
    // Matched exactly against the first argument.
    const char *name;
    // Its return value becomes the exit status of main.
    int (*run)(CliContext &);
    QList<CliCommandLine::Option> options; // besides --today and --help
    const char *help; // the synopsis line, then what it prints
    // False for commands that read no list file: they get no --user or --password-file option, and
    // their help ends with ownOptionsHelp instead of listFilesHelp.
    bool readsListFiles = true;
};

// The commands in the order usage() lists them. Each help is a synopsis line followed by lines
// indented by four spaces. The braced placeholders in coming's help are filled in by helpOf. Each
// option pairs its name with the text that names its value; that text is empty for --old-version.
const Command commands[] = {
    {"list", runListCommand, {},
     "list FILE\n"
     "    Every person of a list file, in file order: NAME<TAB>BIRTHDATE<TAB>EMAIL.\n"},
    {"convert", runConvertCommand, {{QStringLiteral("old-version"), QString()}},
     "convert [--old-version] IN OUT\n"
     "    Writes the list of IN to OUT, each of the kind of its extension (.vrn, .txt, .skv, .csv,\n"
     "    .xml, .vcf; text files in the user's date format). OUT may also be an iCalendar calendar\n"
     "    (.ics) with a yearly event for every birthday (from 2000 for a birthday without a year);\n"
     "    calendars are not read. --old-version writes the old native version (names cut to 35\n"
     "    bytes, no e-mail addresses). Prints nothing.\n"},
    {"coming", runComingCommand, {{QStringLiteral("ahead"), daysValue}, {QStringLiteral("passed"), daysValue}},
     "coming [--ahead N] [--passed N] FILE...\n"
     "    The birthdays of everybody in the files within N days after today (--ahead) and N days\n"
     "    before it (--passed); N is {range}, by default the reminder days of the user's settings\n"
     "    ({ahead} and {passed} unless changed). Today's birthdays are not listed (see today):\n"
     "    OCCURRENCE<TAB>NAME<TAB>BIRTHDATE<TAB>AGE<TAB>EMAIL<TAB>FILE, AGE being the years reached on\n"
     "    the occurrence day (empty for a birthday without a year); by day, then file order, then\n"
     "    order in the file. Exit 1 when there is no birthday in the window.\n"},
    {"today", runTodayCommand, {},
     "today FILE...\n"
     "    Today's birthdays: NAME<TAB>AGE<TAB>EMAIL<TAB>FILE, AGE empty for a birthday without a\n"
     "    year. Exit 1 when there is none.\n"},
    {"search", runSearchCommand,
     {{QStringLiteral("from"), aValue}, {QStringLiteral("to"), aValue}, {QStringLiteral("age"), aValue}},
     "search --from MM-DD [--to MM-DD] [--age N] FILE...\n"
     "    The persons whose birthday falls on the day, or in the period (which may run over the year\n"
     "    end): NAME<TAB>BIRTHDATE<TAB>AGE<TAB>EMAIL<TAB>FILE, AGE being the years reached on that\n"
     "    day in the current year, even when it has passed (in the next year for the days of a\n"
     "    period after the year end), empty for a birthday without a year; with --age only those\n"
     "    whose AGE is N, never a birthday without a year. In birthday order counted from today.\n"
     "    Exit 1 when nobody is found.\n"},
    {"info", runInfoCommand, {},
     "info DATE\n"
     "    For a birth date (YYYY-MM-DD) not after today, in English (for a birthday without a\n"
     "    year, --MM-DD after a lone --, the zodiac sign alone, the other values empty):\n"
     "      age:<TAB>Y years, M months, D days   (the age today)\n"
     "      zodiac:<TAB>SIGN\n"
     "      chinese:<TAB>ANIMAL<TAB>ELEMENT<TAB>POLARITY   (empty outside 1516 to January 2080)\n"
     "      week:<TAB>N   (the ISO week number of the date)\n",
     false},
    {"day", runDayCommand,
     {{QStringLiteral("date"), aValue}, {QStringLiteral("country"), aValue}, {QStringLiteral("names"), aValue}},
     "day [--date DATE] [--country N] [--names FILE]\n"
     "    For a day (default today): week:<TAB>N, flagday:<TAB>the flag day of the country (by\n"
     "    default the user's; 0 none, 1 Sweden, 2 Norway, 3 Denmark, 4 Finland, 5 USA, 6 United\n"
     "    Kingdom, 7 Germany, 8 France, 9 Belgium (French), 10 Belgium (Flemish)) and\n"
     "    nameday:<TAB>the names of the day in the name-day file (an INI file with a [Names]\n"
     "    section; by default the user's); a value is empty when there is none.\n",
     false},
};

// Appended to the full usage and to each command's own help.
const char *const optionsHelp =
    "\n"
    "Options for every command:\n"
    "  --today YYYY-MM-DD   take this date as today (also the environment variable VORNELLE_TODAY)\n"
    "  --help               this text for the command\n";

// In the full usage, and in the help of each command whose readsListFiles is true.
const char *const listFilesHelp =
    "\n"
    "Files may be of any list kind, chosen by their extension; options and files may come in any\n"
    "order. Output is UTF-8, one record a line, fields separated by a tab, dates as YYYY-MM-DD\n"
    "and a birthday without a year as --MM-DD.\n"
    "Settings (reminder days, country, name-day file) are the user's, read and never written.\n"
    "\n"
    "Exit status: 0 on success, 1 when a command finds nothing, 2 on a usage error or unreadable\n"
    "input. A file that cannot be read, or a line whose birth date is not accepted, is named on\n"
    "stderr with the reason; coming, today and search still go through the other files and print\n"
    "what they find, and then exit with 2.\n"
    "Address-book (.vcf) cards without a name or without a birth date are left out, each named\n"
    "on stderr on a line of its own (vornelle-cli: FILE: left out: NAME; a card with no name at\n"
    "all as \"card N\", N its place in the file); they do not change the exit status.\n"
    "A property of a card longer than 16 MB (a picture) is left out the same way (left out: NAME:\n"
    "PROPERTY on line N, longer than 16 MB); the card keeps the rest.\n"
    "Only regular files are read: a folder, a device or a pipe is refused at once (not a regular\n"
    "file). Lists are read a part at a time: a text list (.txt, .skv, .csv) whose record is longer\n"
    "than 16 MB is refused, as is a native list whose name or e-mail address is; an address book\n"
    "may be up to 512 MB. Text lists in UTF-16 with a byte-order mark are read.\n"
    "\n"
    "A list may also be an address book on a CardDAV server, named by its address\n"
    "(https://NAME@host/path/, or http:// to this computer only):\n"
    "  --user NAME          the user on the server, when the address names none\n"
    "  --password-file FILE the file whose first line is the password (never on the command line);\n"
    "                       without it, the password Vornelle keeps in the desktop's secret store\n"
    "The book's copy in the cache folder is brought up to date first; with the server out of reach\n"
    "the copy is read, and stderr says \"vornelle-cli: ADDRESS: offline, as of YYYY-MM-DD HH:MM\".\n"
    "A certificate that does not verify is refused, with its SHA-256 fingerprint, unless it was\n"
    "accepted in Vornelle for that server.\n";

// Takes the place of listFilesHelp for commands that read no list file; it names no exit status 1.
const char *const ownOptionsHelp =
    "\n"
    "Output is UTF-8. Settings are the user's, read and never written.\n"
    "\n"
    "Exit status: 0 on success, 2 on a usage error or unreadable input.\n";

// A command's help with the settings' facts it names filled in.
QString helpOf(const Command &command)
{
    // Reads a setting's default as a qint32, so the two day settings used below must hold that
    // type.
    const auto defaultOf = [](Setting key) {
        return QString::number(std::get<qint32>(declarationOf(key).defaultValue));
    };
    // Only coming's help has placeholders; the other texts come back unchanged. {range} becomes
    // dayRangeText, and {ahead} and {passed} become the defaults of DaysInAdvance and DaysOverdue.
    return QString::fromLatin1(command.help)
        .replace(QStringLiteral("{range}"), dayRangeText)
        .replace(QStringLiteral("{ahead}"), defaultOf(Setting::DaysInAdvance))
        .replace(QStringLiteral("{passed}"), defaultOf(Setting::DaysOverdue));
}

// Appended last to each help text.
const char *const escapesHelp =
    "\n"
    "Text from a file (names, e-mail addresses, names of the day) and file names are printed with\n"
    "each control character, tab and line breaks too, as \\xNN (ESC as \\x1B) and each Unicode\n"
    "line separator or bidirectional control as \\uNNNN (\\u202E), so that one person is always\n"
    "one line and nothing in a file can steer the terminal; other text is printed as it is.\n";

QString usage()
{
    // The full help, printed on stdout for the help forms and on stderr when no argument is given.
    QString text = QStringLiteral("Usage: vornelle-cli COMMAND [OPTIONS] [FILE...]\n"
                                  "       vornelle-cli --version\n"
                                  "Vornelle's birthdays in the terminal.\n\nCommands:\n");
    // Each synopsis is indented by two spaces and its description lines go from four to six
    // spaces, so each description stays below its synopsis.
    for (const Command &command : commands)
        text += QStringLiteral("  ") + helpOf(command).replace(QStringLiteral("\n    "), QStringLiteral("\n      "));
    // The full usage carries listFilesHelp even though info and day read no list file.
    return text + QLatin1StringView(optionsHelp) + QLatin1StringView(listFilesHelp) + QLatin1StringView(escapesHelp);
}

// A command's help tells of its own options and arguments only.
QString usageOf(const Command &command)
{
    // Here the synopsis follows "Usage: vornelle-cli " unindented, and the description keeps its
    // four spaces.
    return QStringLiteral("Usage: vornelle-cli ") + helpOf(command) + QLatin1StringView(optionsHelp)
           + QLatin1StringView(command.readsListFiles ? listFilesHelp : ownOptionsHelp)
           + QLatin1StringView(escapesHelp);
}
} // namespace

int main(int argc, char *argv[])
{
    // The names are set before the settings are looked up further down.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vornelle"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnwick"));

    QTextStream out(stdout);
    QTextStream err(stderr);
    // Drops the program's own path, so the command name comes first.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        // No command at all is a usage error: the full help goes to stderr with status 2.
        err << usage();
        return 2;
    }
    // The command must be the first argument; options and files may follow in any order.
    const QString name = arguments.takeFirst();
    // Each of the three help forms prints the full usage on stdout and succeeds.
    if (name == QLatin1StringView("--help") || name == QLatin1StringView("-h") || name == QLatin1StringView("help")) {
        out << usage();
        return 0;
    }
    if (name == QLatin1StringView("--version")) {
        out << "vornelle-cli " << programVersionText() << '\n';
        return 0;
    }
    // A linear search of the table by exact name; an unknown name ends in a usage error.
    const auto command = std::find_if(std::cbegin(commands), std::cend(commands),
                                      [&name](const Command &candidate) { return name == QLatin1StringView(candidate.name); });
    if (command == std::cend(commands))
        return usageError(err, QStringLiteral("unknown command '%1'").arg(name));
    // A copy, so adding the CardDAV options leaves the table entry unchanged.
    QList<CliCommandLine::Option> options = command->options;
    if (command->readsListFiles)
        options += {{QStringLiteral("user"), QStringLiteral("a user name")}, {QStringLiteral("password-file"), aValue}};
    CliCommandLine commandLine(name, options);
    // The result is kept rather than checked at once, so --help given with faulty arguments still
    // prints the command's help.
    const bool parsed = commandLine.parse(arguments);
    if (commandLine.helpWanted()) {
        out << usageOf(*command);
        return 0;
    }
    if (!parsed)
        return usageError(err, commandLine.error());

    Languages languages;
    RecordingMessenger messenger;
    // Today comes first from the environment (VORNELLE_TODAY, as the help says).
    Clock clock = Clock::fromEnvironment();
    // The user's settings, read only: the companion never writes or upgrades them.
    RegistryStore store(RegistryStore::defaultHivePath(), clock, RegistryStore::Access::ReadOnly);
    // Built for the current program folder and filled from the read-only store; nothing here
    // writes the settings back.
    Settings settings(ProgramFolder::current());
    settings.readSettings(store);
    // Applied after Clock::fromEnvironment, so --today wins over the environment variable.
    if (const std::optional<QDate> today = commandLine.today())
        clock.fixToday(*today);
    // All members are locals of main and live until the command returns.
    CliContext context{commandLine, out, err, languages, messenger, clock, settings};
    return command->run(context);
}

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
    "\n"
    "Exit status: 0 on success, 1 when a command finds nothing, 2 on a usage error or unreadable input.\n";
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
    // The user's settings, read only: the companion never writes or upgrades them.
    const Clock clock;
    RegistryStore store(RegistryStore::defaultHivePath(), clock, RegistryStore::Access::ReadOnly);
    TDefaultSettings settings(QCoreApplication::applicationDirPath());
    settings.ReadSettings(store);
    CliContext context{arguments, out, err, languages, messenger, settings};
    if (command == QLatin1StringView("list"))
        return runListCommand(context);
    return usageError(context, QStringLiteral("unknown command '%1'").arg(command));
}

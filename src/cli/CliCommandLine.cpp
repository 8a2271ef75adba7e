/*
 * Wraps QCommandLineParser for one command. The constructor registers the command's options plus
 * --today and -h/--help. parse runs the parser, and when the parser refuses, it works out which
 * fault happened so the message names the command; it then checks every --today value. The
 * accessors read the parser, so they have meaning only after parse.
 */
#include "cli/CliCommandLine.h"

#include <algorithm>

namespace {
const CliCommandLine::Option todayOption{QStringLiteral("today"), QStringLiteral("a date (YYYY-MM-DD)")};
const QString helpName = QStringLiteral("help");

// The unknown option as it was written: the first argument that names it, "--name", "--name=value"
// or a word after one dash ("-x", "-3").
QString writtenOption(const QStringList &arguments, const QString &name)
{
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1StringView("--"))) {
            // For "--name=value", only the part before "=" is compared.
            if (argument.mid(2).section(QLatin1Char('='), 0, 0) == name)
                return argument;
        } else if (argument.startsWith(QLatin1Char('-')) && argument.mid(1).contains(name)) {
            return argument;
        }
    }
    // When no argument matches, the name is shown as a long option.
    return QStringLiteral("--") + name;
}
} // namespace

CliCommandLine::CliCommandLine(QString command, const QList<Option> &options)
    : m_command(std::move(command)), m_options(options)
{
    for (const Option &option : m_options)
        m_parser.addOption(QCommandLineOption(option.name, QString(), option.value));
    // --today and help are added after the command's own options, so every command accepts them.
    m_parser.addOption(QCommandLineOption(todayOption.name, QString(), todayOption.value));
    m_parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), helpName}));
}

bool CliCommandLine::helpWanted() const
{
    return m_parser.isSet(helpName);
}

bool CliCommandLine::fail(const QString &message)
{
    m_error = message;
    return false;
}

// An option that takes a value and stands last without one: the parser's only other fault.
QString CliCommandLine::missingValue(const QString &argument) const
{
    // --today is checked first, and its message carries no command name because it belongs to no
    // one command.
    if (argument == QLatin1StringView("--") + todayOption.name)
        return QStringLiteral("--%1 needs %2").arg(todayOption.name, todayOption.value);
    for (const Option &option : m_options) {
        if (!option.value.isEmpty() && argument == QLatin1StringView("--") + option.name)
            return QStringLiteral("%1: --%2 needs %3").arg(m_command, option.name, option.value);
    }
    return {};
}

bool CliCommandLine::isFlagWithValue(const QString &argument) const
{
    if (!argument.startsWith(QLatin1StringView("--")) || !argument.contains(QLatin1Char('=')))
        return false;
    const QString name = argument.mid(2).section(QLatin1Char('='), 0, 0);
    return std::any_of(m_options.cbegin(), m_options.cend(),
                       [&name](const Option &option) { return option.name == name && option.value.isEmpty(); });
}

bool CliCommandLine::parse(const QStringList &arguments)
{
    // The parser expects the program's name first, so one is put before the arguments.
    if (!m_parser.parse(QStringList{QStringLiteral("vornelle-cli")} + arguments)) {
        const QStringList unknown = m_parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return fail(QStringLiteral("%1: unknown option '%2'").arg(m_command, writtenOption(arguments, unknown.first())));
        // A missing value can only be on the last argument, since anywhere else the next word is
        // taken as the value.
        const QString missing = missingValue(arguments.last());
        if (!missing.isEmpty())
            return fail(missing);
        // Else a flag was given a value ("--old-version=1"): no option the command knows.
        const auto flag = std::find_if(arguments.cbegin(), arguments.cend(), [this](const QString &argument) {
            return isFlagWithValue(argument);
        });
        return fail(QStringLiteral("%1: unknown option '%2'").arg(m_command, flag != arguments.cend() ? *flag : QString()));
    }
    // --today fixes today for any command; every date given must be one.
    for (const QString &value : m_parser.values(todayOption.name)) {
        const QDate today = QDate::fromString(value, QStringLiteral("yyyy-MM-dd"));
        if (!today.isValid())
            return fail(QStringLiteral("--%1: '%2' is not a date (YYYY-MM-DD)").arg(todayOption.name, value));
        m_today = today;
    }
    return true;
}

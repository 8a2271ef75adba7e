#pragma once

#include <QCommandLineParser>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The arguments of one vornelle-cli command, split by QCommandLineParser: the command's own
// options, --today and --help, which every command takes, and its other arguments (files, a date)
// in any order around them. An option takes its value as "--name value" or "--name=value"; "--"
// ends the options.
class CliCommandLine
{
public:
    // An option of the command and, for one that takes a value, what the value is ("a value", "a
    // number of days (1 to 60)"), for the message when it is missing. A flag has none.
    struct Option
    {
        QString name;
        QString value;
    };

    CliCommandLine(QString command, const QList<Option> &options);

    // Splits the arguments that follow the command's name and checks --today. On a usage error
    // error() tells what is wrong, in vornelle-cli's words.
    bool parse(const QStringList &arguments);
    QString error() const { return m_error; }

    // --help or -h anywhere, whatever else is wrong.
    bool helpWanted() const;
    // The date of --today (the last one given), if any.
    std::optional<QDate> today() const { return m_today; }

    bool isSet(const QString &option) const { return m_parser.isSet(option); }
    // The last value given to the option.
    QString value(const QString &option) const { return m_parser.value(option); }
    // Every value given to the option, in order.
    QStringList values(const QString &option) const { return m_parser.values(option); }
    // The arguments that are no options, in order.
    QStringList positionalArguments() const { return m_parser.positionalArguments(); }

private:
    bool fail(const QString &message);
    QString missingValue(const QString &argument) const;
    bool isFlagWithValue(const QString &argument) const;

    QString m_command;
    QList<Option> m_options;
    QCommandLineParser m_parser;
    std::optional<QDate> m_today;
    QString m_error;
};

#include "cli/CliCommands.h"

#include "core/DateValue.h"

namespace {
// The date as QDate writes it in ISO form ("1980-03-07"), without a string of its own for each of a
// million persons.
void writeIsoDate(QTextStream &out, DateValue birthdate)
{
    const QDate date = DateValues::toDate(birthdate);
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid() || year < 1 || year > 9999) {
        out << date.toString(Qt::ISODate);
        return;
    }
    const char16_t text[10] = {char16_t(u'0' + year / 1000),       char16_t(u'0' + year / 100 % 10),
                               char16_t(u'0' + year / 10 % 10),    char16_t(u'0' + year % 10),
                               u'-',                               char16_t(u'0' + month / 10),
                               char16_t(u'0' + month % 10),        u'-',
                               char16_t(u'0' + day / 10),          char16_t(u'0' + day % 10)};
    out << QStringView(text, 10);
}
} // namespace

int runListCommand(CliContext &context)
{
    QStringList files;
    for (const QString &argument : context.arguments) {
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1StringView("-"))
            return usageError(context, QStringLiteral("list: unknown option '%1'").arg(argument));
        files << argument;
    }
    if (files.size() != 1)
        return usageError(context, QStringLiteral("list takes exactly one FILE"));

    const std::optional<PeopleList> people = readListFile(context, files.first());
    if (!people)
        return CliExit::UsageOrInput;
    for (std::size_t i = 0; i < people->size(); ++i) {
        context.out << people->name(i) << '\t';
        writeIsoDate(context.out, people->birthdate(i));
        context.out << '\t' << people->email(i) << '\n';
    }
    return CliExit::Success;
}

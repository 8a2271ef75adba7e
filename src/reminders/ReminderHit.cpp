#include "reminders/ReminderHit.h"

#include "core/Person.h"

#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {
const QChar Separator(31);

QString dayNumber(DateValue value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return QString::fromLatin1(text);
}

std::optional<DateValue> readDayNumber(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}
} // namespace

QString ReminderHit::line() const
{
    return dayNumber(occurrence) + Separator + name + Separator + dayNumber(birthdate) + Separator + email + Separator
           + fileName;
}

QString ReminderHit::nameDate() const
{
    return nameDateOf(name, birthdate);
}

std::optional<ReminderHit> ReminderHit::fromLine(const QString &line)
{
    const QStringList fields = line.split(Separator);
    if (fields.size() != 5)
        return std::nullopt;
    const std::optional<DateValue> occurrence = readDayNumber(fields.at(0));
    const std::optional<DateValue> birthdate = readDayNumber(fields.at(2));
    if (!occurrence || !birthdate)
        return std::nullopt;
    return ReminderHit{*occurrence, fields.at(1), *birthdate, fields.at(3), fields.at(4)};
}

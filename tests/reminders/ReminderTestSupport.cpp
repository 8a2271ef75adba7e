#include "ReminderTestSupport.h"

#include "SettingsTestSupport.h"
#include "support/TestSupport.h"

namespace ReminderTestSupport {
QString nameDate(const QString &name, int year, int month, int day)
{
    return nameDateOf(name, DateValues::encode(year, month, day));
}

QStringList reminderSections(const QString &hivePath)
{
    QStringList lines;
    for (const QString &line : SettingsTestSupport::dumpHive(TestSupport::readFile(hivePath))) {
        if (line.startsWith(QLatin1StringView("Reminder\\")))
            lines.append(line);
    }
    return lines;
}

Session::Session(const QString &hivePath, const Clock &clock, const Languages &languages, Messenger &messenger)
    : store(hivePath, clock), settings(QString()), reminders(store, settings, clock, languages, messenger)
{
    settings.readSettings(store);
}
} // namespace ReminderTestSupport

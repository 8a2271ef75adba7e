/*
 * Builds the tray tooltip text from a scan's hits. Hits falling on today are gathered as names,
 * later ones are kept whole and sorted by day, and earlier ones are dropped. The result is a fixed
 * title line, then an optional line for today and an optional line for the coming days, all joined
 * by line breaks.
 */
#include "reminders/TrayToolTip.h"

#include "core/DateFormat.h"
#include "core/Wording.h"

#include <algorithm>

namespace TrayToolTip {

QString text(const ReminderHits &hits, const QDate &today, const Wording &wording, const FormatSettings &format)
{
    const DateValue todayValue = DateValues::fromDate(today);
    QStringList todays;
    ReminderHits coming;
    for (const ReminderHit &hit : hits) {
        if (hit.occurrence == todayValue)
            todays << hit.name;
        else if (hit.occurrence > todayValue)
            coming << hit;
    }
    // Stable: equal days keep the scan's order (file order, then person order).
    std::stable_sort(coming.begin(), coming.end(),
                     [](const ReminderHit &a, const ReminderHit &b) { return a.occurrence < b.occurrence; });
    QStringList lines{QStringLiteral("Vornelle")};
    const QString separator = QStringLiteral(", ");
    if (!todays.isEmpty())
        lines << wording.langText(QStringLiteral("TEXT_NotifyBirthdaysToday")) + QStringLiteral(": ")
                     + todays.join(separator);
    if (!coming.isEmpty()) {
        QStringList names;
        // Example: with seven coming hits, the first five in date order are named, each as name
        // and short date, and then "..." stands for the rest.
        for (qsizetype i = 0; i < coming.size() && i < ComingShown; ++i)
            names << QStringLiteral("%1 %2").arg(coming.at(i).name,
                                                 DateFormat::dateToStr(coming.at(i).occurrence, format));
        if (coming.size() > ComingShown)
            names << QStringLiteral("...");
        lines << wording.langText(QStringLiteral("TEXT_NotifyComingBirthdays")) + QStringLiteral(": ")
                     + names.join(separator);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace TrayToolTip

#pragma once

#include "reminders/ReminderHit.h"

#include <QDate>
#include <QString>

class Wording;
struct FormatSettings;

namespace TrayToolTip {

// At most this many coming birthdays are named; the tooltip stays a few lines.
constexpr int ComingShown = 5;

// The notification-area icon's tooltip after a scan: "Vornelle", then the names of today's
// birthdays and the next ones with their day (in the short date format), from the scan's hits;
// passed birthdays are left out.
QString text(const ReminderHits &hits, const QDate &today, const Wording &wording, const FormatSettings &format);

} // namespace TrayToolTip

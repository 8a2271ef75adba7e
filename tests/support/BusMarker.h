#pragma once

#include <QDBusConnection>

// Proof that D-Bus messages have been handled, for tests that check that something did not happen:
// a marker signal sent on `from` after those messages, heard on `to`. A bus keeps the order of one
// connection's messages and the receiving side handles them in that order, so once the marker is
// heard, everything `from` sent to `to` before it has been handled too. What `to` itself sent
// before (a call still waiting for its answer) is answered before the marker as well.
namespace BusMarker {
[[nodiscard]] bool passed(const QDBusConnection &from, const QDBusConnection &to);
}

#pragma once

#include <QDBusConnection>

// Proof that D-Bus messages have been handled, for tests that check that something did not happen:
// a marker signal sent on `from` after those messages, heard on `to`. A bus keeps the order of one
// connection's messages and the receiving side handles them in that order, so once the marker is
// heard, everything `from` sent to `to` before it has been handled too. The bus has also taken
// what `to` sent before, so an answer of the bus itself to it (e.g. "no such service") comes first.
namespace BusMarker {
[[nodiscard]] bool passed(const QDBusConnection &from, const QDBusConnection &to);
}

#include "support/BusMarker.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QTest>
#include <QUuid>

namespace {
const QString Path = QStringLiteral("/org/tarnwick/VornelleTest/Marker");
const QString Interface = QStringLiteral("org.tarnwick.VornelleTest.Marker");
const QString Name = QStringLiteral("Marker");

class MarkerReceiver : public QObject
{
    Q_OBJECT
public:
    QStringList heard;
public slots:
    void marker(const QString &token) { heard << token; }
};
} // namespace

namespace BusMarker {
bool passed(const QDBusConnection &from, const QDBusConnection &to)
{
    QDBusConnection receiving = to;
    QDBusConnection sending = from;
    MarkerReceiver receiver;
    if (!receiving.connect(QString(), Path, Interface, Name, &receiver, SLOT(marker(QString))))
        return false;
    // A call to the bus on the receiving connection: its answer comes after the bus has taken the
    // match above and answered what that connection sent before.
    if (!receiving.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")).isValid())
        return false;
    const QString token = QUuid::createUuid().toString();
    QDBusMessage marker = QDBusMessage::createSignal(Path, Interface, Name);
    marker << token;
    const bool heard = sending.send(marker) && QTest::qWaitFor([&] { return receiver.heard.contains(token); }, 10000);
    receiving.disconnect(QString(), Path, Interface, Name, &receiver, SLOT(marker(QString)));
    return heard;
}
} // namespace BusMarker

#include "BusMarker.moc"

/*
 * Runs a private D-Bus session daemon, and on request gnome-keyring-daemon on it, out of a
 * temporary folder, and points this process's environment at them. start() makes the folder tree,
 * writes the bus configuration, sets HOME and the XDG folders, launches dbus-daemon and exports
 * the address it prints. startKeyring() connects through that address, so it must come after
 * start(). Each returns an empty string on success, else a message. The destructor stops the
 * keyring before the bus.
 */
#include "support/SecretStoreBus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {
// Asks the process to end, waits up to 5 s, then kills it and waits again; a process that is not
// running is left alone.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
} // namespace

SecretStoreBus::~SecretStoreBus()
{
    // The keyring goes first, while the bus it is connected to still runs.
    stop(m_keyring);
    stop(m_bus);
}

QString SecretStoreBus::start()
{
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    const QString root = m_dir.path();
    // The first folder that cannot be made ends start() with its name.
    for (const char *sub : {"data", "config", "cache", "run"}) {
        if (!QDir(root).mkpath(QLatin1String(sub)))
            return QStringLiteral("cannot make %1").arg(QLatin1String(sub));
    }
    // Owner-only access, as the XDG base directory specification asks of a runtime folder.
    QFile::setPermissions(root + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                             | QFileDevice::ExeOwner);
    // No <servicedir>: the bus starts nothing by itself, so "no secret store" is what it says.
    const QByteArray config = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                              " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n  <type>session</type>\n  <listen>unix:dir="
                              + QFile::encodeName(root)
                              + "</listen>\n  <auth>EXTERNAL</auth>\n"
                                "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
    QFile configFile(root + QStringLiteral("/bus.conf"));
    // A short write counts as a failure, like a failed open.
    if (!configFile.open(QIODevice::WriteOnly) || configFile.write(config) != config.size())
        return QStringLiteral("cannot write the bus configuration");
    configFile.close();

    // Set before either daemon starts, so both children inherit them and the keyring keeps its
    // files inside the temporary folder.
    qputenv("HOME", QFile::encodeName(root));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/run")));

    m_bus.setProcessChannelMode(QProcess::SeparateChannels);
    // --print-address=1 writes the address to standard output, which the loop below reads.
    m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                                                QStringLiteral("--config-file=") + configFile.fileName()});
    if (!m_bus.waitForStarted(10000))
        return QStringLiteral("dbus-daemon does not start: ") + m_bus.errorString();
    QByteArray address;
    const QDeadlineTimer deadline(10000);
    // Output can arrive in pieces, so reads add up until a whole line has come, 10 s have passed,
    // or the daemon has exited.
    while (!address.contains('\n') && !deadline.hasExpired() && m_bus.state() == QProcess::Running) {
        m_bus.waitForReadyRead(200);
        address += m_bus.readAllStandardOutput();
    }
    // Trimming drops the newline; an empty result means the daemon printed nothing before the
    // deadline or its exit.
    address = address.trimmed();
    if (address.isEmpty())
        return QStringLiteral("dbus-daemon printed no address: ") + QString::fromLocal8Bit(m_bus.readAllStandardError());
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    return {};
}

QString SecretStoreBus::startKeyring()
{
    // A second call succeeds without starting another daemon.
    if (m_keyring.state() == QProcess::Running)
        return {};
    // --unlock reads the login keyring's password, here an empty one, and creates that keyring.
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(10000))
        return QStringLiteral("gnome-keyring-daemon does not start: ") + m_keyring.errorString();
    // The empty password as a single line; closing the channel ends the input the daemon reads.
    m_keyring.write("\n");
    m_keyring.waitForBytesWritten(5000);
    m_keyring.closeWriteChannel();
    // The connection is made from DBUS_SESSION_BUS_ADDRESS, which start() has set.
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return QStringLiteral("not connected to the test's bus");
    const QDeadlineTimer deadline(20000);
    // Polls every 50 ms for up to 20 s; a daemon that exits ends the wait at once.
    while (!bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value()) {
        if (deadline.hasExpired() || m_keyring.state() != QProcess::Running)
            return QStringLiteral("gnome-keyring-daemon did not take the secret service's name");
        QThread::msleep(50);
    }
    return {};
}

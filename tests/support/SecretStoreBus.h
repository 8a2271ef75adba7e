#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own, on which nothing can be started by activation, and on request
// the desktop's real secret store on it: gnome-keyring-daemon with a login keyring of an empty
// password, created and unlocked in a private HOME. start() points this process's session bus
// and HOME at them, so it must run before anything in the process connects to the session bus.
class SecretStoreBus
{
public:
    SecretStoreBus() = default;
    ~SecretStoreBus();
    SecretStoreBus(const SecretStoreBus &) = delete;
    SecretStoreBus &operator=(const SecretStoreBus &) = delete;

    // The bus, without a secret store. Empty on success, else what went wrong.
    QString start();
    // gnome-keyring-daemon on the bus, waited for until it owns the secret service's name; once.
    QString startKeyring();
    // The private HOME, where the keyring keeps its files.
    QString home() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
};

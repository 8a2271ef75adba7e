#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Whether the computer is online before the update server is asked: what the system's network
// information says (where a backend for it is installed; without one the answer is unknown, not
// an error), then a connection to the update host.
class ConnectionCheck
{
public:
    // The outcome of a connection attempt: 0 for success, else the socket error's number.
    struct Attempt
    {
        int code = 0;
        QString text;
    };

    ConnectionCheck();

    // Loads the network-information backend once; later calls only log that it is loaded.
    void loadNetworkInformation();
    bool isConnectedToInternet(const QUrl &updateUrl);

    // What the system says: true online, false offline, none when it cannot say. Tests replace it.
    std::function<std::optional<bool>()> systemOnline;
    // A connection to the host and port of an address. Tests replace it.
    std::function<Attempt(const QUrl &url)> attemptConnect;

    static std::optional<bool> networkInformationOnline();
    static Attempt connectTo(const QUrl &url);

private:
    bool m_loaded = false;
};

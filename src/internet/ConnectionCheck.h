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

    // What the system says: true online, false offline, none when it cannot say.
    using SystemOnline = std::function<std::optional<bool>()>;
    // A connection to the host and port of an address.
    using AttemptConnect = std::function<Attempt(const QUrl &url)>;

    explicit ConnectionCheck(SystemOnline systemOnline = &networkInformationOnline,
                             AttemptConnect attemptConnect = &connectTo);

    // Loads the network-information backend once; later calls only log that it is loaded.
    void loadNetworkInformation();
    bool isConnectedToInternet(const QUrl &updateUrl);

    static std::optional<bool> networkInformationOnline();
    static Attempt connectTo(const QUrl &url);

private:
    SystemOnline m_systemOnline;
    AttemptConnect m_attemptConnect;
    bool m_loaded = false;
};

#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

// The server certificates the user accepted although they did not verify, one per host and
// port, each by its SHA-256 fingerprint: only that exact certificate is then taken there. Kept in
// the settings as one text, "host:port=HEX" entries joined by ';'.
class AcceptedCertificates
{
public:
    AcceptedCertificates() = default;
    // Entries that cannot be read are passed over.
    static AcceptedCertificates fromText(const QString &text);
    QString toText() const;

    // "host:port" for an address, the port made explicit (443 for https, 80 for http).
    static QString hostPortOf(const QUrl &url);
    // The fingerprint as people compare it: hex pairs joined by ':'.
    static QString fingerprintText(const QByteArray &sha256);

    bool accepts(const QString &hostPort, const QByteArray &sha256) const;
    // Accepts `sha256` for the host and port in place of any other before.
    void accept(const QString &hostPort, const QByteArray &sha256);
    void forget(const QString &hostPort);
    bool isEmpty() const { return m_fingerprints.isEmpty(); }

private:
    QHash<QString, QByteArray> m_fingerprints;
};

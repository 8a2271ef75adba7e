/*
 * Reads and writes the settings text of accepted certificate fingerprints and answers whether a
 * host and port has accepted a given SHA-256. Every key is lowercased on the way in, so lookups by
 * host and port ignore case.
 */
#include "internet/AcceptedCertificates.h"

#include <QStringList>

AcceptedCertificates AcceptedCertificates::fromText(const QString &text)
{
    AcceptedCertificates accepted;
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // The last '=' separates key from hex, so an entry with no '=' or one starting with '='
        // (equals <= 0) is passed over.
        const qsizetype equals = entry.lastIndexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QByteArray sha256 = QByteArray::fromHex(entry.mid(equals + 1).toLatin1());
        // Only a value that decodes to exactly 32 bytes is kept; any other length drops the entry.
        if (sha256.size() == 32)
            accepted.m_fingerprints.insert(entry.left(equals).trimmed().toLower(), sha256);
    }
    return accepted;
}

QString AcceptedCertificates::toText() const
{
    QStringList keys = m_fingerprints.keys();
    // Sorting the keys gives the same text for the same entries, whatever order the hash holds
    // them in.
    keys.sort();
    QStringList entries;
    for (const QString &key : std::as_const(keys))
        entries.append(key + QLatin1Char('=') + QString::fromLatin1(m_fingerprints.value(key).toHex()));
    return entries.join(QLatin1Char(';'));
}

QString AcceptedCertificates::hostPortOf(const QUrl &url)
{
    const int port = url.port(url.scheme() == QLatin1StringView("http") ? 80 : 443);
    return url.host().toLower() + QLatin1Char(':') + QString::number(port);
}

QString AcceptedCertificates::fingerprintText(const QByteArray &sha256)
{
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

bool AcceptedCertificates::accepts(const QString &hostPort, const QByteArray &sha256) const
{
    const auto found = m_fingerprints.constFind(hostPort.toLower());
    // An empty digest, as sslErrors yields when no certificate was found, is never accepted.
    return found != m_fingerprints.cend() && !sha256.isEmpty() && *found == sha256;
}

void AcceptedCertificates::accept(const QString &hostPort, const QByteArray &sha256)
{
    m_fingerprints.insert(hostPort.toLower(), sha256);
}

void AcceptedCertificates::forget(const QString &hostPort)
{
    m_fingerprints.remove(hostPort.toLower());
}

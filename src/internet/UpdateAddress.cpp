/*
 * Decides where the update description comes from and which addresses and redirects downloads may
 * use. Both checks require a valid URL with a host.
 */
#include "internet/UpdateAddress.h"

#include <QHostAddress>

QUrl UpdateAddress::descriptionUrl()
{
    const QString fromEnvironment = qEnvironmentVariable("VORNELLE_UPDATE_URL");
    return QUrl(fromEnvironment.isEmpty() ? QStringLiteral(VORNELLE_BUILT_IN_UPDATE_URL) : fromEnvironment);
}

bool UpdateAddress::isAllowed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1StringView("https"))
        return true;
    if (url.scheme() != QLatin1StringView("http"))
        return false;
    const QHostAddress address(url.host());
    return address.isLoopback() || url.host().compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) == 0;
}

bool UpdateAddress::isAllowedRedirect(const QUrl &from, const QUrl &to)
{
    if (!to.isValid() || to.host().isEmpty())
        return false;
    if (to.scheme() == QLatin1StringView("https"))
        return true;
    return from.scheme() == QLatin1StringView("http") && isAllowed(from) && to.scheme() == from.scheme()
           && to.host().compare(from.host(), Qt::CaseInsensitive) == 0 && portOf(to) == portOf(from);
}

quint16 UpdateAddress::portOf(const QUrl &url)
{
    return static_cast<quint16>(url.port(url.scheme() == QLatin1StringView("http") ? 80 : 443));
}

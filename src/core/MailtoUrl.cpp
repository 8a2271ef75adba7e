/*
 * Builds the URL from its parts: the address as the decoded path, the subject percent-encoded into
 * one query item.
 */
#include "core/MailtoUrl.h"

QUrl mailtoUrl(const QString &address, const QString &subject)
{
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address, QUrl::DecodedMode);
    if (!subject.isEmpty())
        url.setQuery(QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject)));
    return url;
}

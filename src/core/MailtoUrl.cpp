#include "core/MailtoUrl.h"

QUrl mailtoUrl(const QString &address, const QString &subject)
{
    // "@" may stand as it is in the address; "?", "&", "%" and the rest may not.
    QByteArray text = "mailto:" + QUrl::toPercentEncoding(address, "@");
    if (!subject.isEmpty())
        text += "?subject=" + QUrl::toPercentEncoding(subject);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

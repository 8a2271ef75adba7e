#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A WebDAV multistatus answer (RFC 4918) as the CardDAV client needs it, read through libxml2
// with no network, no document type and no entity expansion. Only the properties the client asks
// for are kept.
struct DavMultistatus
{
    struct Response
    {
        QString href;
        // The response's own status (a removed member in a sync answer), or that of the propstat
        // that held the properties found; 0 when the answer gave none.
        int status = 0;
        QByteArray etag;
        QByteArray addressData;
        bool hasAddressData = false;
        QString displayName;
        bool isAddressBook = false;
        bool isCollection = false;
        QString principal;       // current-user-principal
        QStringList homeSets;    // addressbook-home-set
    };

    QList<Response> responses;
    QByteArray syncToken;

    // Reads `xml`; on failure gives false and why in `error`.
    static bool parse(const QByteArray &xml, DavMultistatus &result, QString &error);
    // "HTTP/1.1 404 Not Found" gives 404; 0 for anything else.
    static int statusCode(const QByteArray &statusLine);
};

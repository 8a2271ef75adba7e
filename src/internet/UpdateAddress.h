#pragma once

#include <QUrl>

// Where the update description is fetched, and which addresses the downloads may use.
namespace UpdateAddress {
// VORNELLE_UPDATE_URL when set, else the address the program was built with.
QUrl descriptionUrl();
// https, or http to this computer only (a loopback address).
bool isAllowed(const QUrl &url);
// A redirect may lead to https, and a server on this computer reached by http may redirect to
// itself (the same host and port).
bool isAllowedRedirect(const QUrl &from, const QUrl &to);
// The port a connection to the address uses.
quint16 portOf(const QUrl &url);
} // namespace UpdateAddress

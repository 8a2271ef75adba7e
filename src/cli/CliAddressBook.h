#pragma once

#include <QString>

struct CliContext;

// An address book on a CardDAV server named on the command line by its address. Its copy under
// the cache folder is brought up to date first (the user from --user or the address, the password
// from --password-file); with the server out of reach the copy is read as it is and stderr says
// of when. Gives the name the list-file module reads it by, or an empty name and the reason.
QString refreshAddressBook(CliContext &context, const QString &address, QString &reason);

// The list's name as messages show it: an address without any password written into it.
QString shownListName(const QString &file);

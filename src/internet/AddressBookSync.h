#pragma once

#include "files/AddressBookCache.h"
#include "internet/CardDavClient.h"

#include <functional>

// Brings the copy of an address book up to date from its server: with the stored sync token an
// unchanged book costs one small request; a token the server no longer knows gives a whole read.
// The copy is written only after a read the server answered in full.
class AddressBookSync
{
public:
    struct Result
    {
        CardDavClient::Outcome outcome;
        // The server could not be reached, so the copy is as of cache.lastRead().
        bool offline = false;
        int changedCards = 0;
        int removedCards = 0;
    };

    AddressBookSync(CardDavClient &client, AddressBookCache &cache);

    // Reads the changes into the copy and saves it; `done` runs once.
    void run(std::function<void(const Result &)> done);
    // Runs on a local event loop until done (for the command line and tools).
    Result runAndWait();

    // Whether a failure means the server was not there (so the copy may stand in for it).
    static bool isOffline(CardDavClient::Error error);

private:
    CardDavClient &m_client;
    AddressBookCache &m_cache;
};

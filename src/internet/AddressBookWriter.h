#pragma once

#include "core/PeopleList.h"
#include "core/Person.h"
#include "files/AddressBookCache.h"
#include "internet/CardDavClient.h"

#include <QString>
#include <QStringList>

// Writes the changes of a person back to the cards of an address book on its server, each over
// the version of the card the copy holds (If-Match on its ETag, If-None-Match for a new card), and
// keeps the copy in step. A conflict (someone changed or deleted the card meanwhile) is never
// written over: the copy is brought up to date from the server and the caller decides.
class AddressBookWriter
{
public:
    struct Result
    {
        CardDavClient::Outcome outcome;
        // The server could not be reached: nothing was written.
        bool offline = false;
        // The card written (a new card's href is chosen here).
        QString href;
    };

    AddressBookWriter(CardDavClient &client, AddressBookCache &cache);

    // The fields the user changed from `before` to `after` (name, birth date, e-mail) go into the
    // card as the copy holds it now, so that a change someone else made to another field stays;
    // every other byte of the card stays. A card the copy no longer has is written as a new card
    // under the same href.
    Result change(const QString &href, const Person &before, const Person &after);
    // A new card for the person, with a UID of its own.
    Result add(const Person &person);
    // Deletes the card; one already gone from the server counts as deleted.
    Result remove(const QString &href);

    // The href of the card each person of `people` was read from, in the order the list file
    // module reads the copy (empty where no card matches).
    static QStringList hrefsOfPeople(const AddressBookCache &cache, const PeopleList &people);

private:
    Result write(const QString &href, const QByteArray &data, const QByteArray &etag);
    Result finished(const QString &href, const CardDavClient::Outcome &outcome);
    // Brings the copy up to date from the server; without the server it stays as it is.
    void refresh();

    CardDavClient &m_client;
    AddressBookCache &m_cache;
};

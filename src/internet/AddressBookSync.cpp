/*
 * Runs one synchronisation of an address-book copy: loads the copy when it is still empty, asks
 * the client for the changes since its sync token, applies removals and changed cards, then stores
 * the new token and read time and saves. The result counts changed and removed cards and, on a
 * transport failure, tells whether the server seemed absent. runAndWait wraps the same call in a
 * local event loop.
 */
#include "internet/AddressBookSync.h"

#include <QDateTime>
#include <QEventLoop>

AddressBookSync::AddressBookSync(CardDavClient &client, AddressBookCache &cache) : m_client(client), m_cache(cache) {}

bool AddressBookSync::isOffline(CardDavClient::Error error)
{
    return error == CardDavClient::Error::Unreachable || error == CardDavClient::Error::Timeout;
}

void AddressBookSync::run(std::function<void(const Result &)> done)
{
    // Only a copy with neither cards nor token is loaded, so cards already in memory are not read
    // over.
    if (m_cache.cards().isEmpty() && m_cache.syncToken().isEmpty())
        m_cache.load();
    // A copy without cards needs them all, whatever token it kept.
    const QByteArray token = m_cache.cards().isEmpty() ? QByteArray() : m_cache.syncToken();
    m_client.read(m_cache.book(), token, [this, done](const CardDavClient::ReadResult &read) {
        Result result;
        result.outcome = read.outcome;
        if (!read.outcome.ok()) {
            result.offline = isOffline(read.outcome.error);
            return done(result);
        }
        QStringList before;
        // A complete read replaces every card; the hrefs held before are kept so that those the
        // server did not send again can be counted as removed below.
        if (read.complete) {
            for (const AddressBookCache::Card &card : m_cache.cards())
                before.append(card.href);
            m_cache.removeAllCards();
        }
        for (const QString &href : read.removed) {
            // Only hrefs the copy actually held count, so a removal of an unknown card adds
            // nothing.
            if (m_cache.card(href))
                ++result.removedCards;
            m_cache.removeCard(href);
        }
        for (const CardDavClient::Card &card : read.cards)
            m_cache.putCard({card.href, card.etag, card.data});
        // Every card the server sent counts as changed, new ones included.
        result.changedCards = static_cast<int>(read.cards.size());
        for (const QString &href : std::as_const(before))
            result.removedCards += m_cache.card(href) ? 0 : 1;
        m_cache.setSyncToken(read.syncToken);
        m_cache.setLastRead(QDateTime::currentDateTimeUtc());
        // A failed save turns the result into a ServerError naming the folder, although the copy
        // in memory already holds the changes.
        if (!m_cache.save())
            result.outcome = {CardDavClient::Error::ServerError, 0,
                              QStringLiteral("The copy of %1 could not be written in %2")
                                  .arg(m_cache.book().adjusted(QUrl::RemoveUserInfo).toDisplayString(), m_cache.folder()),
                              {}};
        done(result);
    });
}

AddressBookSync::Result AddressBookSync::runAndWait()
{
    QEventLoop loop;
    Result result;
    bool finished = false;
    run([&](const Result &outcome) {
        result = outcome;
        finished = true;
        loop.quit();
    });
    // The done function may already have run inside run(); exec() is then skipped, because quit()
    // before exec() would not stop the loop.
    if (!finished)
        loop.exec();
    return result;
}

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>

// The copy of an address book on a CardDAV server, kept so that reminders and lists work without
// the server: each card's href, ETag and exact bytes, the server's sync token and the time of the
// last successful read. It lives under the cache folder, in "address-books/<hash of the address>/",
// and is written atomically. The list-file module reads an address book from here; the internet
// side brings it up to date.
class AddressBookCache
{
public:
    struct Card
    {
        QString href;
        QByteArray etag;
        QByteArray data;
    };

    // A copy larger than this is damaged: no person keeps such a book.
    static constexpr qint64 MaxFileBytes = 1024LL * 1024 * 1024;

    // The copy of `book` under `cacheRoot` (QStandardPaths::CacheLocation when empty).
    explicit AddressBookCache(const QUrl &book, const QString &cacheRoot = {});

    // An address that names an address book as a list: https:// or http:// with a host.
    static bool isAddressBookName(const QString &name);
    // The address a copy is kept under: without password, query or fragment, ending in '/'.
    static QUrl bookAddress(const QUrl &url);
    // The folder of the copy.
    QString folder() const { return m_folder; }

    // Reads the copy; false when there is none or it cannot be read (then it is empty).
    bool load();
    // Writes the copy in whole; the old one stays until the new one is complete.
    bool save();
    // Removes the copy from the disk and from here.
    void clear();

    bool exists() const;
    const QUrl &book() const { return m_book; }
    QByteArray syncToken() const { return m_syncToken; }
    void setSyncToken(const QByteArray &token) { m_syncToken = token; }
    // When the server last answered a read in full; invalid when it never did.
    QDateTime lastRead() const { return m_lastRead; }
    void setLastRead(const QDateTime &time) { m_lastRead = time; }

    // The cards in the order the server first gave them.
    const QList<Card> &cards() const { return m_cards; }
    const Card *card(const QString &href) const;
    // Adds the card, or replaces the one with its href in its place.
    void putCard(const Card &card);
    void removeCard(const QString &href);
    void removeAllCards();
    // Every card's bytes one after another, as one vCard file holds them.
    QByteArray vcardBytes() const;

private:
    QUrl m_book;
    QString m_folder;
    QByteArray m_syncToken;
    QDateTime m_lastRead;
    QList<Card> m_cards;
    QHash<QString, qsizetype> m_index;
};

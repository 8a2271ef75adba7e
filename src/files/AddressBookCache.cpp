/*
 * Keeps a local copy of one address book's cards on disk, in a folder named by the SHA-256 of the
 * book's normalised address. Cards sit in a list in insertion order, with a hash from href to
 * position that every change keeps in step. load reads the whole file with QDataStream and leaves
 * the cache empty on any mismatch or short read. save writes the same layout through QSaveFile, so
 * a failed write leaves the old file. vcardBytes joins all cards into one text.
 */
#include "files/AddressBookCache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// The copy's file, its first bytes and the layout's version.
constexpr const char *CopyFileName = "book.cards";
// load refuses any file whose first two values differ from Magic and Version.
constexpr quint32 Magic = 0x56434442; // "VCDB"
constexpr quint32 Version = 1;
} // namespace

AddressBookCache::AddressBookCache(const QUrl &book, const QString &cacheRoot) : m_book(bookAddress(book))
{
    const QString root = cacheRoot.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                             : cacheRoot;
    // Two spellings that bookAddress makes equal hash to the same folder.
    const QByteArray hash = QCryptographicHash::hash(m_book.toString(QUrl::FullyEncoded).toUtf8(),
                                                     QCryptographicHash::Sha256)
                                .toHex();
    m_folder = QDir(root).filePath(QStringLiteral("address-books/") + QString::fromLatin1(hash));
}

bool AddressBookCache::isAddressBookName(const QString &name)
{
    // Only http and https names, in any case, with a non-empty host count as address books.
    if (!name.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive)
        && !name.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive))
        return false;
    const QUrl url(name);
    return url.isValid() && !url.host().isEmpty();
}

QUrl AddressBookCache::bookAddress(const QUrl &url)
{
    QUrl book = url.adjusted(QUrl::RemovePassword | QUrl::RemoveQuery | QUrl::RemoveFragment);
    book.setScheme(book.scheme().toLower());
    book.setHost(book.host().toLower());
    QString path = QDir::cleanPath(book.path().isEmpty() ? QStringLiteral("/") : book.path());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    book.setPath(path);
    return book;
}

bool AddressBookCache::exists() const
{
    return QFile::exists(QDir(m_folder).filePath(QLatin1StringView(CopyFileName)));
}

bool AddressBookCache::load()
{
    removeAllCards();
    m_syncToken.clear();
    m_lastRead = {};
    QFile file(QDir(m_folder).filePath(QLatin1StringView(CopyFileName)));
    // A file larger than MaxFileBytes is refused before anything is read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileBytes)
        return false;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 version = 0;
    QString address;
    qint64 count = 0;
    in >> magic >> version;
    if (magic != Magic || version != Version)
        return false;
    in >> address >> m_syncToken >> m_lastRead >> count;
    // The stored address must equal this book's address exactly; otherwise the token and time just
    // read are dropped.
    if (in.status() != QDataStream::Ok || address != m_book.toString() || count < 0) {
        m_syncToken.clear();
        m_lastRead = {};
        return false;
    }
    // The count is checked against what is there, never trusted for a reservation.
    for (qint64 i = 0; i < count; ++i) {
        Card card;
        in >> card.href >> card.etag >> card.data;
        if (in.status() != QDataStream::Ok)
            break;
        // putCard replaces an earlier card with the same href, so for duplicates in the file the
        // last one wins.
        putCard(card);
    }
    // A read that stopped early, or bytes left after the last card, discard everything read so
    // far.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        removeAllCards();
        m_syncToken.clear();
        m_lastRead = {};
        return false;
    }
    return true;
}

bool AddressBookCache::save()
{
    if (!QDir().mkpath(m_folder))
        return false;
    QSaveFile file(QDir(m_folder).filePath(QLatin1StringView(CopyFileName)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    // The count is written as qint64, the type load reads.
    out << Magic << Version << m_book.toString() << m_syncToken << m_lastRead << static_cast<qint64>(m_cards.size());
    for (const Card &card : std::as_const(m_cards))
        out << card.href << card.etag << card.data;
    // The old file is replaced only when the stream had no error; an uncommitted QSaveFile is
    // discarded when it goes out of scope.
    return out.status() == QDataStream::Ok && file.commit();
}

void AddressBookCache::clear()
{
    // The copy on disk is removed along with the cards in memory.
    QDir(m_folder).removeRecursively();
    removeAllCards();
    m_syncToken.clear();
    m_lastRead = {};
}

const AddressBookCache::Card *AddressBookCache::card(const QString &href) const
{
    const auto found = m_index.constFind(href);
    // The pointer points into m_cards and is valid only until the cards next change.
    return found == m_index.cend() ? nullptr : &m_cards.at(*found);
}

void AddressBookCache::putCard(const Card &card)
{
    const auto found = m_index.constFind(card.href);
    if (found != m_index.cend()) {
        // A known href replaces its card in place and keeps its position.
        m_cards[*found] = card;
        return;
    }
    m_index.insert(card.href, m_cards.size());
    m_cards.append(card);
}

void AddressBookCache::removeCard(const QString &href)
{
    const auto found = m_index.constFind(href);
    if (found == m_index.cend())
        return;
    const qsizetype position = *found;
    m_cards.removeAt(position);
    m_index.remove(href);
    // Cards after the removed one each move down by one, so their positions are rewritten:
    // removing position 1 of 4 renumbers the cards now at 1 and 2.
    for (qsizetype i = position; i < m_cards.size(); ++i)
        m_index[m_cards.at(i).href] = i;
}

void AddressBookCache::removeAllCards()
{
    m_cards.clear();
    m_index.clear();
}

QByteArray AddressBookCache::vcardBytes() const
{
    qsizetype size = 0;
    // Two extra bytes per card leave room for a CRLF that may be added.
    for (const Card &card : m_cards)
        size += card.data.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const Card &card : m_cards) {
        bytes += card.data;
        // A card that ends without a line end would run into the next one.
        if (!card.data.endsWith('\n') && !card.data.endsWith('\r'))
            bytes += "\r\n";
    }
    return bytes;
}

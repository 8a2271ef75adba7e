#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QUrl Book(QStringLiteral("https://anna@dav.example.org/anna/contacts/"));

AddressBookCache::Card card(const char *href, const char *etag, const QByteArray &data)
{
    return {QString::fromLatin1(href), etag, data};
}

QStringList hrefsOf(const AddressBookCache &cache)
{
    QStringList hrefs;
    for (const AddressBookCache::Card &each : cache.cards())
        hrefs << each.href;
    return hrefs;
}
} // namespace

class tst_AddressBookCache : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("addressBook");
        QTest::newRow("https") << "https://anna@dav.example.org/anna/contacts/" << true;
        QTest::newRow("local http") << "http://127.0.0.1:5232/anna/contacts/" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://dav.example.org/a/" << true;
        QTest::newRow("file") << "/home/anna/Contacts.vcf" << false;
        QTest::newRow("file URL") << "file:///home/anna/Contacts.vcf" << false;
        QTest::newRow("no host") << "https:///anna/" << false;
        QTest::newRow("relative file named https") << "https.vcf" << false;
        QTest::newRow("ftp") << "ftp://dav.example.org/a/" << false;
    }

    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, addressBook);
        QCOMPARE(AddressBookCache::isAddressBookName(name), addressBook);
        if (addressBook)
            QCOMPARE(ListFileModule::listFileKindOfFile(name), int(ListFileKind::Vcard));
    }

    // One book, one copy, however its address is written; never a password in it.
    void bookAddress_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("address");
        QTest::newRow("as it is") << "https://anna@dav.example.org/anna/contacts/"
                                  << "https://anna@dav.example.org/anna/contacts/";
        QTest::newRow("without the last slash") << "https://anna@dav.example.org/anna/contacts"
                                                << "https://anna@dav.example.org/anna/contacts/";
        QTest::newRow("host in capitals") << "https://anna@DAV.Example.org/anna/contacts/"
                                          << "https://anna@dav.example.org/anna/contacts/";
        QTest::newRow("password") << "https://anna:secret@dav.example.org/anna/contacts/"
                                  << "https://anna@dav.example.org/anna/contacts/";
        QTest::newRow("query and fragment") << "https://anna@dav.example.org/anna/contacts/?x=1#top"
                                            << "https://anna@dav.example.org/anna/contacts/";
        QTest::newRow("dot segments") << "https://anna@dav.example.org/anna/./x/../contacts/"
                                      << "https://anna@dav.example.org/anna/contacts/";
    }

    void bookAddress()
    {
        QFETCH(QString, given);
        QFETCH(QString, address);
        QCOMPARE(AddressBookCache::bookAddress(QUrl(given)).toString(), address);
        QCOMPARE(AddressBookCache(QUrl(given), m_root.path()).folder(), AddressBookCache(QUrl(address), m_root.path()).folder());
    }

    void otherUserOtherCopy()
    {
        QUrl bo = Book;
        bo.setUserName(QStringLiteral("bo"));
        QVERIFY(AddressBookCache(Book, m_root.path()).folder() != AddressBookCache(bo, m_root.path()).folder());
    }

    void savedAndLoaded()
    {
        AddressBookCache cache(Book, m_root.path());
        QVERIFY(!cache.exists());
        QVERIFY(!cache.load());
        const QByteArray photoCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Å\r\nPHOTO;ENCODING=b:AAEC\r\n\r\nEND:VCARD\r\n";
        cache.putCard(card("/anna/contacts/a.vcf", "\"1\"", photoCard));
        cache.putCard(card("/anna/contacts/b.vcf", "\"2\"", QByteArray("BEGIN:VCARD\nFN:B\0\xff\nEND:VCARD", 28)));
        cache.setSyncToken("http://radicale.org/ns/sync/abc");
        const QDateTime read(QDate(2026, 12, 16), QTime(2, 30), Qt::UTC);
        cache.setLastRead(read);
        QVERIFY(cache.save());
        QVERIFY(cache.exists());

        AddressBookCache loaded(Book, m_root.path());
        QVERIFY(loaded.load());
        QCOMPARE(hrefsOf(loaded), (QStringList{QStringLiteral("/anna/contacts/a.vcf"), QStringLiteral("/anna/contacts/b.vcf")}));
        QCOMPARE(loaded.card(QStringLiteral("/anna/contacts/a.vcf"))->data, photoCard);
        QCOMPARE(loaded.card(QStringLiteral("/anna/contacts/b.vcf"))->data, QByteArray("BEGIN:VCARD\nFN:B\0\xff\nEND:VCARD", 28));
        QCOMPARE(loaded.card(QStringLiteral("/anna/contacts/b.vcf"))->etag, QByteArray("\"2\""));
        QCOMPARE(loaded.syncToken(), QByteArray("http://radicale.org/ns/sync/abc"));
        QCOMPARE(loaded.lastRead(), read);
        loaded.clear();
        QVERIFY(!loaded.exists());
        QVERIFY(!QDir(cache.folder()).exists());
    }

    // A card keeps its place when it changes; the others close up when one goes.
    void cardsInOrder()
    {
        AddressBookCache cache(Book, m_root.path());
        cache.putCard(card("/a", "1", "A"));
        cache.putCard(card("/b", "1", "B"));
        cache.putCard(card("/c", "1", "C"));
        cache.putCard(card("/b", "2", "B2"));
        QCOMPARE(hrefsOf(cache), (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));
        QCOMPARE(cache.card(QStringLiteral("/b"))->data, QByteArray("B2"));
        cache.removeCard(QStringLiteral("/a"));
        cache.removeCard(QStringLiteral("/none"));
        QCOMPARE(hrefsOf(cache), (QStringList{QStringLiteral("/b"), QStringLiteral("/c")}));
        QCOMPARE(cache.card(QStringLiteral("/c"))->data, QByteArray("C"));
        QVERIFY(!cache.card(QStringLiteral("/a")));
    }

    void vcardBytes()
    {
        AddressBookCache cache(Book, m_root.path());
        cache.putCard(card("/a", "1", "BEGIN:VCARD\r\nEND:VCARD"));
        cache.putCard(card("/b", "1", "BEGIN:VCARD\nEND:VCARD\n"));
        QCOMPARE(cache.vcardBytes(), QByteArray("BEGIN:VCARD\r\nEND:VCARD\r\nBEGIN:VCARD\nEND:VCARD\n"));
    }

    // A damaged copy reads as no copy, whatever is wrong with it.
    void damagedCopy_data()
    {
        QTest::addColumn<int>("keep"); // bytes of the good copy kept; -1 all, then garbage; -2 all but its last 50
        QTest::newRow("empty") << 0;
        QTest::newRow("cut in the header") << 6;
        QTest::newRow("cut in the card") << -2;
        QTest::newRow("garbage after the end") << -1;
    }

    void damagedCopy()
    {
        QFETCH(int, keep);
        QTemporaryDir root;
        AddressBookCache cache(Book, root.path());
        cache.putCard(card("/anna/contacts/a.vcf", "\"1\"", QByteArray(200, 'a')));
        cache.setSyncToken("token");
        QVERIFY(cache.save());
        const QString file = QDir(cache.folder()).filePath(QStringLiteral("book.cards"));
        QByteArray bytes = TestSupport::readFile(file);
        bytes = keep == -1 ? bytes + "garbage" : keep == -2 ? bytes.left(bytes.size() - 50) : bytes.left(keep);
        QVERIFY(TestSupport::writeFile(file, bytes));
        AddressBookCache damaged(Book, root.path());
        QVERIFY(!damaged.load());
        QVERIFY(damaged.cards().isEmpty());
        QVERIFY(damaged.syncToken().isEmpty());
    }

    // The copy of one book is never read as another's.
    void copyOfAnotherBook()
    {
        QTemporaryDir root;
        AddressBookCache cache(Book, root.path());
        cache.putCard(card("/a", "1", "A"));
        QVERIFY(cache.save());
        const QUrl other(QStringLiteral("https://anna@dav.example.org/anna/work/"));
        AddressBookCache otherCache(other, root.path());
        QVERIFY(QDir().mkpath(otherCache.folder()));
        QVERIFY(QFile::copy(QDir(cache.folder()).filePath(QStringLiteral("book.cards")),
                            QDir(otherCache.folder()).filePath(QStringLiteral("book.cards"))));
        QVERIFY(!otherCache.load());
    }
};

QTEST_GUILESS_MAIN(tst_AddressBookCache)
#include "tst_AddressBookCache.moc"

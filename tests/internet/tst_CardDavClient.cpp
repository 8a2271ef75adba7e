/*
 * Tests the CardDAV client, the sync of a book into its local copy, and reading a book as a list.
 * Most slots talk to a CardDAV server that the test starts with two users, where the first user
 * owns two books; badAnswers uses LocalHttpServer instead, for answers no real server gives.
 * Client calls finish through callbacks, and waitFor runs an event loop until the callback has
 * fired. The slots share one server, one network manager and one cache folder, and QtTest runs
 * them in declaration order. Cards put by earlier slots therefore stay in the contacts book for
 * the later ones, and each copy is read back through AddressBookCache by the book's URL.
 */
#include "RadicaleServer.h"
#include "LocalHttpServer.h"

#include "core/RecordingMessenger.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "internet/AddressBookSync.h"
#include "internet/CardDavClient.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Holds the .vcf books and, for each one, an .expected file of the same base name.
const QString corpusFolder = QStringLiteral(VORNELLE_SOURCE_DIR "/tests/files/vcards/");

const QString Anna = QStringLiteral("anna");
// Not plain ASCII, so that its encoding in the request counts.
const QString AnnaPassword = QStringLiteral("Sommar-lösen 2026");
const QString Bo = QStringLiteral("bo");
const QString BoPassword = QStringLiteral("bo-password");

// The cards of an address-book file, each with the line ends it has in the file.
QList<QByteArray> cardsOf(const QByteArray &book)
{
    QList<QByteArray> cards;
    qsizetype from = 0;
    // Each pass finds the next BEGIN:VCARD from the current position; a card that has no END:VCARD
    // stops the scan, and what follows is dropped.
    while ((from = book.indexOf("BEGIN:VCARD", from)) >= 0) {
        const qsizetype end = book.indexOf("END:VCARD", from);
        if (end < 0)
            break;
        // 9 is the length of "END:VCARD"; the CR and LF characters that follow stay with the card,
        // and the next search starts after them.
        qsizetype after = end + 9;
        while (after < book.size() && (book.at(after) == '\r' || book.at(after) == '\n'))
            ++after;
        cards.append(book.mid(from, after - from));
        from = after;
    }
    return cards;
}

// The persons and left-out cards an .expected file lists, persons as "name<TAB>date<TAB>email".
void readExpected(const QString &file, QStringList &people, QStringList &leftOut)
{
    // Lines are appended to the lists that were passed in, so several books' expectations add up
    // in one pair of lists.
    for (const QString &line : QString::fromUtf8(TestSupport::readFile(file)).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // For a line such as "left out<TAB>text", only the text after the first tab is kept.
        if (line.startsWith(QLatin1StringView("left out")))
            leftOut << line.mid(line.indexOf(QLatin1Char('\t')) + 1);
        else
            people << line;
    }
}

// As the expected files write persons: a birthday without a year (kept in 1604) as --MM-DD.
QStringList linesOf(const PeopleList &people)
{
    QStringList lines;
    for (const Person &person : people) {
        const QDate date = DateValues::toDate(person.birthdate);
        // A February 29th kept in 1604 is written as "--02-29"; every other date is written as ISO
        // text, such as "1980-05-13".
        const QString dateText = date.year() == 1604 ? date.toString(QStringLiteral("--MM-dd")) : date.toString(Qt::ISODate);
        lines << person.name + QLatin1Char('\t') + dateText + QLatin1Char('\t') + person.email;
    }
    return lines;
}

// The card with a UID after its first line, ended as that line is: the server takes no card
// without one, and several cards of the corpus have none.
QByteArray withUid(const QByteArray &card, const QByteArray &uid)
{
    // A card that already has a UID line is returned as it is.
    if (card.contains("\nUID:") || card.contains("\rUID:"))
        return card;
    // The first line ends at whichever of CR or LF comes first, so CR-only, LF-only and CRLF cards
    // all work.
    qsizetype end = card.indexOf('\r');
    const qsizetype lf = card.indexOf('\n');
    if (end < 0 || (lf >= 0 && lf < end))
        end = lf;
    qsizetype after = end;
    // With "BEGIN:VCARD\r\n...", end is 11 and after is 13, so the UID becomes the second line and
    // ends with "\r\n".
    while (after < card.size() && (card.at(after) == '\r' || card.at(after) == '\n'))
        ++after;
    const QByteArray lineEnd = card.mid(end, after - end);
    return card.left(after) + "UID:" + uid + lineEnd + card.mid(after);
}

QByteArray simpleCard(const QByteArray &uid, const QByteArray &name, const QByteArray &birthday)
{
    // Besides the name and birthday, the card carries a phone number, a note and an unknown X-
    // property, which let editAndConflict check that an edit keeps every other line.
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:" + uid + "\r\nFN:" + name + "\r\nN:" + name
           + ";;;;\r\nTEL;TYPE=CELL:+46 70 123 45 67\r\nNOTE:kept as it is\r\nX-VORNELLE-TEST:unknown property\r\nBDAY:"
           + birthday + "\r\nEND:VCARD\r\n";
}

// Runs one call of the client to its end.
template<typename Call>
void waitFor(Call call)
{
    QEventLoop loop;
    bool finished = false;
    // The flag covers a callback that fires before exec is reached: quit on a loop that is not yet
    // running would not stop a later exec, and the test would hang.
    call([&]() {
        finished = true;
        loop.quit();
    });
    if (!finished)
        loop.exec();
}
} // namespace

class tst_CardDavClient : public QObject
{
    Q_OBJECT
    QTemporaryDir m_cacheHome;
    QNetworkAccessManager m_network;
    // Held by pointer so that cleanupTestCase can stop the server before the other members go
    // away.
    std::unique_ptr<RadicaleServer> m_server;
    Languages m_languages;
    RecordingMessenger m_messenger;
    QUrl m_book;

    // A trusted client accepts exactly the test server's certificate for its host and port; an
    // untrusted one gets the certificate refused, as certificateRefusedUntilAccepted checks.
    std::unique_ptr<CardDavClient> clientFor(const QString &user, const QString &password, bool trusted = true)
    {
        auto client = std::make_unique<CardDavClient>(m_network, user, password);
        if (trusted) {
            AcceptedCertificates accepted;
            accepted.accept(AcceptedCertificates::hostPortOf(m_server->root()), m_server->certificateSha256());
            client->setAcceptedCertificates(accepted);
        }
        return client;
    }

    AddressBookSync::Result sync(CardDavClient &client, const QUrl &book)
    {
        // Each sync builds a new cache object for the URL; the copy on disk carries the token and
        // cards from one sync to the next.
        AddressBookCache cache(book);
        return AddressBookSync(client, cache).runAndWait();
    }

    // Reads the book as every list is read: through the list-file module, by its address.
    bool readList(const QUrl &book, PeopleList &people, QStringList &leftOut, QString *error = nullptr)
    {
        NeutralListFileServices services(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, services.services());
        QString name = book.toString();
        // The kind of list file is chosen from the name alone, here the book's URL as text.
        const int kind = ListFileModule::listFileKindOfFile(name);
        // Both opening and reading must succeed; the error text, people and left-out cards are
        // still taken when they fail.
        const bool ok = module.openListFile(kind, name, ListFileAccess::Read) == ListFileResult::Success
                        && module.readPeople(name, false);
        if (error)
            *error = module.errorString();
        people = module.takePeople();
        leftOut = module.leftOut();
        return ok;
    }

    // The cards of the book's copy by href.
    QHash<QString, AddressBookCache::Card> copyOf(const QUrl &book)
    {
        AddressBookCache cache(book);
        QHash<QString, AddressBookCache::Card> cards;
        if (cache.load()) {
            for (const AddressBookCache::Card &card : cache.cards())
                cards.insert(card.href, card);
        }
        return cards;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_cacheHome.isValid());
        // The copies go to a cache folder of this test alone.
        qputenv("XDG_CACHE_HOME", m_cacheHome.path().toLocal8Bit());
        m_server = std::make_unique<RadicaleServer>();
        QVERIFY2(m_server->addUser(Anna, AnnaPassword), qPrintable(m_server->errorString()));
        QVERIFY2(m_server->addUser(Bo, BoPassword), qPrintable(m_server->errorString()));
        QVERIFY2(m_server->start(), qPrintable(m_server->errorString()));
        QVERIFY2(m_server->createAddressBook(Anna, AnnaPassword, QStringLiteral("contacts"), QStringLiteral("Family & friends")),
                 qPrintable(m_server->errorString()));
        QVERIFY2(m_server->createAddressBook(Anna, AnnaPassword, QStringLiteral("work"), QStringLiteral("Work")),
                 qPrintable(m_server->errorString()));
        // The contacts book is the one every later slot syncs, puts cards into and reads.
        m_book = m_server->bookUrl(Anna, QStringLiteral("contacts"));
    }

    void cleanupTestCase() { m_server.reset(); }

    void certificateText()
    {
        AcceptedCertificates accepted;
        const QByteArray sha = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        accepted.accept(QStringLiteral("Dav.Example.org:443"), sha);
        accepted.accept(QStringLiteral("::1:8443"), sha);
        // The text must survive a round trip with junk entries appended after it.
        const AcceptedCertificates back = AcceptedCertificates::fromText(accepted.toText() + QStringLiteral(";junk;x=12"));
        // Hosts match regardless of letter case: the host was accepted with capitals and is asked
        // for in lower case.
        QVERIFY(back.accepts(QStringLiteral("dav.example.org:443"), sha));
        // An IPv6 host followed by a port is parsed back whole.
        QVERIFY(back.accepts(QStringLiteral("::1:8443"), sha));
        // The same host on another port is refused.
        QVERIFY(!back.accepts(QStringLiteral("dav.example.org:8443"), sha));
        QVERIFY(!back.accepts(QStringLiteral("dav.example.org:443"), QByteArray(32, '\0')));
        // The fingerprint prints as upper-case hex pairs joined by colons.
        QCOMPARE(AcceptedCertificates::fingerprintText(QByteArray::fromHex("0aff10")), QStringLiteral("0A:FF:10"));
    }

    void discovery_data()
    {
        QTest::addColumn<QString>("path"); // where the user starts on the server
        // Starting at the server's root or at the user's folder must find the same two books.
        QTest::newRow("the server's address") << QStringLiteral("/");
        QTest::newRow("the user's folder") << QStringLiteral("/anna/");
    }

    void discovery()
    {
        QFETCH(QString, path);
        auto client = clientFor(Anna, AnnaPassword);
        QUrl start = m_server->root();
        start.setPath(path);
        CardDavClient::Outcome outcome;
        QList<CardDavClient::AddressBook> books;
        waitFor([&](auto finished) {
            client->discover(start, [&, finished](const CardDavClient::Outcome &o, const QList<CardDavClient::AddressBook> &b) {
                outcome = o;
                books = b;
                finished();
            });
        });
        QVERIFY2(outcome.ok(), qPrintable(outcome.errorString));
        QStringList found;
        for (const CardDavClient::AddressBook &book : std::as_const(books)) {
            QCOMPARE(book.url.userName(), Anna);
            // A found book's URL carries the user name, but never the password.
            QVERIFY(book.url.password().isEmpty());
            found << book.url.path() + QLatin1Char('=') + book.displayName;
        }
        // Sorted so that the order in which the books are discovered does not matter.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("/anna/contacts/=Family & friends"), QStringLiteral("/anna/work/=Work")}));
    }

    // Cards from the address-book corpus, with full and year-less birthdays, read as a list.
    void readingCorpus()
    {
        // The books of the corpus whose cards a CardDAV server takes (each has an FN).
        const QStringList files{QStringLiteral("v30-apple-groups.vcf"), QStringLiteral("v40-value-text.vcf"),
                                QStringLiteral("cr-only.vcf")};
        QStringList expectedPeople;
        QStringList expectedLeftOut;
        int uploaded = 0;
        for (const QString &file : files) {
            // For example, "cr-only.vcf" takes its expectations from "cr-only.expected".
            readExpected(corpusFolder + QFileInfo(file).completeBaseName() + QStringLiteral(".expected"), expectedPeople,
                         expectedLeftOut);
            for (const QByteArray &card : cardsOf(TestSupport::readFile(corpusFolder + file))) {
                ++uploaded;
                // Each card goes up under a numbered name, with a matching UID added where the
                // card has none.
                const int status = m_server->putCard(Anna, AnnaPassword, m_book, QStringLiteral("corpus-%1.vcf").arg(uploaded),
                                                     withUid(card, "corpus-" + QByteArray::number(uploaded)));
                // 201 means the server created the card.
                QVERIFY2(status == 201, qPrintable(QStringLiteral("%1: %2").arg(file).arg(status)));
            }
        }
        auto client = clientFor(Anna, AnnaPassword);
        const AddressBookSync::Result result = sync(*client, m_book);
        QVERIFY2(result.outcome.ok(), qPrintable(result.outcome.errorString));
        // Every uploaded card must count as changed; this holds only because this slot is the
        // first to put cards into the book.
        QCOMPARE(result.changedCards, uploaded);

        PeopleList people;
        QStringList leftOut;
        QString error;
        QVERIFY2(readList(m_book, people, leftOut, &error), qPrintable(error));
        QStringList read = linesOf(people);
        read.sort();
        expectedPeople.sort();
        // Both sides are sorted, since the list's order may differ from the order of upload.
        QCOMPARE(read, expectedPeople);
        leftOut.sort();
        expectedLeftOut.sort();
        QCOMPARE(leftOut, expectedLeftOut);
    }

    // An unchanged book costs one request; a change made elsewhere comes with the next one.
    void unchangedReadUsesToken()
    {
        auto client = clientFor(Anna, AnnaPassword);
        // The first sync stores a sync token in the copy; the later syncs start from it.
        QVERIFY(sync(*client, m_book).outcome.ok());
        AddressBookCache before(m_book);
        QVERIFY(before.load());
        QVERIFY(!before.syncToken().isEmpty());

        const int requests = client->requestCount();
        const AddressBookSync::Result unchanged = sync(*client, m_book);
        QVERIFY2(unchanged.outcome.ok(), qPrintable(unchanged.outcome.errorString));
        // With the token, an unchanged book costs exactly one request and brings no changes.
        QCOMPARE(client->requestCount() - requests, 1);
        QCOMPARE(unchanged.changedCards, 0);
        QCOMPARE(unchanged.removedCards, 0);
        AddressBookCache after(m_book);
        QVERIFY(after.load());
        QCOMPARE(after.cards().size(), before.cards().size());

        // The card is put straight onto the server, so the client learns of it only through the
        // next sync.
        QCOMPARE(m_server->putCard(Anna, AnnaPassword, m_book, QStringLiteral("token-new.vcf"),
                                   simpleCard("token-new", "Tilda Token", "1999-09-09")),
                 201);
        const int again = client->requestCount();
        const AddressBookSync::Result changed = sync(*client, m_book);
        QVERIFY2(changed.outcome.ok(), qPrintable(changed.outcome.errorString));
        QCOMPARE(client->requestCount() - again, 1);
        QCOMPARE(changed.changedCards, 1);
        PeopleList people;
        QStringList leftOut;
        QVERIFY(readList(m_book, people, leftOut));
        // A person without an email ends in a trailing tab.
        QVERIFY(linesOf(people).contains(QStringLiteral("Tilda Token\t1999-09-09\t")));
    }

    // An edit goes back over the ETag it was made on; a second client's older ETag is refused.
    void editAndConflict()
    {
        const QString name = QStringLiteral("edit.vcf");
        const QByteArray original = simpleCard("edit-1", "Edda Edit", "1980-01-15");
        QCOMPARE(m_server->putCard(Anna, AnnaPassword, m_book, name, original), 201);
        auto client = clientFor(Anna, AnnaPassword);
        QVERIFY(sync(*client, m_book).outcome.ok());
        // The href is the book's path plus the card's name, as the copy stores it.
        const QString href = m_book.path() + name;
        const AddressBookCache::Card card = copyOf(m_book).value(href);
        QVERIFY(!card.etag.isEmpty());
        QVERIFY(card.data.contains("BDAY:1980-01-15"));

        // Only the birthday line changes, so every other byte of the card goes back as it was
        // read.
        QByteArray edited = card.data;
        edited.replace("BDAY:1980-01-15", "BDAY:1980-01-16");
        CardDavClient::WriteResult written;
        waitFor([&](auto finished) {
            // The put carries the ETag of the copy, so the server takes it only if the card is
            // still that version.
            client->putCard(CardDavClient::cardUrl(m_book, href), edited, card.etag,
                            [&, finished](const CardDavClient::WriteResult &r) {
                                written = r;
                                finished();
                            });
        });
        QVERIFY2(written.outcome.ok(), qPrintable(written.outcome.errorString));
        QByteArray etag;
        const QByteArray onServer = m_server->getCard(Anna, AnnaPassword, CardDavClient::cardUrl(m_book, href), &etag);
        QVERIFY(onServer.contains("BDAY:1980-01-16"));
        // Every other property is there as before.
        for (const QByteArray &kept : {QByteArrayLiteral("TEL;TYPE=CELL:+46 70 123 45 67"),
                                       QByteArrayLiteral("NOTE:kept as it is"),
                                       QByteArrayLiteral("X-VORNELLE-TEST:unknown property"), QByteArrayLiteral("UID:edit-1")})
            QVERIFY2(onServer.contains(kept), kept.constData());
        // A successful write gives the card a new ETag.
        QVERIFY(etag != card.etag);

        // A second client still holding the first version: refused, the edit stays.
        auto second = clientFor(Anna, AnnaPassword);
        // The second client still holds the first ETag, which is now out of date.
        QByteArray stale = card.data;
        stale.replace("FN:Edda Edit", "FN:Edda Overwritten");
        CardDavClient::WriteResult refused;
        waitFor([&](auto finished) {
            second->putCard(CardDavClient::cardUrl(m_book, href), stale, card.etag,
                            [&, finished](const CardDavClient::WriteResult &r) {
                                refused = r;
                                finished();
                            });
        });
        QCOMPARE(refused.outcome.error, CardDavClient::Error::Conflict);
        // The server answers 412 and the client reports it as Conflict.
        QCOMPARE(refused.outcome.httpStatus, 412);
        // The refused write left the card on the server unchanged.
        QCOMPARE(m_server->getCard(Anna, AnnaPassword, CardDavClient::cardUrl(m_book, href)), onServer);

        // A new card is made only where there is none.
        CardDavClient::WriteResult made;
        waitFor([&](auto finished) {
            // Without an ETag the put may only create a card; the card exists, so it is refused as
            // a conflict.
            second->putCard(CardDavClient::cardUrl(m_book, href), stale, {}, [&, finished](const CardDavClient::WriteResult &r) {
                made = r;
                finished();
            });
        });
        QCOMPARE(made.outcome.error, CardDavClient::Error::Conflict);
    }

    void deleteCard()
    {
        const QString name = QStringLiteral("delete.vcf");
        QCOMPARE(m_server->putCard(Anna, AnnaPassword, m_book, name, simpleCard("delete-1", "Dag Delete", "1970-03-03")), 201);
        auto client = clientFor(Anna, AnnaPassword);
        QVERIFY(sync(*client, m_book).outcome.ok());
        const QString href = m_book.path() + name;
        const QByteArray etag = copyOf(m_book).value(href).etag;
        QVERIFY(!etag.isEmpty());

        const auto remove = [&](const QByteArray &ifMatch) {
            CardDavClient::Outcome outcome;
            waitFor([&](auto finished) {
                client->deleteCard(CardDavClient::cardUrl(m_book, href), ifMatch, [&, finished](const CardDavClient::Outcome &o) {
                    outcome = o;
                    finished();
                });
            });
            return outcome;
        };
        // A wrong ETag is refused, and the card is still there for the delete with the right one.
        QCOMPARE(remove("\"not-this-version\"").error, CardDavClient::Error::Conflict);
        const CardDavClient::Outcome removed = remove(etag);
        QVERIFY2(removed.ok(), qPrintable(removed.errorString));
        QVERIFY(m_server->getCard(Anna, AnnaPassword, CardDavClient::cardUrl(m_book, href)).isEmpty());
        const AddressBookSync::Result result = sync(*client, m_book);
        QVERIFY(result.outcome.ok());
        // The next sync reports the card as removed and drops it from the copy.
        QCOMPARE(result.removedCards, 1);
        QVERIFY(!copyOf(m_book).contains(href));
    }

    void wrongPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // The wrong password differs from the real one only in the case of its first letter.
        QTest::newRow("wrong password") << Anna << QStringLiteral("sommar-lösen 2026");
        QTest::newRow("unknown user") << QStringLiteral("nobody") << AnnaPassword;
        QTest::newRow("no password") << Anna << QString();
    }

    void wrongPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        auto client = clientFor(user, password);
        QUrl book = m_book;
        book.setUserName(user);
        CardDavClient::ReadResult read;
        waitFor([&](auto finished) {
            client->read(book, {}, [&, finished](const CardDavClient::ReadResult &r) {
                read = r;
                finished();
            });
        });
        QCOMPARE(read.outcome.error, CardDavClient::Error::WrongPassword);
        // The error text must not echo the password; when the password is empty, "\x01" is checked
        // instead, since every text contains the empty string.
        QVERIFY(!read.outcome.errorString.contains(password.isEmpty() ? QStringLiteral("\x01") : password));
    }

    // Another user's book is not there for this one.
    void otherUsersBook()
    {
        auto client = clientFor(Bo, BoPassword);
        QUrl book = m_book;
        // The second user asks for the first user's book; this fails, but is not taken as being
        // offline.
        book.setUserName(Bo);
        const AddressBookSync::Result result = sync(*client, book);
        QVERIFY(!result.outcome.ok());
        QVERIFY(!result.offline);
    }

    void missingBook()
    {
        auto client = clientFor(Anna, AnnaPassword);
        const AddressBookSync::Result result = sync(*client, m_server->bookUrl(Anna, QStringLiteral("gone")));
        QCOMPARE(result.outcome.error, CardDavClient::Error::NotFound);
        QVERIFY(!result.offline);
        PeopleList people;
        QStringList leftOut;
        QString error;
        // Reading the list of a missing book fails too, and gives an error text.
        QVERIFY(!readList(m_server->bookUrl(Anna, QStringLiteral("gone")), people, leftOut, &error));
        QVERIFY(!error.isEmpty());
    }

    // The certificate the test made is refused with its fingerprint until exactly it is accepted.
    void certificateRefusedUntilAccepted()
    {
        // No certificate is accepted, so the first attempt meets the server's own certificate.
        auto client = clientFor(Anna, AnnaPassword, false);
        const auto attempt = [&]() {
            CardDavClient::ReadResult read;
            waitFor([&](auto finished) {
                client->read(m_book, {}, [&, finished](const CardDavClient::ReadResult &r) {
                    read = r;
                    finished();
                });
            });
            return read.outcome;
        };
        const CardDavClient::Outcome refused = attempt();
        QCOMPARE(refused.error, CardDavClient::Error::Certificate);
        QVERIFY(refused.certificate.has_value());
        QCOMPARE(refused.certificate->sha256, m_server->certificateSha256());
        // The error text shows the fingerprint in the same form that fingerprintText gives.
        QVERIFY(refused.errorString.contains(AcceptedCertificates::fingerprintText(m_server->certificateSha256())));

        AcceptedCertificates other;
        QByteArray near = m_server->certificateSha256();
        // Flipping the lowest bit of the first byte gives a fingerprint one bit away, which must
        // still be refused.
        near[0] = static_cast<char>(near.at(0) ^ 1);
        other.accept(refused.certificate->hostPort, near);
        client->setAcceptedCertificates(other);
        QCOMPARE(attempt().error, CardDavClient::Error::Certificate);

        AcceptedCertificates accepted;
        // Accepting exactly the host, port and fingerprint reported in the refusal lets the read
        // through.
        accepted.accept(refused.certificate->hostPort, refused.certificate->sha256);
        client->setAcceptedCertificates(accepted);
        const CardDavClient::Outcome taken = attempt();
        QVERIFY2(taken.ok(), qPrintable(taken.errorString));
    }

    // Plain http goes to this computer only, or where the question allowed it.
    void plainHttpToAnotherComputer()
    {
        CardDavClient client(m_network, Anna, AnnaPassword);
        QList<QUrl> asked;
        // The question is asked before any plain-http request to another computer; answering false
        // refuses it.
        client.setPlainHttpQuestion([&asked](const QUrl &url) {
            asked << url;
            return false;
        });
        // .invalid is never resolved: the refusal comes before any connection.
        const QUrl away(QStringLiteral("http://anna@dav.example.invalid/anna/contacts/"));
        CardDavClient::ReadResult read;
        waitFor([&](auto finished) {
            client.read(away, {}, [&, finished](const CardDavClient::ReadResult &r) {
                read = r;
                finished();
            });
        });
        QCOMPARE(read.outcome.error, CardDavClient::Error::PlainHttpRefused);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().host(), QStringLiteral("dav.example.invalid"));
        // No request was made at all, since the refusal came first.
        QCOMPARE(client.requestCount(), 0);
        QVERIFY(!CardDavClient::isLocal(away));
        // Loopback addresses, IPv4 and IPv6, count as this computer.
        QVERIFY(CardDavClient::isLocal(QUrl(QStringLiteral("http://127.0.0.1:5232/"))));
        QVERIFY(CardDavClient::isLocal(QUrl(QStringLiteral("http://[::1]:5232/"))));
    }

    // Answers no CardDAV server gives end in a named error, never a hang.
    void badAnswers_data()
    {
        QTest::addColumn<LocalHttpServer::Response>("response");
        QTest::addColumn<CardDavClient::Error>("error");
        const QByteArray multistatus = "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\">";
        // A 200 answer with a web page is not a CardDAV answer.
        QTest::newRow("a web page") << LocalHttpServer::Response(200, "<html><body>Hello</body></html>")
                                    << CardDavClient::Error::NotCardDav;
        QTest::newRow("method not allowed") << LocalHttpServer::Response(405, "") << CardDavClient::Error::NotCardDav;
        QTest::newRow("cut XML") << LocalHttpServer::Response(207, multistatus + "<d:response><d:href>/a")
                                 << CardDavClient::Error::MalformedAnswer;
        QTest::newRow("not XML at all") << LocalHttpServer::Response(207, "BEGIN:VCARD\r\n")
                                        << CardDavClient::Error::MalformedAnswer;
        // A document type that declares entities ends as a malformed answer, not with the entities
        // expanded.
        QTest::newRow("entities") << LocalHttpServer::Response(
            207, "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
                 "<d:multistatus xmlns:d=\"DAV:\"><d:sync-token>&b;</d:sync-token></d:multistatus>")
                                  << CardDavClient::Error::MalformedAnswer;
        // An entity that points outside the document is also refused as malformed.
        QTest::newRow("external entity") << LocalHttpServer::Response(
            207, "<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                 "<d:multistatus xmlns:d=\"DAV:\"><d:sync-token>&x;</d:sync-token></d:multistatus>")
                                         << CardDavClient::Error::MalformedAnswer;
        QTest::newRow("another root") << LocalHttpServer::Response(207, "<?xml version=\"1.0\"?><html/>")
                                      << CardDavClient::Error::MalformedAnswer;
        // 8 MiB is announced and streamed against the client's limit of 1 MiB set in badAnswers.
        LocalHttpServer::Response huge(207, {}, 8 * 1024 * 1024);
        huge.streamBytes = 8 * 1024 * 1024;
        QTest::newRow("too large") << huge << CardDavClient::Error::TooLarge;
        LocalHttpServer::Response silent;
        silent.silent = true;
        // No answer ever comes, so the client's 2-second limit ends the read.
        QTest::newRow("silence") << silent << CardDavClient::Error::Timeout;
        LocalHttpServer::Response drip(207, multistatus + "</d:multistatus>");
        // At 100 ms a byte, the 69 announced bytes would take about 6.9 s, well beyond the
        // 2-second limit, although bytes keep coming.
        drip.dripMs = 100;
        QTest::newRow("drip") << drip << CardDavClient::Error::Timeout;
        QTest::newRow("missing") << LocalHttpServer::Response(404, "") << CardDavClient::Error::NotFound;
        QTest::newRow("refused password") << LocalHttpServer::Response(401, "") << CardDavClient::Error::WrongPassword;
        // The Location header points back to the same path, so the redirects never end.
        QTest::newRow("redirect loop") << LocalHttpServer::Response(301, "", -1, -1, false, {"Location: /book/"})
                                       << CardDavClient::Error::ServerError;
    }

    void badAnswers()
    {
        QFETCH(LocalHttpServer::Response, response);
        QFETCH(CardDavClient::Error, error);
        LocalHttpServer server;
        server.serve(QStringLiteral("/book/"), response);
        QVERIFY(server.isListening());
        // A limit of 1 MiB and 2 s keeps the too-large and timeout rows short.
        CardDavClient client(m_network, Anna, AnnaPassword, {1024 * 1024, std::chrono::seconds(2)});
        QUrl book = server.url(QStringLiteral("/book/"));
        book.setUserName(Anna);
        CardDavClient::ReadResult read;
        waitFor([&](auto finished) {
            // A token is passed, so the read goes out with a sync token.
            client.read(book, QByteArrayLiteral("token"), [&, finished](const CardDavClient::ReadResult &r) {
                read = r;
                finished();
            });
        });
        QCOMPARE(read.outcome.error, error);
        QVERIFY(!read.outcome.errorString.isEmpty());
        QVERIFY(!read.outcome.errorString.contains(AnnaPassword));
    }

    void unreachable()
    {
        quint16 port = 0;
        {
            // The probe frees its port at the end of the block, leaving a local port where nothing
            // listens.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        CardDavClient client(m_network, Anna, AnnaPassword);
        const QUrl book(QStringLiteral("http://anna@127.0.0.1:%1/anna/contacts/").arg(port));
        const AddressBookSync::Result result = sync(client, book);
        QCOMPARE(result.outcome.error, CardDavClient::Error::Unreachable);
        // A refused connection counts as offline.
        QVERIFY(result.offline);
    }

    // With the server stopped, the list is read from the copy; the copy is not touched.
    void offlineFromCopy()
    {
        auto client = clientFor(Anna, AnnaPassword);
        QVERIFY(sync(*client, m_book).outcome.ok());
        PeopleList online;
        QStringList onlineLeftOut;
        QVERIFY(readList(m_book, online, onlineLeftOut));
        QVERIFY(!online.empty());
        AddressBookCache copy(m_book);
        QVERIFY(copy.load());
        QVERIFY(copy.lastRead().isValid());

        m_server->stop();
        const AddressBookSync::Result result = sync(*client, m_book);
        // The server is restarted before any check, so a failing check cannot leave it stopped for
        // the later slots.
        QVERIFY(m_server->start());
        QCOMPARE(result.outcome.error, CardDavClient::Error::Unreachable);
        QVERIFY(result.offline);
        AddressBookCache after(m_book);
        QVERIFY(after.load());
        // An unchanged last-read time shows the failed sync did not touch the copy.
        QCOMPARE(after.lastRead(), copy.lastRead());
        PeopleList offline;
        QStringList offlineLeftOut;
        QVERIFY(readList(m_book, offline, offlineLeftOut));
        // Read from the copy alone, the list must match the one read while online.
        QCOMPARE(linesOf(offline), linesOf(online));
        QCOMPARE(offlineLeftOut, onlineLeftOut);
    }
};

QTEST_GUILESS_MAIN(tst_CardDavClient)
#include "tst_CardDavClient.moc"

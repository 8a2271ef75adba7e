/*
 * Measures a CardDAV address book held by a local Radicale server. The server is started with one
 * user, and a generated book is uploaded to it as a single vCard file. Three things are then
 * timed: a raw REPORT of every card, a first sync into the local copy, and repeated syncs of the
 * unchanged book. The copy is also read back as a vCard list file. The raw REPORT timings are the
 * reference for the sync ratios. XDG_CACHE_HOME points into the bench folder before the first
 * AddressBookCache is made. Any failed step stops the server and ends the process through qFatal.
 */
#include "bench/AddressBookBench.h"

#include "RadicaleServer.h"
#include "bench/PeopleGenerator.h"
#include "core/RecordingMessenger.h"
#include "files/AddressBookCache.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "files/VcardListFormat.h"
#include "internet/AddressBookSync.h"
#include "internet/CardDavClient.h"
#include "languages/Languages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <algorithm>
#include <limits>

namespace AddressBookBench {
namespace {
const QString User = QStringLiteral("bench");
const QString Password = QStringLiteral("bench-password");

// The fastest of `runs` runs of `work`, in milliseconds: on a shared machine one run can be
// slowed by others.
template<typename Work>
double fastestMs(int runs, Work work)
{
    // Starting at the largest qint64 lets the first run always replace it, so `runs` must be at
    // least 1. With runs of 12.4, 11.9 and 13.0 ms, best holds 11,900,000 ns and the result is
    // 11.9.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return static_cast<double>(best) / 1e6;
}

// The whole book as one vCard file, each card with a UID, for one PUT of the collection.
QByteArray bookOf(int size)
{
    QByteArray book;
    // Persons whose card cannot be made are skipped, so the book can hold fewer than `size` cards.
    // Because the UID counter only counts cards that are written, the UIDs stay consecutive.
    const PeopleList people = PeopleGenerator().generate(static_cast<std::size_t>(size));
    int uid = 0;
    for (const Person &person : people) {
        const std::optional<QByteArray> card = VcardListFormat::cardOf(person);
        if (!card)
            continue;
        // The UID goes right after the exact "VERSION:4.0\r\n" line, so the third card written
        // gets "UID:bench-3". A card without that exact line gets no UID.
        book += QByteArray(*card).replace("VERSION:4.0\r\n", "VERSION:4.0\r\nUID:bench-" + QByteArray::number(++uid) + "\r\n");
    }
    return book;
}

QList<BenchFigure> run(int size, const QString &folder)
{
    QList<BenchFigure> figures;
    RadicaleServer server;
    // A failed step ends the benchmark, with the server stopped first.
    const auto fail = [&server](const QString &why) {
        server.stop();
        qFatal("%s", qPrintable(why));
    };
    if (!server.addUser(User, Password) || !server.start())
        fail(QStringLiteral("Radicale: ") + server.errorString());
    const QUrl book = server.bookUrl(User, QStringLiteral("contacts"));
    // The book is PUT to the parent of its own URL, under the relative name "contacts/". Any 2xx
    // status passes: 201 / 100 is 2, while 403 / 100 is 4 and fails.
    if (server.putCard(User, Password, book.resolved(QUrl(QStringLiteral(".."))), QStringLiteral("contacts/"), bookOf(size)) / 100 != 2)
        fail(QStringLiteral("Radicale did not take the book: ") + server.errorString());
    qputenv("XDG_CACHE_HOME", QDir(folder).filePath(QStringLiteral("address-book-cache")).toLocal8Bit());

    // This is a sync-collection REPORT body. An empty token asks for every card, and a token from
    // an earlier sync asks only for what changed since then.
    const auto query = [](const QByteArray &token) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
               "<d:sync-collection xmlns:d=\"DAV:\" xmlns:card=\"urn:ietf:params:xml:ns:carddav\"><d:sync-token>"
               + token + "</d:sync-token><d:sync-level>1</d:sync-level>"
                         "<d:prop><d:getetag/><card:address-data/></d:prop></d:sync-collection>";
    };
    qsizetype answerBytes = 0;
    // The reply size is kept from the last run. For example, 5,242,880 bytes becomes 5 MB in the
    // next figure.
    const double curl = fastestMs(3, [&]() { answerBytes = server.report(User, Password, book, query({})).size(); });
    figures << BenchFigure{QStringLiteral("curl: one REPORT of every card"), curl, QStringLiteral("ms")}
            << BenchFigure{QStringLiteral("its answer"), static_cast<double>(answerBytes) / (1024 * 1024), QStringLiteral("MB")};

    QNetworkAccessManager network;
    CardDavClient client(network, User, Password);
    AcceptedCertificates accepted;
    // The server's certificate is accepted by its SHA-256 fingerprint for that host and port, so
    // the client's TLS connection to it succeeds.
    accepted.accept(AcceptedCertificates::hostPortOf(book), server.certificateSha256());
    client.setAcceptedCertificates(accepted);
    // A fresh cache object is built for each sync, so each run starts from what the copy holds on
    // disk.
    const auto syncOnce = [&]() {
        AddressBookCache copy(book);
        const AddressBookSync::Result result = AddressBookSync(client, copy).runAndWait();
        if (!result.outcome.ok())
            fail(result.outcome.errorString);
    };
    const double first = fastestMs(3, [&]() {
        // The copy is cleared before each of the three runs so every run is a true first read. The
        // clearing itself counts in the timed work.
        AddressBookCache(book).clear();
        syncOnce();
    });
    figures << BenchFigure{QStringLiteral("first read into the copy"), first, QStringLiteral("ms")}
            << BenchFigure{QStringLiteral("first read / curl (goal <= 2)"), first / curl, QStringLiteral("x")};

    // The count is taken after the first reads, so only the five unchanged syncs are counted. For
    // example, 10 more requests gives 2 per re-read.
    const int requestsBefore = client.requestCount();
    const double unchanged = fastestMs(5, syncOnce);
    AddressBookCache copy(book);
    // The synced copy is loaded to obtain its token, so this raw REPORT asks the same question as
    // an unchanged sync.
    copy.load();
    const double curlUnchanged = fastestMs(5, [&]() { server.report(User, Password, book, query(copy.syncToken())); });
    figures << BenchFigure{QStringLiteral("curl: the REPORT with the sync token"), curlUnchanged, QStringLiteral("ms")}
            << BenchFigure{QStringLiteral("unchanged re-read (goal < 200)"), unchanged, QStringLiteral("ms")}
            << BenchFigure{QStringLiteral("requests per unchanged re-read"),
                           static_cast<double>(client.requestCount() - requestsBefore) / 5, QStringLiteral("")};

    Languages languages;
    RecordingMessenger messenger;
    NeutralListFileServices services(languages, messenger);
    ListFileModule listFiles(languages, messenger, services.services());
    qsizetype persons = 0;
    const double list = fastestMs(3, [&]() {
        QString name = book.toString();
        if (listFiles.openListFile(ListFileKind::Vcard, name, ListFileAccess::Read) != ListFileResult::Success
            || !listFiles.readPeople(name, false))
            fail(QStringLiteral("The copy could not be read: ") + listFiles.errorString());
        // The count is the number of persons the module hands over from the copy read in this run.
        persons = static_cast<qsizetype>(listFiles.takePeople().size());
    });
    figures << BenchFigure{QStringLiteral("the list read from the copy"), list, QStringLiteral("ms")}
            << BenchFigure{QStringLiteral("persons in it"), static_cast<double>(persons), QStringLiteral("")}
            << BenchFigure{QStringLiteral("peak memory"), peakMemoryMB(), QStringLiteral("MB")};
    return figures;
}
} // namespace

BenchSection section()
{
    // The prepare step does nothing because run uploads the book itself. The single size is 10,000
    // cards.
    return {QStringLiteral("address book"), {10000}, [](int, const QString &) {}, run};
}
} // namespace AddressBookBench

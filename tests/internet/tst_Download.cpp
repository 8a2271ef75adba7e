/*
 * Tests Download against LocalHttpServer instances on this computer. Each test builds a Fixture
 * that owns the server, a network manager, the download under test with short limits, spies on its
 * finished and failed signals, and a temporary folder. A download keeps the body in memory, or,
 * given a target path and an announced size, writes a file; the tests check that a file appears
 * only when the body arrived whole. Failures are read from the first failed signal, whose first
 * argument is a QNetworkReply error code and whose third is a Download::Failure.
 */
#include "LocalHttpServer.h"
#include "internet/Download.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class tst_Download : public QObject
{
    Q_OBJECT
private slots:
    void fetchesIntoMemory();
    void writesTheFileWhenItArrivedWhole();
    void leavesNothingWhenTheDownloadFails_data();
    void leavesNothingWhenTheDownloadFails();
    void followsRedirectsOnlyToHttpsOrItsOwnServer();
    void abortLeavesNothing();
    void endsWithItsOwnFailure_data();
    void endsWithItsOwnFailure();
    void cancelEndsItAtAnyMoment_data();
    void cancelEndsItAtAnyMoment();
    void unreachableServerIsNamed();
};

namespace {
// Served as the zip file; tests compare the written file and the progress totals against its size.
const QByteArray Zip = QByteArray("PK\x03\x04 our release", 20).repeated(100);

// The limits of the description's download, with a deadline a test can wait for.
constexpr Download::Limits TestLimits{16 * 1024, std::chrono::seconds(2)};

// Members are built in declaration order: the download needs the network, the spies need the
// download and target needs folder, so reordering them would use a member before it exists.
struct Fixture
{
    LocalHttpServer server;
    QNetworkAccessManager network;
    Download download{network, TestLimits};
    QSignalSpy finished{&download, &Download::finished};
    QSignalSpy failed{&download, &Download::failed};
    QTemporaryDir folder;
    QString target = folder.filePath(QStringLiteral("vrn.zip"));

    // Waits up to thirty seconds for either signal and returns false on timeout, so QVERIFY fails
    // instead of the test hanging.
    bool waitForEnd() { return QTest::qWaitFor([this]() { return finished.count() + failed.count() > 0; }, 30000); }
    // Returns 0 when nothing failed, so comparing with an expected error code fails if the
    // download succeeded.
    int failureCode() const { return failed.isEmpty() ? 0 : failed.constFirst().at(0).toInt(); }
    Download::Failure failure() const
    {
        // Without a failed signal this returns Other, which no row expects, so an unexpected
        // success still fails the comparison.
        return failed.isEmpty() ? Download::Failure::Other : failed.constFirst().at(2).value<Download::Failure>();
    }
    bool folderIsEmpty() const
    {
        // Hidden entries are counted too, so a leftover partial or temporary file with a dot name
        // still makes the folder non-empty.
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    }
};
} // namespace

void tst_Download::fetchesIntoMemory()
{
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/vrnnew.ini"), {200, "[vrn]\r\nversion=350089\r\n"});
    fixture.download.setUserAgent(QStringLiteral("Vornelle"));
    fixture.download.start(fixture.server.url(QStringLiteral("/vrnnew.ini")));
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.finished.count(), 1);
    QCOMPARE(fixture.download.data(), QByteArray("[vrn]\r\nversion=350089\r\n"));
    // The server records each request's User-Agent; a single entry shows one request carrying the
    // agent that was set.
    QCOMPARE(fixture.server.userAgents, QList<QByteArray>{"Vornelle"});
}

void tst_Download::writesTheFileWhenItArrivedWhole()
{
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/vrn.zip"), {200, Zip});
    QSignalSpy progress(&fixture.download, &Download::progress);
    // The third argument is the announced size that the arrived body is checked against.
    fixture.download.start(fixture.server.url(QStringLiteral("/vrn.zip")), fixture.target, Zip.size());
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.finished.count(), 1);
    QFile file(fixture.target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Zip);
    QVERIFY(!progress.isEmpty());
    // The last progress signal must report the whole size both as received and as total.
    QCOMPARE(progress.constLast().at(0).toLongLong(), Zip.size());
    QCOMPARE(progress.constLast().at(1).toLongLong(), Zip.size());
}

void tst_Download::leavesNothingWhenTheDownloadFails_data()
{
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<int>("code");
    QTest::newRow("404") << LocalHttpServer::Response{404, "missing"} << qint64(Zip.size())
                         << int(QNetworkReply::ContentNotFoundError);
    QTest::newRow("closed half-way") << LocalHttpServer::Response{200, Zip, -1, Zip.size() / 2}
                                     << qint64(Zip.size()) << int(QNetworkReply::RemoteHostClosedError);
    // Here and in the next row the size passed to start differs from the body actually sent, in
    // either direction, and both end with UnknownContentError.
    QTest::newRow("shorter than announced") << LocalHttpServer::Response{200, Zip.left(100), -2}
                                            << qint64(Zip.size()) << int(QNetworkReply::UnknownContentError);
    QTest::newRow("longer than announced") << LocalHttpServer::Response{200, Zip, -2} << qint64(100)
                                           << int(QNetworkReply::UnknownContentError);
}

void tst_Download::leavesNothingWhenTheDownloadFails()
{
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(qint64, announced);
    QFETCH(int, code);
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/vrn.zip"), response);
    fixture.download.start(fixture.server.url(QStringLiteral("/vrn.zip")), fixture.target, announced);
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.finished.count(), 0);
    QCOMPARE(fixture.failureCode(), code);
    // No partial or temporary file may remain after any of these failures.
    QVERIFY(fixture.folderIsEmpty());
}

void tst_Download::followsRedirectsOnlyToHttpsOrItsOwnServer()
{
    Fixture fixture;
    // Plain http is refused unless it stays on this computer; a redirect must lead to https, or
    // stay on the server on this computer that sent it.
    LocalHttpServer other;
    // A second local server on its own port counts as another server, so the redirect to it is
    // refused before any request reaches it.
    other.serve(QStringLiteral("/vrn.zip"), {200, Zip});
    fixture.server.serve(QStringLiteral("/moved"), {302, "", -1, -1, false, {"Location: " + other.url(QStringLiteral("/vrn.zip")).toEncoded()}});
    fixture.download.start(fixture.server.url(QStringLiteral("/moved")), fixture.target, Zip.size());
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.failureCode(), int(QNetworkReply::InsecureRedirectError));
    QCOMPARE(fixture.server.requests, QStringList{QStringLiteral("/moved")});
    QVERIFY(other.requests.isEmpty());
    QVERIFY(fixture.folderIsEmpty());

    // A redirect back to the same server is followed: both paths are requested in order and the
    // file is written.
    Fixture itself;
    itself.server.serve(QStringLiteral("/moved"), {302, "", -1, -1, false, {"Location: " + itself.server.url(QStringLiteral("/vrn.zip")).toEncoded()}});
    itself.server.serve(QStringLiteral("/vrn.zip"), {200, Zip});
    itself.download.start(itself.server.url(QStringLiteral("/moved")), itself.target, Zip.size());
    QVERIFY(itself.waitForEnd());
    QCOMPARE(itself.finished.count(), 1);
    QCOMPARE(itself.server.requests, (QStringList{QStringLiteral("/moved"), QStringLiteral("/vrn.zip")}));

    Fixture elsewhere;
    // Plain http to a host that is not this computer is refused without connecting.
    elsewhere.download.start(QUrl(QStringLiteral("http://vornelle.example/vrn.zip")), elsewhere.target);
    QVERIFY(elsewhere.waitForEnd());
    QCOMPARE(elsewhere.failureCode(), int(QNetworkReply::ProtocolUnknownError));
    QVERIFY(elsewhere.folderIsEmpty());
}

void tst_Download::abortLeavesNothing()
{
    Fixture fixture;
    // Half the file, then the server waits.
    fixture.server.serve(QStringLiteral("/vrn.zip"), {200, Zip, -1, Zip.size() / 2, true});
    QSignalSpy progress(&fixture.download, &Download::progress);
    fixture.download.start(fixture.server.url(QStringLiteral("/vrn.zip")), fixture.target, Zip.size());
    // Waiting until some bytes have arrived makes abort land mid-body, so the test checks that
    // data already received is not left in the folder.
    QVERIFY(QTest::qWaitFor([&]() { return !progress.isEmpty() && progress.constLast().at(1).toLongLong() > 0; }, 30000));
    fixture.download.abort();
    QVERIFY(fixture.waitForEnd());
    // Abort still ends with a failed signal, which is what lets waitForEnd return.
    QCOMPARE(fixture.failureCode(), int(QNetworkReply::OperationCanceledError));
    QVERIFY(!fixture.download.isRunning());
    QVERIFY(fixture.folderIsEmpty());
}

void tst_Download::endsWithItsOwnFailure_data()
{
    QTest::addColumn<LocalHttpServer::Response>("response");
    QTest::addColumn<qint64>("announced"); // the file's size; -1 into memory
    QTest::addColumn<Download::Failure>("failure");
    constexpr qint64 HundredMegabytes = 100 * 1024 * 1024;
    // Sent in small pieces every 100 ms, this answer cannot finish within the two-second deadline
    // of TestLimits, so it ends as TooSlow.
    LocalHttpServer::Response drip{200, "[vrn]\nversion=350100\n", 1000000};
    drip.dripMs = 100;
    LocalHttpServer::Response silent;
    silent.silent = true;
    // A 100 MB stream exceeds the 16 KiB memory limit and also the 100 bytes announced in the
    // second row, so both end as TooLarge.
    LocalHttpServer::Response huge{200, {}, HundredMegabytes};
    huge.streamBytes = HundredMegabytes;
    // Between two addresses: a redirect to the address itself Qt does not follow.
    const LocalHttpServer::Response loop{302, "", -1, -1, false, {"Location: /again"}};
    QTest::newRow("drips a byte at a time") << drip << qint64(-1) << Download::Failure::TooSlow;
    QTest::newRow("drips a file") << drip << qint64(1000000) << Download::Failure::TooSlow;
    QTest::newRow("never answers") << silent << qint64(-1) << Download::Failure::TooSlow;
    QTest::newRow("answers 100 MB") << huge << qint64(-1) << Download::Failure::TooLarge;
    QTest::newRow("answers 100 MB for 100 bytes") << huge << qint64(100) << Download::Failure::TooLarge;
    QTest::newRow("redirects in a loop") << loop << qint64(-1) << Download::Failure::TooManyRedirects;
}

void tst_Download::endsWithItsOwnFailure()
{
    QFETCH(LocalHttpServer::Response, response);
    QFETCH(qint64, announced);
    QFETCH(Download::Failure, failure);
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/answer"), response);
    // Only reached by the loop row: /answer redirects to /again and /again back to /answer, a
    // two-address cycle.
    fixture.server.serve(QStringLiteral("/again"), {302, "", -1, -1, false, {"Location: /answer"}});
    // A negative announced size means no target, so the body stays in memory.
    fixture.download.start(fixture.server.url(QStringLiteral("/answer")), announced < 0 ? QString() : fixture.target,
                           announced);
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.finished.count(), 0);
    QCOMPARE(fixture.failure(), failure);
    // Even after TooLarge, the retained data never grows past the memory limit.
    QVERIFY(fixture.download.data().size() <= TestLimits.memoryBytes);
    QVERIFY(!fixture.download.isRunning());
    QVERIFY(fixture.folderIsEmpty());
}

void tst_Download::cancelEndsItAtAnyMoment_data()
{
    QTest::addColumn<LocalHttpServer::Response>("response");
    LocalHttpServer::Response silent;
    silent.silent = true;
    LocalHttpServer::Response drip{200, "[vrn]\n", 1000000};
    drip.dripMs = 50;
    // The silent server takes the request but never answers; the drip row has begun answering.
    QTest::newRow("before the answer") << silent;
    QTest::newRow("while it drips") << drip;
}

void tst_Download::cancelEndsItAtAnyMoment()
{
    QFETCH(LocalHttpServer::Response, response);
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/answer"), response);
    fixture.download.start(fixture.server.url(QStringLiteral("/answer")));
    // Waiting until the server has recorded the request makes abort land after it was sent, before
    // or during the answer.
    QVERIFY(QTest::qWaitFor([&]() { return !fixture.server.requests.isEmpty(); }, 30000));
    fixture.download.abort();
    QVERIFY(fixture.waitForEnd());
    // Cancellation is reported both as Cancelled and with OperationCanceledError as its code.
    QCOMPARE(fixture.failure(), Download::Failure::Cancelled);
    QCOMPARE(fixture.failureCode(), int(QNetworkReply::OperationCanceledError));
    QVERIFY(!fixture.download.isRunning());
}

void tst_Download::unreachableServerIsNamed()
{
    QTcpServer closed;
    // Listening and then closing gives a port that was just free on this computer, so the
    // connection attempt is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    Fixture fixture;
    fixture.download.start(QUrl(QStringLiteral("http://127.0.0.1:%1/vrnnew.ini").arg(port)));
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.failure(), Download::Failure::Unreachable);
}

QTEST_GUILESS_MAIN(tst_Download)
#include "tst_Download.moc"

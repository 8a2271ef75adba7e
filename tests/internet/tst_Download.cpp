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
    void followsRedirectsOnlyToHttps();
    void abortLeavesNothing();
};

namespace {
const QByteArray Zip = QByteArray("PK\x03\x04 our release", 20).repeated(100);

struct Fixture
{
    LocalHttpServer server;
    QNetworkAccessManager network;
    Download download{network};
    QSignalSpy finished{&download, &Download::finished};
    QSignalSpy failed{&download, &Download::failed};
    QTemporaryDir folder;
    QString target = folder.filePath(QStringLiteral("vrn.zip"));

    bool waitForEnd() { return QTest::qWaitFor([this]() { return finished.count() + failed.count() > 0; }, 30000); }
    int failureCode() const { return failed.isEmpty() ? 0 : failed.constFirst().at(0).toInt(); }
    bool folderIsEmpty() const
    {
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
    QCOMPARE(fixture.server.userAgents, QList<QByteArray>{"Vornelle"});
}

void tst_Download::writesTheFileWhenItArrivedWhole()
{
    Fixture fixture;
    fixture.server.serve(QStringLiteral("/vrn.zip"), {200, Zip});
    QSignalSpy progress(&fixture.download, &Download::progress);
    fixture.download.start(fixture.server.url(QStringLiteral("/vrn.zip")), fixture.target, Zip.size());
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.finished.count(), 1);
    QFile file(fixture.target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), Zip);
    QVERIFY(!progress.isEmpty());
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
    QVERIFY(fixture.folderIsEmpty());
}

void tst_Download::followsRedirectsOnlyToHttps()
{
    Fixture fixture;
    // Plain http is refused unless it stays on this computer; a redirect must lead to https.
    fixture.server.serve(QStringLiteral("/moved"), {302, "", -1, -1, false, {"Location: " + fixture.server.url(QStringLiteral("/vrn.zip")).toEncoded()}});
    fixture.server.serve(QStringLiteral("/vrn.zip"), {200, Zip});
    fixture.download.start(fixture.server.url(QStringLiteral("/moved")), fixture.target, Zip.size());
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.failureCode(), int(QNetworkReply::InsecureRedirectError));
    QCOMPARE(fixture.server.requests, QStringList{QStringLiteral("/moved")});
    QVERIFY(fixture.folderIsEmpty());

    Fixture elsewhere;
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
    QVERIFY(QTest::qWaitFor([&]() { return !progress.isEmpty() && progress.constLast().at(1).toLongLong() > 0; }, 30000));
    fixture.download.abort();
    QVERIFY(fixture.waitForEnd());
    QCOMPARE(fixture.failureCode(), int(QNetworkReply::OperationCanceledError));
    QVERIFY(!fixture.download.isRunning());
    QVERIFY(fixture.folderIsEmpty());
}

QTEST_GUILESS_MAIN(tst_Download)
#include "tst_Download.moc"

/*
 * Tests ConnectionCheck by giving it a scripted system answer and a scripted connection attempt,
 * then checking both the verdict and whether an attempt was made. The table shows that the host is
 * tried when the system reports online or gives no answer, and that an offline answer is trusted
 * without trying. A second test connects to a local HTTP server while it listens and again after
 * it has closed.
 */
#include "LocalHttpServer.h"
#include "internet/ConnectionCheck.h"

#include <QTest>

class tst_ConnectionCheck : public QObject
{
    Q_OBJECT
private slots:
    void decidesByTheSystemAndTheAttempt_data();
    void decidesByTheSystemAndTheAttempt();
    void connectsToTheUpdateHost();
};

void tst_ConnectionCheck::decidesByTheSystemAndTheAttempt_data()
{
    QTest::addColumn<int>("system"); // -1 unknown, 0 offline, 1 online
    QTest::addColumn<int>("attemptCode");
    QTest::addColumn<bool>("attempted");
    QTest::addColumn<bool>("connected");
    // In each row with an attempt, code 0 means the host was reached and any other code means it
    // was not.
    QTest::newRow("no backend, host reached") << -1 << 0 << true << true;
    QTest::newRow("no backend, host not reached") << -1 << 1 << true << false;
    QTest::newRow("online, host reached") << 1 << 0 << true << true;
    QTest::newRow("online, host not reached") << 1 << 2 << true << false;
    QTest::newRow("offline: no attempt") << 0 << 0 << false << false;
}

void tst_ConnectionCheck::decidesByTheSystemAndTheAttempt()
{
    QFETCH(int, system);
    QFETCH(int, attemptCode);
    QFETCH(bool, attempted);
    QFETCH(bool, connected);
    bool tried = false;
    // A negative system value becomes std::nullopt, standing for a system with no answer; the
    // attempt lambda sets tried so the test can tell whether the check went to the network at all.
    ConnectionCheck check([system]() { return system < 0 ? std::nullopt : std::optional<bool>(system == 1); },
                          [&](const QUrl &) {
                              tried = true;
                              return ConnectionCheck::Attempt{attemptCode, QStringLiteral("scripted")};
                          });
    QCOMPARE(check.isConnectedToInternet(QUrl(QStringLiteral("https://vornelle.example/vrnnew.ini"))), connected);
    QCOMPARE(tried, attempted);
}

void tst_ConnectionCheck::connectsToTheUpdateHost()
{
    LocalHttpServer server;
    QVERIFY(server.isListening());
    QCOMPARE(ConnectionCheck::connectTo(server.url(QStringLiteral("/vrnnew.ini"))).code, 0);
    // The URL is kept before close so that the second attempt targets the same port, which no
    // longer accepts connections.
    const QUrl closed = server.url(QStringLiteral("/vrnnew.ini"));
    server.close();
    QVERIFY(ConnectionCheck::connectTo(closed).code != 0);
}

QTEST_GUILESS_MAIN(tst_ConnectionCheck)
#include "tst_ConnectionCheck.moc"

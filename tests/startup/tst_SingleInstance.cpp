/*
 * Tests SingleInstance, which lets one process per name and settings folder hold a lock and listen
 * on a local socket while later ones hand their request over. Covered are the hand-over text and
 * its framing, validation of received bytes, the round trip between a first and second instance,
 * isolation by settings folder, lock release, and sender behaviour against absent, silent and late
 * listeners. Senders run on another thread through std::async because sendHandOver blocks, while
 * QTRY macros spin this thread's event loop so the first instance can answer.
 */
#include "startup/SingleInstance.h"

#include <QFileInfo>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <future>

class tst_SingleInstance : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtime;

    QString uniqueName() const
    {
        // The process id plus a counter keeps every test's lock and socket apart from other tests
        // and from other runs.
        return QStringLiteral("VornelleTest%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_counter);
    }
    // Mutable because uniqueName is const.
    mutable int m_counter = 0;

private slots:
    // Points lock and socket into a temporary runtime folder before any SingleInstance is built;
    // settingsFoldersHaveTheirOwnInstances checks they land there.
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8()); }

    void handOverText_data()
    {
        QTest::addColumn<bool>("onlyDialog");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("file") << false << "/home/a/list.vrn" << "open(/home/a/list.vrn)";
        // No switch and no file gives an empty text.
        QTest::newRow("nothing") << false << "" << "";
        QTest::newRow("onlydialog") << true << "" << "onlydialog()";
    }
    void handOverText()
    {
        QFETCH(bool, onlyDialog);
        QFETCH(QString, file);
        QFETCH(QString, text);
        QCOMPARE(SingleInstance::handOverText(onlyDialog, file), text);
    }

    void validHandOver_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<bool>("valid");
        // An empty payload is accepted.
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("onlydialog") << QByteArray("onlydialog()") << true;
        QTest::newRow("open") << QByteArray("open(/tmp/a b.vrn)") << true;
        // open needs a file name.
        QTest::newRow("open without file") << QByteArray("open()") << false;
        QTest::newRow("unknown verb") << QByteArray("delete(/tmp/x)") << false;
        QTest::newRow("not utf-8") << QByteArray("open(/tmp/\xff)") << false;
        // The length is given so the QByteArray keeps the embedded NUL instead of stopping at it.
        QTest::newRow("nul byte") << QByteArray("open(/tmp/a\0b)", 15) << false;
        // A name of 9000 bytes is refused as too large.
        QTest::newRow("oversized") << QByteArray("open(/") + QByteArray(9000, 'a') + ")" << false;
    }
    void validHandOver()
    {
        QFETCH(QByteArray, payload);
        QFETCH(bool, valid);
        QCOMPARE(SingleInstance::validHandOver(payload).has_value(), valid);
    }

    void secondInstanceHandsOverAndIsAnswered()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.tryBecomeFirst());
        SingleInstance second(name);
        // The lock is already held by first, so second cannot become first.
        QVERIFY(!second.tryBecomeFirst());

        QSignalSpy received(&first, &SingleInstance::handOverReceived);
        // The sender blocks until answered, as a second process would; the first answers from
        // this thread's event loop.
        std::future<bool> sent =
            std::async(std::launch::async, [&second] { return second.sendHandOver(QStringLiteral("open(/x/y.vrn)")); });
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("open(/x/y.vrn)"));
        // wait_for with zero only polls, so QTRY keeps running events while the sender waits.
        QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(sent.get());
    }

    void malformedAndOversizedHandOversAreIgnored()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.tryBecomeFirst());
        QSignalSpy received(&first, &SingleInstance::handOverReceived);
        // The first entry is a well-formed frame around text that is not a valid hand-over; the
        // second is raw bytes. Each must end with the connection closed and no signal.
        for (const QByteArray &bytes : {SingleInstance::frame(QStringLiteral("rm -rf /")),
                                        QByteArray("\xff\xff\xff\x7f" "aaaa")}) {
            QLocalSocket socket;
            socket.connectToServer(first.serverName());
            QVERIFY(socket.waitForConnected(2000));
            socket.write(bytes);
            QVERIFY(socket.waitForBytesWritten(2000));
            QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        }
        QCOMPARE(received.size(), 0);
    }

    // Two sessions of one user with different settings folders: each is first, and a hand-over
    // reaches the instance of its own folder only.
    void settingsFoldersHaveTheirOwnInstances()
    {
        const QString name = uniqueName();
        QTemporaryDir folders;
        const QString folderA = folders.filePath(QStringLiteral("a"));
        const QString folderB = folders.filePath(QStringLiteral("b"));
        SingleInstance first(name, folderA);
        QVERIFY(first.tryBecomeFirst());
        SingleInstance other(name, folderB);
        QVERIFY(other.tryBecomeFirst());
        // Different settings folders give different server names, so both can be first.
        QVERIFY(first.serverName() != other.serverName());
        // Lock and socket side by side in the runtime folder.
        for (const SingleInstance *instance : {&first, &other}) {
            // The server name is a full path inside the runtime folder.
            QCOMPARE(QFileInfo(instance->serverName()).absolutePath(), QFileInfo(m_runtime.path()).absoluteFilePath());
            QCOMPARE(QFileInfo(instance->lockPath()).absolutePath(), QFileInfo(m_runtime.path()).absoluteFilePath());
            QVERIFY(QFileInfo::exists(instance->serverName()));
            QVERIFY(QFileInfo::exists(instance->lockPath()));
        }

        // This path reaches folder a by another route and must map to the same instance as first.
        SingleInstance second(name, folderA + QStringLiteral("/../a"));
        QVERIFY(!second.tryBecomeFirst());
        QSignalSpy receivedByFirst(&first, &SingleInstance::handOverReceived);
        QSignalSpy receivedByOther(&other, &SingleInstance::handOverReceived);
        std::future<bool> sent =
            std::async(std::launch::async, [&second] { return second.sendHandOver(QStringLiteral("open(/x/a.vrn)")); });
        QTRY_COMPARE(receivedByFirst.size(), 1);
        QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(sent.get());
        QCOMPARE(receivedByOther.size(), 0);
    }

    // A first instance that holds the lock but cannot be reached: the hand-over fails.
    void unreachableFirstInstanceFails()
    {
        const QString name = uniqueName();
        SingleInstance second(name);
        // A lock held by this test plays another process that is first but not listening.
        QLockFile heldByAnother(second.lockPath());
        QVERIFY(heldByAnother.tryLock(0));
        QVERIFY(!second.tryBecomeFirst());
        // Nothing listens on the server name, so the hand-over returns false.
        QVERIFY(!second.sendHandOver(QStringLiteral("open(/x/y.vrn)")));
    }

    void lockIsFreedWhenTheFirstEnds()
    {
        const QString name = uniqueName();
        {
            SingleInstance first(name);
            QVERIFY(first.tryBecomeFirst());
        }
        SingleInstance next(name);
        QVERIFY(next.tryBecomeFirst());
    }

    // The receiver may show a message and wait for the user; the sender is answered before that,
    // and the connection that is gone by then is never touched again.
    void handOverIsAnsweredBeforeItIsCarriedOut()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.tryBecomeFirst());
        SingleInstance second(name);
        int carriedOut = 0;
        connect(&first, &SingleInstance::handOverReceived, this, [&carriedOut] {
            // A modal message: a nested event loop that outlasts the sender's patience.
            QEventLoop message;
            // 1500 ms is longer than the 500 given as the sender's last argument, so the sender
            // only succeeds if answered before this slot runs.
            QTimer::singleShot(1500, &message, &QEventLoop::quit);
            message.exec();
            ++carriedOut;
        });
        std::future<bool> sent = std::async(
            std::launch::async, [&second] { return second.sendHandOver(QStringLiteral("open(/x/y.vrn)"), 2000, 500); });
        QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(sent.get());
        // The slot still runs once, after the sender has already returned.
        QTRY_COMPARE(carriedOut, 1);
    }

    // A text that arrives in pieces is taken whole, once.
    void handOverInTwoWrites()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.tryBecomeFirst());
        QSignalSpy received(&first, &SingleInstance::handOverReceived);
        const QByteArray bytes = SingleInstance::frame(QStringLiteral("open(/lists/Family.vrn)"));
        QLocalSocket socket;
        socket.connectToServer(first.serverName());
        QVERIFY(socket.waitForConnected(2000));
        // Only the first 7 bytes are sent; the receiver must wait for the rest, not emit early or
        // drop the connection.
        socket.write(bytes.left(7));
        QVERIFY(socket.waitForBytesWritten(2000));
        // The first piece reaches the first instance on its own.
        QTest::qWait(200);
        socket.write(bytes.mid(7));
        QVERIFY(socket.waitForBytesWritten(2000));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("open(/lists/Family.vrn)"));
        QTRY_VERIFY(socket.bytesAvailable() > 0 || socket.state() == QLocalSocket::UnconnectedState);
        // The answer is a single byte of value 1.
        QCOMPARE(socket.readAll(), QByteArray(1, '\1'));
    }

    // A first instance that accepts the connection and never answers: the sender gives up.
    void silentListenerIsGivenUp()
    {
        const QString name = uniqueName();
        SingleInstance second(name);
        QLockFile heldByAnother(second.lockPath());
        QVERIFY(heldByAnother.tryLock(0));
        // A plain server on the same name accepts but never reads or answers.
        QLocalServer silent;
        QVERIFY(silent.listen(second.serverName()));
        std::future<bool> sent = std::async(std::launch::async, [&second] {
            return second.sendHandOver(QStringLiteral("open(/x/y.vrn)"), 2000, 500);
        });
        QVERIFY(silent.waitForNewConnection(5000));
        QVERIFY(silent.nextPendingConnection());
        QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        // With no answer the sender gives up and returns false.
        QVERIFY(!sent.get());
    }

    // The first instance holds the lock but listens only a moment later (it is starting): the
    // sender tries again until it gets through.
    void senderTriesAgainUntilTheFirstListens()
    {
        const QString name = uniqueName();
        SingleInstance second(name);
        QLockFile heldByFirst(second.lockPath());
        QVERIFY(heldByFirst.tryLock(0));
        std::future<bool> sent = std::async(std::launch::async, [&second] {
            return second.sendHandOver(QStringLiteral("onlydialog()"), 5000, 2000);
        });
        // After 300 ms nobody listens yet, and the sender must still be trying rather than have
        // failed.
        QTest::qWait(300);
        QVERIFY(sent.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
        QLocalServer late;
        QVERIFY(late.listen(second.serverName()));
        QVERIFY(late.waitForNewConnection(5000));
        QLocalSocket *connection = late.nextPendingConnection();
        // Waits for the whole frame: 4 bytes more than the 12 characters of onlydialog().
        QTRY_VERIFY(connection->bytesAvailable() >= 4 + 12);
        QCOMPARE(connection->readAll(), SingleInstance::frame(QStringLiteral("onlydialog()")));
        // Answers with the same single byte a real first instance sends, which makes the sender
        // report success.
        connection->write(QByteArray(1, '\1'));
        QVERIFY(connection->waitForBytesWritten(2000));
        QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(sent.get());
    }
};

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"

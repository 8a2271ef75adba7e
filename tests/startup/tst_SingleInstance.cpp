#include "startup/SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <future>

class tst_SingleInstance : public QObject
{
    Q_OBJECT
    QTemporaryDir m_runtime;

    QString uniqueName() const
    {
        return QStringLiteral("VornelleTest%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_counter);
    }
    mutable int m_counter = 0;

private slots:
    void initTestCase() { qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8()); }

    void handOverText_data()
    {
        QTest::addColumn<bool>("onlyDialog");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        QTest::newRow("file") << false << "/home/a/list.vrn" << "open(/home/a/list.vrn)";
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
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("onlydialog") << QByteArray("onlydialog()") << true;
        QTest::newRow("open") << QByteArray("open(/tmp/a b.vrn)") << true;
        QTest::newRow("open without file") << QByteArray("open()") << false;
        QTest::newRow("unknown verb") << QByteArray("delete(/tmp/x)") << false;
        QTest::newRow("not utf-8") << QByteArray("open(/tmp/\xff)") << false;
        QTest::newRow("nul byte") << QByteArray("open(/tmp/a\0b)", 15) << false;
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
        QVERIFY(!second.tryBecomeFirst());

        QSignalSpy received(&first, &SingleInstance::handOverReceived);
        // The sender blocks until answered, as a second process would; the first answers from
        // this thread's event loop.
        std::future<bool> sent =
            std::async(std::launch::async, [&second] { return second.sendHandOver(QStringLiteral("open(/x/y.vrn)")); });
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("open(/x/y.vrn)"));
        QTRY_VERIFY(sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
        QVERIFY(sent.get());
    }

    void malformedAndOversizedHandOversAreIgnored()
    {
        const QString name = uniqueName();
        SingleInstance first(name);
        QVERIFY(first.tryBecomeFirst());
        QSignalSpy received(&first, &SingleInstance::handOverReceived);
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
        QVERIFY(first.serverName() != other.serverName());
        // Lock and socket side by side in the runtime folder.
        for (const SingleInstance *instance : {&first, &other}) {
            QCOMPARE(QFileInfo(instance->serverName()).absolutePath(), QFileInfo(m_runtime.path()).absoluteFilePath());
            QCOMPARE(QFileInfo(instance->lockPath()).absolutePath(), QFileInfo(m_runtime.path()).absoluteFilePath());
            QVERIFY(QFileInfo::exists(instance->serverName()));
            QVERIFY(QFileInfo::exists(instance->lockPath()));
        }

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
        QLockFile heldByAnother(second.lockPath());
        QVERIFY(heldByAnother.tryLock(0));
        QVERIFY(!second.tryBecomeFirst());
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
};

QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"

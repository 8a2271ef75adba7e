// The termination signals arrive in the event loop, each once, and go back to their default
// actions with the object.
#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>
#include <csignal>

class tst_TerminationSignals : public QObject
{
    Q_OBJECT

private slots:
    void signalsArriveInTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void signalsArriveInTheEventLoop()
    {
        QFETCH(int, signalNumber);
        TerminationSignals signals_;
        QVERIFY(signals_.isActive());
        QSignalSpy requested(&signals_, &TerminationSignals::terminationRequested);
        QCOMPARE(::raise(signalNumber), 0);
        // Nothing happens inside the handler: the request waits for the event loop.
        QCOMPARE(requested.size(), 0);
        QTRY_COMPARE(requested.size(), 1);
        QCOMPARE(requested.first().first().toInt(), signalNumber);
    }

    void handlersGoWithTheObject()
    {
        {
            TerminationSignals signals_;
            QVERIFY(signals_.isActive());
            // One at a time: a second object catches nothing.
            TerminationSignals second;
            QVERIFY(!second.isActive());
        }
        struct sigaction action = {};
        QCOMPARE(sigaction(SIGTERM, nullptr, &action), 0);
        QVERIFY(action.sa_handler == SIG_DFL);
        // And a new object may take them again.
        TerminationSignals again;
        QVERIFY(again.isActive());
    }
};

QTEST_GUILESS_MAIN(tst_TerminationSignals)
#include "tst_TerminationSignals.moc"

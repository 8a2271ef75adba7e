/*
 * Tests HandOverQueue. The static parse turns a hand-over text such as open(path) or onlydialog()
 * into a Request of kind and file name, falling back to Restore. The queue keeps requests in
 * arrival order up to 64 and counts the ones refused beyond that.
 */
#include "startup/HandOverQueue.h"

#include <QTest>

using Kind = HandOverQueue::Kind;
using Request = HandOverQueue::Request;
// Lets Request serve as a QTest column type; QCOMPARE on it also needs an equality operator.
Q_DECLARE_METATYPE(Request)

class tst_HandOverQueue : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Request>("request");
        QTest::newRow("file") << "open(/home/a/list.vrn)" << Request{Kind::Open, "/home/a/list.vrn"};
        // Brackets inside the name are kept, so the name is not cut at the first closing bracket.
        QTest::newRow("brackets in the name") << "open(/a/b (2).vrn)" << Request{Kind::Open, "/a/b (2).vrn"};
        QTest::newRow("only the dialog") << "onlydialog()" << Request{Kind::OnlyDialog, {}};
        QTest::newRow("only the dialog, any case") << "OnlyDialog()" << Request{Kind::OnlyDialog, {}};
        // Empty text and unknown verbs both become Restore with no file name.
        QTest::newRow("nothing") << "" << Request{Kind::Restore, {}};
        QTest::newRow("unknown") << "delete(/x)" << Request{Kind::Restore, {}};
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(Request, request);
        QCOMPARE(HandOverQueue::parse(text), request);
    }

    // Requests come out in the order they arrived; past the bound they are counted, not kept.
    void keepsOrderUpToItsBound()
    {
        HandOverQueue queue;
        QVERIFY(queue.isEmpty());
        for (int i = 0; i < 64; ++i)
            QVERIFY(queue.append({Kind::Open, QStringLiteral("/lists/%1.vrn").arg(i)}));
        // The 65th append is refused and returns false; so is any kind, not only Open.
        QVERIFY(!queue.append({Kind::Open, QStringLiteral("/lists/64.vrn")}));
        QVERIFY(!queue.append({Kind::OnlyDialog, {}}));
        // takeDroppedCount reports both refusals and then resets, as the second call shows.
        QCOMPARE(queue.takeDroppedCount(), 2);
        QCOMPARE(queue.takeDroppedCount(), 0);
        for (int i = 0; i < 64; ++i)
            QCOMPARE(queue.takeFirst().fileName, QStringLiteral("/lists/%1.vrn").arg(i));
        QVERIFY(queue.isEmpty());
        // After draining, the queue accepts requests again.
        QVERIFY(queue.append({Kind::Restore, {}}));
        QCOMPARE(queue.size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_HandOverQueue)
#include "tst_HandOverQueue.moc"

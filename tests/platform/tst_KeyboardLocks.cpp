/*
 * Tests KeyboardLocks, which reads the lock states from LED folders named like input<N>::<lock>,
 * each holding a brightness file, under the folder given to its constructor.
 */
#include "platform/KeyboardLocks.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

class tst_KeyboardLocks : public QObject
{
    Q_OBJECT
private slots:
    void readsTheLights()
    {
        QTemporaryDir leds;
        QVERIFY(TestSupport::writeFile(leds.filePath(QStringLiteral("input3::capslock/brightness")), "1\n"));
        QVERIFY(TestSupport::writeFile(leds.filePath(QStringLiteral("input3::numlock/brightness")), "0\n"));
        // Two keyboards have a num lock light; rewriting only input7's to 1 after locks was built
        // turns numLockOn true, so the lights are read at each call and one lit light is enough.
        QVERIFY(TestSupport::writeFile(leds.filePath(QStringLiteral("input7::numlock/brightness")), "0\n"));
        QVERIFY(TestSupport::writeFile(leds.filePath(QStringLiteral("input3::scrolllock/brightness")), "1\n"));
        const KeyboardLocks locks(leds.path());
        QVERIFY(locks.capsLockOn());
        QVERIFY(!locks.numLockOn());

        // Any keyboard's light counts.
        QVERIFY(TestSupport::writeFile(leds.filePath(QStringLiteral("input7::numlock/brightness")), "1\n"));
        QVERIFY(locks.numLockOn());
    }

    void noLightsMeanOff()
    {
        QTemporaryDir leds;
        // A folder that does not exist means every lock reads as off.
        const KeyboardLocks locks(leds.filePath(QStringLiteral("missing")));
        QVERIFY(!locks.capsLockOn());
        QVERIFY(!locks.numLockOn());
    }
};

QTEST_APPLESS_MAIN(tst_KeyboardLocks)
#include "tst_KeyboardLocks.moc"

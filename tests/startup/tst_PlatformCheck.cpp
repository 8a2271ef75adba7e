/*
 * Tests the platform check: on the machine running the tests currentPlatformSupport reports
 * Supported with an empty refusal, and each unsupported value maps to its own fixed refusal
 * message.
 */
#include "startup/PlatformCheck.h"

#include <QTest>

class tst_PlatformCheck : public QObject
{
    Q_OBJECT
private slots:
    void thisPlatformIsSupported()
    {
        QCOMPARE(currentPlatformSupport(), PlatformSupport::Supported);
        QVERIFY(platformRefusal(currentPlatformSupport()).isEmpty());
    }

    void unsupportedPlatformsAreRefused_data()
    {
        QTest::addColumn<PlatformSupport>("support");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("system too old") << PlatformSupport::SystemTooOld
                                        << "Vornelle requires Windows 95, NT 4.0 or later!";
        QTest::newRow("controls too old") << PlatformSupport::ControlsTooOld
                                          << "Vornelle requires Internet Explorer 3.0 or later!";
    }
    void unsupportedPlatformsAreRefused()
    {
        QFETCH(PlatformSupport, support);
        // QTEST compares against the refusal column of the current row.
        QTEST(platformRefusal(support), "refusal");
    }
};

QTEST_GUILESS_MAIN(tst_PlatformCheck)
#include "tst_PlatformCheck.moc"

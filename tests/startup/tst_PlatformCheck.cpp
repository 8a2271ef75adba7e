#include "startup/PlatformCheck.h"

#include <QTest>

using Family = PlatformVersionInfo::Family;

class tst_PlatformCheck : public QObject
{
    Q_OBJECT
private slots:
    void classify_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("servicePack");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("suite");
        QTest::addColumn<int>("productType");
        QTest::addColumn<QString>("names");
        QTest::newRow("3.x") << int(Family::Win32s) << 3 << 10 << "" << false << 0 << 1 << "3x";
        QTest::newRow("95") << int(Family::Win95) << 4 << 0 << "" << false << 0 << 1 << "95";
        QTest::newRow("98 SE") << int(Family::Win95) << 4 << 10 << " A " << false << 0 << 1 << "95, 98, 98SE";
        QTest::newRow("ME") << int(Family::Win95) << 4 << 90 << "" << false << 0 << 1 << "95, 98, ME";
        QTest::newRow("NT 3.51") << int(Family::NT) << 3 << 51 << "" << false << 0 << 1 << "3x";
        QTest::newRow("NT 4") << int(Family::NT) << 4 << 0 << "" << true << 0 << 1 << "NT";
        QTest::newRow("XP without extended data") << int(Family::NT) << 5 << 1 << "" << false << 0 << 1
                                                  << "NT, 2000, XP";
        QTest::newRow("XP Home") << int(Family::NT) << 5 << 1 << "" << true << 512 << 1 << "NT, 2000, XP, XP Home";
        QTest::newRow("Vista") << int(Family::NT) << 6 << 0 << "" << true << 0 << 1
                               << "NT, 2000, XP, XP Pro, 2003, Vista";
        QTest::newRow("server 2008 R2") << int(Family::NT) << 6 << 1 << "" << true << 0 << 3
                                        << "NT, 2000, XP, XP Pro, 2003, \"Longhorn\", \"Vienna\"";
    }
    void classify()
    {
        QFETCH(int, family);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, servicePack);
        QFETCH(bool, extended);
        QFETCH(int, suite);
        QFETCH(int, productType);
        QFETCH(QString, names);
        PlatformVersionInfo info;
        info.family = static_cast<Family>(family);
        info.major = major;
        info.minor = minor;
        info.servicePack = servicePack;
        info.extended = extended;
        info.suiteMask = suite;
        info.productType = productType;
        QCOMPARE(windowsVersionNames(classifyWindowsVersions(info)), names);
    }

    void thisPlatformIsSupported()
    {
        const PlatformVerdict verdict = checkPlatform(PlatformVersionInfo::current());
        QVERIFY(verdict.refusal.isEmpty());
        QVERIFY(verdict.isXPOrLater);
    }

    void oldSystemsAreRefused()
    {
        PlatformVersionInfo old;
        old.family = Family::Win32s;
        old.major = 3;
        QCOMPARE(checkPlatform(old).refusal, QStringLiteral("Vornelle requires Windows 95, NT 4.0 or later!"));

        PlatformVersionInfo oldControls;
        oldControls.commonControlsVersion = (4u << 16) | 69u;
        QCOMPARE(checkPlatform(oldControls).refusal,
                 QStringLiteral("Vornelle requires Internet Explorer 3.0 or later!"));
        oldControls.commonControlsVersion = 262214u;
        QVERIFY(checkPlatform(oldControls).refusal.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_PlatformCheck)
#include "tst_PlatformCheck.moc"

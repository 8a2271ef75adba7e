/*
 * Tests the update-check helpers one at a time. UpdateInfo::fromBytes turns a downloaded INI-style
 * description into a validity flag, a newer flag, a name, a size and a proposed file name.
 * sizeText formats byte counts with a chosen decimal separator. UpdateAddress decides which
 * description and redirect addresses may be fetched, and it reads an override address from the
 * VORNELLE_UPDATE_URL environment variable. Each data-driven slot pairs with a _data slot whose
 * rows QTest runs one by one.
 */
#include "internet/SizeText.h"
#include "internet/UpdateAddress.h"
#include "internet/UpdateInfo.h"

#include <QTest>

class tst_UpdateInfo : public QObject
{
    Q_OBJECT
private slots:
    void readsTheDescription_data();
    void readsTheDescription();
    void proposesTheAddressesLastPart();
    void sizeText_data();
    void sizeText();
    void allowedAddresses_data();
    void allowedAddresses();
    void redirectsOfAServerOnThisComputer_data();
    void redirectsOfAServerOnThisComputer();
    void descriptionAddressFromTheEnvironment();
};

void tst_UpdateInfo::readsTheDescription_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<qint64>("size");
    // The rows treat 350088 as the running build: an equal version is valid but not newer, 350089
    // is newer and 349999 is older. Section and key names match in any letter case ("[VRN]",
    // "Version"), and blanks around "=" are allowed. A size of -1 means the size is absent or
    // unreadable. The "no version" row shows that the size is still read when the description as a
    // whole is invalid.
    QTest::newRow("same version")
        << QByteArray("[vrn]\r\nversion=350088\r\nname=Vornelle 3.50\r\nurl=https://h/v.zip\r\nsize=10\r\n") << true
        << false << qint64(10);
    QTest::newRow("next build") << QByteArray("[VRN]\nVersion = 350089\nsize=2048\n") << true << true << qint64(2048);
    QTest::newRow("older") << QByteArray("[vrn]\nversion=349999\n") << true << false << qint64(-1);
    QTest::newRow("no section vrn") << QByteArray("[other]\nversion=999999\n") << false << false << qint64(-1);
    QTest::newRow("no version") << QByteArray("[vrn]\nname=x\nsize=5\n") << false << false << qint64(5);
    QTest::newRow("version not a number") << QByteArray("[vrn]\nversion=new\nsize=many\n") << false << false << qint64(-1);
    QTest::newRow("not an INI file") << QByteArray("<html>404</html>") << false << false << qint64(-1);
}

void tst_UpdateInfo::readsTheDescription()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, valid);
    QFETCH(bool, newer);
    QFETCH(qint64, size);
    // Every row, the HTML one included, goes through the same parse, and in every row where valid
    // is false, newer is false too.
    const UpdateInfo info = UpdateInfo::fromBytes(file);
    QCOMPARE(info.isValid(), valid);
    QCOMPARE(info.isNewer(), newer);
    QCOMPARE(info.size, size);
}

void tst_UpdateInfo::proposesTheAddressesLastPart()
{
    // The ß checks that the name keeps non-ASCII letters. fileName() is expected to give only the
    // last path segment of url, with the host and folders dropped.
    const UpdateInfo info =
        UpdateInfo::fromBytes("[vrn]\nversion=350100\nname=Vornelle 3.51 ß\nurl=https://dl.example/rel/vrn351.zip\n");
    QCOMPARE(info.name, QStringLiteral("Vornelle 3.51 ß"));
    QCOMPARE(info.fileName(), QStringLiteral("vrn351.zip"));
}

void tst_UpdateInfo::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << qint64(-1) << "??? kB";
    QTest::newRow("zero") << qint64(0) << "0 B";
    QTest::newRow("bytes") << qint64(1023) << "1023 B";
    QTest::newRow("one kB") << qint64(1024) << "1,0 kB";
    QTest::newRow("rounded down kB") << qint64(1048575) << "1023,9 kB";
    QTest::newRow("one and a half MB") << qint64(1572864) << "1,50 MB";
    QTest::newRow("rounded down MB") << qint64(1048576 * 2 - 1) << "1,99 MB";
}

void tst_UpdateInfo::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // The leading :: selects the free function from SizeText.h, because inside the class the slot
    // of the same name would hide it.
    QCOMPARE(::sizeText(bytes, QLatin1Char(',')), text);
}

void tst_UpdateInfo::allowedAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("redirect");
    QTest::newRow("https") << "https://vornelle.example/vrnnew.ini" << true << true;
    QTest::newRow("http elsewhere") << "http://vornelle.example/vrnnew.ini" << false << false;
    QTest::newRow("http loopback") << "http://127.0.0.1:8080/vrnnew.ini" << true << false;
    QTest::newRow("http loopback v6") << "http://[::1]/x" << true << false;
    QTest::newRow("http localhost") << "http://localhost/x" << true << false;
    QTest::newRow("http private net") << "http://192.168.1.1/x" << false << false;
    QTest::newRow("ftp") << "ftp://vornelle.example/x" << false << false;
    QTest::newRow("file") << "file:///etc/passwd" << false << false;
    QTest::newRow("no host") << "https:///x" << false << false;
}

void tst_UpdateInfo::allowedAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QFETCH(bool, redirect);
    QCOMPARE(UpdateAddress::isAllowed(QUrl(url)), allowed);
    QCOMPARE(UpdateAddress::isAllowedRedirect(QUrl(QStringLiteral("https://vornelle.example/vrnnew.ini")), QUrl(url)),
             redirect);
}

void tst_UpdateInfo::redirectsOfAServerOnThisComputer_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("to itself") << "http://127.0.0.1:8080/a" << "http://127.0.0.1:8080/b" << true;
    QTest::newRow("to https elsewhere") << "http://127.0.0.1:8080/a" << "https://vornelle.example/b" << true;
    QTest::newRow("to another port") << "http://127.0.0.1:8080/a" << "http://127.0.0.1:8081/b" << false;
    QTest::newRow("to another loopback name") << "http://127.0.0.1:8080/a" << "http://localhost:8080/b" << false;
    QTest::newRow("from elsewhere to http") << "http://vornelle.example/a" << "http://vornelle.example/b" << false;
    QTest::newRow("from https to http here") << "https://127.0.0.1:8080/a" << "http://127.0.0.1:8080/b" << false;
}

void tst_UpdateInfo::redirectsOfAServerOnThisComputer()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, allowed);
    QCOMPARE(UpdateAddress::isAllowedRedirect(QUrl(from), QUrl(to)), allowed);
}

void tst_UpdateInfo::descriptionAddressFromTheEnvironment()
{
    // Unsetting first makes the built-in address appear whatever the shell had set, and only its
    // scheme and last path part are checked. The override is then returned exactly as given, even
    // as http. It is removed again at the end so later slots see the built-in address.
    qunsetenv("VORNELLE_UPDATE_URL");
    const QUrl builtIn = UpdateAddress::descriptionUrl();
    QCOMPARE(builtIn.scheme(), QStringLiteral("https"));
    QVERIFY(builtIn.path().endsWith(QStringLiteral("/vrnnew.ini")));
    qputenv("VORNELLE_UPDATE_URL", "http://127.0.0.1:1234/vrnnew.ini");
    QCOMPARE(UpdateAddress::descriptionUrl(), QUrl(QStringLiteral("http://127.0.0.1:1234/vrnnew.ini")));
    qunsetenv("VORNELLE_UPDATE_URL");
}

QTEST_GUILESS_MAIN(tst_UpdateInfo)
#include "tst_UpdateInfo.moc"

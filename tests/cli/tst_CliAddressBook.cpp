/*
 * Runs vornelle-cli against a local CardDAV server that holds three cards. It checks list, coming
 * and convert on the address book, the messages when access is refused, reading the kept copy
 * while the server is down, and taking the password from the desktop secret store. initTestCase
 * starts a private session bus and the server, creates the user and the book, uploads the cards,
 * and writes the password files and the settings. Every run gets its settings and cache folders
 * inside one temporary folder. The slots run in the order they are declared.
 */
#include "CliRun.h"
#include "RadicaleServer.h"
#include "platform/SecretStore.h"
#include "support/SecretStoreBus.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString Anna = QStringLiteral("anna");
const QString Password = QStringLiteral("kaffe och kaka");

// The persons of the book, as list prints them, and their cards.
struct BookPerson
{
    // Plain C strings, so the table can be a constant array. An empty email means the card gets no
    // EMAIL line.
    const char *uid;
    const char *name;
    const char *birthday;
    const char *email;
};
const BookPerson bookPersons[] = {
    {"cli-1", "Alva Berg", "1984-12-20", "alva@example.se"},
    {"cli-2", "Bertil Ek", "1950-01-02", ""},
    {"cli-3", "Cecilia Ström", "2001-12-24", "cissi@example.org"},
};

QByteArray cardOf(const BookPerson &person)
{
    // The cards use vCard 3.0 with CRLF line ends. N repeats the full name as the family name,
    // with the other parts empty.
    QByteArray card = QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nUID:") + person.uid + "\r\nFN:" + person.name
                      + "\r\nN:" + person.name + ";;;;\r\nBDAY:" + person.birthday + "\r\n";
    if (*person.email)
        card += QByteArray("EMAIL:") + person.email + "\r\n";
    return card + "END:VCARD\r\n";
}

QStringList expectedList()
{
    QStringList lines;
    for (const BookPerson &person : bookPersons)
        lines << QString::fromUtf8(person.name) + QLatin1Char('\t') + QLatin1StringView(person.birthday) + QLatin1Char('\t')
                     + QLatin1StringView(person.email);
    // Sorted, so the comparison does not depend on the order in which the program prints persons.
    // A person without an email ends in a tab.
    lines.sort();
    return lines;
}

QStringList sortedLines(const QString &out)
{
    // Empty parts are skipped, so the trailing newline adds no blank line.
    QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}
} // namespace

class tst_CliAddressBook : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    SecretStoreBus m_bus; // no secret store on it until the last test starts one
    RadicaleServer m_server;
    QString m_book; // the address, with the user

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Settings that accept the server's certificate, or none.
    bool writeSettings(bool acceptCertificate)
    {
        // A REGEDIT4 settings file. The Accepted Certificates value pairs the server's host and
        // port with the SHA-256 of its certificate in hex.
        QByteArray body = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\n";
        if (acceptCertificate)
            body += "\"Accepted Certificates\"=\"127.0.0.1:" + QByteArray::number(m_server.root().port()) + "="
                    + m_server.certificateSha256().toHex() + "\"\n";
        return TestSupport::writeFile(path(QStringLiteral("config/Tarnwick/Vornelle.reg")), body);
    }

    CliRun run(const QStringList &arguments) const
    {
        // Settings and cache live inside the test folder, so every run sees the same settings and
        // the same cache.
        return runCli(arguments,
                      {{QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config"))},
                       {QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache"))}},
                      m_dir.path());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // An empty string means the bus started; otherwise the string says why it did not.
        const QString busFailure = m_bus.start();
        QVERIFY2(busFailure.isEmpty(), qPrintable(busFailure));
        QVERIFY2(m_server.addUser(Anna, Password), qPrintable(m_server.errorString()));
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        QVERIFY2(m_server.createAddressBook(Anna, Password, QStringLiteral("contacts"), QStringLiteral("Contacts")),
                 qPrintable(m_server.errorString()));
        const QUrl book = m_server.bookUrl(Anna, QStringLiteral("contacts"));
        for (const BookPerson &person : bookPersons)
            QCOMPARE(m_server.putCard(Anna, Password, book, QLatin1StringView(person.uid) + QStringLiteral(".vcf"), cardOf(person)),
                     201);
        m_book = book.toString();
        // The password file ends in a newline, and the listing still succeeds with it.
        QVERIFY(TestSupport::writeFile(path(QStringLiteral("password")), Password.toUtf8() + "\n"));
        QVERIFY(TestSupport::writeFile(path(QStringLiteral("wrong-password")), "kaffe utan kaka\n"));
        // The later slots assume the certificate is accepted.
        QVERIFY(writeSettings(true));
    }

    void listBook()
    {
        const CliRun cli = run({QStringLiteral("list"), m_book, QStringLiteral("--password-file"), path(QStringLiteral("password"))});
        QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
        QCOMPARE(sortedLines(cli.out), expectedList());
        QCOMPARE(cli.err, QString());
    }

    // The user may come from --user instead of the address; the same copy serves both.
    void userOption()
    {
        // The user is removed from the address, so it must come from --user. "--password-file="
        // also tests the joined form of the option.
        QUrl withoutUser(m_book);
        withoutUser.setUserName(QString());
        const CliRun cli = run({QStringLiteral("list"), QStringLiteral("--user"), Anna, withoutUser.toString(),
                                QStringLiteral("--password-file=") + path(QStringLiteral("password"))});
        QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
        QCOMPARE(sortedLines(cli.out), expectedList());
    }

    void comingFromBook()
    {
        // With today set to 2026-12-18, Alva turns 42 on 20 Dec (2026 - 1984) and Cecilia turns 25
        // on 24 Dec. Each line ends in the book's address.
        const CliRun cli = run({QStringLiteral("coming"), QStringLiteral("--today"), QStringLiteral("2026-12-18"), m_book,
                                QStringLiteral("--password-file"), path(QStringLiteral("password"))});
        QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
        QCOMPARE(cli.out, QStringLiteral("2026-12-20\tAlva Berg\t1984-12-20\t42\talva@example.se\t%1\n"
                                         "2026-12-24\tCecilia Ström\t2001-12-24\t25\tcissi@example.org\t%1\n")
                              .arg(m_book));
    }

    void convertFromBook()
    {
        const QString target = path(QStringLiteral("from-server.vrn"));
        const CliRun cli = run({QStringLiteral("convert"), m_book, target, QStringLiteral("--password-file"),
                                path(QStringLiteral("password"))});
        QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
        // The converted file is listed without a password, so its contents come from the local
        // file alone.
        const CliRun listed = run({QStringLiteral("list"), target});
        QCOMPARE(sortedLines(listed.out), expectedList());
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments"); // after "list"; {book} is the book's address
        QTest::addColumn<bool>("acceptCertificate");
        QTest::addColumn<QString>("message");       // a part of stderr
        const QString password = QStringLiteral("--password-file=") + path(QStringLiteral("password"));
        QTest::newRow("wrong password")
            << QStringList{QStringLiteral("{book}"), QStringLiteral("--password-file=") + path(QStringLiteral("wrong-password"))}
            << true << QStringLiteral("refused the user name or password (401)");
        QTest::newRow("no password file, no secret store")
            << QStringList{QStringLiteral("{book}")} << true
            << QStringLiteral("no password: no secret store answers on this desktop; give the name of a file");
        QTest::newRow("unreadable password file")
            << QStringList{QStringLiteral("{book}"), QStringLiteral("--password-file=") + path(QStringLiteral("none"))} << true
            << QStringLiteral("cannot be read");
        QTest::newRow("password in the address")
            << QStringList{QStringLiteral("{withPassword}"), password}
            << true << QStringLiteral("a password does not belong in the address");
        QTest::newRow("missing book") << QStringList{QStringLiteral("{missing}"), password} << true
                                      << QStringLiteral("(404)");
        QTest::newRow("certificate not accepted") << QStringList{QStringLiteral("{book}"), password} << false
                                                  << fingerprintText();
        // An http address to a host other than this computer is refused.
        QTest::newRow("plain http to another computer")
            << QStringList{QStringLiteral("http://anna@dav.example.invalid/anna/contacts/"), password} << true
            << QStringLiteral("only https is used, and http to this computer");
    }

    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, acceptCertificate);
        QFETCH(QString, message);
        QVERIFY(writeSettings(acceptCertificate));
        QUrl withPassword(m_book);
        withPassword.setPassword(Password);
        QUrl missing(m_book);
        missing.setPath(QStringLiteral("/anna/nothing-here/"));
        // The placeholders become the book's address, the address with the password in it, and an
        // address on the server with no book behind it.
        for (QString &argument : arguments)
            argument.replace(QStringLiteral("{book}"), m_book)
                .replace(QStringLiteral("{withPassword}"), withPassword.toString())
                .replace(QStringLiteral("{missing}"), missing.toString());
        const CliRun cli = run(QStringList{QStringLiteral("list")} + arguments);
        // The settings are put back before the checks, so a failing check does not leave the
        // certificate refused for the later slots.
        QVERIFY(writeSettings(true));
        // A refusal gives exit code 2, nothing on stdout, and a prefixed message on stderr that
        // never shows the password.
        QCOMPARE(cli.exitCode, 2);
        QCOMPARE(cli.out, QString());
        QVERIFY2(cli.err.startsWith(QStringLiteral("vornelle-cli: ")), qPrintable(cli.err));
        QVERIFY2(cli.err.contains(message), qPrintable(cli.err));
        QVERIFY2(!cli.err.contains(Password), qPrintable(cli.err));
    }

    // With the server stopped, the copy is read and stderr says of when.
    void offline()
    {
        const CliRun online = run({QStringLiteral("list"), m_book, QStringLiteral("--password-file"), path(QStringLiteral("password"))});
        QCOMPARE(online.exitCode, 0);
        // The first run leaves a copy. With the server stopped, the second run must print the same
        // lines from that copy.
        m_server.stop();
        const CliRun cli = run({QStringLiteral("list"), m_book, QStringLiteral("--password-file"), path(QStringLiteral("password"))});
        // Restarted before any check, so a failure here does not leave the later slots without a
        // server.
        QVERIFY(m_server.start());
        QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
        QCOMPARE(cli.out, online.out);
        // stderr must be exactly one line: the prefix, the book's address, and the time of the
        // copy to the minute.
        static const QRegularExpression offlineLine(
            QStringLiteral("^vornelle-cli: %1: offline, as of \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\n$")
                .arg(QRegularExpression::escape(m_book)));
        QVERIFY2(offlineLine.match(cli.err).hasMatch(), qPrintable(cli.err));
    }

    // Without --password-file the password comes from the desktop's secret store, where the window
    // keeps it; a store that holds none for the book is said. Starts the store: runs last.
    void passwordFromSecretStore()
    {
        const QString keyringFailure = m_bus.startKeyring();
        QVERIFY2(keyringFailure.isEmpty(), qPrintable(keyringFailure));
        // Before the password is stored, the store answers but holds nothing for the book, so the
        // run is refused with exit code 2.
        const CliRun before = run({QStringLiteral("list"), m_book});
        QCOMPARE(before.exitCode, 2);
        QVERIFY2(before.err.contains(QStringLiteral("no password: the secret store holds none for this address book")),
                 qPrintable(before.err));

        // Stored under the book's address, the key the program looks the password up by.
        QCOMPARE(SecretStore().writePassword(QUrl(m_book), Password).outcome, SecretStore::Outcome::Done);
        const CliRun cli = run({QStringLiteral("list"), m_book});
        QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
        QCOMPARE(sortedLines(cli.out), expectedList());
        QVERIFY2(!cli.err.contains(Password), qPrintable(cli.err));
    }

private:
    // The fingerprint as openssl gives it, in the form the message shows.
    QString fingerprintText() const
    {
        // Upper-case hex bytes joined by colons.
        return QString::fromLatin1(m_server.certificateSha256().toHex(':').toUpper());
    }
};

QTEST_GUILESS_MAIN(tst_CliAddressBook)
#include "tst_CliAddressBook.moc"

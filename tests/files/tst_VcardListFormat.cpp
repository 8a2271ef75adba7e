#include "core/Clock.h"
#include "core/RecordingMessenger.h"
#include "files/ListFileModule.h"
#include "files/NeutralListFileServices.h"
#include "files/VcardListFormat.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The address books are the vCard reader's fuzz seeds too.
const QString fixtureFolder = QStringLiteral(VORNELLE_SOURCE_DIR "/tests/fuzz/corpus/vcard/");
// Address books in the shapes phones and programs write, each with its expected persons beside it.
const QString corpusFolder = QStringLiteral(VORNELLE_SOURCE_DIR "/tests/files/vcards/");

// "name<TAB>YYYY-MM-DD<TAB>email", as the expected persons are written in the tables; a birthday
// without a year (kept in 1604) as "--MM-DD".
QStringList linesOf(const PeopleList &people)
{
    QStringList lines;
    for (const Person &person : people) {
        const QDate date = DateValues::toDate(person.birthdate);
        const QString dateText =
            date.year() == 1604 ? date.toString(QStringLiteral("--MM-dd")) : date.toString(Qt::ISODate);
        lines << person.name + QLatin1Char('\t') + dateText + QLatin1Char('\t') + person.email;
    }
    return lines;
}

// A text of random characters: plain letters, letters beyond ASCII (some outside the basic
// plane), and the characters vCard escapes or splits at.
QString randomText(QRandomGenerator &random, int maxLength)
{
    static const QString pool = QStringLiteral("abcXYZ åäöÅÄÖéü漢字,;:\\\"'=.@\n") + QString::fromUcs4(U"\U0001F382");
    const int length = static_cast<int>(random.bounded(maxLength + 1));
    QString text;
    for (int i = 0; i < length; ++i) {
        const int at = static_cast<int>(random.bounded(pool.size()));
        if (pool.at(at).isHighSurrogate() || pool.at(at).isLowSurrogate())
            text += QString::fromUcs4(U"\U0001F382");
        else
            text += pool.at(at);
    }
    return text;
}
} // namespace

class tst_VcardListFormat : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;

    // Reads a file through the list-file module, as the program opens it.
    bool readFile(const QString &fileName, PeopleList &people, QStringList *leftOut = nullptr)
    {
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        QString name = fileName;
        if (module.openListFile(ListFileKind::Vcard, name, ListFileAccess::Read) != ListFileResult::Success
            || !module.readPeople(name, false)) {
            module.showReadError(m_messenger);
            return false;
        }
        people = module.takePeople();
        if (leftOut)
            *leftOut = module.leftOut();
        return true;
    }

    bool writeFile(const QString &fileName, const PeopleList &people)
    {
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        QString name = fileName;
        if (module.openListFile(ListFileKind::Vcard, name, ListFileAccess::Write) != ListFileResult::Success)
            return false;
        module.setPeople(people);
        return module.writePeople();
    }

private slots:
    void init() { m_messenger.clear(); }

    void kindByExtension()
    {
        QCOMPARE(ListFileModule::listFileKindOfFile(QStringLiteral("/home/a/Contacts.VCF")), int(ListFileKind::Vcard));
        QCOMPARE(ListFileModule::listFileKindOfFile(QStringLiteral("birthdays.ics")), int(ListFileKind::Icalendar));
        QCOMPARE(ListFileModule::extensionOfKind(ListFileKind::Vcard), QStringLiteral(".vcf"));
        QCOMPARE(ListFileModule::extensionOfKind(8), QString());
    }

    void fixtures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("people");
        QTest::addColumn<QStringList>("leftOut"); // the cards left out, by name

        QTest::newRow("2.1 quoted-printable Latin-1, CR LF")
            << "v21-quoted-printable.vcf"
            << QStringList{QStringLiteral("Åsa Öberg-Lindström\t1975-03-12\tasa@example.se"),
                           QStringLiteral("Karl-Erik Svensson – jr\t1968-11-30\t")}
            << QStringList{};
        QTest::newRow("3.0 folded, LF")
            << "v30-folded.vcf"
            << QStringList{QStringLiteral("Margaret \"Maggie\" O'Brien, PhD\t1980-03-07\tmaggie.obrien@example.ie"),
                           QStringLiteral("Lars Öst\t1952-01-04\t")}
            << QStringList{};
        QTest::newRow("4.0 without a year")
            << "v40-without-year.vcf"
            << QStringList{QStringLiteral("Nils Holm\t--04-15\t"),
                           QStringLiteral("Ingrid Dahl\t1990-01-01\tingrid@example.se"),
                           QStringLiteral("Greta Apple\t--06-21\t"), QStringLiteral("Leap Day\t2000-02-29\t")}
            << QStringList{QStringLiteral("Per Ek"), QStringLiteral("Olle Ström")};
        QTest::newRow("groups") << "groups.vcf" << QStringList{QStringLiteral("Bo Grupp\t1971-07-19\tbo@example.com")}
                                << QStringList{};
        QTest::newRow("missing FN")
            << "missing-fn.vcf"
            << QStringList{QStringLiteral("Dr. Anna Maria Berg\t1945-05-08\t"),
                           QStringLiteral("Sven, Olof Nordin\t1933-09-09\tsven@example.se")}
            << QStringList{QStringLiteral("nobody@example.se")};
        QTest::newRow("two e-mail addresses")
            << "two-emails.vcf"
            << QStringList{QStringLiteral("Two Mails\t1988-02-29\ttwo@example.org"),
                           QStringLiteral("Old Phone\t1961-01-01\tpreferred@example.org"),
                           QStringLiteral("No Preference\t1970-01-01\tfirst@example.net")}
            << QStringList{};
    }

    void fixtures()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, people);
        QFETCH(QStringList, leftOut);
        PeopleList read;
        QStringList readLeftOut;
        QVERIFY(readFile(fixtureFolder + file, read, &readLeftOut));
        QCOMPARE(linesOf(read), people);
        QCOMPARE(readLeftOut, leftOut);
        QCOMPARE(m_messenger.records.size(), 0); // the window tells of them, not the reader
    }

    void corpus_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList files = QDir(corpusFolder).entryList({QStringLiteral("*.vcf")}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << file;
    }

    // Every address book of the corpus gives the persons and the left-out cards its expected file lists.
    void corpus()
    {
        QFETCH(QString, file);
        const QString expectedName = corpusFolder + QFileInfo(file).completeBaseName() + QStringLiteral(".expected");
        QVERIFY2(QFile::exists(expectedName), qPrintable(expectedName));
        QStringList expectedPeople;
        QStringList expectedLeftOut;
        for (const QString &line : QString::fromUtf8(TestSupport::readFile(expectedName)).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            const QStringView mark = QStringView(line).first(qMax<qsizetype>(tab, 0));
            if (mark == QLatin1StringView("left out"))
                expectedLeftOut << line.mid(tab + 1);
            else
                expectedPeople << line;
        }

        PeopleList read;
        QStringList leftOut;
        QVERIFY(readFile(corpusFolder + file, read, &leftOut));
        QCOMPARE(linesOf(read), expectedPeople);
        QCOMPARE(leftOut, expectedLeftOut);
        // The reader names them; telling the user is the window's.
        QCOMPARE(m_messenger.records.size(), 0);
    }

    void lineEndsDoNotMatter()
    {
        const QByteArray crlf = TestSupport::readFile(fixtureFolder + QStringLiteral("two-emails.vcf"));
        QVERIFY(crlf.contains("\r\n"));
        QByteArray lf = crlf;
        lf.replace("\r\n", "\n");
        const QString lfName = m_dir.filePath(QStringLiteral("lf.vcf"));
        QVERIFY(TestSupport::writeFile(lfName, lf));
        PeopleList fromCrlf;
        PeopleList fromLf;
        QVERIFY(readFile(fixtureFolder + QStringLiteral("two-emails.vcf"), fromCrlf));
        QVERIFY(readFile(lfName, fromLf));
        QCOMPARE(fromLf.size(), size_t(3));
        QCOMPARE(fromLf, fromCrlf);
    }

    // Many cards left out: every one is named, in file order (the window shows the first few).
    void leftOutNamesEveryCard()
    {
        QByteArray bytes;
        QStringList names;
        for (int i = 1; i <= 8; ++i) {
            bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Person " + QByteArray::number(i) + "\r\nEND:VCARD\r\n";
            names << QStringLiteral("Person %1").arg(i);
        }
        bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kept\r\nBDAY:2001-02-03\r\nEND:VCARD\r\n";
        const QString name = m_dir.filePath(QStringLiteral("few.vcf"));
        QVERIFY(TestSupport::writeFile(name, bytes));
        PeopleList read;
        QStringList leftOut;
        QVERIFY(readFile(name, read, &leftOut));
        QCOMPARE(linesOf(read), QStringList{QStringLiteral("Kept\t2001-02-03\t")});
        QCOMPARE(leftOut, names);
    }

    // A file cut short in its last card keeps what that card holds; text around the cards is passed over.
    void cutShortKeepsTheLastCard()
    {
        const QString name = m_dir.filePath(QStringLiteral("cut.vcf"));
        QVERIFY(TestSupport::writeFile(name, "Exported by hand\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nFN:Whole\r\n"
                                             "BDAY:1999-12-31\r\nEND:VCARD\r\nnot a property\r\nBEGIN:VCARD\r\n"
                                             "VERSION:3.0\r\nFN:Cut\r\nBDAY:2000-01-01\r\nEMAIL:cut@exa"));
        PeopleList read;
        QVERIFY(readFile(name, read));
        QCOMPARE(linesOf(read), (QStringList{QStringLiteral("Whole\t1999-12-31\t"),
                                             QStringLiteral("Cut\t2000-01-01\tcut@exa")}));
        QCOMPARE(m_messenger.records.size(), 0);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "Error reading file. Invalid file format.";
        QTest::newRow("no card") << QByteArray("Name;Birthday\r\nAnna;1980-01-01\r\n")
                                 << "Error reading file. Invalid file format.";
    }

    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString name = m_dir.filePath(QStringLiteral("refused.vcf"));
        QVERIFY(TestSupport::writeFile(name, bytes));
        PeopleList read;
        QVERIFY(!readFile(name, read));
        QCOMPARE(m_messenger.records.size(), 1);
        QCOMPARE(m_messenger.records.first().kind, MessageKind::Error);
        QVERIFY2(m_messenger.records.first().text.contains(message), qPrintable(m_messenger.records.first().text));
    }

    // A property over the line limit (a picture too large) is passed over with a note; its card and
    // every other card are kept, however its lines end and whether it is folded.
    void overLongPropertySkipped_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("persons");
        QTest::addColumn<QStringList>("leftOut");
        const QByteArray before = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna Berg\r\n";
        const QByteArray after = "\r\nBDAY:1980-03-07\r\nEMAIL:anna@example.se\r\nEND:VCARD\r\n"
                                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Bo Ek\r\nBDAY:1975-01-31\r\nEND:VCARD\r\n";
        const QStringList persons{QStringLiteral("Anna Berg\t1980-03-07\tanna@example.se"),
                                  QStringLiteral("Bo Ek\t1975-01-31\t")};
        const QByteArray photo = "item1.PHOTO;ENCODING=b;TYPE=JPEG:" + QByteArray(VcardReader::MaxLineBytes, 'Q');
        const QStringList note{QStringLiteral("Anna Berg: PHOTO on line 4, longer than 16 MB")};
        QTest::newRow("CR LF") << before + photo + after << persons << note;
        QByteArray carriageReturns = before + photo + after;
        carriageReturns.replace("\r\n", "\r");
        QTest::newRow("CR") << carriageReturns << persons << note;
        QByteArray doubled = before + photo + after;
        doubled.replace("\r\n", "\r\r\n");
        QTest::newRow("CR CR LF") << doubled << persons << note;
        // The same length made of folded lines, all passed over.
        QByteArray folded = before + "PHOTO;ENCODING=b:a";
        const QByteArray piece = "\r\n " + QByteArray(1024 * 1024, 'b');
        for (int i = 0; i < 17; ++i)
            folded += piece;
        QTest::newRow("folded") << folded + after << persons << note;
        // A name too long is passed over too: the card has no other name and is left out.
        const QByteArray longName = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + QByteArray(VcardReader::MaxLineBytes, 'a')
                                    + "\r\nBDAY:19800101\r\nEND:VCARD\r\n";
        QTest::newRow("name") << longName + after.sliced(after.indexOf("BEGIN"))
                              << QStringList{QStringLiteral("Bo Ek\t1975-01-31\t")}
                              << QStringList{QStringLiteral("card 1: FN on line 3, longer than 16 MB"),
                                             QStringLiteral("card 1")};
    }

    void overLongPropertySkipped()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, persons);
        QFETCH(QStringList, leftOut);
        const QString name = m_dir.filePath(QStringLiteral("photo.vcf"));
        QVERIFY(TestSupport::writeFile(name, bytes));
        bytes.clear();
        PeopleList read;
        QStringList notes;
        QVERIFY(readFile(name, read, &notes));
        QCOMPARE(linesOf(read), persons);
        QCOMPARE(notes, leftOut);
        QCOMPARE(m_messenger.records.size(), 0);
        QFile::remove(name);
    }

    // A file beyond any address book is refused before it is read (the file is sparse).
    void tooLargeFile()
    {
        const QString name = m_dir.filePath(QStringLiteral("huge.vcf"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCARD\r\n");
        QVERIFY(file.resize(VcardListFormat::MaxFileBytes + 1));
        file.close();
        PeopleList read;
        QVERIFY(!readFile(name, read));
        QCOMPARE(m_messenger.records.size(), 1);
        QVERIFY(m_messenger.records.first().text.contains(QStringLiteral("it is larger than 512 MB")));
        QFile::remove(name);
    }

    void cardAsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QByteArray>("card");
        QTest::newRow("escapes") << "Anna, \"Nan\" \\ Berg; jr" << "anna@example.org" << QDate(1980, 3, 7)
                                 << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna\\, \"Nan\" \\\\ Berg; jr\r\n"
                                               "BDAY:19800307\r\nEMAIL:anna@example.org\r\nEND:VCARD\r\n");
        QTest::newRow("no e-mail, early year") << "Old\nTimer" << "" << QDate(812, 12, 1)
                                               << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Old\\nTimer\r\n"
                                                             "BDAY:08121201\r\nEND:VCARD\r\n");
        QTest::newRow("folded at 75 octets")
            << QString(80, QLatin1Char('x')) << "" << QDate(2000, 2, 29)
            << "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + QByteArray(72, 'x') + "\r\n " + QByteArray(8, 'x')
                   + "\r\nBDAY:20000229\r\nEND:VCARD\r\n";
        // 3 + 1 + 35 * 2 = 74 octets: a 36th two-octet letter would not fit on the first line.
        QTest::newRow("folded between characters")
            << QStringLiteral("x") + QString(40, QChar(0xF6)) << "" << QDate(1999, 9, 9)
            << "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:x" + QString(35, QChar(0xF6)).toUtf8() + "\r\n "
                   + QString(5, QChar(0xF6)).toUtf8() + "\r\nBDAY:19990909\r\nEND:VCARD\r\n";
        // A birthday without a year is kept in 1604 and written as its month and day.
        QTest::newRow("without a year") << "Hans & Greta" << "" << QDate(1604, 6, 21)
                                        << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Hans & Greta\r\n"
                                                      "BDAY:--0621\r\nEND:VCARD\r\n");
        QTest::newRow("29 February without a year") << "Leap" << "leap@example.org" << QDate(1604, 2, 29)
                                                    << QByteArray("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Leap\r\n"
                                                                  "BDAY:--0229\r\nEMAIL:leap@example.org\r\n"
                                                                  "END:VCARD\r\n");
    }

    void cardAsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QDate, birthdate);
        QFETCH(QByteArray, card);
        QCOMPARE(VcardListFormat::cardOf(Person(name, email, DateValues::fromDate(birthdate))), card);
    }

    // The UID a card carries, written as a URI when it is one and as text otherwise.
    void uidAsWritten_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("uri") << "urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6"
                             << QByteArray("UID:urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6\r\n");
        QTest::newRow("text") << "4f2a-99@example.org" << QByteArray("UID;VALUE=text:4f2a-99@example.org\r\n");
        QTest::newRow("separators") << "a:b,c;d\\e" << QByteArray("UID;VALUE=text:a:b\\,c;d\\\\e\r\n");
        QTest::newRow("blank in a uri") << "urn:a b" << QByteArray("UID;VALUE=text:urn:a b\r\n");
    }

    void uidAsWritten()
    {
        QFETCH(QString, uid);
        QFETCH(QByteArray, line);
        const std::optional<QByteArray> card =
            VcardListFormat::cardOf(Person(QStringLiteral("Anna"), QString(), DateValues::encode(1980, 3, 7)), uid);
        QVERIFY(card);
        QCOMPARE(*card, "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Anna\r\nBDAY:19800307\r\n" + line + "END:VCARD\r\n");
    }

    // Each person carries the UID of its card, however the card writes it.
    void cardUids_data()
    {
        QTest::addColumn<QByteArray>("property"); // the UID lines of the card
        QTest::addColumn<QString>("uid");
        QTest::newRow("text") << QByteArray("UID:abc-123") << "abc-123";
        QTest::newRow("uri") << QByteArray("UID:urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6")
                             << "urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6";
        QTest::newRow("escaped") << QByteArray("UID;VALUE=text:a\\,b\\;c\\\\d") << "a,b;c\\d";
        QTest::newRow("group") << QByteArray("item1.uid:grouped") << "grouped";
        QTest::newRow("quoted-printable") << QByteArray("UID;ENCODING=QUOTED-PRINTABLE:ab=3Dc") << "ab=c";
        QTest::newRow("folded") << QByteArray("UID:abc\r\n def") << "abcdef";
        QTest::newRow("blanks") << QByteArray("UID:  spaced  ") << "spaced";
        QTest::newRow("first of two") << QByteArray("UID:first\r\nUID:second") << "first";
        QTest::newRow("none") << QByteArray() << "";
        QTest::newRow("empty") << QByteArray("UID:") << "";
        // A line break in a UID would break the calendar it goes into.
        QTest::newRow("line break") << QByteArray("UID:a\\nb") << "";
    }

    void cardUids()
    {
        QFETCH(QByteArray, property);
        QFETCH(QString, uid);
        const QString name = m_dir.filePath(QStringLiteral("uid.vcf"));
        QVERIFY(TestSupport::writeFile(name, "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\n" + property
                                                 + "\r\nBDAY:1980-03-07\r\nEND:VCARD\r\n"));
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        QString read = name;
        QCOMPARE(module.openListFile(ListFileKind::Vcard, read, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(module.readPeople(read, false));
        QCOMPARE(module.people().size(), std::size_t(1));
        QCOMPARE(module.personUids().uid(0), uid);
    }

    // A card left out takes its UID with it: the persons after it keep their own.
    void uidsFollowThePersonsRead()
    {
        const QString name = m_dir.filePath(QStringLiteral("uids-left-out.vcf"));
        QVERIFY(TestSupport::writeFile(name, "BEGIN:VCARD\nVERSION:3.0\nFN:A\nUID:ua\nBDAY:1980-03-07\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:No Birthday\nUID:ux\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:B\nBDAY:1981-03-07\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:C\nUID:uc\nBDAY:1982-03-07\nEND:VCARD\n"));
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        QString read = name;
        QCOMPARE(module.openListFile(ListFileKind::Vcard, read, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(module.readPeople(read, false));
        QCOMPARE(module.people().size(), std::size_t(3));
        QCOMPARE(module.personUids().carriers(), (std::vector<std::size_t>{0, 2}));
        QCOMPARE(module.personUids().uid(0), QStringLiteral("ua"));
        QCOMPARE(module.personUids().uid(2), QStringLiteral("uc"));
    }

    // A book written from a book keeps its cards' UIDs; two cards that shared one no longer do,
    // and a person without one gets none.
    void uidsWrittenBack()
    {
        const QString name = m_dir.filePath(QStringLiteral("uids-in.vcf"));
        QVERIFY(TestSupport::writeFile(name, "BEGIN:VCARD\nVERSION:3.0\nFN:A\nUID:same\nBDAY:1980-03-07\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:B\nBDAY:1981-03-07\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:C\nUID:same\nBDAY:1982-03-07\nEND:VCARD\n"
                                             "BEGIN:VCARD\nVERSION:3.0\nFN:D\nUID:urn:uuid:d\nBDAY:1983-03-07\nEND:VCARD\n"));
        NeutralListFileServices moduleServices(m_languages, m_messenger);
        ListFileModule module(m_languages, m_messenger, moduleServices.services());
        QString file = name;
        QCOMPARE(module.openListFile(ListFileKind::Vcard, file, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(module.readPeople(file, false));
        file = m_dir.filePath(QStringLiteral("uids-out.vcf"));
        QCOMPARE(module.openListFile(ListFileKind::Vcard, file, ListFileAccess::Write), ListFileResult::Success);
        QVERIFY(module.writePeople());
        const QByteArray written = TestSupport::readFile(file);
        QCOMPARE(written.count("UID"), qsizetype(3));
        QVERIFY(written.contains("FN:C\r\nBDAY:19820307\r\nUID;VALUE=text:same-2\r\n"));
        QCOMPARE(module.openListFile(ListFileKind::Vcard, file, ListFileAccess::Read), ListFileResult::Success);
        QVERIFY(module.readPeople(file, false));
        QCOMPARE(module.people().size(), std::size_t(4));
        const PersonUids uids = module.personUids();
        QCOMPARE((QStringList{uids.uid(0), uids.uid(1), uids.uid(2), uids.uid(3)}),
                 (QStringList{"same", "", "same-2", "urn:uuid:d"}));
    }

    // Random lists survive a write and a read unchanged, every line within 75 octets.
    void roundTrip_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 25u, 2026u, 90210u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }

    void roundTrip()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        const QDate today = Clock::fromEnvironment().today();
        PeopleList people;
        const int count = 1 + static_cast<int>(random.bounded(60));
        for (int i = 0; i < count; ++i) {
            // Any day a person can have been born on: up to today.
            const QDate birthdate = QDate(1, 1, 1).addDays(random.bounded(QDate(1, 1, 1).daysTo(today) + 1));
            people.emplace_back(randomText(random, 120), randomText(random, 40), DateValues::fromDate(birthdate));
        }
        const QString name = m_dir.filePath(QStringLiteral("round.vcf"));
        QVERIFY(writeFile(name, people));
        const QByteArray bytes = TestSupport::readFile(name);
        QVERIFY(bytes.endsWith("END:VCARD\r\n"));
        for (const QByteArray &line : bytes.split('\n')) {
            QVERIFY(line.isEmpty() || line.endsWith('\r'));
            QVERIFY2(line.size() - 1 <= 75, line.constData());
        }
        PeopleList read;
        QVERIFY(readFile(name, read));
        QCOMPARE(m_messenger.records.size(), 0);
        QCOMPARE(linesOf(read), linesOf(people));
        QCOMPARE(read, people);
    }

    // Names lose only what a person's name loses: control characters and spaces at the ends, not
    // other blanks such as the no-break space or a byte-order mark; so they read back unchanged.
    void blanksAsThePersonKeepsThem()
    {
        const QString name = m_dir.filePath(QStringLiteral("blanks.vcf"));
        QVERIFY(TestSupport::writeFile(name, "BEGIN:VCARD\nVERSION:3.0\nFN:\x01 \xA0\x11" "Anna\xA0 \x02\n"
                                             "EMAIL: \x11\xEF\xBB\xBF" "x@example.org\nBDAY:19800101\nEND:VCARD\n"));
        PeopleList read;
        QVERIFY(readFile(name, read));
        const QString nbsp(QChar(0xA0));
        QCOMPARE(linesOf(read), QStringList{nbsp + QChar(0x11) + QStringLiteral("Anna") + nbsp + QStringLiteral("\t1980-01-01\t")
                                            + QChar(0xFEFF) + QStringLiteral("x@example.org")});
        const QString again = m_dir.filePath(QStringLiteral("blanks-again.vcf"));
        QVERIFY(writeFile(again, read));
        PeopleList reread;
        QVERIFY(readFile(again, reread));
        QCOMPARE(reread, read);
    }

    // A birthday without a year is saved in an address book and read back as it was.
    void birthdayWithoutYearIsSaved()
    {
        const QString name = m_dir.filePath(QStringLiteral("without-year.vcf"));
        PeopleList people;
        people.emplace_back(QStringLiteral("Fine"), QString(), DateValues::encode(1605, 1, 1));
        people.emplace_back(QStringLiteral("Hans & Greta"), QString(), DateValues::encode(1604, 6, 21));
        QVERIFY(writeFile(name, people));
        QVERIFY(TestSupport::readFile(name).contains("\r\nBDAY:--0621\r\n"));
        PeopleList read;
        QVERIFY(readFile(name, read));
        QCOMPARE(read, people);
    }

    // A birth date beyond four digits of year cannot be written: the save fails, the old file stays.
    void unwritableDateKeepsTheOldFile()
    {
        const QString name = m_dir.filePath(QStringLiteral("kept.vcf"));
        QVERIFY(TestSupport::writeFile(name, "old"));
        PeopleList people;
        people.emplace_back(QStringLiteral("Fine"), QString(), DateValues::encode(1980, 1, 1));
        people.emplace_back(QStringLiteral("Far"), QString(), DateValues::fromDate(QDate(10000, 1, 1)));
        QVERIFY(!writeFile(name, people));
        QCOMPARE(TestSupport::readFile(name), QByteArray("old"));
    }
};

QTEST_GUILESS_MAIN(tst_VcardListFormat)
#include "tst_VcardListFormat.moc"

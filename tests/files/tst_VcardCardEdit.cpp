// Writing a person back into a card: only the lines of what changed differ, byte for byte.
#include "core/BirthdateRule.h"
#include "files/VcardCardEdit.h"
#include "files/VcardReader.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
// The source folder comes from a compile-time macro; the trailing slash lets file names be
// appended directly.
const QString corpusFolder = QStringLiteral(VORNELLE_SOURCE_DIR "/tests/files/vcards/");

// Turns a calendar date into the value a Person stores as its birth date.
DateValue day(int year, int month, int day)
{
    return DateValues::encode(year, month, day);
}

// An Apple card (3.0, LF): item groups with labels, a folded photo, escapes, a quoted parameter.
const QByteArray appleCard = "BEGIN:VCARD\n"
                             "VERSION:3.0\n"
                             "PRODID:-//Apple Inc.//macOS 14.1//EN\n"
                             "N:Lund;Bo;;;\n"
                             "FN:Bo Lund\n"
                             "ORG:Lund & Son AB;\n"
                             "item1.EMAIL;type=INTERNET;type=pref:bo@example.com\n"
                             "item1.X-ABLabel:_$!<Other>!$_\n"
                             "item2.X-ABDATE;type=pref:2010-05-01\n"
                             "item2.X-ABLabel:_$!<Anniversary>!$_\n"
                             "BDAY:1971-07-19\n"
                             "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAASABIAAD/4QBMRXhpZgAATU0AKgAAAAgAAYdpAAQAAAAB\n"
                             " IDMuMAA4QklNBAQAAAAAAAA4QklNBCUAAAAAABDUHYzZjwCyBOmACZjs+EJ+/8AAEQgAAQABAwEiAAIRAQMRAf/EAB8\n"
                             "NOTE:Ringer alltid\\, helst p\xc3\xa5 morgonen\n"
                             "X-CUSTOM;X-PARAM=\"a:b;c\":value with: colon\n"
                             "END:VCARD\n";

// A 2.1 card (CRLF) with quoted-printable names, one of them broken over two lines.
const QByteArray qpCard = "BEGIN:VCARD\r\n"
                          "VERSION:2.1\r\n"
                          "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=96berg-Lindstr=C3=B6m;=C3=85sa;;;\r\n"
                          "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=85sa =C3=96berg-Lindstr=C3=B6m, f=C3=B6dd Sj=C3=B6=\r\n"
                          "gren\r\n"
                          "TEL;CELL:+46701234567\r\n"
                          "EMAIL;INTERNET;PREF:asa@example.se\r\n"
                          "BDAY:19750312\r\n"
                          "END:VCARD\r\n";

// A 4.0 card (CRLF) with two addresses; the second is the preferred one.
const QByteArray v4Card = "BEGIN:VCARD\r\n"
                          "VERSION:4.0\r\n"
                          "UID:urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n"
                          "FN:Ingrid Dahl\r\n"
                          "N:Dahl;Ingrid;;;\r\n"
                          "BDAY:19900101\r\n"
                          "EMAIL;PREF=2:ingrid.old@example.se\r\n"
                          "EMAIL;TYPE=work;PREF=1:ingrid@example.se\r\n"
                          "END:VCARD\r\n";

// An iPhone card (3.0, CR CR LF) with a prefix in N and a photo folded with two blanks.
const QByteArray iphoneCard = "BEGIN:VCARD\r\r\n"
                              "VERSION:3.0\r\r\n"
                              "N:Berg;Anna;Maria;Dr.;\r\r\n"
                              "FN:Dr. Anna Maria Berg\r\r\n"
                              "item1.EMAIL;type=INTERNET;type=pref:anna.berg@example.se\r\r\n"
                              "BDAY:1945-05-08\r\r\n"
                              "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAASABIAAD\r\r\n"
                              "  IDMuMAA4QklNBAQAAAAAAAA4QklNBCUAAAAAABDUHYzZjwCyBOmA\r\r\n"
                              "END:VCARD\r\r\n";

// A card with a structured name only: no FN, no e-mail, no birth date.
const QByteArray bareCard = "BEGIN:VCARD\n"
                            "VERSION:3.0\n"
                            "N:Ek;Per;;;\n"
                            "TEL:+46 8 123\n"
                            "END:VCARD\n";

// The last word, the family name, contains a two-byte Å placed so that a fold would fall inside
// it; the expected card moves the fold before it.
const QString longName = QStringLiteral("Bartholomew Maximilian Theodore Augustine Fitzgerald-Worthington AshforÅkesson");

// bytes is a copy, so the shared card constants stay unchanged; every occurrence of before is
// replaced.
QByteArray replaced(QByteArray bytes, const QByteArray &before, const QByteArray &after)
{
    return bytes.replace(before, after);
}

// The cards of an address book file, each with its exact bytes.
QList<QByteArray> cardsOf(const QByteArray &book)
{
    QList<QByteArray> cards;
    qsizetype begin = book.indexOf("BEGIN:VCARD");
    while (begin >= 0) {
        // Searching from begin + 1 skips the BEGIN:VCARD just found.
        const qsizetype next = book.indexOf("BEGIN:VCARD", begin + 1);
        cards.append(book.mid(begin, next < 0 ? -1 : next - begin));
        begin = next;
    }
    return cards;
}
} // namespace

class tst_VcardCardEdit : public QObject
{
    Q_OBJECT

private slots:
    // Each expected card is the input with only the lines that should change replaced, so any
    // other byte that differs fails the comparison.
    void onlyTheChangedLinesDiffer_data()
    {
        QTest::addColumn<QByteArray>("card");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("birthdate");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("expected");

        const QString bo = QStringLiteral("Bo Lund");
        const QString boMail = QStringLiteral("bo@example.com");
        // A new year keeps the 3.0 card's dashed date form.
        QTest::newRow("3.0 birth date") << appleCard << bo << day(1972, 7, 19) << boMail
                                        << replaced(appleCard, "BDAY:1971-07-19\n", "BDAY:1972-07-19\n");
        // A birthday without a year becomes year 1604 with the X-APPLE-OMIT-YEAR parameter saying
        // so.
        QTest::newRow("3.0 birthday without a year")
            << appleCard << bo << BirthdateRule::yearless(7, 19) << boMail
            << replaced(appleCard, "BDAY:1971-07-19\n", "BDAY;X-APPLE-OMIT-YEAR=1604:1604-07-19\n");
        // The item1 group and the type parameters stay; only the address after the colon changes.
        QTest::newRow("3.0 e-mail in an item group")
            << appleCard << bo << day(1971, 7, 19) << QStringLiteral("bo.lund@example.org")
            << replaced(appleCard, "item1.EMAIL;type=INTERNET;type=pref:bo@example.com\n",
                        "item1.EMAIL;type=INTERNET;type=pref:bo.lund@example.org\n");
        // An empty e-mail removes the EMAIL line and the X-ABLabel line of its item1 group, while
        // the item2 lines remain.
        QTest::newRow("3.0 e-mail removed with its label")
            << appleCard << bo << day(1971, 7, 19) << QString()
            << replaced(appleCard, "item1.EMAIL;type=INTERNET;type=pref:bo@example.com\nitem1.X-ABLabel:_$!<Other>!$_\n", "");
        QTest::newRow("3.0 new family name")
            << appleCard << QStringLiteral("Bo Lundqvist") << day(1971, 7, 19) << boMail
            << replaced(replaced(appleCard, "FN:Bo Lund\n", "FN:Bo Lundqvist\n"), "N:Lund;Bo;;;\n", "N:Lundqvist;Bo;;;\n");
        // "Lund, Bo" names the same person family first, so N stays and only FN changes, with the
        // comma escaped as \,.
        QTest::newRow("3.0 same name written family first")
            << appleCard << QStringLiteral("Lund, Bo") << day(1971, 7, 19) << boMail
            << replaced(appleCard, "FN:Bo Lund\n", "FN:Lund\\, Bo\n");

        const QString asa = QString::fromUtf8("Åsa Öberg-Lindström, född Sjögren");
        // A changed name rewrites both name lines as plain UTF-8, keeping CHARSET but dropping
        // ENCODING=QUOTED-PRINTABLE, and the continued "gren" line goes with its FN line.
        QTest::newRow("2.1 quoted-printable name")
            << qpCard << QString::fromUtf8("Åsa Berg") << day(1975, 3, 12) << QStringLiteral("asa@example.se")
            << QByteArray("BEGIN:VCARD\r\n"
                          "VERSION:2.1\r\n"
                          "N;CHARSET=UTF-8:Berg;\xc3\x85sa;;;\r\n"
                          "FN;CHARSET=UTF-8:\xc3\x85sa Berg\r\n"
                          "TEL;CELL:+46701234567\r\n"
                          "EMAIL;INTERNET;PREF:asa@example.se\r\n"
                          "BDAY:19750312\r\n"
                          "END:VCARD\r\n");
        // With the name unchanged the quoted-printable lines stay byte for byte, while the 2.1
        // date 19750312 is written back in the dashed form 1975-03-13.
        QTest::newRow("2.1 birth date beside quoted-printable lines")
            << qpCard << asa << day(1975, 3, 13) << QStringLiteral("asa@example.se")
            << replaced(qpCard, "BDAY:19750312\r\n", "BDAY:1975-03-13\r\n");
        QTest::newRow("2.1 e-mail")
            << qpCard << asa << day(1975, 3, 12) << QStringLiteral("asa.berg@example.se")
            << replaced(qpCard, "EMAIL;INTERNET;PREF:asa@example.se\r\n", "EMAIL;INTERNET;PREF:asa.berg@example.se\r\n");

        const QString ingrid = QStringLiteral("Ingrid Dahl");
        const QString ingridMail = QStringLiteral("ingrid@example.se");
        // Of two EMAIL lines, the one with PREF=1 is changed, even though it comes second.
        QTest::newRow("4.0 the preferred of two e-mails")
            << v4Card << ingrid << day(1990, 1, 1) << QStringLiteral("ingrid.dahl@example.org")
            << replaced(v4Card, "EMAIL;TYPE=work;PREF=1:ingrid@example.se\r\n",
                        "EMAIL;TYPE=work;PREF=1:ingrid.dahl@example.org\r\n");
        // A 4.0 birthday without a year uses --MMDD, here --0412 for 12 April.
        QTest::newRow("4.0 birthday without a year") << v4Card << ingrid << BirthdateRule::yearless(4, 12) << ingridMail
                                                     << replaced(v4Card, "BDAY:19900101\r\n", "BDAY:--0412\r\n");
        // The 4.0 card's undashed date form is kept: 19910203.
        QTest::newRow("4.0 birth date") << v4Card << ingrid << day(1991, 2, 3) << ingridMail
                                        << replaced(v4Card, "BDAY:19900101\r\n", "BDAY:19910203\r\n");
        // "FN:" plus the 71 characters up to "Ashfor" is 74 bytes, and the two-byte Å would make
        // 76, so the line breaks before it; the N line reaches exactly 75 bytes at "Worth" and
        // goes on after a space.
        QTest::newRow("4.0 long name folded, never inside a character")
            << v4Card << longName << day(1990, 1, 1) << ingridMail
            << replaced(replaced(v4Card, "FN:Ingrid Dahl\r\n",
                                 "FN:Bartholomew Maximilian Theodore Augustine Fitzgerald-Worthington Ashfor\r\n"
                                 " \xc3\x85kesson\r\n"),
                        "N:Dahl;Ingrid;;;\r\n",
                        "N:Ashfor\xc3\x85kesson;Bartholomew Maximilian Theodore Augustine Fitzgerald-Worth\r\n"
                        " ington;;;\r\n");
        // Semicolons and backslashes in the name are escaped with a backslash in FN and in N's
        // family and given parts.
        QTest::newRow("4.0 name with separators")
            << v4Card << QStringLiteral("Ingrid; Dahl\\Ek") << day(1990, 1, 1) << ingridMail
            << replaced(replaced(v4Card, "FN:Ingrid Dahl\r\n", "FN:Ingrid\\; Dahl\\\\Ek\r\n"), "N:Dahl;Ingrid;;;\r\n",
                        "N:Dahl\\\\Ek;Ingrid\\;;;;\r\n");

        // The card's CR CR LF line ends are kept on the rewritten line.
        QTest::newRow("CR CR LF birthday without a year")
            << iphoneCard << QStringLiteral("Dr. Anna Maria Berg") << BirthdateRule::yearless(5, 8)
            << QStringLiteral("anna.berg@example.se")
            << replaced(iphoneCard, "BDAY:1945-05-08\r\r\n", "BDAY;X-APPLE-OMIT-YEAR=1604:1604-05-08\r\r\n");
        // Dropping "Dr." and "Maria" from the name empties N's middle and prefix parts.
        QTest::newRow("CR CR LF name, prefix gone")
            << iphoneCard << QStringLiteral("Anna Berg") << day(1945, 5, 8) << QStringLiteral("anna.berg@example.se")
            << replaced(replaced(iphoneCard, "FN:Dr. Anna Maria Berg\r\r\n", "FN:Anna Berg\r\r\n"),
                        "N:Berg;Anna;Maria;Dr.;\r\r\n", "N:Berg;Anna;;;\r\r\n");

        // A name that still starts with "Dr." keeps the prefix, but the middle name moves into the
        // given part, "Anna Maria".
        QTest::newRow("CR CR LF new family name, prefix kept")
            << iphoneCard << QStringLiteral("Dr. Anna Maria Lund") << day(1945, 5, 8) << QStringLiteral("anna.berg@example.se")
            << replaced(replaced(iphoneCard, "FN:Dr. Anna Maria Berg\r\r\n", "FN:Dr. Anna Maria Lund\r\r\n"),
                        "N:Berg;Anna;Maria;Dr.;\r\r\n", "N:Lund;Anna Maria;;Dr.;\r\r\n");
        const QByteArray suffixCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:King;Martin Luther;;;Jr.\r\n"
                                      "FN:Martin Luther King Jr.\r\nBDAY:1929-01-15\r\nEND:VCARD\r\n";
        // The Jr. suffix stays in N's fifth part while the family name changes.
        QTest::newRow("suffix kept") << suffixCard << QStringLiteral("Martin Luther Kingston Jr.") << day(1929, 1, 15)
                                     << QString()
                                     << replaced(replaced(suffixCard, "FN:Martin Luther King Jr.\r\n",
                                                          "FN:Martin Luther Kingston Jr.\r\n"),
                                                 "N:King;Martin Luther;;;Jr.\r\n", "N:Kingston;Martin Luther;;;Jr.\r\n");
        // The card lacks FN, e-mail and birth date: FN goes after VERSION, BDAY and
        // EMAIL;TYPE=INTERNET go just before END, all with the card's LF line ends.
        QTest::newRow("missing lines added") << bareCard << QStringLiteral("Per Ek-Holm") << day(1980, 6, 1)
                                             << QStringLiteral("per@example.se")
                                             << QByteArray("BEGIN:VCARD\n"
                                                           "VERSION:3.0\n"
                                                           "FN:Per Ek-Holm\n"
                                                           "N:Ek-Holm;Per;;;\n"
                                                           "TEL:+46 8 123\n"
                                                           "BDAY:1980-06-01\n"
                                                           "EMAIL;TYPE=INTERNET:per@example.se\n"
                                                           "END:VCARD\n");
        // "Ek Per" matches N's parts in another order, so N stays and only FN is added; an empty
        // e-mail adds no line.
        QTest::newRow("name from N kept, FN added")
            << bareCard << QStringLiteral("Ek Per") << day(1980, 6, 1) << QString()
            << QByteArray("BEGIN:VCARD\nVERSION:3.0\nFN:Ek Per\nN:Ek;Per;;;\nTEL:+46 8 123\nBDAY:1980-06-01\nEND:VCARD\n");
    }

    void onlyTheChangedLinesDiffer()
    {
        QFETCH(QByteArray, card);
        QFETCH(QString, name);
        QFETCH(double, birthdate);
        QFETCH(QString, email);
        QFETCH(QByteArray, expected);
        const Person person(name, email, birthdate);
        // edited returns no value when the bytes hold no complete card; see noCardIsNoEdit.
        const std::optional<QByteArray> edited = VcardCardEdit::edited(card, person);
        QVERIFY(edited);
        QCOMPARE(*edited, expected);

        // The list reads back what was written.
        const VcardReader::Result read = VcardReader::read(*edited);
        QCOMPARE(read.people.size(), std::size_t(1));
        QCOMPARE(read.people.at(0), person);
    }

    // A person as the list read it, written back unchanged, leaves the card as it was.
    void unchangedPersonLeavesTheCardAsItWas_data()
    {
        QTest::addColumn<QByteArray>("card");
        // Every .vcf file in the corpus folder adds one row per card, named e.g. "book.vcf card
        // 1".
        for (const QString &file : QDir(corpusFolder).entryList({QStringLiteral("*.vcf")})) {
            // UTF-16 books are left out; noCardIsNoEdit expects UTF-16 bytes to give no edit.
            if (file.startsWith(QLatin1String("utf16")))
                continue;
            QFile book(corpusFolder + file);
            QVERIFY(book.open(QIODevice::ReadOnly));
            const QList<QByteArray> cards = cardsOf(book.readAll());
            for (qsizetype index = 0; index < cards.size(); ++index)
                QTest::addRow("%s card %lld", qPrintable(file), static_cast<long long>(index + 1)) << cards.at(index);
        }
        QTest::newRow("Apple 3.0") << appleCard;
        QTest::newRow("2.1 quoted-printable") << qpCard;
        QTest::newRow("4.0") << v4Card;
        QTest::newRow("iPhone CR CR LF") << iphoneCard;
    }

    void unchangedPersonLeavesTheCardAsItWas()
    {
        QFETCH(QByteArray, card);
        const VcardReader::Result read = VcardReader::read(card);
        // Cards the reader turns into no person or several have nothing to write back, so they are
        // skipped rather than failed.
        if (read.people.size() != 1)
            QSKIP("a card the list leaves out has no person to write back");
        const std::optional<QByteArray> edited = VcardCardEdit::edited(card, read.people.at(0));
        QVERIFY(edited);
        // Writing back the person read from the card must give the same bytes.
        QCOMPARE(*edited, card);
    }

    void noCardIsNoEdit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("Anna\t1975-03-12\n");
        QTest::newRow("no END") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\n");
        // The only END:VCARD closes the AGENT card nested inside, so the outer card is never
        // closed.
        QTest::newRow("END of a nested card only")
            << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\nAGENT:\r\nBEGIN:VCARD\r\nFN:B\r\nEND:VCARD\r\n");
        const QString text = QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Anna\r\nEND:VCARD\r\n");
        // The card text as raw UTF-16 code units, two bytes per character, in the machine's byte
        // order.
        QTest::newRow("UTF-16") << QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }

    void noCardIsNoEdit()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!VcardCardEdit::edited(bytes, Person(QStringLiteral("Anna"), {}, day(1975, 3, 12))));
    }

    void newCard_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("birthdate");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("expected");
        // The UUID passed in appears in UID without braces, and new cards are version 3.0 with
        // CRLF line ends.
        QTest::newRow("full") << QStringLiteral("Anna Berg") << day(1975, 3, 12) << QStringLiteral("anna@example.se")
                              << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                                            "UID:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n"
                                            "FN:Anna Berg\r\nN:Berg;Anna;;;\r\n"
                                            "EMAIL;TYPE=INTERNET:anna@example.se\r\n"
                                            "BDAY:1975-03-12\r\nEND:VCARD\r\n");
        // 1604 is a leap year, so a yearless 29 February still has a valid date.
        QTest::newRow("no year, no e-mail, family first")
            << QStringLiteral("Doe, John") << BirthdateRule::yearless(2, 29) << QString()
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                          "UID:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n"
                          "FN:Doe\\, John\r\nN:Doe;John;;;\r\n"
                          "BDAY;X-APPLE-OMIT-YEAR=1604:1604-02-29\r\nEND:VCARD\r\n");
        // A single name goes into N's given part with an empty family part, and year 707 is padded
        // to 0707.
        QTest::newRow("one name, early year") << QStringLiteral("Linné") << day(707, 5, 23) << QString()
                                              << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                                                            "UID:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1\r\n"
                                                            "FN:Linn\xc3\xa9\r\nN:;Linn\xc3\xa9;;;\r\n"
                                                            "BDAY:0707-05-23\r\nEND:VCARD\r\n");
    }

    void newCard()
    {
        QFETCH(QString, name);
        QFETCH(double, birthdate);
        QFETCH(QString, email);
        QFETCH(QByteArray, expected);
        const Person person(name, email, birthdate);
        // A fixed UUID makes the UID line predictable for comparison.
        const QByteArray card =
            VcardCardEdit::newCard(person, QUuid(QStringLiteral("{4fbe8971-0bc3-424c-9c26-36c3e1eff6b1}")));
        QCOMPARE(card, expected);
        const VcardReader::Result read = VcardReader::read(card);
        QCOMPARE(read.people.size(), std::size_t(1));
        QCOMPARE(read.people.at(0), person);
    }
};

// Builds a main function that runs the tests without a GUI application.
QTEST_GUILESS_MAIN(tst_VcardCardEdit)
#include "tst_VcardCardEdit.moc"

/*
 * Checks that XmlListDocument::write produces an exact byte layout and that XmlListReader reads
 * that layout back. It also checks that the reader accepts the variants a user's file may have and
 * refuses the rest with a stage and a message. Reads go through read(), which stores the bytes as
 * one file in a temporary directory and hands its path to a fresh reader built with isoDate as the
 * date parser and a set today. Helpers build person elements and a document type block of the
 * test's own, so a row can pass validation yet fail the walk; this is how Stage::open errors are
 * told apart from Stage::read errors. Later groups check the line and text named in parser errors,
 * UTF-16 input, and the refusal of external entities and runaway entity expansion.
 */
#include "core/RecordingMessenger.h"
#include "files/XmlListDocument.h"
#include "files/XmlListReader.h"
#include "languages/Languages.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// A document type block of the test's own, for documents that pass validation but not the walk.
QByteArray ownDocType(const QByteArray &rootModel, const QByteArray &personModel, const QByteArray &extra = {})
{
    // Here name is ANY, so elements may sit inside a name, and the version attribute is optional.
    // The extra declarations go in just before the block closes. The root and person models come
    // from each row, which lets a document the built-in block would refuse pass validation and
    // reach the walk.
    return "<!DOCTYPE vornelledocument [\n"
           "<!ELEMENT vornelledocument " + rootModel + ">\n"
           "<!ELEMENT person " + personModel + ">\n"
           "<!ELEMENT name ANY>\n<!ELEMENT birthdate (#PCDATA)>\n<!ELEMENT email (#PCDATA)>\n"
           "<!ATTLIST vornelledocument version CDATA #IMPLIED>\n" + extra + "]>\n";
}

// The default email is a null QByteArray, which writes no email element at all.
QByteArray person(const QByteArray &name, const QByteArray &date, const QByteArray &email = {})
{
    QByteArray p = "<person><name>" + name + "</name><birthdate>" + date + "</birthdate>";
    if (!email.isNull())
        p += "<email>" + email + "</email>";
    return p + "</person>";
}

// Only yyyy-MM-dd text yields a date; anything else becomes NoDate, which is how the
// date-rejection test gets its rejected person.
DateValue isoDate(const QString &text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? DateValues::fromDate(date) : NoDate;
}

// Passed to every reader as the current day.
const DateValue today = DateValues::fromDate(QDate(2026, 12, 14));
} // namespace

class tst_XmlListReader : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Languages m_languages;
    RecordingMessenger m_messenger;

    XmlListReader::Result read(const QByteArray &text)
    {
        const QString path = m_dir.filePath(QStringLiteral("list.xml"));
        if (!TestSupport::writeFile(path, text))
            QTest::qFail("The test file could not be written.", __FILE__, __LINE__);
        // A new reader is built for each call, so nothing from an earlier row carries into the
        // result.
        return XmlListReader(m_languages, m_messenger, isoDate, today).read(path);
    }

private slots:
    void writesTheDocumentExactly()
    {
        const PeopleList people = {Person(QStringLiteral("Anna & <Bo>"), QStringLiteral("anna@example.se"),
                                           DateValues::fromDate(QDate(1980, 3, 7))),
                                   Person(QStringLiteral("Örjan"), QString(), DateValues::fromDate(QDate(905, 12, 1)))};
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(XmlListDocument::write(out, people));
        // Pins the layout: CRLF line ends, two-space indentation, the built-in block written in
        // full, version 2 on the root, and &, < and > escaped. The email element is left out when
        // the address is empty, the year is zero-padded to four digits (905 becomes 0905), and
        // non-ASCII text is written as UTF-8 bytes.
        const QByteArray expected =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
            "<!DOCTYPE vornelledocument [\r\n"
            "  <!ELEMENT vornelledocument (person+)>\r\n"
            "  <!ELEMENT person (name, birthdate, email?)>\r\n"
            "  <!ELEMENT name (#PCDATA)>\r\n"
            "  <!ELEMENT birthdate (#PCDATA)>\r\n"
            "  <!ELEMENT email (#PCDATA)>\r\n"
            "\r\n"
            "  <!ATTLIST vornelledocument version CDATA #IMPLIED>\r\n"
            "]>\r\n"
            "\r\n"
            "<vornelledocument version=\"2\">\r\n"
            "  <person>\r\n"
            "    <name>Anna &amp; &lt;Bo&gt;</name>\r\n"
            "    <birthdate>1980-03-07</birthdate>\r\n"
            "    <email>anna@example.se</email>\r\n"
            "  </person>\r\n"
            "  <person>\r\n"
            "    <name>\xC3\x96rjan</name>\r\n"
            "    <birthdate>0905-12-01</birthdate>\r\n"
            "  </person>\r\n"
            "</vornelledocument>\r\n";
        QCOMPARE(out.data(), expected);
    }

    void refusesToWriteCharactersXmlCannotCarry()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // U+0001 is a character XML 1.0 cannot hold even as a reference, so write returns false
        // instead of producing a document.
        QVERIFY(!XmlListDocument::write(out, {Person(QStringLiteral("A\x01") + QStringLiteral("B"), QString(), 1)}));
    }

    void roundTrip()
    {
        // The names mix characters that are special to XML, characters special to delimited text,
        // and characters outside the Basic Multilingual Plane (the emoji needs a surrogate pair).
        // The birth dates are raw DateValue numbers.
        const PeopleList people = {
            Person(QStringLiteral("Berg, Anna \"Annie\""), QStringLiteral("anna@example.se"), 29287),
            Person(QStringLiteral("Åsa Öberg & <co>"), QString(), 1),
            Person(QStringLiteral("李小龍 😀"), QStringLiteral("li@example.com"), 14936),
            Person(QStringLiteral("O'Brien; Tab\tSep"), QString(), 46000),
        };
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(XmlListDocument::write(out, people));
        const XmlListReader::Result result = read(out.data());
        QCOMPARE(result.error, QString());
        // Every person must come back; a rejected date would shorten the list.
        QCOMPARE(result.people.size(), people.size());
        for (size_t i = 0; i < people.size(); ++i) {
            // Tabs in a text become blanks when read.
            QCOMPARE(result.people[i].name, QString(people[i].name).replace(QLatin1Char('\t'), QLatin1Char(' ')));
            QCOMPARE(result.people[i].email, people[i].email);
            QCOMPARE(result.people[i].birthdate, people[i].birthdate);
        }
    }

    void reads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("birthdate");
        QTest::addColumn<QString>("email");
        const QByteArray root = "<vornelledocument version=\"2\">";
        QTest::newRow("without a block, root on the declaration's line")
            << QByteArray("<?xml version=\"1.0\"?><vornelledocument>" + person("Anna", "1980-03-07")
                          + "</vornelledocument>")
            << "Anna" << QDate(1980, 3, 7) << "";
        QTest::newRow("without a declaration or a block")
            << QByteArray(root + person("Anna", "1980-03-07", "a@b.se") + "</vornelledocument>") << "Anna"
            << QDate(1980, 3, 7) << "a@b.se";
        QTest::newRow("byte-order mark, no declaration")
            << QByteArray("\xEF\xBB\xBF" + root + person("Anna", "1980-03-07") + "</vornelledocument>") << "Anna"
            << QDate(1980, 3, 7) << "";
        QTest::newRow("declaration on a line of its own (LF)")
            << QByteArray("<?xml version=\"1.0\"?>\n" + root + person("Anna", "1980-03-07") + "</vornelledocument>")
            << "Anna" << QDate(1980, 3, 7) << "";
        // A missing version attribute is accepted; only a present value other than 2 is refused.
        QTest::newRow("no version attribute")
            << QByteArray(declaration + "<vornelledocument>" + person("Anna", "1980-03-07") + "</vornelledocument>")
            << "Anna" << QDate(1980, 3, 7) << "";
        // XML turns each CRLF into LF, and the reader then turns whitespace into blanks and trims
        // the ends. Trace: the "\r\n  " between the words becomes LF plus two spaces, which gives
        // three blanks, while the leading "\r\n\t  " and the trailing "\t\r\n" are dropped.
        QTest::newRow("name on two lines")
            << QByteArray(declaration + root + person("\r\n\t  Anna\r\n  Berg\t\r\n", "1980-03-07")
                          + "</vornelledocument>")
            << "Anna   Berg" << QDate(1980, 3, 7) << "";
        // The parser turns &amp; into &, leaving the text &QUOT;Bo&apos;s&quot;. The reader then
        // replaces these entity names found in plain text, whatever their case, with a quote and
        // an apostrophe.
        QTest::newRow("quot and apos written as text")
            << QByteArray(declaration + root + person("&amp;QUOT;Bo&amp;apos;s&amp;quot;", "1980-03-07")
                          + "</vornelledocument>")
            << "\"Bo's\"" << QDate(1980, 3, 7) << "";
        // Longer names are cut rather than refused.
        QTest::newRow("name of 90 characters is cut to 80")
            << QByteArray(declaration + root + person(QByteArray(90, 'x'), "1980-03-07") + "</vornelledocument>")
            << QString(80, QLatin1Char('x')) << QDate(1980, 3, 7) << "";
        // The comment holds two of the marks; all three are needed for the refusal in the schema
        // rows below, and the marks are found even inside a comment.
        QTest::newRow("two of the three schema marks")
            << QByteArray(declaration + "<!-- http://www.w3.org/ xmlns -->" + root + person("Anna", "1980-03-07")
                          + "</vornelledocument>")
            << "Anna" << QDate(1980, 3, 7) << "";
        // Covers a nested internal entity, decimal and hexadecimal character references, and a
        // CDATA section whose <x> stays text.
        QTest::newRow("character and internal entities")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate, email?)",
                                                   "<!ENTITY inner \"B&#229;\"><!ENTITY outer \"A &inner; C\">")
                          + root + person("&outer;|&#x263A;|<![CDATA[<x>]]>", "1980-03-07") + "</vornelledocument>")
            << QString::fromUtf8("A Bå C|☺|<x>") << QDate(1980, 3, 7) << "";
    }

    void reads()
    {
        QFETCH(QByteArray, text);
        const XmlListReader::Result result = read(text);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.people.size(), size_t(1));
        QTEST(result.people[0].name, "name");
        QTEST(DateValues::toDate(result.people[0].birthdate), "birthdate");
        QTEST(result.people[0].email, "email");
    }

    // A date that is not a birth date is never replaced: the person is left out and named, and a
    // document of no other persons is no error.
    void dateThatIsNotADateLeavesThePersonOut()
    {
        const QByteArray root = "<vornelledocument version=\"2\">";
        // isoDate gives NoDate for "7 March", so the only person is rejected. The result then has
        // no people but also no error, unlike the no-persons row of refuses.
        const XmlListReader::Result result =
            read(declaration + root + person("Anna", "7 March") + "</vornelledocument>");
        QCOMPARE(result.error, QString());
        QVERIFY(result.people.empty());
        QCOMPARE(result.rejected.size(), 1);
        QCOMPARE(result.rejected[0].name, QStringLiteral("Anna"));
        QCOMPARE(result.rejected[0].text, QStringLiteral("7 March"));
    }

    void refuses_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("error"); // the whole text, or its start when it ends in "..."
        // The open stage covers errors from parsing and validating the file; the read stage covers
        // errors found while walking the parsed persons.
        const int open = int(XmlListReader::Stage::open);
        const int walk = int(XmlListReader::Stage::read);
        const QByteArray root = "<vornelledocument version=\"2\">";
        const QByteArray end = "</vornelledocument>";
        const QByteArray anna = person("Anna", "1980-03-07");

        // Version values other than 2 fail at open, before any person is looked at.
        QTest::newRow("version 1") << QByteArray(declaration + "<vornelledocument version=\"1\">" + anna + end)
                                   << open << "Invalid version value: \"1\"";
        QTest::newRow("version not a number")
            << QByteArray(declaration + "<vornelledocument version=\"two\">" + anna + end) << open
            << "Invalid version value: \"two\"";
        // All three marks sit in this one attribute in mixed case, so they are matched whatever
        // their case.
        QTest::newRow("schema document")
            << QByteArray(declaration + "<vornelledocument xmlns:xsi=\"HTTP://www.w3.org/2001/XMLSchema-instance\">"
                          + anna + end)
            << open << "Invalid or unsupported XML Schema document";
        // The marks count wherever they stand: here one at the start, two across the border of the
        // reader's 256 KB pieces.
        QByteArray spread = declaration + "<!-- sChEmA -->" + root + anna + "<!-- ";
        // Trace: the padding makes the document 262139 bytes, 5 short of 262144 (256 KB). The
        // appended text therefore starts 5 bytes before the border: its first five bytes end the
        // first piece and the rest begins the second.
        spread += QByteArray(262144 - 5 - spread.size(), ' ') + "http://WWW.w3.org/ xMLns -->" + end;
        QTest::newRow("schema marks spread over the document") << spread << open
                                                               << "Invalid or unsupported XML Schema document";
        // With its own block the document validates as a list, so the refusal at open is for the
        // missing root name.
        QTest::newRow("other root, own block")
            << QByteArray(declaration + "<!DOCTYPE list [<!ELEMENT list (#PCDATA)>]><list>x</list>") << open
            << "Node \"vornelledocument\" not found";
        // From here each walk row brings its own block, so validation passes and only the walk
        // refuses the structure.
        QTest::newRow("unknown element inside a person")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate, nick?)", "<!ELEMENT nick (#PCDATA)>")
                          + root + "<person><name>A</name><birthdate>1980-03-07</birthdate><nick>x</nick></person>" + end)
            << walk << "Invalid node type";
        QTest::newRow("person inside a person")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate, person?)") + root
                          + "<person><name>A</name><birthdate>1980-03-07</birthdate>" + anna + "</person>" + end)
            << walk << "Invalid node type";
        QTest::newRow("name twice")
            << QByteArray(declaration + ownDocType("(person+)", "(name, name, birthdate)") + root
                          + "<person><name>A</name><name>B</name><birthdate>1980-03-07</birthdate></person>" + end)
            << walk << "Invalid node type";
        QTest::newRow("name outside a person")
            << QByteArray(declaration + ownDocType("(name, person+)", "(name, birthdate)") + root + "<name>A</name>"
                          + anna + end)
            << walk << "Invalid node type";
        QTest::newRow("attribute on a name")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate)", "<!ATTLIST name lang CDATA #IMPLIED>")
                          + root + person("Anna", "1980-03-07").replace("<name>", "<name lang=\"sv\">") + end)
            << walk << "Attributes are not supported on this node type";
        // The name holds a blank, an empty element and a blank. Its text is empty after trimming,
        // and that empty text is reported rather than the element inside it.
        QTest::newRow("empty name comes before the element inside it")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate)", "<!ELEMENT b EMPTY>") + root
                          + person(" <b/> ", "1980-03-07") + end)
            << walk << "Invalid name value: \"\"";
        // Whitespace alone trims to an empty name; without a block of its own the document gets
        // the built-in one and passes validation.
        QTest::newRow("empty name")
            << QByteArray(declaration + root + person(" \t ", "1980-03-07") + end) << walk << "Invalid name value: \"\"";
        QTest::newRow("invalid e-mail")
            << QByteArray(declaration + root + person("Anna", "1980-03-07", "anna@@example.se") + end) << walk
            << "'anna@@example.se' is not a valid e-mail address!";
        QTest::newRow("person without a name")
            << QByteArray(declaration + ownDocType("(person+)", "(name?, birthdate)") + root
                          + "<person><birthdate>1980-03-07</birthdate></person>" + end)
            << walk << "Node \"name\" not found";
        QTest::newRow("person without a birth date")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate?)") + root
                          + "<person><name>A</name></person>" + end)
            << walk << "Node \"birthdate\" not found";
        // (person*) lets an empty root validate, so the walk refuses it, and the message ends with
        // a blank line and the closing tag.
        QTest::newRow("no persons")
            << QByteArray(declaration + ownDocType("(person*)", "(name, birthdate)") + root + end) << walk
            << "Element cannot be empty according to the DTD/Schema.\r\n\r\n</vornelledocument>";
        // The first person's empty name would fail the walk, and the second person lacks the
        // birthdate the block requires. Stage open shows that the validation error for the whole
        // file is reported instead; the empty prefix accepts any message.
        QTest::newRow("a validation error wins over an earlier walk error")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate)") + root
                          + person("", "1980-03-07") + "<person><name>A</name></person>" + end)
            << open << "...";
        // Trace: &big; is 1000 characters, and 100 of them give a 100000-character name. The
        // parser expands it, but the walk refuses it by length rather than cutting it to 80.
        QTest::newRow("text too long")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate)",
                                                   "<!ENTITY big \"" + QByteArray(1000, 'x') + "\">")
                          + root + person(QByteArray("&big;").repeated(100), "1980-03-07") + end)
            << walk << "The text of node \"name\" is too long";
    }

    void refuses()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, stage);
        QFETCH(QString, error);
        const XmlListReader::Result result = read(text);
        QCOMPARE(int(result.stage), stage);
        // An expected text ending in ... is matched as a prefix, without those three dots.
        if (error.endsWith(QStringLiteral("...")))
            QVERIFY2(result.error.startsWith(error.chopped(3)), qPrintable(result.error));
        else
            QCOMPARE(result.error, error);
        // A refused document yields no people at all.
        QVERIFY(result.people.empty());
    }

    // Parser errors carry the parser's reason, the line of the user's file (an inserted block not
    // counted) and that line's text, its control characters made visible.
    void parserErrors_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("source");
        const QByteArray anna = person("Anna", "1980-03-07");
        QTest::newRow("person without a name, block added")
            << QByteArray(declaration + "<vornelledocument version=\"2\">\r\n<person><birthdate>1980-03-07</birthdate></person>\r\n</vornelledocument>\r\n")
            << 3 << "<person><birthdate>1980-03-07</birthdate></person>";
        // The block sets the order name, birthdate, email, so validation refuses an email placed
        // before the birth date.
        QTest::newRow("e-mail before the birth date")
            << QByteArray(declaration + "<vornelledocument version=\"2\">\r\n"
                          "<person><name>A</name><email>a@b.se</email><birthdate>1980-03-07</birthdate></person>\r\n"
                          "</vornelledocument>\r\n")
            << 3 << "<person><name>A</name><email>a@b.se</email><birthdate>1980-03-07</birthdate></person>";
        QTest::newRow("not well-formed")
            << QByteArray(declaration + "<vornelledocument>\r\n" + anna + "\r\n<person><name>B</nam></person>\r\n")
            << 4 << "<person><name>B</nam></person>";
        QTest::newRow("no persons, block added") << QByteArray(declaration + "<vornelledocument version=\"2\"/>\r\n")
                                                 << 2 << "<vornelledocument version=\"2\"/>";
        QTest::newRow("empty file") << QByteArray() << 1 << "";
        QTest::newRow("block added at the start")
            << QByteArray("\n\n<vornelledocument>\n" + anna + "\n<person><name>B</name></person>\n</vornelledocument>\n")
            << 5 << "<person><name>B</name></person>";
        QTest::newRow("block added within the first line")
            << QByteArray("<?xml version=\"1.0\"?><vornelledocument><person><name>B</name></person>\n</vornelledocument>")
            << 1 << "<?xml version=\"1.0\"?><vornelledocument><person><name>B</name></person>";
        QTest::newRow("own block, lines as they are")
            << QByteArray(declaration + XmlListDocument::docTypeBlock() + "\r\n<vornelledocument>\r\n" + anna
                          + "\r\n<person><name>B</name></person>\r\n</vornelledocument>\r\n")
            << 13 << "<person><name>B</name></person>";
        // ESC and BEL are not allowed in XML and end the parse, and the source line shows them as
        // \x1B and \x07 escapes.
        QTest::newRow("control characters shown")
            << QByteArray(declaration + "<vornelledocument>\r\n<person><name>\x1b]0;owned\x07</name></person>\r\n")
            << 3 << "<person><name>\\x1B]0;owned\\x07</name></person>";
    }

    void parserErrors()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, line);
        QFETCH(QString, source);
        const XmlListReader::Result result = read(text);
        QCOMPARE(int(result.stage), int(XmlListReader::Stage::open));
        // The error ends with CRLF, "Line", the line number, CRLF, and then the source line.
        const QString tail = QStringLiteral("\r\nLine %1.\r\n").arg(line) + source;
        QVERIFY2(result.error.endsWith(tail), qPrintable(result.error));
        QVERIFY(result.error.size() > tail.size()); // a reason comes first
    }

    // libxml2 reads UTF-16 with a byte-order mark; so does the list, with or without its block.
    void readsUtf16Documents_data()
    {
        QTest::addColumn<QStringConverter::Encoding>("encoding");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("errorLine");
        const QByteArray utf16Declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n";
        const QByteArray body = "<vornelledocument version=\"2\">\r\n" + person("\xC3\x85sa \xE2\x82\xAC", "1980-03-07")
                                + "\r\n" + person("Bo", "1990-12-01", "bo@ek.se") + "\r\n</vornelledocument>\r\n";
        // An errorLine of 0 means the document must read without error.
        QTest::newRow("little-endian, block added") << QStringConverter::Utf16LE << QByteArray(utf16Declaration + body) << 0;
        QTest::newRow("big-endian, own block")
            << QStringConverter::Utf16BE << QByteArray(utf16Declaration + XmlListDocument::docTypeBlock() + "\r\n" + body) << 0;
        QTest::newRow("no declaration") << QStringConverter::Utf16LE << body << 0;
        QTest::newRow("error on the user's line")
            << QStringConverter::Utf16LE
            << QByteArray(utf16Declaration + "<vornelledocument>\r\n<person><name>\xC3\x85sa</name></person>\r\n") << 3;
    }

    void readsUtf16Documents()
    {
        QFETCH(QStringConverter::Encoding, encoding);
        QFETCH(QByteArray, text);
        QFETCH(int, errorLine);
        // Turns each row's UTF-8 test text into the chosen UTF-16 form, with the byte-order mark
        // first.
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const XmlListReader::Result result = read(encoder.encode(QString::fromUtf8(text)));
        if (errorLine > 0) {
            QCOMPARE(int(result.stage), int(XmlListReader::Stage::open));
            QVERIFY2(result.error.endsWith(QStringLiteral("\r\nLine %1.\r\n<person><name>Åsa</name></person>").arg(errorLine)),
                     qPrintable(result.error));
            return;
        }
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        QCOMPARE(result.people.size(), size_t(2));
        QCOMPARE(result.people[0].name, QStringLiteral("Åsa €"));
        QCOMPARE(result.people[0].birthdate, isoDate(QStringLiteral("1980-03-07")));
        QCOMPARE(result.people[1].email, QStringLiteral("bo@ek.se"));
    }

    void refusesHostileDocuments_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        // A real file with known contents lets the test check that its text never shows up in an
        // error.
        const QByteArray secret = QFile::encodeName(m_dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(TestSupport::writeFile(QString::fromUtf8(secret), "Secret"));
        QTest::newRow("external entity")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate)",
                                                   "<!ENTITY x SYSTEM \"file://" + secret + "\">")
                          + "<vornelledocument>" + person("&x;", "1980-03-07") + "</vornelledocument>")
            << "Reading the external entity \"file://" + QString::fromUtf8(secret) + "\" is not allowed.";
        QTest::newRow("external document type")
            << QByteArray(declaration + "<!DOCTYPE vornelledocument SYSTEM \"http://127.0.0.1:9/list.dtd\">"
                          + "<vornelledocument>" + person("A", "1980-03-07") + "</vornelledocument>")
            << "Reading the external entity \"http://127.0.0.1:9/list.dtd\" is not allowed.";
        // Here a0 is 30 characters and each level references the one below 10 times, so a10 would
        // expand to 30 × 10^10 characters; the reader refuses it at open.
        QByteArray entities = "<!ENTITY a0 \"lollollollollollollollollollol\">";
        for (int i = 1; i <= 10; ++i)
            entities += "<!ENTITY a" + QByteArray::number(i) + " \""
                        + QByteArray("&a" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
        QTest::newRow("entity bomb")
            << QByteArray(declaration + ownDocType("(person+)", "(name, birthdate)", entities) + "<vornelledocument>"
                          + person("&a10;", "1980-03-07") + "</vornelledocument>")
            << "The document's entities expand beyond the allowed size (nested entity definitions).";
    }

    void refusesHostileDocuments()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        const XmlListReader::Result result = read(text);
        QCOMPARE(int(result.stage), int(XmlListReader::Stage::open));
        // The reason comes first, followed by the same CRLF and Line part as other parser errors.
        QVERIFY2(result.error.startsWith(reason + QStringLiteral("\r\nLine ")), qPrintable(result.error));
        // Nothing read from the referenced file may appear in the message.
        QVERIFY(!result.error.contains(QStringLiteral("Secret")));
        QVERIFY(result.people.empty());
    }
};

QTEST_GUILESS_MAIN(tst_XmlListReader)
#include "tst_XmlListReader.moc"

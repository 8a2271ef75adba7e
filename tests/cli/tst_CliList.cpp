/*
 * Checks the list command end to end: each person comes out on one line as name, birth date and
 * e-mail separated by tabs, read from native, CSV and XML list files. appendRecord writes native
 * records byte by byte. This lets tests build files with invalid UTF-8, control characters and
 * records larger than the reader's blocks. Refused files must give exit 2, nothing on standard
 * output and an exact message on standard error. Large lists built in loops are compared whole
 * against text built alongside them.
 */
#include "CliRun.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTest>

namespace {
// One version 2 record of a native list file.
void appendRecord(QByteArray &bytes, const QByteArray &name, double birthdate, const QByteArray &email)
{
    // Writes a 32-bit number low byte first; a name of 9 bytes, for example, gives the bytes 9, 0,
    // 0, 0.
    const auto appendNumber = [&bytes](qint32 number) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((number >> (8 * i)) & 0xFF));
    };
    appendNumber(qint32(name.size()));
    bytes += name;
    // The date goes in as the eight bytes of the double in the test machine's own layout.
    bytes.append(reinterpret_cast<const char *>(&birthdate), 8);
    appendNumber(qint32(email.size()));
    bytes += email;
}
} // namespace

class tst_CliList : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void listsEveryPersonInFileOrder()
    {
        // VORNELLE_SOURCE_DIR is joined to the literal at compile time, reaching the example file
        // in the source tree.
        const CliRun run = runCli({QStringLiteral("list"), QStringLiteral(VORNELLE_SOURCE_DIR "/resources/examples/Example.vrn")});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 31); // 30 persons and the final line end
        QCOMPARE(lines[0], QStringLiteral("Astrid Lindqvist\t1952-01-04\tastrid.lindqvist@example.se"));
        // A person without e-mail still ends with a tab before the empty field.
        QCOMPARE(lines[1], QStringLiteral("Jonas Berg\t1987-01-23\t"));
        QCOMPARE(lines[2], QString::fromUtf8("\xc3\x89mile Durand\t1975-02-11\temile.durand@example.fr"));
        QVERIFY(run.err.isEmpty());
    }

    // A native file's texts as they stand in the file: each comes out as it reads, whether it is
    // copied as UTF-8 or decoded (Windows-1252, blanks at its ends, characters to escape).
    void nativeTextsAsTheyRead_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("email");
        QTest::addColumn<QString>("line");
        QTest::newRow("ASCII") << QByteArray("Anna Berg") << QByteArray("anna@example.se")
                               << QStringLiteral("Anna Berg\t1980-03-07\tanna@example.se");
        QTest::newRow("UTF-8") << QByteArray("\xC3\x85sa \xF0\x9F\x8E\x82") << QByteArray()
                               << QStringLiteral("\u00c5sa \U0001F382\t1980-03-07\t");
        // Bytes that are not valid UTF-8 make the whole text read as Windows-1252, so the name and
        // the e-mail here are both decoded that way.
        QTest::newRow("Windows-1252") << QByteArray("\xC5sa \x80") << QByteArray("\xE5@example.se")
                                      << QStringLiteral("\u00c5sa \u20ac\t1980-03-07\t\u00e5@example.se");
        // Blanks, tabs and line ends are trimmed from both ends before escaping, so none of them
        // shows as an escape.
        QTest::newRow("blanks at the ends") << QByteArray(" \t Anna\r\n") << QByteArray("  a@b.se ")
                                            << QStringLiteral("Anna\t1980-03-07\ta@b.se");
        // Inside a text, a tab is escaped as \x09 rather than kept, so it cannot pass for a field
        // separator.
        QTest::newRow("controls") << QByteArray("An\x1B]0;x\x07na") << QByteArray("a\tb")
                                  << QStringLiteral("An\\x1B]0;x\\x07na\t1980-03-07\ta\\x09b");
        QTest::newRow("C1 control and bidirectional override")
            << QByteArray("A\xC2\x9B" "B\xE2\x80\xAE" "C") << QByteArray()
            << QStringLiteral("A\\x9BB\\u202EC\t1980-03-07\t");
        // The UTF-8 sequence stops one byte short, so the whole name is read as Windows-1252 and
        // both stray bytes become letters.
        QTest::newRow("a character cut short") << QByteArray("Anna\xE2\x82") << QByteArray()
                                               << QStringLiteral("Anna\u00e2\u201a\t1980-03-07\t");
        // Seven ASCII letters put the first two-byte letter at bytes 7 and 8, across the
        // eight-byte mark.
        QTest::newRow("two-byte letters across eight bytes") << QByteArray("Abcdefg\xC3\xA5h \xC5\x81\xC3\xB3" "d\xC5\xBA")
                                                             << QByteArray("\xC3\xB6@\xC3\xA5\xC3\xA4.se")
                                                             << QStringLiteral("Abcdefg\u00e5h \u0141\u00f3d\u017a\t1980-03-07\t\u00f6@\u00e5\u00e4.se");
        // The literal is split after the no-break space so that B is not read as part of that
        // escape. The no-break space and the euro sign are kept, while the line separator and the
        // isolate are escaped.
        QTest::newRow("no-break space, euro sign, line separator, isolate")
            << QByteArray("A\xC2\xA0" "B \xE2\x82\xAC") << QByteArray("x\xE2\x80\xA8y\xE2\x81\xA6z")
            << QStringLiteral("A\u00a0B \u20ac\t1980-03-07\tx\\u2028y\\u2066z");
        QTest::newRow("DEL") << QByteArray("Anna\x7F") << QByteArray("\x7F" "a@b.se")
                             << QStringLiteral("Anna\\x7F\t1980-03-07\t\\x7Fa@b.se");
        // Encoded surrogates, overlong forms and code points past U+10FFFF are not taken as UTF-8,
        // so these rows fall back to Windows-1252 like any other invalid text.
        QTest::newRow("a surrogate") << QByteArray("Bo \xED\xA0\x80") << QByteArray()
                                     << QStringLiteral("Bo \u00ed\u00a0\u20ac\t1980-03-07\t");
        QTest::newRow("overlong forms") << QByteArray("Bo \xC0\xAF") << QByteArray("\xE0\x80\xAF")
                                        << QStringLiteral("Bo \u00c0\u00af\t1980-03-07\t\u00e0\u20ac\u00af");
        // Here one byte comes out as the escape \x90 while the other bytes become letters.
        QTest::newRow("past U+10FFFF") << QByteArray("Bo \xF4\x90\x80\x80") << QByteArray()
                                       << QStringLiteral("Bo \u00f4\\x90\u20ac\u20ac\t1980-03-07\t");
        QTest::newRow("a character cut short at the end of a word") << QByteArray("Abcdefg\xC3") << QByteArray()
                                                                    << QStringLiteral("Abcdefg\u00c3\t1980-03-07\t");
        // A continuation byte with no lead byte before it also makes the text Windows-1252.
        QTest::newRow("a continuation byte alone") << QByteArray("Abcdefghijk\x85l") << QByteArray()
                                                   << QStringLiteral("Abcdefghijk\u2026l\t1980-03-07\t");
        // Fifteen letters put å at bytes 15 and 16, across the sixteen-byte mark. The e-mail's 23
        // letters put its å at bytes 23 and 24.
        QTest::newRow("a letter across sixteen bytes") << QByteArray("Abcdefghijklmno\xC3\xA5") << QByteArray("abcdefghijklmnopqrstuvw\xC3\xA5@x.se")
                                                       << QStringLiteral("Abcdefghijklmno\u00e5\t1980-03-07\tabcdefghijklmnopqrstuvw\u00e5@x.se");
        QTest::newRow("a long text cut short at its end") << QByteArray("Abcdefghijklmnopq\xE2\x82") << QByteArray()
                                                          << QStringLiteral("Abcdefghijklmnopq\u00e2\u201a\t1980-03-07\t");
        QTest::newRow("a line separator near a long text's end") << QByteArray("Abcdefghijklmnopq\xE2\x80\xA8r") << QByteArray()
                                                                 << QStringLiteral("Abcdefghijklmnopq\\u2028r\t1980-03-07\t");
        // The name is 7000 bytes, and each of the e-mail's 2000 escape bytes grows to four
        // characters. The printed line is therefore much longer than its input.
        QTest::newRow("texts longer than the output's reserve")
            << QByteArray(3000, 'a') + QByteArray("\xC3\xA5").repeated(2000) << "a" + QByteArray("\x1B").repeated(2000) + "b"
            << QString(3000, QLatin1Char('a')) + QString(2000, QChar(0x00e5)) + QStringLiteral("\t1980-03-07\t")
                   + QLatin1Char('a') + QStringLiteral("\\x1B").repeated(2000) + QLatin1Char('b');
    }

    void nativeTextsAsTheyRead()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, email);
        QFETCH(QString, line);
        // The first byte is followed by a four-byte person count of 1, low byte first, the same
        // layout shortNativeFileIsRefused builds, and then the one record.
        QByteArray bytes("\x02\x01\x00\x00\x00", 5);
        appendRecord(bytes, name, 29287, email); // 1980-03-07
        const QString file = m_dir.filePath(QStringLiteral("texts.vrn"));
        QVERIFY(TestSupport::writeFile(file, bytes));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, line + QLatin1Char('\n'));
    }

    // A native list larger than the blocks it is read in: records across the block ends, one of
    // them larger than a block, come out whole and in order.
    void longNativeListComesOutWhole()
    {
        // The count is written as 0 here and patched once all records exist.
        QByteArray bytes("\x02\x00\x00\x00\x00", 5);
        QString expected;
        for (int i = 0; i < 40000; ++i) {
            // Record 20000 has a name of 600000 ö, 1.2 million bytes in UTF-8; the other names are
            // short.
            const QString name = i == 20000 ? QString(600000, QChar(0x00f6)) : QStringLiteral("\u00c5sa %1 Lind").arg(i);
            // Every third person has no e-mail, which mixes empty last fields in.
            const QString email = i % 3 == 0 ? QString() : QStringLiteral("asa.%1@example.se").arg(i);
            // Birth days cycle through 365 days from 1980-03-07, matching the addDays used for the
            // expected text.
            appendRecord(bytes, name.toUtf8(), 29287 + i % 365, email.toUtf8());
            expected += name + QLatin1Char('\t') + QDate(1980, 3, 7).addDays(i % 365).toString(Qt::ISODate)
                        + QLatin1Char('\t') + email + QLatin1Char('\n');
        }
        // Writes 40000 into the count, low byte first: 40000 & 0xFF is 64 and 40000 >> 8 is 156,
        // and 156 × 256 + 64 is 40000. The upper two bytes stay 0.
        bytes[1] = char(40000 & 0xFF);
        bytes[2] = char(40000 >> 8);
        const QString file = m_dir.filePath(QStringLiteral("long.vrn"));
        QVERIFY(TestSupport::writeFile(file, bytes));
        // Guards that the file is over two mebibytes, so reading it really spans many blocks.
        QVERIFY(bytes.size() > 2 * (1 << 20));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, expected);
    }

    // A birthday without a year is printed as its month and day, whichever way the file holds it.
    void birthdayWithoutYear()
    {
        const QString file = m_dir.filePath(QStringLiteral("yearless.csv"));
        // Holds three forms of a birthday without a year: '--MM-DD', '--MMDD' and a date in 1604.
        // Anna has a normal date for contrast.
        QVERIFY(TestSupport::writeFile(file, "N,B,E\r\nYva,--12-23,y@example.se\r\nYul,1604-02-29,\r\n"
                                             "Yan,--0101,\r\nAnna,1980-03-07,\r\n"));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QCOMPARE(run.exitCode, 0);
        // All three yearless forms are printed as '--MM-DD'.
        QCOMPARE(run.out, QStringLiteral("Yva\t--12-23\ty@example.se\nYul\t--02-29\t\nYan\t--01-01\t\n"
                                         "Anna\t1980-03-07\t\n"));
        QVERIFY(run.err.isEmpty());
    }

    // A long list goes out in blocks: lines across the block ends, a name longer than a block's
    // reserve and characters outside the BMP come out whole.
    void longListComesOutWhole()
    {
        QByteArray csv = "N,B,E\r\n";
        QString expected;
        // The long name is 3001 characters, or 6001 bytes in UTF-8.
        const QString longName = QString(3000, QChar(0x00E5)) + QStringLiteral("x");
        for (int i = 0; i < 4000; ++i) {
            // Every third name also holds a character outside the BMP, which QString stores as a
            // surrogate pair.
            const QString name = i == 1234 ? longName
                                 : i % 3 == 0 ? QStringLiteral("\u00d6sten %1 \U0001F382").arg(i)
                                              : QStringLiteral("Anna %1").arg(i);
            const QString email = i % 2 == 0 ? QStringLiteral("p%1@example.se").arg(i) : QString();
            // Names are quoted in the CSV, and i % 20 + 10 gives days 10 to 29.
            csv += "\"" + name.toUtf8() + "\",1980-03-" + QByteArray::number(i % 20 + 10) + "," + email.toUtf8() + "\r\n";
            expected += name + QStringLiteral("\t1980-03-%1\t").arg(i % 20 + 10) + email + QLatin1Char('\n');
        }
        const QString file = m_dir.filePath(QStringLiteral("long.csv"));
        QVERIFY(TestSupport::writeFile(file, csv));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Guards that the output is long enough to span many blocks.
        QVERIFY(run.out.size() > 100000);
        QCOMPARE(run.out, expected);
    }

    void badInputIsAUsageError_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringList{"list", "MISSING"} << QStringLiteral("no such file");
        QTest::newRow("not a list file") << QStringList{"list", "GARBAGE"} << QStringLiteral("Invalid file format");
        // list takes exactly one file, so giving none is also a usage error.
        QTest::newRow("no file") << QStringList{"list"} << QStringLiteral("exactly one FILE");
        QTest::newRow("unknown option") << QStringList{"list", "--frobnicate"} << QStringLiteral("unknown option");
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << QStringLiteral("unknown command");
    }
    void badInputIsAUsageError()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Written for every row; the 'not a list file' row expects its contents to be refused as
        // an invalid format.
        QVERIFY(TestSupport::writeFile(m_dir.filePath(QStringLiteral("garbage.vrn")), "\x07garbage"));
        arguments.replaceInStrings(QStringLiteral("MISSING"), m_dir.filePath(QStringLiteral("none.vrn")));
        arguments.replaceInStrings(QStringLiteral("GARBAGE"), m_dir.filePath(QStringLiteral("garbage.vrn")));
        const CliRun run = runCli(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
    }

    // A person whose birth date is not a date a person can have: the file is refused, the line
    // named, nothing listed.
    void unacceptedBirthdateRefusesTheFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("dates.xml"));
        QVERIFY(TestSupport::writeFile(file, "<?xml version=\"1.0\"?>\n"
                                             "<vornelledocument version=\"2\">\n"
                                             "<person><name>Anna</name><birthdate>1980-03-07</birthdate></person>\n"
                                             "<person><name>Bo</name><birthdate>1980-02-30</birthdate></person>\n"
                                             "</vornelledocument>\n"));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err, QStringLiteral("vornelle-cli: %1: line 4: Bo: '1980-02-30': 1980-02-30 is not a valid date!\n")
                              .arg(file));
    }

    // An XML list's texts as the parser gives them: references, sections and line breaks read as
    // the reader reads them, characters to escape shown as every list shows them.
    void xmlTextsAsTheyRead_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("email");
        QTest::addColumn<QString>("line");
        QTest::newRow("ASCII") << QByteArray("Anna Berg") << QByteArray("anna@example.se")
                               << QStringLiteral("Anna Berg\t1980-03-07\tanna@example.se");
        QTest::newRow("UTF-8 and a character outside the BMP")
            << QByteArray("\xC3\x85sa \xF0\x9F\x8E\x82") << QByteArray()
            << QStringLiteral("\u00c5sa \U0001F382\t1980-03-07\t");
        QTest::newRow("references") << QByteArray("Bo &amp; &#xC5;sa &lt;&#62;") << QByteArray("b&#64;example.se")
                                    << QStringLiteral("Bo & \u00c5sa <>\t1980-03-07\tb@example.se");
        // A CDATA section's content is taken as text, angle brackets and ampersand included.
        QTest::newRow("section") << QByteArray("<![CDATA[<Bo> & Co]]>") << QByteArray()
                                 << QStringLiteral("<Bo> & Co\t1980-03-07\t");
        // The ends are trimmed, and the expected 'Anna  Berg' keeps two blanks where the inner
        // line break and tab stood.
        QTest::newRow("two lines and blanks") << QByteArray("\r\n  Anna\r\n\tBerg  ") << QByteArray()
                                              << QStringLiteral("Anna  Berg\t1980-03-07\t");
        // The double-escaped '&quot;' and '&APOS;' reach the list as text. The expected line still
        // shows them as a quote and an apostrophe, the latter despite its upper case.
        QTest::newRow("quot and apos written as text") << QByteArray("&amp;quot;Nisse&amp;APOS;") << QByteArray()
                                                       << QStringLiteral("\"Nisse'\t1980-03-07\t");
        QTest::newRow("C1 control and bidirectional override")
            << QByteArray("A&#x9B;B&#x202E;C") << QByteArray() << QStringLiteral("A\\x9BB\\u202EC\t1980-03-07\t");
        // Here 79 letters are followed by a surrogate pair. The expected lines of this row and the
        // next agree with a cut after 80 UTF-16 units, which drops the pair whole rather than half
        // of it.
        QTest::newRow("cut before a pair") << QByteArray(QByteArray(79, 'a') + "\xF0\x9F\x8E\x82") << QByteArray()
                                           << QString(79, QLatin1Char('a')) + QStringLiteral("\t1980-03-07\t");
        // Here the cut keeps the blank after the 79 letters and drops 'b', and the blank is then
        // trimmed.
        QTest::newRow("cut leaves a blank") << QByteArray(QByteArray(79, 'a') + " b") << QByteArray()
                                            << QString(79, QLatin1Char('a')) + QStringLiteral("\t1980-03-07\t");
    }
    void xmlTextsAsTheyRead()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, email);
        QFETCH(QString, line);
        const QString file = m_dir.filePath(QStringLiteral("texts.xml"));
        // The e-mail element is left out when a row has no e-mail.
        QVERIFY(TestSupport::writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vornelledocument>"
                                             "<person><name>" + name + "</name><birthdate>1980-03-07</birthdate>"
                                             + (email.isEmpty() ? QByteArray() : "<email>" + email + "</email>")
                                             + "</person></vornelledocument>\n"));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(run.out, line + QLatin1Char('\n'));
    }

    // A long XML list is listed whole, however its persons fall across the blocks it is read and
    // held back in; one refused at its very end lists nobody.
    void longXmlListIsListedWholeOrNotAtAll_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("whole") << QByteArray("</vornelledocument>\n") << 0;
        QTest::newRow("not well-formed at the end") << QByteArray("</vornelledocument>\n<") << 2;
        // The last person has no birth date, so the file is refused even after 30000 good persons.
        QTest::newRow("invalid last person") << QByteArray("<person><name>Z</name></person></vornelledocument>\n") << 2;
    }
    void longXmlListIsListedWholeOrNotAtAll()
    {
        QFETCH(QByteArray, end);
        QFETCH(int, exitCode);
        QByteArray xml = "<?xml version=\"1.0\"?>\n<vornelledocument version=\"2\">\n";
        QString expected;
        // 30000 persons, every third with an Ö name, make the document cross many read blocks.
        for (int i = 0; i < 30000; ++i) {
            const QByteArray name = (i % 3 == 0 ? "\xC3\x96sten " : "Anna ") + QByteArray::number(i);
            xml += "<person><name>" + name + "</name><birthdate>1980-03-" + QByteArray::number(i % 20 + 10)
                   + "</birthdate><email>p" + QByteArray::number(i) + "@example.se</email></person>\n";
            expected += QString::fromUtf8(name) + QStringLiteral("\t1980-03-%1\tp%2@example.se\n").arg(i % 20 + 10).arg(i);
        }
        const QString file = m_dir.filePath(QStringLiteral("long.xml"));
        QVERIFY(TestSupport::writeFile(file, xml + end));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QCOMPARE(run.exitCode, exitCode);
        // On refusal nothing is printed, even for the persons read before the fault, so output
        // waits for the whole file.
        QCOMPARE(run.out, exitCode == 0 ? expected : QString());
        // Standard error is empty exactly when the list succeeds.
        QCOMPARE(run.err.isEmpty(), exitCode == 0);
    }

    // A native file holding fewer persons than its count field says is refused with both numbers.
    void shortNativeFileIsRefused()
    {
        // The first byte comes before a count of 3 and one complete record. That record holds name
        // length 4, 'Anna', eight date bytes and an e-mail length of 0.
        QByteArray bytes("\x02", 1);
        const char count[] = {3, 0, 0, 0};
        bytes.append(count, 4);
        const char nameLength[] = {4, 0, 0, 0};
        bytes.append(nameLength, 4);
        bytes.append("Anna");
        const double birthdate = 29221;
        bytes.append(reinterpret_cast<const char *>(&birthdate), 8);
        const char noEmail[] = {0, 0, 0, 0};
        bytes.append(noEmail, 4);
        const QString file = m_dir.filePath(QStringLiteral("short.vrn"));
        QVERIFY(TestSupport::writeFile(file, bytes));
        const CliRun run = runCli({QStringLiteral("list"), file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        // The message gives both the count the file claims and the number actually read.
        QCOMPARE(run.err,
                 QStringLiteral("vornelle-cli: %1: the file says it holds 3 persons, but only 1 could be read\n").arg(file));
    }
};

QTEST_GUILESS_MAIN(tst_CliList)
#include "tst_CliList.moc"

/*
 * Unit tests for RegistryHive, which parses and writes registry export text, and for RegistryKey,
 * the case-insensitive tree of keys and values that a hive holds. Most tests build text with
 * hiveText, parse it, and compare the flattened dumpHive listing, whose entries read
 * "key|name=kind:value". Other tests check three things: RegistryHive::parse refuses bad files
 * with an error that starts with the line where reading stopped, isWrittenInAnotherForm tells
 * apart the forms a write would change, and serialize output parses back to the same bytes. The
 * round-trip checks depend on parse followed by serialize being stable, so a second serialize must
 * equal the first.
 */
#include "SettingsTestSupport.h"
#include "settings/RegistryHive.h"

#include <QTest>

using namespace SettingsTestSupport;

namespace {
// Full key path of the General section in the form ensure and find take it: one element per key,
// with the root first.
const QStringList GeneralPath = {QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software"),
                                 QStringLiteral("Tarnwick"), QStringLiteral("Vornelle"), QStringLiteral("General")};

// Parses bytes for tests that expect success. A failure is only logged and the hive is returned
// anyway, so the fault shows up in the test's own comparisons.
RegistryHive parsed(const QByteArray &bytes)
{
    RegistryHive hive;
    QString error;
    if (!RegistryHive::parse(bytes, hive, error))
        qWarning("parse failed: %s", qPrintable(error));
    return hive;
}
} // namespace

class tst_RegistryHive : public QObject
{
    Q_OBJECT
private slots:
    // Each row is one value line placed under [General]. The dump column holds the expected kind
    // and value: sz for text, dword as a signed decimal, binary as hex, expand for hex(2), and raw
    // for a line kept as written.
    void valueLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dump");

        // A doubled backslash in the file is one backslash in the value, and the C++ literal
        // doubles each of them again.
        QTest::newRow("string") << "\"Sound File\"=\"C:\\\\Sounds\\\\ring.wav\"" << "Sound File" << "sz:C:\\Sounds\\ring.wav";
        QTest::newRow("quote escaped") << "\"Title\"=\"say \\\"hi\\\"\"" << "Title" << "sz:say \"hi\"";
        QTest::newRow("blanks around =") << "\"A\" = \"b\"" << "A" << "sz:b";
        QTest::newRow("empty string") << "\"A\"=\"\"" << "A" << "sz:";
        QTest::newRow("unnamed") << "@=\"default\"" << "" << "sz:default";
        // 0x0000002a is 42. The case of the type word and of the hex digits makes no difference.
        QTest::newRow("dword") << "\"Days\"=dword:0000002a" << "Days" << "dword:42";
        QTest::newRow("dword upper case") << "\"Days\"=DWORD:0000002A" << "Days" << "dword:42";
        // All 32 bits set reads back as -1, so the dump shows the dword as a signed number.
        QTest::newRow("dword all bits") << "\"N\"=dword:ffffffff" << "N" << "dword:-1";
        QTest::newRow("binary") << "\"T\"=hex:00,00,00,00,00,80,46,40" << "T" << "binary:0000000000804640";
        // A trailing backslash continues the hex list on the next line, and the blanks that start
        // that line are skipped, giving 01,02,03.
        QTest::newRow("binary over lines") << "\"T\"=hex:01,02,\\\n  03" << "T" << "binary:010203";
        QTest::newRow("empty binary") << "\"T\"=hex:" << "T" << "binary:";
        // In REGEDIT4 form the hex(2) bytes are single-byte text, and the final 00 terminator is
        // dropped.
        QTest::newRow("expand string") << "\"P\"=hex(2):25,48,4f,4d,45,25,00" << "P" << "expand:%HOME%";
        QTest::newRow("string in hex") << "\"C\"=hex(1):41,0d,0a,42,00" << "C" << "sz:A\r\nB";
        // Only one trailing zero is removed: 41,00,00 leaves "A" followed by one NUL character.
        QTest::newRow("one terminator dropped") << "\"C\"=hex(1):41,00,00" << "C" << QStringLiteral("sz:A") + QChar(0);
        QTest::newRow("utf-8 text") << QString::fromUtf8("\"N\"=\"Åsa Öberg\"") << "N" << QString::fromUtf8("sz:Åsa Öberg");
        // Lines of other kinds are kept as they were written.
        QTest::newRow("multi-string") << "\"M\"=hex(7):41,00,00,00" << "M" << "raw:hex(7):41,00,00,00";
        // A value deletion mark is not carried out. The line is kept as raw text.
        QTest::newRow("deletion mark") << "\"M\"=-" << "M" << "raw:-";
        QTest::newRow("dword of eight digits") << "\"M\"=dword:12345678" << "M" << "dword:305419896";
        // Nine hex digits do not fit in 32 bits, so the line is kept raw instead of being cut
        // short.
        QTest::newRow("dword too long") << "\"M\"=dword:123456789" << "M" << "raw:dword:123456789";
        QTest::newRow("dword not hex") << "\"M\"=dword:1g" << "M" << "raw:dword:1g";
        // One bad entry makes the whole hex list raw. The line is not partly parsed.
        QTest::newRow("bad hex byte") << "\"M\"=hex:1,2,xyz" << "M" << "raw:hex:1,2,xyz";
        QTest::newRow("unterminated text") << "\"M\"=\"open" << "M" << "raw:\"open";
        // Any text after the closing quote makes the string line raw.
        QTest::newRow("text after quote") << "\"M\"=\"a\" b" << "M" << "raw:\"a\" b";
    }
    void valueLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        QFETCH(QString, dump);
        // The line goes under [General], and the dump must hold exactly one entry, so a misparse
        // that splits or drops the line also fails.
        const QStringList lines = dumpHive(hiveText(QStringLiteral("[General]\n") + line + QStringLiteral("\n")));
        QCOMPARE(lines, QStringList{QStringLiteral("General|") + name + QLatin1Char('=') + dump});
    }

    // Every row must fail to parse. errorStart is the expected start of the message, which is
    // mostly the number of the line where reading stopped.
    void unparsableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("errorStart");
        QTest::newRow("empty") << QByteArray() << "line 1:";
        QTest::newRow("no header") << QByteArray("[HKEY_CURRENT_USER\\Software]\n\"a\"=\"b\"\n") << "line 1:";
        QTest::newRow("other header") << QByteArray("REGEDIT5\n") << "line 1:";
        QTest::newRow("unclosed key") << QByteArray("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n") << "line 3:";
        // Two backslashes in a row leave an empty key name inside the path.
        QTest::newRow("empty key name") << QByteArray("REGEDIT4\n[HKEY_CURRENT_USER\\\\Software]\n") << "line 2:";
        QTest::newRow("trailing backslash") << QByteArray("REGEDIT4\n[HKEY_CURRENT_USER\\]\n") << "line 2:";
        // Deleting a key with a leading minus is refused outright, unlike the value deletion mark,
        // which is kept raw.
        QTest::newRow("deletion of a key") << QByteArray("REGEDIT4\n[-HKEY_CURRENT_USER\\Software]\n") << "line 2:";
        QTest::newRow("empty brackets") << QByteArray("REGEDIT4\n[]\n") << "line 2:";
        // 512 repeats of "K\" plus a final K make 513 keys, one more than keyPathOf512KeysIsRead
        // shows is still accepted.
        QTest::newRow("513 keys deep") << QByteArray("REGEDIT4\n[" + QByteArray("K\\").repeated(512) + "K]\n") << "line 2:";
        // The size limit is checked before any line is read, so this message carries no line
        // prefix.
        QTest::newRow("over 16 MB") << QByteArray("REGEDIT4\n[K]\n").append(16 * 1024 * 1024, ';')
                                    << "the file is larger than 16 MB";
    }
    void unparsableFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, errorStart);
        RegistryHive hive;
        QString error;
        // parse must return false and fill in error. The hive's state after a failure is not
        // checked.
        QVERIFY(!RegistryHive::parse(bytes, hive, error));
        QVERIFY2(error.startsWith(errorStart), qPrintable(error));
    }

    // Two headers that differ only in case name the same key. A later value overwrites an earlier
    // one of the same name regardless of case, while the key and the value keep the spelling seen
    // first: Save Settings ends as dword 0 but keeps its first spelling.
    void namesIgnoreCaseAndKeepTheirFirstCase()
    {
        const QByteArray text = hiveText(QStringLiteral("[General]\n\"Save Settings\"=dword:00000001\n"
                                                        "[GENERAL]\n\"save settings\"=dword:00000000\n\"Days\"=dword:00000003\n"));
        // The expected list is in sorted order, not file order, so Days comes before Save
        // Settings.
        QCOMPARE(dumpHive(text), (QStringList{"General|Days=dword:3", "General|Save Settings=dword:0"}));
        const RegistryHive hive = parsed(text);
        // find matches every element of the path regardless of case.
        QVERIFY(hive.find({"hkey_current_user", "SOFTWARE", "tarnwick", "vornelle", "general"}));
        QCOMPARE(hive.find(GeneralPath)->name(), QStringLiteral("General"));
    }

    // A path 512 keys deep is the deepest one accepted, one less than the refused case in
    // unparsableFiles.
    void keyPathOf512KeysIsRead()
    {
        // 511 repeats of "K\" plus a final K give 512 keys.
        const RegistryHive hive = parsed("REGEDIT4\n[" + QByteArray("K\\").repeated(511) + "K]\n\"A\"=\"b\"\n");
        // A lower-case path finds keys written as K, and the value lookup ignores case as well.
        const RegistryKey *deepest = hive.find(QStringList(512, QStringLiteral("k")));
        QVERIFY(deepest);
        QCOMPARE(deepest->value(QStringLiteral("a"))->text, QStringLiteral("b"));
    }

    // Lookups by name still find the right sub-key and value after others were taken out.
    void lookupsFollowRemovals()
    {
        // Sub-keys and values are looked up by name in separate collections. Taking entries out of
        // the middle must leave the lookups of the rest correct and keep insertion order.
        RegistryKey key(QStringLiteral("Key"));
        for (const char *name : {"Alpha", "Beta", "Gamma"}) {
            key.ensureChild(QString::fromLatin1(name));
            RegistryValue value;
            value.name = QString::fromLatin1(name);
            value.text = value.name.toLower();
            key.setValue(value);
        }
        // The Beta key and the Alpha value go, so each collection loses a different entry.
        QVERIFY(key.takeChild(QStringLiteral("BETA")));
        QVERIFY(key.removeValue(QStringLiteral("alpha")));
        QCOMPARE(key.childNames(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Gamma")}));
        QCOMPARE(key.valueNames(), (QStringList{QStringLiteral("Beta"), QStringLiteral("Gamma")}));
        QVERIFY(!key.child(QStringLiteral("beta")));
        QCOMPARE(key.child(QStringLiteral("gamma"))->name(), QStringLiteral("Gamma"));
        QVERIFY(!key.value(QStringLiteral("Alpha")));
        QCOMPARE(key.value(QStringLiteral("GAMMA"))->text, QStringLiteral("gamma"));
        // Setting a value whose name matches an existing one, regardless of case, replaces it in
        // place. The list order stays the same and the stored name keeps its first spelling,
        // Gamma, while the type and the number change.
        RegistryValue number;
        number.name = QStringLiteral("gamma");
        number.type = RegistryValueType::DWord;
        number.number = 7;
        key.setValue(number);
        QCOMPARE(key.valueNames(), (QStringList{QStringLiteral("Beta"), QStringLiteral("Gamma")}));
        QCOMPARE(key.value(QStringLiteral("Gamma"))->number, 7u);
        QCOMPARE(key.value(QStringLiteral("beta"))->text, QStringLiteral("beta"));
    }

    // A Version 5.00 export in UTF-16 with a byte-order mark is read. Here hex(2) holds two bytes
    // per character, and the terminator is dropped.
    void editorVersion5FileInUtf16()
    {
        const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"
                                            "\"Name\"=\"%1\"\r\n"
                                            "\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n")
                                 .arg(QString::fromUtf8("Åsa"));
        // FF FE is the UTF-16 little-endian byte-order mark. text.size() * 2 bytes of 16-bit units
        // follow it.
        QByteArray bytes("\xff\xfe");
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QCOMPARE(dumpHive(bytes), (QStringList{QString::fromUtf8("General|Name=sz:Åsa"), "General|Path=expand:%A%"}));
    }

    // An odd number of bytes is no UTF-16: read as the bytes they are, the value then reads back
    // the same after a write (the fuzzer's round trip).
    void oddHexTextInVersion5ReadsBackTheSame_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        // Three bytes cannot be UTF-16, so each byte is read as one character.
        QTest::newRow("hex(2), three bytes") << "\"P\"=hex(2):41,42,43" << "expand:ABC";
        QTest::newRow("hex(2), one byte") << "\"P\"=hex(2):41" << "expand:A";
        // The three bytes end in 00, so the terminator is dropped and AB is left.
        QTest::newRow("hex(1), terminated") << "\"P\"=hex(1):41,42,00" << "sz:AB";
        // The bytes after the wrap count toward the total: 25,41,42 is three bytes, which is odd.
        QTest::newRow("hex(2), wrapped") << "\"P\"=hex(2):25,41,\\\r\n  42" << "expand:%AB";
    }

    void oddHexTextInVersion5ReadsBackTheSame()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n")
                             + line + QStringLiteral("\r\n");
        QByteArray bytes("\xff\xfe");
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QCOMPARE(dumpHive(bytes), QStringList{QStringLiteral("General|P=") + value});
        // written is in the program's own form. Parsing it and writing it again must change
        // neither the bytes nor the value.
        const QByteArray written = parsed(bytes).serialize();
        QCOMPARE(parsed(written).serialize(), written);
        QCOMPARE(dumpHive(written), QStringList{QStringLiteral("General|P=") + value});
    }

    // The forms a write changes, so that the store copies such a file aside first.
    void writtenInAnotherForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("another");
        // The body holds a non-ASCII character in UTF-8, so the same text can be put into each
        // encoding.
        const QByteArray body = "\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n\"A\"=\"\xc3\xa5\"\r\n";
        const QString utf16 = QString::fromUtf8("REGEDIT4" + body);
        // REGEDIT4 in UTF-8, with or without a UTF-8 byte-order mark, counts as the program's own
        // form.
        QTest::newRow("REGEDIT4 in UTF-8") << QByteArray("REGEDIT4" + body) << false;
        QTest::newRow("with a byte-order mark") << QByteArray("\xef\xbb\xbfREGEDIT4" + body) << false;
        // A version 5 header, or UTF-16, is a form that a write would change.
        QTest::newRow("version 5 header") << QByteArray("Windows Registry Editor Version 5.00" + body) << true;
        QTest::newRow("UTF-16") << (QByteArray("\xff\xfe") + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2))
                                << true;
        // A lone byte above 0x7f is not valid UTF-8, so this file is not in the program's own
        // form.
        QTest::newRow("Windows-1252") << QByteArray("REGEDIT4\r\n\r\n[HKEY_CURRENT_USER]\r\n\"A\"=\"\xe5\"\r\n") << true;
    }

    void writtenInAnotherForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, another);
        QCOMPARE(RegistryHive::isWrittenInAnotherForm(bytes), another);
        // What the program writes is in its own form.
        QVERIFY(!RegistryHive::isWrittenInAnotherForm(parsed(bytes).serialize()));
    }

    void eightBitFileFromWindows()
    {
        // The byte 0xf6 is not valid UTF-8 here, so the text is taken as 8-bit Windows text, and
        // the byte becomes the letter shown in the expected dump.
        const QByteArray bytes = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"
                                 "\"Recent File\"=\"C:\\\\Listor\\\\F\xf6" "delsedagar.vrn\"\r\n";
        QCOMPARE(dumpHive(bytes), QStringList{QString::fromUtf8("General|Recent File=sz:C:\\Listor\\Födelsedagar.vrn")});
    }

    // Serialize writes a REGEDIT4 header with CR LF line ends and a blank line before each key.
    // Plain text is quoted with quotes and backslashes escaped, and each dword is written as eight
    // lower-case hex digits.
    void writesTheEditorsForm()
    {
        RegistryHive hive;
        RegistryKey &general = hive.ensure(GeneralPath);
        RegistryValue text;
        text.name = QStringLiteral("Recent File");
        text.text = QStringLiteral("/home/a \"b\"\\c.vrn");
        general.setValue(text);
        RegistryValue number;
        number.name = QStringLiteral("Days");
        number.type = RegistryValueType::DWord;
        // 0xfffffff9 is -7 as a signed dword, but the file keeps the unsigned hex.
        number.number = 0xfffffff9;
        general.setValue(number);
        RegistryValue binary;
        binary.name = QStringLiteral("Execute Time");
        binary.type = RegistryValueType::Binary;
        binary.bytes = QByteArray::fromHex("0000000000006040");
        general.setValue(binary);
        RegistryValue colours;
        colours.name = QStringLiteral("Custom Colors");
        // Text containing CR LF is written as hex(1) bytes ending in a 00 terminator instead of as
        // a quoted string, as the expected output shows.
        colours.text = QStringLiteral("ColorA=ffffff\r\nColorB=000000");
        general.setValue(colours);
        // An unnamed value is written as @, and an ExpandString is written as hex(2) with a
        // terminator.
        RegistryValue expand;
        expand.type = RegistryValueType::ExpandString;
        expand.text = QStringLiteral("%HOME%");
        general.setValue(expand);
        // A key with no values is still written as a header. The Reminder key in between gets no
        // header of its own in the expected text.
        hive.ensure({QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software"), QStringLiteral("Tarnwick"),
                     QStringLiteral("Vornelle"), QStringLiteral("Reminder"), QStringLiteral("Names")});

        // Once the byte list passes the width limit, the hex(1) line ends with a backslash and
        // continues on a line indented by two blanks.
        const QByteArray expected =
            "REGEDIT4\r\n"
            "\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\General]\r\n"
            "\"Recent File\"=\"/home/a \\\"b\\\"\\\\c.vrn\"\r\n"
            "\"Days\"=dword:fffffff9\r\n"
            "\"Execute Time\"=hex:00,00,00,00,00,00,60,40\r\n"
            "\"Custom Colors\"=hex(1):43,6f,6c,6f,72,41,3d,66,66,66,66,66,66,0d,0a,43,6f,6c,\\\r\n"
            "  6f,72,42,3d,30,30,30,30,30,30,00\r\n"
            "@=hex(2):25,48,4f,4d,45,25,00\r\n"
            "\r\n[HKEY_CURRENT_USER\\Software\\Tarnwick\\Vornelle\\Reminder\\Names]\r\n";
        QCOMPARE(hive.serialize(), expected);
        // Parsing the expected text and writing it again gives the same bytes.
        QCOMPARE(parsed(expected).serialize(), expected);
    }

    // Comments, hex(7) values, nonsense lines and keys outside the program's path all survive a
    // parse and serialize, with their line ends turned into CR LF.
    void keepsWhatItDoesNotUnderstand()
    {
        const QByteArray text = hiveText(QStringLiteral("[General]\n"
                                                        "; a comment of the user\n"
                                                        "\"Multi\"=hex(7):41,00,00,\\\n"
                                                        "  00\n"
                                                        "this line means nothing\n"
                                                        "\"Days\"=dword:00000003\n"))
            + "[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Kept\"=\"as it was\"\n";
        const QByteArray written = parsed(text).serialize();
        QVERIFY(written.contains("; a comment of the user\r\n"));
        // The continued hex(7) value stays on two lines and keeps its backslash.
        QVERIFY(written.contains("\"Multi\"=hex(7):41,00,00,\\\r\n  00\r\n"));
        QVERIFY(written.contains("this line means nothing\r\n"));
        // An unchanged dword keeps its original digits.
        QVERIFY(written.contains("\"Days\"=dword:00000003\r\n"));
        QVERIFY(written.contains("[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n\"Kept\"=\"as it was\"\r\n"));
        QCOMPARE(parsed(written).serialize(), written);
    }

    void textWithZerosReadsBackTheSame()
    {
        RegistryHive hive;
        RegistryValue text;
        text.name = QStringLiteral("Z");
        // Text with a NUL in the middle and another at the end must come back with every NUL.
        // Reading drops only one trailing zero.
        text.text = QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0);
        hive.ensure(GeneralPath).setValue(text);
        const QByteArray written = hive.serialize();
        QCOMPARE(parsed(written).find(GeneralPath)->value(QStringLiteral("Z"))->text, text.text);
        QCOMPARE(parsed(written).serialize(), written);
    }

    void keptHexLineAtTheEndSwallowsNothingWrittenAfterIt()
    {
        // The file ends inside a continued line; keys added after it must stay keys.
        RegistryHive hive = parsed(hiveText(QStringLiteral("[General]\n\"Multi\"=hex(7):41,00,\\")));
        // Reminder is added after the kept line, so serialize must end that line before it writes
        // the new header.
        hive.ensure({QStringLiteral("HKEY_CURRENT_USER"), QStringLiteral("Software"), QStringLiteral("Tarnwick"),
                     QStringLiteral("Vornelle"), QStringLiteral("Reminder")});
        const QByteArray written = hive.serialize();
        // The raw value keeps its trailing backslash and the newline that ended it, and Reminder
        // still shows as a key of its own.
        QCOMPARE(dumpHive(written), (QStringList{"General|Multi=raw:hex(7):41,00,\\\n", "Reminder|"}));
        QCOMPARE(parsed(written).serialize(), written);
    }

    void longBinaryWrapsAndReadsBack()
    {
        RegistryHive hive;
        RegistryValue binary;
        binary.name = QStringLiteral("Blob");
        binary.type = RegistryValueType::Binary;
        // The char cast wraps, giving bytes 0 to 255 followed by 0 to 43.
        for (int i = 0; i < 300; ++i)
            binary.bytes.append(static_cast<char>(i));
        hive.ensure(GeneralPath).setValue(binary);
        const QByteArray written = hive.serialize();
        // Splitting at '\n' leaves each CR on its line, so the 80-character limit counts it.
        for (const QByteArray &line : written.split('\n'))
            QVERIFY2(line.size() <= 80, line.constData());
        QCOMPARE(dumpHive(written), QStringList{"General|Blob=binary:" + QString::fromLatin1(binary.bytes.toHex())});
    }

    void keysWithoutValuesAreKept()
    {
        // The headers come in mixed order. The expected dump holds the two keys that have no
        // sub-keys.
        const QByteArray text = hiveText(QStringLiteral("[Reminder\\Names\\family]\n[Reminder\\Names]\n[General]\n"));
        QCOMPARE(dumpHive(parsed(text).serialize()), (QStringList{"General|", "Reminder\\Names\\family|"}));
    }
};

// Runs the tests without creating a GUI application object.
QTEST_GUILESS_MAIN(tst_RegistryHive)
#include "tst_RegistryHive.moc"

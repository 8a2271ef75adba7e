/*
 * Tests the INI reader: text goes in through IniFile::fromText or load, and readString,
 * sectionNames, keyNames and sectionExists query it. The table pins down the lookup rules. Section
 * and key names match regardless of case, blanks around names and values are trimmed, and the
 * first section or key of a name wins. Lines starting with a semicolon are comments, the first
 * equals sign splits, and LF, CR LF and CR all end lines. Further tests cover name order, UTF-8
 * and Windows-1252 files, a failed load and arbitrary bytes.
 */
#include "core/IniFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

class tst_IniFile : public QObject
{
    Q_OBJECT
private slots:
    void readString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Shared input for the rows that vary only the query.
        const QString names = QStringLiteral("[Names]\n0101=Svea\n");
        QTest::newRow("plain") << names << "Names" << "0101" << "Svea";
        QTest::newRow("section any case") << names << "NAMES" << "0101" << "Svea";
        QTest::newRow("key any case") << "[vrn]\nVersion=3.5\n" << "VRN" << "VERSION" << "3.5";
        QTest::newRow("blanks trimmed") << "  [ Names ]  \n  0101  =   Anna, Bo  \n" << "Names" << "0101" << "Anna, Bo";
        QTest::newRow("first key wins") << "[Names]\n0101=first\n0101=second\n" << "Names" << "0101" << "first";
        QTest::newRow("first section wins") << "[Names]\n0101=first\n[names]\n0101=second\n0102=later\n"
                                            << "Names" << "0101" << "first";
        // When a section name repeats, only its first block is searched, so keys that appear only
        // in the later block are not found.
        QTest::newRow("repeated section not searched") << "[Names]\n0101=first\n[names]\n0102=later\n"
                                                       << "Names" << "0102" << "<default>";
        // A semicolon starts a comment only as the first non-blank character; inside a value it is
        // kept, as the next row shows.
        QTest::newRow("comment line") << "[Names]\n;0101=commented\n  ; 0102=too\n0101=real\n" << "Names" << "0101"
                                      << "real";
        QTest::newRow("semicolon inside value") << "[Names]\n0101=Anna ; Bo\n" << "Names" << "0101" << "Anna ; Bo";
        QTest::newRow("first equals splits") << "[a]\nurl=http://x/?a=b\n" << "a" << "url" << "http://x/?a=b";
        QTest::newRow("empty value") << "[Names]\n0101=\n" << "Names" << "0101" << "";
        QTest::newRow("missing key") << names << "Names" << "0102" << "<default>";
        QTest::newRow("missing section") << names << "Other" << "0101" << "<default>";
        // A key before the first header belongs to no section and is not found under the one that
        // follows.
        QTest::newRow("key before any section") << "0101=loose\n[Names]\n" << "Names" << "0101" << "<default>";
        // A trailing backslash does not join lines; the value keeps the backslash and the blank
        // before it, which lies inside the value.
        QTest::newRow("no continuation lines") << "[a]\nk=one \\\ntwo\n" << "a" << "k" << "one \\";
        QTest::newRow("CR LF lines") << "[a]\r\nk=v\r\nj=w\r\n" << "a" << "j" << "w";
        QTest::newRow("CR lines") << "[a]\rk=v\rj=w\r" << "a" << "j" << "w";
        // A header missing its closing bracket still opens the section named after the bracket.
        QTest::newRow("unclosed section header") << "[a\nk=v\n" << "a" << "k" << "v";
    }
    void readString()
    {
        QFETCH(QString, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The marker default tells a missing key apart from a key present with an empty value.
        QCOMPARE(IniFile::fromText(text).readString(section, key, QStringLiteral("<default>")), expected);
    }

    void namesInFileOrder()
    {
        const IniFile file = IniFile::fromText(QStringLiteral("[One]\nb=1\na=2\nB=3\nflag\n[two]\n[ONE]\nc=4\n"));
        // Section names keep their first spelling and file order; the later ONE block adds no
        // name.
        QCOMPARE(file.sectionNames(), QStringList({"One", "two"}));
        // Keys are listed in file order with case duplicates dropped (B after b). A line without
        // an equals sign counts as a key, and c from the repeated ONE block is absent.
        QCOMPARE(file.keyNames(QStringLiteral("one")), QStringList({"b", "a", "flag"}));
        QVERIFY(file.sectionExists(QStringLiteral("TWO")));
        QVERIFY(file.keyNames(QStringLiteral("two")).isEmpty());
        QVERIFY(!file.sectionExists(QStringLiteral("three")));
    }

    void loadsUtf8AndWindows1252()
    {
        QTemporaryDir dir;
        const QString utf8 = dir.filePath(QStringLiteral("utf8.ini"));
        const QString ansi = dir.filePath(QStringLiteral("ansi.ini"));
        // The first file starts with the UTF-8 byte order mark; the second holds single-byte
        // Windows-1252 letters with no mark, and both must decode to the letters expected.
        QVERIFY(TestSupport::writeFile(utf8, QByteArray("\xEF\xBB\xBF[Names]\n0812=\xC3\x85sa\n")));
        QVERIFY(TestSupport::writeFile(ansi, QByteArray("[Names]\n0812=\xC5sa, \xD6sten\n")));
        IniFile file;
        QVERIFY(file.load(utf8));
        QCOMPARE(file.readString(QStringLiteral("Names"), QStringLiteral("0812")), QString::fromUtf8("Åsa"));
        // The same object is reloaded, so a load replaces what the earlier file held.
        QVERIFY(file.load(ansi));
        QCOMPARE(file.readString(QStringLiteral("Names"), QStringLiteral("0812")), QString::fromUtf8("Åsa, Östen"));
    }

    void missingFileFailsAndForgetsTheOldOne()
    {
        IniFile file = IniFile::fromText(QStringLiteral("[a]\nk=v\n"));
        QVERIFY(!file.load(QStringLiteral("/nonexistent/file.ini")));
        QVERIFY(!file.errorString().isEmpty());
        // After the failed load the old contents are gone, and readString falls back to its empty
        // default.
        QCOMPARE(file.readString(QStringLiteral("a"), QStringLiteral("k")), QString());
    }

    void binaryGarbageGivesNoCrash()
    {
        QByteArray bytes;
        // Since 37 is odd, (i * 37 + 11) % 256 runs through every byte value in each block of 256,
        // so CR, LF, brackets, semicolons and equals signs all occur.
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 37 + 11) % 256));
        // The leading newline ends whatever line the garbage left open, so the header starts a
        // line of its own.
        bytes.append("\n[Names]\n0101=x\n");
        const IniFile file = IniFile::fromText(QString::fromLatin1(bytes));
        QCOMPARE(file.readString(QStringLiteral("Names"), QStringLiteral("0101")), QStringLiteral("x"));
    }
};

QTEST_GUILESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"

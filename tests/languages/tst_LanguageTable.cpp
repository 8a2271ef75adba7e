/*
 * Tests LanguageTable::fromText, the parser for lines of the form key=text, and its lookups text,
 * contains, keys and size. The rows fix the parsing rules. Keys match in any letter case, also
 * beyond ASCII. The first line for a key wins. Blanks around a key are dropped, while blanks in
 * the text stay. "~~" becomes CRLF. Comments, sections and lines with no key or no "=" store
 * nothing.
 */
#include "languages/LanguageTable.h"

#include <QtTest>

class tst_LanguageTable : public QObject
{
    Q_OBJECT
private slots:
    void lookUp_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // text() gives "" for an unknown key, and for an empty text it gives back the key as
        // asked: "key", not "KEY" as written. contains is expected to be true exactly when
        // expected is non-empty, so a key with an empty text still counts as present. The ";KEY",
        // "[KEY" and "KEY text" rows show that skipped lines are not stored under their leftover
        // text.
        QTest::newRow("plain") << "MAIN_Caption=Vornelle\n" << "MAIN_Caption" << "Vornelle";
        QTest::newRow("other letter case") << "Main_Caption=Vornelle\n" << "mAIN_cAPTION" << "Vornelle";
        QTest::newRow("digits and marks keep") << "A1_b-2=x\n" << "a1_B-2" << "x";
        QTest::newRow("letters beyond ASCII") << "ÄNDRA_Ödet=ja\n" << "ändra_öDET" << "ja";
        QTest::newRow("first line of a key wins") << "KEY=first\nkey=second\n" << "KEY" << "first";
        QTest::newRow("blanks around the key") << "  KEY \t=text\n" << "KEY" << "text";
        QTest::newRow("blanks of the text kept") << "KEY= text \n" << "KEY" << " text ";
        QTest::newRow("carriage returns") << "A=one\r\nB=two\r\n" << "B" << "two";
        QTest::newRow("last line without end") << "A=one\nB=two" << "B" << "two";
        QTest::newRow("equals sign in the text") << "KEY=a=b\n" << "KEY" << "a=b";
        QTest::newRow("line breaks expanded") << "KEY=one~~two\n" << "KEY" << "one\r\ntwo";
        QTest::newRow("empty text is the key") << "KEY=\n" << "key" << "key";
        QTest::newRow("comment") << ";KEY=text\n" << "KEY" << "";
        QTest::newRow("indented comment") << "  ;KEY=text\n" << ";KEY" << "";
        QTest::newRow("section") << "[KEY=text]\n" << "[KEY" << "";
        QTest::newRow("no key before the equals sign") << "=text\n" << "" << "";
        QTest::newRow("no equals sign") << "KEY text\n" << "KEY text" << "";
        QTest::newRow("missing key") << "KEY=text\n" << "OTHER" << "";
    }

    void lookUp()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const LanguageTable table = LanguageTable::fromText(text);
        QCOMPARE(table.text(key), expected);
        QCOMPARE(table.contains(key), !expected.isEmpty());
    }

    // Keys stay as written, in the order of the file, each once.
    void keysAsWritten()
    {
        // "; comment", "[Section]" and the empty line add no key, and B_KEY is the same key as
        // b_Key, so 3 keys remain with b_Key first.
        const LanguageTable table =
            LanguageTable::fromText(QStringLiteral("; comment\n[Section]\n b_Key =1\nA=2\nB_KEY=3\n\nÖl=4\n"));
        QCOMPARE(table.keys(), QStringList({QStringLiteral("b_Key"), QStringLiteral("A"), QStringLiteral("Öl")}));
        QCOMPARE(table.size(), 3);
    }
};

QTEST_GUILESS_MAIN(tst_LanguageTable)
#include "tst_LanguageTable.moc"

/*
 * Tests QuickIni, which reads INI-style text held in a string: readString returns a value by
 * section and key, and sectionNames and keyNames list what the text contains. Section names match
 * in any case, and a section repeated further down adds to the first one, keeping the first one's
 * spelling. Key names in readString must match exactly, while keyNames drops later keys that
 * differ only in case. Names and values are trimmed, an empty value reads as not found, and
 * comments, lines without = and lines before the first section are ignored.
 */
#include "languages/QuickIni.h"

#include <QtTest>

class tst_QuickIni : public QObject
{
    Q_OBJECT
private slots:
    void readString_data();
    void readString();
    void sectionsAndKeys();
};

void tst_QuickIni::readString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // LF and CRLF endings are mixed on purpose; [caption] near the end continues Caption.
    const QString map = QStringLiteral("; map\n[Caption]\n  pbOk = BUTTON_OK  \r\npbEmpty=\n;pbComment=X\n"
                                       "[Hint]\npbOk=BUTTON_OKHint\n[caption]\npbLate=LATE\n");
    QTest::newRow("trimmed name and value") << map << "Caption" << "pbOk" << "BUTTON_OK";
    QTest::newRow("section in other case") << map << "CAPTION" << "pbOk" << "BUTTON_OK";
    QTest::newRow("name compared exactly") << map << "Caption" << "PBOK" << "";
    QTest::newRow("empty value is not found") << map << "Caption" << "pbEmpty" << "";
    QTest::newRow("comment is no entry") << map << "Caption" << "pbComment" << "";
    QTest::newRow("other section") << map << "Hint" << "pbOk" << "BUTTON_OKHint";
    QTest::newRow("section of the same name further down") << map << "Caption" << "pbLate" << "LATE";
    QTest::newRow("missing section") << map << "Text" << "pbOk" << "";
    QTest::newRow("before any section") << QStringLiteral("pbOk=X\n[Caption]\n") << "Caption" << "pbOk" << "";
    // Only the first = splits name from value.
    QTest::newRow("value holding =") << QStringLiteral("[S]\na=b=c\n") << "S" << "a" << "b=c";
}

void tst_QuickIni::readString()
{
    QFETCH(QString, text);
    QFETCH(QString, section);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(QuickIni(text).readString(section, name), expected);
}

void tst_QuickIni::sectionsAndKeys()
{
    const QuickIni ini(QStringLiteral("[Svenska]\nA=1\nb=2\nB=3\nno equals sign\n[Other]\nC=4\n[SVENSKA]\nD=5\n"));
    QCOMPARE(ini.sectionNames(), (QStringList{"Svenska", "Other"}));
    // B=3 is left out because b came first, and D joins from the later [SVENSKA].
    QCOMPARE(ini.keyNames(QStringLiteral("svenska")), (QStringList{"A", "b", "D"}));
}

QTEST_GUILESS_MAIN(tst_QuickIni)
#include "tst_QuickIni.moc"

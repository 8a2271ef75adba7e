#include "files/DelimitedRecordReader.h"

#include <QTest>

using Records = QList<QStringList>;
using Lines = QList<int>;

class tst_DelimitedRecordReader : public QObject
{
    Q_OBJECT

private slots:
    void readsRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<Records>("records");
        QTest::addColumn<Lines>("lines");
        QTest::newRow("three fields") << "Anna;07.03.1980;a@b.se" << ";" << Records{{"Anna", "07.03.1980", "a@b.se"}}
                                      << Lines{1};
        QTest::newRow("quoted separator") << "\"Berg, Anna\",07.03.1980," << ","
                                          << Records{{"Berg, Anna", "07.03.1980", ""}} << Lines{1};
        QTest::newRow("doubled quotes") << "\"Anna \"\"A\"\" B\"\t1\tx" << "\t" << Records{{"Anna \"A\" B", "1", "x"}}
                                        << Lines{1};
        QTest::newRow("text after the closing quote")
            << "\"Anna\" Berg;1;x" << ";" << Records{{"Anna Berg", "1", "x"}} << Lines{1};
        QTest::newRow("quotes inside an unquoted field")
            << "An\"na;B\"erg;1" << ";" << Records{{"An\"na", "B\"erg", "1"}} << Lines{1};
        QTest::newRow("more than three fields") << "A\t1\tx\textra" << "\t" << Records{{"A", "1", "x", "extra"}}
                                                << Lines{1};
        QTest::newRow("one field") << "Anna" << "," << Records{{"Anna"}} << Lines{1};
        QTest::newRow("no text") << "" << "," << Records{} << Lines{};
        QTest::newRow("separator at the end") << "a,b," << "," << Records{{"a", "b", ""}} << Lines{1};
        QTest::newRow("empty quoted field") << "\"\",1," << "," << Records{{"", "1", ""}} << Lines{1};
        QTest::newRow("character 0 is a character")
            << QStringLiteral("An") + QChar(0) + QStringLiteral("na;1;a@b.se") << ";"
            << Records{{QStringLiteral("An") + QChar(0) + QStringLiteral("na"), "1", "a@b.se"}} << Lines{1};
        QTest::newRow("line ends of every kind") << "a\rb\nc\r\nd\r\n" << "," << Records{{"a"}, {"b"}, {"c"}, {"d"}}
                                                 << Lines{1, 2, 3, 4};
        QTest::newRow("blank lines") << "\r\n\r\na,1\r\n" << "," << Records{{""}, {""}, {"a", "1"}} << Lines{1, 2, 3};
        QTest::newRow("CR LF inside quotes") << "\"A\r\nB\",1,x\r\nC,2,y\r\n" << ","
                                             << Records{{"A\r\nB", "1", "x"}, {"C", "2", "y"}} << Lines{1, 3};
        QTest::newRow("lone LF and CR inside quotes")
            << "\"A\nB\rC\";1\nD;\"\r\r\n\";x\n" << ";" << Records{{"A\nB\rC", "1"}, {"D", "\r\r\n", "x"}}
            << Lines{1, 4};
        QTest::newRow("separator and quote inside quotes")
            << "\"a\tb \"\"c\"\"\r\nd\"\t2\r\ne\t3" << "\t" << Records{{"a\tb \"c\"\r\nd", "2"}, {"e", "3"}}
            << Lines{1, 3};
        QTest::newRow("quote that never closes runs to the end")
            << "x,\"Anna, Berg\r\nBo,1,\r\n" << "," << Records{{"x", "Anna, Berg\r\nBo,1,\r\n"}} << Lines{1};
        QTest::newRow("quote after blanks is a plain character")
            << " \"a,b\",1" << "," << Records{{" \"a", "b\"", "1"}} << Lines{1};
    }

    void readsRecords()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(Records, records);
        QFETCH(Lines, lines);
        DelimitedRecordReader reader(text, separator.at(0));
        Records read;
        Lines readLines;
        QStringList fields;
        while (reader.readRecord(fields)) {
            read << fields;
            readLines << reader.recordLine();
        }
        QCOMPARE(read, records);
        QCOMPARE(readLines, lines);
    }
};

QTEST_GUILESS_MAIN(tst_DelimitedRecordReader)
#include "tst_DelimitedRecordReader.moc"

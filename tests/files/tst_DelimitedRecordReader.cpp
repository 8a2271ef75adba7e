/*
 * Drives DelimitedRecordReader over in-memory QBuffer data and compares what it yields against
 * expected fields and starting line numbers. Each test opens the buffer read-only before building
 * the reader. It then calls readRecord() until it returns false, taking fieldCount() fields
 * through field(i) and the record's first line through recordLine() after each successful call.
 * tooLong(), failed() and isUtf8() describe how reading ended, so they are checked only after the
 * loop stops. The data sets cover quoting rules, every kind of line end, records that span the
 * reader's internal blocks, encoding detection and the MaxRecordBytes limit.
 */
#include "files/DelimitedRecordReader.h"

#include <QBuffer>
#include <QTest>

using Records = QList<QStringList>;
using Lines = QList<int>;

class tst_DelimitedRecordReader : public QObject
{
    Q_OBJECT

private slots:
    void readsRecords_data()
    {
        // text is the whole input and the separator's first character is the delimiter; records
        // and lines give, for each record in order, its fields and the line on which it starts.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<Records>("records");
        QTest::addColumn<Lines>("lines");
        QTest::newRow("three fields") << "Anna;07.03.1980;a@b.se" << ";" << Records{{"Anna", "07.03.1980", "a@b.se"}}
                                      << Lines{1};
        QTest::newRow("quoted separator") << "\"Berg, Anna\",07.03.1980," << ","
                                          << Records{{"Berg, Anna", "07.03.1980", ""}} << Lines{1};
        // Inside quotes a doubled quote stands for one quote character, and the tab separators
        // split the three fields.
        QTest::newRow("doubled quotes") << "\"Anna \"\"A\"\" B\"\t1\tx" << "\t" << Records{{"Anna \"A\" B", "1", "x"}}
                                        << Lines{1};
        // Bytes after a closing quote join the same field up to the next separator, so a quoted
        // part and the text after it read as one field.
        QTest::newRow("text after the closing quote")
            << "\"Anna\" Berg;1;x" << ";" << Records{{"Anna Berg", "1", "x"}} << Lines{1};
        // A quote opens a quoted field only at the field's first byte; elsewhere it is kept as
        // written.
        QTest::newRow("quotes inside an unquoted field")
            << "An\"na;B\"erg;1" << ";" << Records{{"An\"na", "B\"erg", "1"}} << Lines{1};
        QTest::newRow("more than three fields") << "A\t1\tx\textra" << "\t" << Records{{"A", "1", "x", "extra"}}
                                                << Lines{1};
        QTest::newRow("one field") << "Anna" << "," << Records{{"Anna"}} << Lines{1};
        // Empty input yields no record at all, not one record with one empty field.
        QTest::newRow("no text") << "" << "," << Records{} << Lines{};
        // A trailing separator adds one more, empty field.
        QTest::newRow("separator at the end") << "a,b," << "," << Records{{"a", "b", ""}} << Lines{1};
        QTest::newRow("empty quoted field") << "\"\",1," << "," << Records{{"", "1", ""}} << Lines{1};
        QTest::newRow("character 0 is a character")
            << QStringLiteral("An") + QChar(0) + QStringLiteral("na;1;a@b.se") << ";"
            << Records{{QStringLiteral("An") + QChar(0) + QStringLiteral("na"), "1", "a@b.se"}} << Lines{1};
        QTest::newRow("line ends of every kind") << "a\rb\nc\r\nd\r\n" << "," << Records{{"a"}, {"b"}, {"c"}, {"d"}}
                                                 << Lines{1, 2, 3, 4};
        // Each blank line is a record of one empty field, unlike empty input, which gives none.
        QTest::newRow("blank lines") << "\r\n\r\na,1\r\n" << "," << Records{{""}, {""}, {"a", "1"}} << Lines{1, 2, 3};
        QTest::newRow("CR LF inside quotes") << "\"A\r\nB\",1,x\r\nC,2,y\r\n" << ","
                                             << Records{{"A\r\nB", "1", "x"}, {"C", "2", "y"}} << Lines{1, 3};
        QTest::newRow("lone LF and CR inside quotes")
            << "\"A\nB\rC\";1\nD;\"\r\r\n\";x\n" << ";" << Records{{"A\nB\rC", "1"}, {"D", "\r\r\n", "x"}}
            << Lines{1, 4};
        QTest::newRow("separator and quote inside quotes")
            << "\"a\tb \"\"c\"\"\r\nd\"\t2\r\ne\t3" << "\t" << Records{{"a\tb \"c\"\r\nd", "2"}, {"e", "3"}}
            << Lines{1, 3};
        // Without a closing quote the field takes every remaining byte, line ends and separators
        // included, and no further record follows.
        QTest::newRow("quote that never closes runs to the end")
            << "x,\"Anna, Berg\r\nBo,1,\r\n" << "," << Records{{"x", "Anna, Berg\r\nBo,1,\r\n"}} << Lines{1};
        // Long fields are passed several bytes at a time: separators and line ends at any place.
        QTest::newRow("long fields") << "abcdefghijk,abcdefghijklmnopq\r\n0123456789abcdef;x,y\n" << ","
                                     << Records{{"abcdefghijk", "abcdefghijklmnopq"}, {"0123456789abcdef;x", "y"}}
                                     << Lines{1, 2};
        QTest::newRow("line breaks deep in quotes")
            << "\"0123456789\r\n0123456789\n01234567\r\"x,1\r\nB,2" << ","
            << Records{{"0123456789\r\n0123456789\n01234567\rx", "1"}, {"B", "2"}} << Lines{1, 5};
        // A blank before the quote makes the field unquoted, so the separator inside it splits the
        // text into two fields.
        QTest::newRow("quote after blanks is a plain character")
            << " \"a,b\",1" << "," << Records{{" \"a", "b\"", "1"}} << Lines{1};
    }

    void readsRecords()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(Records, records);
        QFETCH(Lines, lines);
        // The reader works on bytes, so the text goes in as UTF-8 and each field is converted back
        // with fromUtf8.
        QByteArray bytes = text.toUtf8();
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        // Only the separator's first character is passed, as one Latin-1 byte.
        DelimitedRecordReader reader(buffer, separator.at(0).toLatin1());
        Records read;
        Lines readLines;
        while (reader.readRecord()) {
            QStringList fields;
            for (qsizetype i = 0; i < reader.fieldCount(); ++i)
                fields << QString::fromUtf8(reader.field(i));
            read << fields;
            readLines << reader.recordLine();
        }
        // A false from readRecord alone does not tell the end of data from an error, so the flags
        // are checked once the loop has ended.
        QVERIFY(!reader.tooLong() && !reader.failed() && reader.isUtf8());
        QCOMPARE(read, records);
        QCOMPARE(readLines, lines);
    }

    // Records that cross the reader's blocks read as the same records: a name with quotes, line
    // breaks and separators in it, repeated past several blocks, each record split differently.
    void recordsAcrossBlocks_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("lines");
        QTest::newRow("plain") << QByteArray("Anna Berg;1980-03-07;anna@example.se\r\n")
                               << QStringList{"Anna Berg", "1980-03-07", "anna@example.se"} << 1;
        QTest::newRow("quoted with breaks")
            << QByteArray("\"Berg; \"\"Anna\"\"\r\nJr\";1980-03-07;\"a\rb\"x\r")
            << QStringList{"Berg; \"Anna\"\r\nJr", "1980-03-07", "a\rbx"} << 3;
        QTest::newRow("line feeds") << QByteArray("\u00c5sa \u00d6berg;1980-03-07;\n")
                                    << QStringList{QStringLiteral("\u00c5sa \u00d6berg"), "1980-03-07", ""} << 1;
    }

    void recordsAcrossBlocks()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, fields);
        QFETCH(int, lines);
        QByteArray bytes;
        // Enough copies to pass three times 1 << 20 bytes, plus 7: a 38-byte record gives 3145728
        // / 38 = 82782, and adding 7 makes 82789 copies.
        const int count = 3 * (1 << 20) / int(record.size()) + 7;
        for (int i = 0; i < count; ++i)
            bytes += record;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        DelimitedRecordReader reader(buffer, ';');
        int read = 0;
        while (reader.readRecord()) {
            QStringList readFields;
            for (qsizetype i = 0; i < reader.fieldCount(); ++i)
                readFields << QString::fromUtf8(reader.field(i));
            QCOMPARE(readFields, fields);
            QCOMPARE(reader.recordLine(), 1 + read * lines);
            ++read;
        }
        // Every copy must come back, with none lost or merged where the data crosses a block
        // boundary.
        QCOMPARE(read, count);
        QVERIFY(!reader.tooLong() && !reader.failed() && reader.isUtf8());
    }

    // The encoding is told by every byte read, a character cut by a block's end too.
    void tellsUtf8_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("UTF-8") << QByteArray("\xC3\x85sa;1;\r\n") << true;
        QTest::newRow("Windows-1252") << QByteArray("\xC5sa;1;\r\n") << false;
        QTest::newRow("a character cut by the end") << QByteArray("Bo;1;\xE2\x82") << false;
        QTest::newRow("a surrogate") << QByteArray("Bo;1;\xED\xA0\x80") << false;
    }

    void tellsUtf8()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, utf8);
        // Placed so that the last character before the tail crosses the first block's end.
        QByteArray bytes((1 << 20) - 1, 'a');
        bytes += "\xE2\x82\xAC;1;\r\n" + tail;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        DelimitedRecordReader reader(buffer, ';');
        int records = 0;
        while (reader.readRecord())
            ++records;
        // Every row gives two records, the long line and the tail, even when the tail ends in an
        // incomplete or invalid sequence.
        QCOMPARE(records, 2);
        // The first part is valid UTF-8 in every row, so the tail's bytes alone decide the result.
        QCOMPARE(reader.isUtf8(), utf8);
    }

    // A record over the limit ends the reading, however it is made; one under it is read.
    void recordTooLong_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("tooLong");
        // limit + 2 bytes of x are over the limit whatever the record's other bytes are, while
        // limit - 8 stays below it.
        const qsizetype limit = DelimitedRecordReader::MaxRecordBytes;
        QTest::newRow("one line") << QByteArray("A;1;\r\n") << limit + 2 << true;
        // The opening quote turns the x's and every byte after them into one field, so the record
        // grows past the limit without any line end ending it.
        QTest::newRow("a quote never closed") << QByteArray("A;1;\r\n\"") << limit + 2 << true;
        QTest::newRow("just under") << QByteArray("A;1;\r\n") << limit - 8 << false;
    }

    void recordTooLong()
    {
        QFETCH(QByteArray, start);
        QFETCH(qsizetype, length);
        QFETCH(bool, tooLong);
        // The record after the x's shows whether reading went on: it is read only when the long
        // record was not too long.
        QByteArray bytes = start + QByteArray(length, 'x') + "\r\nB;2;\r\n";
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        DelimitedRecordReader reader(buffer, ';');
        QVERIFY(reader.readRecord());
        QCOMPARE(QString::fromUtf8(reader.field(0)), QStringLiteral("A"));
        // An over-long record makes readRecord return false and sets tooLong.
        QCOMPARE(reader.readRecord(), !tooLong);
        QCOMPARE(reader.tooLong(), tooLong);
        if (tooLong)
            QCOMPARE(reader.recordLine(), 2);
        else
            QVERIFY(reader.readRecord());
    }
};

QTEST_GUILESS_MAIN(tst_DelimitedRecordReader)
#include "tst_DelimitedRecordReader.moc"

#include "languages/Languages.h"
#include "output/ReportTexts.h"
#include "output/TextList.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class tst_TextList : public QObject
{
    Q_OBJECT
private slots:
    void writesTheFixtureByteForByte();
    void theFixtureHasTheLayout();
    void columnsSplitTheRowsRoundingUp_data();
    void columnsSplitTheRowsRoundingUp();
    void footerEndsAtTheLineWidth_data();
    void footerEndsAtTheLineWidth();
    void failedWriteLeavesNothing();
};

namespace {
const QString Data = QStringLiteral(VORNELLE_SOURCE_DIR "/tests/output/data/");

ReportTexts englishTexts(const QString &file)
{
    return ReportTexts::make(Languages(), file, QStringLiteral("2026-12-15"));
}

// A line of texts that each begin at a column, blanks between them.
QString placed(const QList<std::pair<int, QString>> &texts)
{
    QString line;
    for (const auto &[column, text] : texts)
        line += QString(column - line.size(), QLatin1Char(' ')) + text;
    return line;
}

ReportRows numbered(int count)
{
    ReportRows rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({QStringLiteral("Person %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("1990-01-01")});
    return rows;
}
} // namespace

void tst_TextList::writesTheFixtureByteForByte()
{
    // Non-ASCII names, a name longer than its column, dates shorter and longer than the heading.
    const ReportRows rows{{QStringLiteral("Åsa Öberg"), QStringLiteral("10.5.80")},
                          {QStringLiteral("Bertil Nilsson"), QStringLiteral("2001-12-24")},
                          {QStringLiteral("Carl-Gustaf Maximilian von Ringenstjerna"), QStringLiteral("1.1.50")},
                          {QStringLiteral("Dörte Ünal"), QStringLiteral("29.2.96")},
                          {QStringLiteral("Eve"), QStringLiteral("3.3.03")}};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("friends.txt"));
    QCOMPARE(TextList::write(path, TextList::lines(rows, englishTexts(path))), ListFileError::None);
    QCOMPARE(TestSupport::readFile(path), TestSupport::readFile(Data + QStringLiteral("friends.txt")));
}

// The fixture read as a page: every text at the column the layout gives it, worked out here from
// the widths of the headings ("Name" padded to 35, a blank, "Birthday"; two such columns four
// blanks apart: 92 characters), not by the writer.
void tst_TextList::theFixtureHasTheLayout()
{
    const QString rule35(35, QLatin1Char('=')), rule8(8, QLatin1Char('='));
    const QStringList expected{
        // The title centred, the odd blank before it: (92 - 18 + 1) / 2.
        placed({{37, QStringLiteral("Vornelle - friends")}}),
        QString(),
        placed({{0, QStringLiteral("Name")}, {36, QStringLiteral("Birthday")}, {48, QStringLiteral("Name")},
                {84, QStringLiteral("Birthday")}}),
        placed({{0, rule35}, {36, rule8}, {48, rule35}, {84, rule8}}),
        // Three rows in the first column, two in the second; a date of the first column ends under
        // the end of its heading, one of the second begins under its heading's beginning.
        placed({{0, QStringLiteral("Åsa Öberg")}, {37, QStringLiteral("10.5.80")}, {48, QStringLiteral("Dörte Ünal")},
                {84, QStringLiteral("29.2.96")}}),
        // A date longer than its heading pushes the second column on by its excess.
        placed({{0, QStringLiteral("Bertil Nilsson")}, {36, QStringLiteral("2001-12-24")}, {50, QStringLiteral("Eve")},
                {86, QStringLiteral("3.3.03")}}),
        // A name longer than its column is kept whole; its date follows a blank later.
        placed({{0, QStringLiteral("Carl-Gustaf Maximilian von Ringenstjerna")}, {43, QStringLiteral("1.1.50")}}),
        QString(92, QLatin1Char('=')),
        QString(),
        placed({{0, QStringLiteral("Date: 2026-12-15")}, {83, QStringLiteral("5 persons")}}),
        QString(),
        placed({{33, QStringLiteral("Copyright © 2026, Tarnwick")}}),
    };
    const QByteArray bytes = TestSupport::readFile(Data + QStringLiteral("friends.txt"));
    QVERIFY(bytes.endsWith("\r\n"));
    const QStringList lines = QString::fromUtf8(bytes.chopped(2)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines, expected);
}

void tst_TextList::columnsSplitTheRowsRoundingUp_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rowLines");
    QTest::addColumn<int>("secondColumn");
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("one") << 1 << 1 << 0;
    QTest::newRow("five") << 5 << 3 << 2;
    QTest::newRow("six") << 6 << 3 << 3;
}

void tst_TextList::columnsSplitTheRowsRoundingUp()
{
    QFETCH(int, count);
    QFETCH(int, rowLines);
    QFETCH(int, secondColumn);
    const QStringList lines = TextList::lines(numbered(count), englishTexts(QStringLiteral("x.txt")));
    // Title, empty line, headings, underlines; then the rows; then rule, empty, footer, empty, notice.
    QCOMPARE(lines.size(), 4 + rowLines + 5);
    int withSecond = 0;
    for (int i = 0; i < rowLines; ++i) {
        const QString line = lines.at(4 + i);
        QVERIFY(line.startsWith(QStringLiteral("Person %1").arg(i + 1, 2, 10, QLatin1Char('0'))));
        if (line.count(QStringLiteral("Person")) == 2) {
            ++withSecond;
            const QString second = QStringLiteral("Person %1").arg(i + 1 + rowLines, 2, 10, QLatin1Char('0'));
            QVERIFY(line.endsWith(QStringLiteral("    ") + second + QString(35 - second.size(), QLatin1Char(' '))
                                  + QStringLiteral(" 1990-01-01")));
        }
    }
    QCOMPARE(withSecond, secondColumn);
}

void tst_TextList::footerEndsAtTheLineWidth_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("personText");
    QTest::newRow("one person") << 1 << "1 person";
    QTest::newRow("many") << 12 << "12 persons";
}

void tst_TextList::footerEndsAtTheLineWidth()
{
    QFETCH(int, count);
    QFETCH(QString, personText);
    const QStringList lines = TextList::lines(numbered(count), englishTexts(QStringLiteral("x.txt")));
    // Heading "Name" padded to 35, a blank, "Birthday": 44 characters; two of them and four blanks.
    const int width = 2 * 44 + 4;
    const QString footer = lines.at(lines.size() - 3);
    QCOMPARE(footer.size(), width);
    QVERIFY(footer.startsWith(QStringLiteral("Date: 2026-12-15 ")));
    QVERIFY(footer.endsWith(QLatin1Char(' ') + personText));
    QCOMPARE(lines.at(lines.size() - 5), QString(width, QLatin1Char('=')));
}

void tst_TextList::failedWriteLeavesNothing()
{
    QTemporaryDir folder;
    // A folder cannot be replaced by the file, and a missing folder cannot hold it.
    QVERIFY(TextList::write(folder.path(), {QStringLiteral("x")}) != ListFileError::None);
    QVERIFY(TextList::write(folder.filePath(QStringLiteral("missing/new.txt")), {QStringLiteral("x")})
            != ListFileError::None);
    QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

QTEST_GUILESS_MAIN(tst_TextList)
#include "tst_TextList.moc"
